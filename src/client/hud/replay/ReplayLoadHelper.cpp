/*
 * Runs the loading of a replay from record to working control panel. PostloadHandler picks and
 * imports the record, loads its map, starts a ReplayGameSession on the battle manager, and then
 * joins a ReplayController to that session through event handlers. The order matters: the map
 * comes from the imported record, the battle manager is looked up after the scene has loaded, and
 * the handlers are attached before the controller is initialized. Errors from reading the record,
 * starting the session or making the panel end in Tell, which records the reason and lets either
 * the failure handler or the flow react.
 */
#include "client/hud/replay/ReplayLoadHelper.h"

#include "client/effects/TubeRenderer.h"
#include "client/flow/GameFlow.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/UIBattle.h"
#include "client/hud/replay/ReplayController.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/InputSystemManager.h"
#include "client/session/BattleManager.h"
#include "client/session/replay/ReplayGameSession.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "client/view/VirtualCameraController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionSet.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>
#include <string_view>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableMapData;

namespace {

/// The versions of the records this game has written, all of which it replays as they were played.
constexpr std::string_view kKnownVersions[] = {"v2.1", "v2.2"};
constexpr int kNoticeTitleId = 89900001;
/// {0} is the record's version.
constexpr int kUnknownVersionTextId = 89900030;

// The file path is preferred because a record named on the command line has just that one set
// here.
std::string NameOf(const RecordBase& record) {
    return record.SourceFile.empty() ? record.RecordFile : record.SourceFile.string();
}

/// Says why, to the player where a handler can tell them, and otherwise moves the flow on: a replay that cannot start
/// is left at once.
void Tell(std::string failure) {
    // The reason is stored and logged before the handler runs, so both are in place whatever the
    // handler does. With a handler set, the flow is left untouched and ending the replay is the
    // handler's task.
    ReplayLoadHelper::LastFailure = std::move(failure);
    FuncError(*ReplayLoadHelper::LastFailure);
    if (ReplayLoadHelper::FailureHandler) {
        ReplayLoadHelper::FailureHandler(*ReplayLoadHelper::LastFailure);
        return;
    }
    if (Engine::AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

// Running out of data is tested before the general format error, so an error that is both is
// reported as cut short. Any other exception keeps its own message.
void Fail(const std::string& record, const std::exception& error) {
    std::string reason = error.what();
    if (dynamic_cast<const EndOfDataError*>(&error))
        reason = "the file is cut short";
    else if (dynamic_cast<const FormatError*>(&error))
        reason = "the file is damaged (" + reason + ")";
    Tell("The record " + record + " cannot be replayed: " + reason);
}

/// Tells the player on screen that the record comes from a version this game does not know; the replay goes on.
void TellUnknownVersion(const std::string& version) {
    std::string text;
    // Without a usable text no popup is opened, and the warning PostloadHandler has already logged
    // is the only notice.
    if (!LocalizeUtility::TryGetLocalize(kUnknownVersionTextId, text) || text.empty())
        return;
    text = FormatText(text, version);
    const std::string title = LocalizeUtility::GetLocalize(kNoticeTitleId);
    // Title and text are captured by value, so the callback can still use them if it runs after
    // this function has returned.
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>("UI_PopupConfirm", [title, text](IUIPopupConfirm* popup) {
        if (!popup) {
            FuncError("There is no confirm popup to tell the player: " + text);
            return;
        }
        popup->SetType(PopConfirmType::GeneralSingleBtn);
        popup->SetInfo(title, text);
        const std::string ok = LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey);
        popup->EditButtonName(ok, ok);
    });
}

/// The replay's own controls, which the game's content holds; null, told, when it lacks them or holds them damaged.
ReplayController* MakeController() {
    try {
        const std::string path(ReplayLoadHelper::ControllerTemplate);
        Engine::SceneObject* original = Engine::Resources::FindTemplate(path);
        if (!original)
            throw ContentError(fmt::format("there is no template \"{}\"", path));
        // The original is checked before it is instantiated, so a template without the controller
        // never puts a copy into the scene. Errors thrown by the lookup or by Instantiate end in
        // the same handler, and the caller only has to test for null.
        if (!original->GetComponent<ReplayController>())
            throw ContentError(fmt::format("the template \"{}\" has no ReplayController", path));
        return Engine::Instantiate(*original).GetComponent<ReplayController>();
    } catch (const std::exception& error) {
        Tell(fmt::format("The replay cannot be shown: {}", error.what()));
        return nullptr;
    }
}

// An unknown map id is logged and ends this routine without loading a scene; it does not go
// through Tell.
Routine LoadScene(int32_t mapID) {
    ScriptableMapData* map = nullptr;
    if (!DataTable::TryGetData(mapID, map)) {
        FuncError("Invalid map id : {0}", mapID);
        co_return;
    }
    co_yield LoadMapScene(map->EditorData.SceneName);
    const std::string& address = map->EditorData.TransferBezierData.Address;
    // The renderer is searched for after the map scene has loaded, so one that comes with that
    // scene is found. The transfer tubes are optional: without a renderer, an address or the route
    // data, the map is simply shown without them.
    TubeRenderer* tubes = Scenes::FindComponent<TubeRenderer>();
    if (!tubes || address.empty())
        co_return;
    if (const auto routes = Engine::Resources::Find<Gameplay::ZQ::GameData::TransferBezierData>(address))
        tubes->RenderTubeByData(routes->BezierPathDatas);
}

} // namespace

void ReplayLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_data", _data)("_inputAsset", _inputAsset);
}

// Each co_yield waits for a loading step, and the code after it relies on the result. The local
// shared pointer keeps the record alive across those waits.
Routine ReplayLoadHelper::PostloadHandler() {
    // The reason of an earlier replay is cleared first, so afterwards LastFailure speaks of this
    // run alone.
    LastFailure.reset();
    std::shared_ptr<RecordBase> record = _data ? _data->Record : nullptr;
    // A file from the command line wins over the authored record, and is also enough when _data is
    // null.
    if (!CommandLineRecord.empty()) {
        auto file = std::make_shared<ClientRecord>();
        file->SourceFile = CommandLineRecord;
        record = std::move(file);
    }
    if (!record) {
        Fail("(none)", ArgumentError("no record is named"));
        co_return;
    }
    // Declared outside the try block because the map is loaded after it. Import has to come first,
    // since it fills the record data that the map id and the version are read from.
    int32_t mapID = -1;
    try {
        record->Import();
        mapID = record->RecordData().Parameter.MapID;
    } catch (const std::exception& error) {
        Fail(NameOf(*record), error);
        co_return;
    }
    // A record without a version is handled as an unknown one: it is still replayed, with a
    // warning in the log and a notice at the end.
    const std::string version = record->RecordData().Version.value_or("");
    const bool knownVersion =
        std::find(std::begin(kKnownVersions), std::end(kKnownVersions), version) != std::end(kKnownVersions);
    if (!knownVersion) {
        FuncWarn("The record {0} was written by version {1} of the game, which this one does not know: it is replayed "
                 "as this version reads it, and may not show the battle as it was played",
                 NameOf(*record), version);
    }
    co_yield LoadScene(mapID);

    BattleManager* battle = Scenes::FindComponent<BattleManager>();
    if (!battle)
        co_return;
    co_yield battle->Initialize();

    std::shared_ptr<ReplayGameSession> session;
    // Creating and starting the session can throw on a record that imported well, so these errors
    // are reported in the same way as a failed import.
    try {
        session = std::make_shared<ReplayGameSession>(record);
        battle->StartGame(session);
    } catch (const std::exception& error) {
        Fail(NameOf(*record), error);
        co_return;
    }

    ReplayController* made = MakeController();
    if (!made)
        co_return;
    ReplayController& controller = *made;
    // The handlers below live as long as the controller. They share ownership of the session,
    // while the battle manager is held through a Ref that is tested before use, in case it is gone
    // by then.
    const Engine::Ref<BattleManager> battleRef(battle);
    controller.OnTimeScaleChange.Add([](float scale) { Engine::Time::SetScale(scale); });
    controller.OnPlayingChange.Add([session](bool playing) { session->SetIsPlaying(playing); });
    controller.OnPlayerIndexChange.Add([session, battleRef](int32_t index) {
        session->SetLocalPlayerIndex(index);
        if (battleRef)
            battleRef->SwitchSpectating(index);
    });
    // This fires for requested frames only, such as slider moves, fast forwards and the start at
    // 0. Normal playback reaches the panel through FrameGetter instead, so the session is not sent
    // back to its own frame.
    controller.OnFrameChange.Add([session](int64_t frame) { session->JumpTo(frame); });

    auto* cameras = battle->TryGetUpdateSystem<VirtualCameraController>();
    if (InputSystemUtility::Config()) {
        if (InputSystemManager* input = InputSystemManager::Instance().Get())
            input->InputWrapper().GameplayBattle().Disable();
    }
    // The record plays itself: what a fighter presses has no use to the one who watches it.
    if (UIBattle* screen = Scenes::FindComponent<UIBattle>()) {
        screen->HidePlayerControls();
        // The panel's hint, its pause label and its window stand over the battle: no marker or plate goes under them.
        for (const char* part : {"Hint", "Paused", "Window"}) {
            if (Engine::SceneObject* shown = controller.Owner().FindChild(part))
                screen->KeepHudClearOf(*shown);
        }
    }

    ReplayController::Data data;
    data.MaxFrame = session->MaxFrame();
    // A player without a name still gets an empty entry. Leaving it out would shift the names
    // after it, and the panel's player index would no longer match the session's.
    for (const Net::PlayerCustomData& player : session->PlayerCustomDatas())
        data.Names.push_back(player.Name ? std::string(*player.Name) : std::string());
    data.FrameGetter = [session] { return session->CurrentFrame(); };
    // With no action file named, InputAsset stays null and the controller binds no keys.
    if (!_inputAsset.empty())
        data.InputAsset = std::make_shared<Engine::InputActionSet>(Engine::Resources::ReadData(_inputAsset));
    // _data can be null when the record comes from the command line; the camera speeds then keep
    // the defaults of their own type.
    if (_data) {
        data.CameraData.CameraFOVSpeed = _data->CameraFOVSpeed;
        data.CameraData.CameraRotationSpeed = _data->CameraRotationSpeed;
        data.CameraData.CameraMoveSpeed = _data->CameraMoveSpeed;
    }
    data.CameraData.CameraController = cameras;
    // This has to follow the Add calls above, because Initialize at once announces frame 0, the
    // pause, speed 1 and player 0, and the session and the engine's time scale take their starting
    // state from those events.
    controller.Initialize(std::move(data));
    if (!knownVersion)
        TellUnknownVersion(version);
}

} // namespace Dravik::ZQ
