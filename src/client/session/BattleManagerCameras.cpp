/*
 * Stages the parts of a battle that surround the fighting: the countdown with its fade and camera
 * flight, the opening, and the winners' show, beside small lookups of views and players.
 * OnRemoteReadyToStart schedules the fade, which also locks the controls, and then the start
 * flight; the opening that follows gives the controls back. The lock and unlock methods share one
 * flag and one list of action ids, so overlapping stages count as a single lock that the first
 * unlock ends. MakeEndViewCameraTween has to have finished its load before PlayEndCamera is
 * called, or the callback runs without a show. Flights and asset loads finish through callbacks
 * that test an Engine::Ref to the manager before using it.
 */
#include "battle/data/GameplaySetting.h"
#include "client/session/BattleManager.h"

#include "client/battlescreen/HudKeys.h"
#include "client/battlescreen/IPlayerViews.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/effects/AssetReferenceEffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/InputSystemManager.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/session/IGameSession.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/RemoteGameSession.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/gui/Gui.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>

namespace Dravik::ZQ {

using namespace Gameplay::ZQ::GameData;

namespace {

constexpr Engine::AnimId kEndGameWinStand{"EndGameWinStand"};

/// The input system once its configuration is in; tests without devices run without it.
InputSystemManager* InputSystem() {
    // The configuration is tested first, so the manager is not asked for before it is in. Callers
    // have to accept null.
    return InputSystemUtility::Config() ? InputSystemManager::Existing().Get() : nullptr;
}

// Gives -1 for a place that the list does not have, so a short outfit list still fills every slot:
// with {12, 3}, index 1 gives 3 and index 2 gives -1.
int32_t IdAt(const std::vector<int32_t>& ids, size_t index) {
    return index < ids.size() ? ids[index] : -1;
}

} // namespace

// The header only declares this type, which keeps the effect pack's header out of it. It is
// complete from here on, as creating or deleting the held effect requires.
struct BattleManager::SpawnEffect {
    explicit SpawnEffect(const std::string& address) : Pack(address) {}
    ZQ::AssetReferenceEffectPack Pack;
};

// The pattern takes the whole name: "ZQ" and exactly two digits. "ZQ07" matches, while "ZQ7",
// "ZQ123" and "xZQ07" do not.
BattleManager::BattleManager() : _botNameRegex("^ZQ[0-9]{2}$") {}

// Defaulted here and not in the header, because the unique_ptr members need their complete types
// to delete what they own, and the header has just forward declarations of some of them.
BattleManager::~BattleManager() = default;

// The end camera may be bound here, but its tween is not in the list: MakeEndViewCameraTween
// supplies that one, and leaves a bound end camera in place.
void BattleManager::Describe(Engine::Schema& schema) {
    schema("UICamera", _uiCamera)("StartViewCameraTween", _startViewCameraTween)("EndViewCamera", _endViewCamera);
}

// Finds the system by the interface it implements, so callers need not know its concrete type. The
// first match in the order of the list wins, and the result is null while no listed system
// implements it. The list is walked on each call.
IPlayerViews* BattleManager::PlayerViews() const {
    for (ClientUpdateSystem* system : _updateSystems)
        if (auto* views = dynamic_cast<IPlayerViews*>(system))
            return views;
    return nullptr;
}

Engine::SceneObject* BattleManager::GetPlayerController(int32_t index) const {
    IPlayerViews* views = PlayerViews();
    return views ? views->PlayerView(index) : nullptr;
}

const GameCore::Player* BattleManager::GetTargetPlayer(int32_t playerIndex) const {
    const GameCore::GameState* state = State();
    // The pointer leads into the shown session's own state, so use it at once and do not keep it
    // across a change of session.
    return state && state->Players.HasIndex(playerIndex) ? &state->Players[playerIndex] : nullptr;
}

// The position sent is that of the view object on screen. Without a view for the local player, or
// before the battle input is made, the request is dropped.
void BattleManager::ObtainTreasure(int32_t treasureIndex) {
    Engine::SceneObject* view = GetPlayerController(LocalPlayerIndex());
    if (!view || !_battleInputManager)
        return;
    _battleInputManager->GetTreasure(treasureIndex, view->Position());
}

void BattleManager::StopGamePrematurely() {
    if (_remoteGameSession)
        _remoteGameSession->EndGamePrematurely();
}

void BattleManager::UnloadUnusedAssets() {
    // Cancelling the pending step first merges several requests made within one frame into a
    // single release.
    DelayDoHelper::StopDelayDo(_unloadTask);
    _unloadTask = DelayDoHelper::DelayDoAction({this, [] { Engine::Resources::UnloadUnused(); }});
}

void BattleManager::DrawGui() {
    if (!_activeGameSession || !UIDebugShower::IsOn())
        return;
    // Large and red, to be read on a phone held at arm's length.
    Engine::Gui::Label(
        {10, 10, 900, 60},
        FormatText("RTT : {0} ms, DevRTT : {1}", _activeGameSession->HostRTT(), _activeGameSession->HostDevRTT()),
        {.FontSize = 54, .Tint = Engine::Color::Red});
}

// ---- The countdown and the opening ----

void BattleManager::LockInputForTheStart() {
    InputSystemManager* input = InputSystem();
    // A second lock must not run: it would clear the list and then find every action already
    // disabled, so the unlock would have nothing to turn back on.
    if (!input || _isInputLocked)
        return;
    _isInputLocked = true;
    _lockedActions.clear();
    for (Engine::InputActionMap& map : input->InputWrapper().Asset().Maps())
        for (Engine::InputAction& action : map.Actions())
            if (action.IsEnabled()) {
                // Just the actions that were enabled are noted, so one that was already off for
                // another reason stays off after the unlock.
                _lockedActions.push_back(action.Id());
                action.Disable();
            }
    // Lifting the fingers that are down, so that none is still pressed when the battle begins.
    Engine::InputSystem::Get().SetTrackingFingers(false);
}

void BattleManager::UnlockInputAfterTheStart() {
    // Clears the flag and tests its old value in one step, so an unlock without a lock, or a
    // second one, does nothing.
    if (!std::exchange(_isInputLocked, false))
        return;
    InputSystemManager* input = InputSystem();
    if (!input)
        return;
    // Actions are looked up again by id, and an id that the asset no longer has is skipped. The
    // exchange leaves the list empty for the next lock.
    for (const std::string& id : std::exchange(_lockedActions, {}))
        if (Engine::InputAction* action = input->InputWrapper().Asset().FindAction(id))
            action->Enable();
    Engine::InputSystem::Get().SetTrackingFingers(true);
}

void BattleManager::OnRemoteReadyToStart(int32_t remainSeconds) {
    // One second less than the room's count, because the start camera takes off one second before
    // the end: with 5 seconds left, listeners get 4 and the flight is scheduled 4 seconds from
    // now.
    MessageManager::Broadcast(OnlineBattleKeys::WaitingReadyToStart, remainSeconds - 1);
    // The fallback when no setting is found. It makes the delay below negative, which is clamped
    // to 0, so the fade starts at once.
    float despawnTime = static_cast<float>(remainSeconds);
    ScriptableGameplaySetting* setting = nullptr;
    // The online battle has no state before it starts: the waiting room's, which is shown, names the setting.
    if (const GameCore::GameState* state = State(); state && DataTable::TryGetData(state->Setting->SettingID, setting))
        despawnTime = setting->EditorData.DespawnAnimationTime;
    // Both steps run on the host: the teardown cancels them, or a battle left during the countdown would leave the
    // next scene without controls.
    DelayDoHelper::StopDelayDo(_despawnShaderTask);
    // The fade is timed to end as the flight begins. With 5 seconds left and a despawn time of
    // 1.5, it starts after 5 - 1 - 1.5 = 2.5 seconds and ends at 4. A countdown too short for that
    // starts it at once. A repeated ready message replaces both pending steps.
    _despawnShaderTask =
        DelayDoHelper::DelayDoAction({this,
                                      [this, despawnTime] {
                                          LockInputForTheStart();
                                          PlayPlayerDespawnShader(despawnTime);
                                      }},
                                     std::max(0.0f, static_cast<float>(remainSeconds) - 1 - despawnTime));
    DelayDoHelper::StopDelayDo(_startCameraTask);
    _startCameraTask = DelayDoHelper::DelayDoAction({this,
                                                     [this] {
                                                         // Without a start tween this callback runs within
                                                         // the call itself, so the pre-start opening still
                                                         // plays and the controls still come back.
                                                         PlayStartCamera([self = Engine::Ref<BattleManager>(this)] {
                                                             if (!self)
                                                                 return;
                                                             // With no screen there is no opening whose end could
                                                             // give the controls back, so that happens here.
                                                             if (!self->_uiBattle) {
                                                                 self->UnlockInputAfterTheStart();
                                                                 return;
                                                             }
                                                             // A flight that lands once the battle has begun must
                                                             // not hide the screen that the start has opened.
                                                             if (self->_activeGameSession &&
                                                                 self->_activeGameSession == self->_remoteGameSession)
                                                                 return;
                                                             self->_uiBattle->SetHideGameplayUI(true);
                                                             // The controls return when this animation reports
                                                             // its end, by which time the manager may be gone,
                                                             // hence the second test of the handle.
                                                             self->_uiBattle->PlayPreStartOpenAnimator([self] {
                                                                 if (self)
                                                                     self->UnlockInputAfterTheStart();
                                                             });
                                                         });
                                                     }},
                                                    std::max(0.0f, static_cast<float>(remainSeconds) - 1));
}

void BattleManager::PlayStartCamera(const std::function<void()>& callback) {
    Engine::TweenAnimation* tween = _startViewCameraTween.Get();
    if (!tween) {
        if (callback)
            callback();
        return;
    }
    if (_uiBattle)
        _uiBattle->SetHiding(true);
    // The completion is attached before the restart, so it is in place when the flight begins. It
    // holds the tween by its own handle, since the flight's object may be gone by then even if the
    // manager is not. The screen is shown again before the caller's callback, which may start an
    // animation on it.
    UI::UITweenExtensions::AddCompleteByIDClose(
        *tween, [self = Engine::Ref<BattleManager>(this), flight = Engine::Ref(tween), callback] {
            if (self && self->_uiBattle)
                self->_uiBattle->SetHiding(false);
            if (flight)
                flight->Owner().SetActive(false);
            if (callback)
                callback();
        });
    UI::UITweenExtensions::RestartByIDOpen(*tween);
}

// Needs the online session and its state to exist; neither is tested here.
void BattleManager::OnRemotePlayerStartAction() {
    const GameCore::GameState& state = _remoteGameSession->GameState();
    // The players may act: the spawn look ends, and each player appears with the setting's effect.
    MessageManager::Broadcast(PlayerResurrectLookEndKey, _remoteGameSession->CurrentFrame());
    ScriptableGameplaySetting* setting = nullptr;
    if (DataTable::TryGetData(state.Setting->SettingID, setting) &&
        !setting->EditorData.PlayerSpawnEffect.Address.empty()) {
        const std::string& address = setting->EditorData.PlayerSpawnEffect.Address;
        // The pack is rebuilt when the address changes and otherwise reused. It is a member
        // because the effects must outlive this call.
        if (!_playerSpawnEffect || _playerSpawnEffect->Pack.Address != address)
            _playerSpawnEffect = std::make_unique<SpawnEffect>(address);
        for (int32_t player = 0; player < state.Players.Length(); ++player)
            if (Engine::SceneObject* view = GetPlayerController(player))
                _playerSpawnEffect->Pack.PlayEffect(*view, 1.0f);
    }
    if (_battleInputManager)
        _battleInputManager->ForceUpdateCameraRotation();
    MessageManager::Broadcast(HudKeys::RingStateInfoKey, GameCore::RingEvent::RingState::End,
                              state.CurrentRingState.PhaseFramesRemain);
}

void BattleManager::PlayPostStartOpening(bool withSpawnShader) {
    // Locked now and not in the delayed step, so the player cannot act in the frame between. If
    // the countdown's lock still holds, this does nothing and the ids noted then are kept.
    LockInputForTheStart();
    DelayDoHelper::DelayDoAction({this, [this, withSpawnShader] {
                                      // Runs when the screen's animation is over, or directly when
                                      // there is no screen, so the controls are given back either
                                      // way.
                                      const auto opened = [self = Engine::Ref<BattleManager>(this)] {
                                          if (!self)
                                              return;
                                          self->UnlockInputAfterTheStart();
                                          if (self->_uiBattle) {
                                              self->_uiBattle->SetHideGameplayUI(false);
                                              self->_uiBattle->OnGameStart();
                                          }
                                      };
                                      if (_uiBattle)
                                          _uiBattle->PlayPostStartOpenAnimator(opened);
                                      else
                                          opened();
                                      if (withSpawnShader)
                                          PlayPlayerSpawnShader();
                                  }});
}

// ---- The end camera ----

void BattleManager::MakeEndViewCameraTween() {
    // The reference is set as soon as loading begins, so a second call during the load does not
    // start another. It also stays set when the load yields nothing, so calling again does not
    // retry while it is held.
    if (_endViewCameraTween || _endViewCameraReference)
        return;
    const std::optional<EditorMapData> map = TryGetCurrentMapData();
    if (!map || map->EndGameCamera.Address.empty())
        return;
    const std::string& address = map->EndGameCamera.Address;
    _endViewCameraReference = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    _endViewCameraReference->GetAssetAsync(
        [self = Engine::Ref<BattleManager>(this)](std::shared_ptr<Engine::Template> made) {
            if (!self || !made || self->_endViewCameraTween)
                return;
            Engine::SceneObject& flight = Engine::Instantiate(made->Root(), &self->Owner());
            // Kept inactive until the end of the battle. The searches below therefore have to
            // include inactive objects, or they would find nothing in it.
            flight.SetActive(false);
            self->_endViewCameraTween = flight.FindInChildren<Engine::TweenAnimation>(Engine::Inactive::Include);
            if (!self->_endViewCamera)
                self->_endViewCamera = flight.FindInChildren<Engine::Camera>(Engine::Inactive::Include);
        });
}

// Poses the winners, starts the flight and returns; the callback follows when the tween completes.
// Where there is nothing to show, the callback runs before this returns, so callers must be ready
// for both.
void BattleManager::PlayEndCamera(const std::function<void()>& callback) {
    const auto done = [callback] {
        if (callback)
            callback();
    };
    Engine::TweenAnimation* tween = _endViewCameraTween.Get();
    if (!tween || !_uiBattle)
        return done();
    _uiBattle->SetHideGameplayUI(true);
    // Falls back to team 0 when no winner has been published, so the winner has to be stored under
    // this key before the call.
    const int32_t winner = DataExchangeCenter::TryGetData<int32_t>(WinTeamIDKey).value_or(0);
    const GameCore::GameState* state = State();
    const GameCore::TeamInfo* team = nullptr;
    if (state)
        for (const GameCore::TeamInfo& info : state->TeamInfos)
            if (info.TeamID == winner)
                team = &info;
    // A team that the battle does not know won nothing that could be shown.
    if (winner < 0 || !team)
        return done();
    std::vector<int32_t> members(team->MemberIDs.begin(), team->MemberIDs.end());
    const int32_t local = LocalPlayerIndex();
    // Moves the local player to the front and keeps the others in order: with members {4, 7, 9}
    // and local player 7, the result is {7, 4, 9}. A local player outside the winning team changes
    // nothing.
    if (const auto self = std::ranges::find(members, local); self != members.end())
        std::rotate(members.begin(), self, self + 1);

    const EditorMapData map = GetCurrentMapData();
    int32_t position = 0;
    // The map's shorter list sets how many winners are shown: with 3 members, 4 positions and 2
    // rotations, the third member is left out. Since the local player stands first, they get a
    // place whenever the map has one.
    for (const int32_t member : members) {
        if (position >= static_cast<int32_t>(map.WinnerShowPosition.size()) ||
            position >= static_cast<int32_t>(map.WinnerShowRotation.size()))
            break;
        ShowWinnerPose(position, member, map);
        // The place is used up even when the member has no pose to show, so the others do not move
        // up and a gap remains.
        ++position;
    }
    // The name plates are cleared before the callback, so what it opens does not come up with them
    // still on screen.
    UI::UITweenExtensions::AddCompleteByIDClose(*tween, [self = Engine::Ref<BattleManager>(this), done] {
        if (self && self->_uiBattle)
            self->_uiBattle->ClearEndGameHUD();
        done();
    });
    UI::UITweenExtensions::RestartByIDOpen(*tween);
    ResetClient();
}

// The position must be below the size of both of the map's lists, which PlayEndCamera checks
// before each call. Entry 0 of the outfit ids is the outfit itself and entries 1 to 3 are its
// accessories.
void BattleManager::ShowWinnerPose(int32_t position, int32_t member, const EditorMapData& map) {
    const std::vector<int32_t> outfits = GetOutfitIDs(member);
    const int32_t outfitID = OutfitDataHelper::GetScriptableOutfitID(IdAt(outfits, 0));
    const std::vector<int32_t> dyes = OutfitDataHelper::GetDyeIDs(IdAt(outfits, 0), GetDyeIDs(member));
    const GameCore::GameState* state = State();
    // Read now and handed to the load by value, so the plate's colour does not depend on what the
    // state holds when the asset arrives. A member without a score entry counts as 0.
    const int32_t streak =
        state && state->PlayerBattleScores.HasIndex(member) ? state->PlayerBattleScores[member].ContinuousKillCount : 0;
    ScriptableOutfitData* outfit = nullptr;
    if (!DataTable::TryGetData(outfitID, outfit))
        return;
    const std::string& address = outfit->EditorData.WinPoseOutfitPrefab.Address;
    if (address.empty()) {
        // One winner without a pose must not keep the others and the result page from coming.
        FuncError("EndGamePrefab Null. Outfit ID: {0}", outfitID);
        return;
    }
    const Vec3 at = map.WinnerShowPosition[static_cast<size_t>(position)];
    const Quat turn = Engine::FromEuler(map.WinnerShowRotation[static_cast<size_t>(position)]);
    const std::array<int32_t, 3> accessories{IdAt(outfits, 1), IdAt(outfits, 2), IdAt(outfits, 3)};
    // Each pose keeps its own reference in the member list, so the asset's holder outlives this
    // call while the load runs.
    auto& reference =
        _winnerPoseReferences.emplace_back(std::make_unique<AssetReferenceBase<Engine::Template>>(address));
    // Everything the callback needs is copied, because the map record belongs to the caller and
    // may be gone when the load ends. The flight does not wait for these loads: poses may appear
    // in any order, each at the place fixed above.
    reference->GetAssetAsync([self = Engine::Ref<BattleManager>(this), outfitID, at, turn, dyes, accessories, member,
                              streak](std::shared_ptr<Engine::Template> made) {
        if (!self)
            return;
        if (!made) {
            FuncError("EndGamePrefab.GetAssetAsync Fall. ID: {0}", outfitID);
            return;
        }
        Engine::SceneObject& pose = Engine::Instantiate(made->Root(), &self->Owner());
        pose.SetPosition(at);
        pose.SetRotation(turn);
        self->_winnerPoses.emplace_back(&pose);
        if (auto* dye = pose.FindInChildren<CharacterDye>(Engine::Inactive::Include))
            dye->InitializeS(dyes);
        if (IPlayerViews* views = self->PlayerViews())
            views->DressWinPose(pose, outfitID, accessories, {});
        // The stand is triggered after the dyes and accessories have been applied, and a pose
        // without a state machine is still shown.
        if (auto* animator = pose.FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include))
            animator->SetTrigger(kEndGameWinStand);
        // The plate is tied to this pose and seen through the end camera, so it can be made no
        // earlier than here, once the pose exists.
        if (self->_uiBattle)
            self->_uiBattle->SetEndGameHUD(self->_endViewCamera.Get(), &pose, self->GetPlayerName(member),
                                           self->_uiBattle->GetContinueKillPlayerNameColor(streak));
    });
}

} // namespace Dravik::ZQ
