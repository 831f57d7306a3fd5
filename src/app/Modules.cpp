/*
 * Ties the game's modules together at start-up. RegisterModules hands one type registry to module
 * after module, and StartModules then brings up the systems in a fixed order from the parsed
 * options. On the way both fill static slots, such as the stored volume, the treasure display, the
 * load-complete sender and the replay's failure handler, through which one module's code calls
 * another's. Start flags and the replay path are set before the flow starts, and screens join the
 * UI stack after the UI framework has started. A replay's failure is left in a static that is read
 * back through ReplayFailure once the run is over.
 */
#include "app/Modules.h"

#include "app/AppOptions.h"
#include "app/AutoOnlinePlay.h"
#include "app/FailureNotice.h"
#include "client/assets/AssetsModule.h"
#include "client/devtools/DevToolsModule.h"
#include "client/effects/EffectsModule.h"
#include "client/flow/FlowModule.h"
#include "client/flow/GameFlow.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/DataController.h"
#include "client/host/ClientNames.h"
#include "client/host/EngineLogger.h"
#include "client/host/Host.h"
#include "client/hud/HudModule.h"
#include "client/hud/HudServices.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/WaitingInfo.h"
#include "client/hud/replay/ReplayLoadHelper.h"
#include "client/hud/replay/ReplayModule.h"
#include "client/input/InputModule.h"
#include "client/login/LoginModule.h"
#include "client/meta/LobbyFeaturesModule.h"
#include "client/meta/party/MatchSystem.h"
#include "client/meta/party/PartyModule.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/rendering/RenderingModule.h"
#include "client/salon/SalonModule.h"
#include "client/scenery/SceneryModule.h"
#include "client/screens/ConfigLoadHelper.h"
#include "client/screens/customize/CustomizeScreensModule.h"
#include "client/screens/lobby/LobbyScreensModule.h"
#include "client/screens/rank/RankScreensModule.h"
#include "client/screens/settings/UIOverviewPanel.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/RemoteGameSession.h"
#include "client/session/SessionModule.h"
#include "client/session/replay/ReplayGameSession.h"
#include "client/settings/SettingsModule.h"
#include "client/settings/SystemSettingConfig.h"
#include "client/sound/SoundModule.h"
#include "client/sound/VolumeControls.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/view/ViewModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/common/Errors.h"
#include "net/services/LogDBHelper.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace Dravik::ZQ {

namespace {

/// The battle screen's room is the signed-in player's, and its rank result comes from the rank score system.
class OnlineHudServices final : public IHudServices {
public:
    // A room that is being left no longer counts: once PrepareLeaveRoom is true the answer is no,
    // even while the room's peer still exists. Without a services container the answer is no as
    // well.
    bool IsInRoom() const override {
        const ServicesContainer* container = ServicesContainer::Existing();
        return container && container->RoomServicePeer() && !container->PrepareLeaveRoom();
    }
    // Does nothing when there is no services container, so the caller need not ask IsInRoom first.
    void SafeLeaveRoom() override {
        if (ServicesContainer* container = ServicesContainer::Existing())
            container->SafeLeaveRoom();
    }

    // HudServices receives the owning pointer, while the handler added to OnMatchResult keeps a
    // weak one. The handler therefore does not prolong the life of the services.
    static void Install() {
        auto services = std::make_shared<OnlineHudServices>();
        // The end screen hears the result of the battle it ends, never one of a battle the player left before.
        BattleManager::OnMatchResult.Add(
            [weak = std::weak_ptr<OnlineHudServices>(services)](const RankScore::BattleResultNotifyData& result) {
                // Once the services object has been freed, the lock yields null and the result is
                // dropped, though the handler itself is still registered.
                if (const auto installed = weak.lock())
                    installed->OnGetBattleResultNotify(result);
            });
        // The move empties the local pointer, so it has to come after the weak reference has been
        // taken from it.
        HudServices::Install(std::move(services));
    }
};

/// Exception reports describe the device, and carry what the engine caught beside what the game logged.
void StartExceptionReports() {
    // The device is queried once, so a report's battery level is the one at start-up, not the one
    // at the time of the exception.
    const Engine::DeviceInfo device = Engine::DeviceInfo::Query();
    // The system does not tell the graphics memory.
    Net::LogDBHelper::Initialize(
        {device.OperatingSystem, device.Model, device.MemoryMegabytes, device.GraphicsDevice, 0, device.BatteryLevel},
        &EngineLogger::OnException);
}

} // namespace

// The functions put into slots here run later, when the modules call them. They may therefore
// refer to systems that do not exist yet, provided they look them up at the time of the call and
// cope with finding none.
void RegisterModules(TypeRegistry& types) {
    RegisterRender(types);
    RegisterUI(types);
    RegisterAnimation(types);
    RegisterCameraRigs(types);
    RegisterPhysics(types);
    RegisterAudio(types);
    RegisterVideo(types);
    RegisterAssets(types);
    RegisterFlow(types);
    RegisterSound(types);
    // The stored volumes belong to the player signed in, as the settings window keeps them.
    VolumeInitializer::StoredVolume = [](std::string_view key, float fallback) {
        // The slot holds a function and not a value, so each reading asks the settings again and
        // follows a change of what is stored.
        return SystemSettingUtility::GetStoredVolume(key, fallback);
    };
    RegisterInput(types);
    RegisterSettings(types);
    RegisterView(types);
    RegisterSettingScreens(types);
    RegisterConfigLoading(types);
    RegisterSession(types);
    RegisterHud(types);
    RegisterReplay(types);
    // The settings window's overview shows the carried treasure in the HUD's own treasure display.
    UIOverviewPanel::ShowTreasureIn = [](SceneObject& display, int32_t treasureId) {
        // A display without the component is left as it is.
        if (auto* shown = display.GetComponent<TreasureUIShowItem>())
            shown->SetData(treasureId);
    };
    Gameplay::ZQ::GameData::RegisterGameData(types);
    UI::RegisterUIFramework(types);
    RegisterRendering(types);
    RegisterScenery(types);
    RegisterEffects(types);
    RegisterDevTools(types);
    RegisterTools(types);
    RegisterLogin(types);
    RegisterParty(types);
    // An online session that is ready shows the match-making queue in its waiting room and tells the party that
    // loading is done, after which the room's address comes.
    RoomLink::LoadCompleteSender = [] {
        // Both systems are looked up when the session is ready, not at registration. Each may be
        // missing by itself, and then only its own half is skipped. The queue's handler is added
        // before the party is told, so a status that follows the message finds it in place.
        if (const auto match = Match::MatchSystem::Instance())
            match->MatchStatusNotifyAction.Add(
                [](int32_t count, int64_t waited) { WaitingInfo::UpdateMatchStatus(count, waited); });
        if (const auto team = Team::TeamSystem::Instance())
            team->SendLoadComplete();
    };
    RegisterLobbyFeatures(types);
    RegisterLobbyScreens(types);
    RegisterStoreScreens(types);
    RegisterRankScreens(types);
    RegisterSalon(types);
    RegisterCustomizeScreens(types);
}

// Runs once the modules' types are registered. A missing auto-play password is reported by an
// exception near the end, when most systems are already running, so the caller must be ready for a
// start that fails halfway.
void StartModules(const AppOptions& options) {
    StartInput();
    StartRender();
    StartUI();
    // An offscreen run has no sound device to open, so its sound goes to a loopback output.
    StartAudio(options.Offscreen ? AudioOutput::Loopback : AudioOutput::Speakers);
    StartHost();
    StartExceptionReports();
    OnlineHudServices::Install();
    StartEffects();
    StartRendering();
    StartScenery();
    StartInputModule();
    // The two flags are tested independently, so both can be set in one run. They precede
    // StartFlow so that the flow has them from its first step.
    if (options.IsTraining)
        GameFlow::SetStartFlag(GameFlow::IsTraining);
    if (options.IsTutorial)
        GameFlow::SetStartFlag(GameFlow::IsTutorial);
    // The path is static and would outlast a run, so it is emptied first; otherwise a run without
    // a replay could find the record of an earlier one.
    ReplayLoadHelper::CommandLineRecord.clear();
    // A replay that fails goes the same way as other fatal failures: the player is told, and the
    // reason is kept for the exit status.
    ReplayLoadHelper::FailureHandler = &FailureNotice::Tell;
    if (!options.ReplayFile.empty()) {
        // Resolved against the working directory of this moment, so a later change of directory
        // does not matter: "fight.rec" given in /home/player becomes "/home/player/fight.rec". The
        // file need not exist for this.
        ReplayLoadHelper::CommandLineRecord = std::filesystem::absolute(options.ReplayFile);
        GameFlow::SetStartFlag(ReplayData::IsReplayKey);
    }
    StartFlow(options.ConfigUrl);
    StartLogin();
    UI::StartUIFramework();
    // Without a stack the screens are skipped and the start goes on.
    if (const auto stack = UI::StackableUISystem::Instance()) {
        RegisterSettingScreensWithStack(*stack);
        RegisterLobbyScreensWithStack(*stack);
        RegisterCustomizeScreensWithStack(*stack);
        RegisterStoreScreensWithStack(*stack);
        RegisterRankScreensWithStack(*stack);
    }
    StartDevTools();
    ApplyLanguage(options.Language);
    // The variable may be unset, which gives null, or set to nothing; the test below treats both
    // as missing. It matters only when an account is given, so an ordinary run needs no password.
    const char* password = std::getenv("ZQ_AUTO_PLAY_PASSWORD");
    if (!options.AutoPlayAccount.empty() && (!password || !*password))
        throw ArgumentError("--auto-play needs the account's password in ZQ_AUTO_PLAY_PASSWORD.");
    // Called without an account too, in which case it plays nothing. The values follow the order
    // of the fields in AutoOnlinePlayOptions: account, password, gateway, matches. A null password
    // becomes an empty string here, since a std::string cannot be built from null.
    StartAutoOnlinePlay({options.AutoPlayAccount, password ? password : "", options.Gateway, options.AutoPlayMatches});
}

void StartModulesAfterFirstScene() {
    AfterFirstScene();
}

// Passes on what ReplayLoadHelper recorded last. Play in main.cpp heeds it only when the command
// line named a replay.
std::optional<std::string> ReplayFailure() {
    return ReplayLoadHelper::LastFailure;
}

void ApplyLanguage(const std::string& language) {
    // Names must match exactly, case included: "en" selects English, while "EN" or "en-US" matches
    // no entry and leaves the language alone. A language added here must also be added to the list
    // that --language accepts in main.cpp.
    static constexpr std::pair<std::string_view, UI::LocalizeLanguage> kLanguages[] = {
        {"zh", UI::LocalizeLanguage::ZH}, {"en", UI::LocalizeLanguage::EN}, {"cn", UI::LocalizeLanguage::CN}};
    // The names differ from one another, so at most one entry matches although the loop does not
    // stop at it.
    for (const auto& [name, value] : kLanguages) {
        if (name == language)
            UI::LocalizeUtility::SetLang(value);
    }
}

} // namespace Dravik::ZQ
