/*
 * Keeps the list of player controllers for a running battle and forwards battle events to it.
 * GameStartInitializeInternal fills the list from the active session, one slot per player in
 * player order, so a slot's position is the player's index. After that PostUpdateClient, Rollback,
 * Sync and the setting and message handlers reach the controllers through ForEach, which skips
 * empty slots and does nothing while there is no list. Clear ends the cycle by destroying the
 * controllers and dropping the list. Settings may be absent, so code that reads them has a
 * fallback or does nothing.
 */
#include "client/view/PlayerControllerManager.h"

#include "client/host/VectorHelper.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/settings/SystemSettingConfig.h"
#include "client/settings/SystemSettingManager.h"
#include "client/view/AccessoryController.h"
#include "client/view/GhostEffect.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "client/view/PlayerShaderStack.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

void PlayerControllerManager::Describe(Engine::Schema& schema) {
    schema("PlayerControllerBase", _playerControllerTemplate);
}

// The out parameter is nulled first, so a caller never keeps a stale pointer after a false result.
// With four players, index 3 is looked up and index 4 is refused. A valid index still gives false
// when its slot is empty, which happens if the controller could not be made or has been destroyed.
bool PlayerControllerManager::TryGetPlayerController(int32_t playerIndex, PlayerController*& controller) const {
    controller = nullptr;
    if (playerIndex < 0 || !_playerControllers || playerIndex >= PlayerCount())
        return false;
    controller = (*_playerControllers)[static_cast<size_t>(playerIndex)].Get();
    return controller != nullptr;
}

Engine::SceneObject* PlayerControllerManager::PlayerView(int32_t playerIndex) const {
    PlayerController* controller = nullptr;
    return TryGetPlayerController(playerIndex, controller) ? &controller->Owner() : nullptr;
}

// Works on the model passed in and not on the controllers, so it does not depend on a battle
// having started.
void PlayerControllerManager::DressWinPose(Engine::SceneObject& model, int32_t outfitID,
                                           std::span<const int32_t> attrIDs, std::function<void()> done) {
    AccessoryController::ApplyAccessoryByAttrID(model, AccessoryController::AccessoryControllerType::Winpose, outfitID,
                                                attrIDs, std::move(done));
}

void PlayerControllerManager::Awake() {
    _resurrectLookStartSubscription.Listen(BattleManager::PlayerResurrectLookStartKey, this,
                                           &PlayerControllerManager::OnResurrectLookStart);
    _resurrectLookEndSubscription.Listen(BattleManager::PlayerResurrectLookEndKey, this,
                                         &PlayerControllerManager::OnResurrectLookEnd);
    // Settings are optional here, and without them no quality handler is bound. OnDestroyed has to
    // remove the same pairs of object and method that are added here, so a handler added in one
    // place needs its removal in the other.
    if (const auto settings = SystemSettingManager::Existing()) {
        settings->OnChangeQualityOutlineCtrlEnable.Add(this, &PlayerControllerManager::UpdateQualityOutLineCtrlEnable);
        settings->OnChangeGhostEffectCreateTimeDelay.Add(
            this, &PlayerControllerManager::UpdateGhostEffectCreateDelayTimeMultiple);
    }
}

void PlayerControllerManager::OnDestroyed() {
    _resurrectLookStartSubscription.Reset();
    _resurrectLookEndSubscription.Reset();
    if (const auto settings = SystemSettingManager::Existing()) {
        settings->OnChangeQualityOutlineCtrlEnable.Remove(this,
                                                          &PlayerControllerManager::UpdateQualityOutLineCtrlEnable);
        settings->OnChangeGhostEffectCreateTimeDelay.Remove(
            this, &PlayerControllerManager::UpdateGhostEffectCreateDelayTimeMultiple);
    }
}

void PlayerControllerManager::OnResurrectLookStart(const int64_t& startFrame, const int64_t& endFrame,
                                                   const bool& progressUp) {
    ForEach([=](PlayerController& controller) {
        // The inner callback may run later, when the model has loaded, so the frames and the flag
        // are captured by value. The message's reference parameters may no longer exist by then.
        controller.GetPlayerControllerOnComponentAvailable([=](PlayerController& ready) {
            ResurrectShaderController* look = nullptr;
            if (ready.TryGetPlayerComponent(look))
                look->SetResurrectStart(startFrame, endFrame, progressUp);
        });
    });
}

void PlayerControllerManager::OnResurrectLookEnd(const int64_t& endFrame) {
    // As the start: a hero whose model is still loading ends its look when it arrives, or it would rise in the glow of
    // the opening and stay in it.
    ForEach([endFrame](PlayerController& controller) {
        controller.GetPlayerControllerOnComponentAvailable([endFrame](PlayerController& ready) {
            ResurrectShaderController* look = nullptr;
            if (ready.TryGetPlayerComponent(look))
                look->SetResurrectEnd(endFrame, true);
        });
    });
}

float PlayerControllerManager::QualityGhostMultiple() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    const auto settings = SystemSettingManager::Existing();
    return config && settings
               ? config->GetQualitySettingSet(settings->QualityLevel()).GhostEffectCreateTimeDelayMultiple
               : 1.0f;
}

void PlayerControllerManager::UpdateGhostEffectCreateDelayTime(PlayerController& playerController, float multiple) {
    GhostEffectController* ghost = nullptr;
    if (playerController.TryGetPlayerComponent(ghost))
        ghost->SetCreateTimeDelayMultiple(multiple);
}

void PlayerControllerManager::UpdateGhostEffectCreateDelayTimeMultiple(float multiple) {
    ForEach([multiple](PlayerController& controller) { UpdateGhostEffectCreateDelayTime(controller, multiple); });
}

// Without a config or settings the outlines keep whatever quality switch they had, unlike the
// ghost multiple, which falls back to 1.
void PlayerControllerManager::ApplyQualityOutline() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    const auto settings = SystemSettingManager::Existing();
    if (config && settings)
        UpdateQualityOutLineCtrlEnable(config->GetQualitySettingSet(settings->QualityLevel()).IsOutlineCtrlEnable);
}

void PlayerControllerManager::GameStartInitializeInternal() {
    IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    const auto& players = session->PlayerCustomDatas();
    // Every slot exists, still empty, before the first controller is made. PlayerCount therefore
    // reports the full number of players even if making them stops early, and users of the list
    // have to expect empty slots.
    _playerControllers.emplace(players.size());
    // An object given through SetPlayerControllerBase takes precedence; the authored template's
    // root is used only when none was set.
    if (!_playerControllerBase && _playerControllerTemplate)
        _playerControllerBase = &_playerControllerTemplate->Root();
    if (!_playerControllerBase) {
        FuncError("Invalid player controller base object: none is set");
        return;
    }
    const float ghostMultiple = QualityGhostMultiple();
    for (size_t index = 0; index < players.size(); ++index) {
        Engine::SceneObject& made = Engine::Instantiate(*_playerControllerBase);
        // Where the battle has the player from the start, so that a camera on it looks there while its model loads.
        made.SetPosition(
            VectorHelper::ToVector3(session->GameState().PlayerTransforms[static_cast<int32_t>(index)].Position));
        made.SetActive(true);
        auto* controller = made.GetComponent<PlayerController>();
        // Each copy comes from the same base, so if one lacks the component the rest would too.
        // The loop stops, and the remaining slots stay empty.
        if (!controller) {
            FuncError("Invalid player controller base object");
            made.Destroy();
            break;
        }
        controller->Initialize(players[index], static_cast<int32_t>(index), session->GameState());
        UpdateGhostEffectCreateDelayTime(*controller, ghostMultiple);
        // The controller enters the list only after it has been initialized and registered, so
        // ForEach does not hand out a half-prepared one. The registration is undone in Clear.
        controller->RegisterLOD();
        (*_playerControllers)[index] = controller;
    }
    // Goes through ForEach and so needs the filled list, whereas the ghost multiple was handed to
    // each controller directly inside the loop.
    ApplyQualityOutline();
}

// Controllers whose avatar is not available yet are left out of the update, but the event is
// raised regardless. Its listeners cannot take it that every player has a model.
void PlayerControllerManager::UpdatePlayerControllers(const GameCore::GameState& gameState) {
    ForEach([&](PlayerController& controller) {
        if (!controller.AvatarAvailable())
            return;
        controller.UpdatePlayer(gameState);
        controller.UpdateBoundingSphere();
    });
    OnUpdateEvent.Raise(gameState);
}

void PlayerControllerManager::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex,
                                                           const GameCore::GameState& gameState) {
    if (!_playerControllers)
        return;
    // The loop is written out because the controllers need their index as well. There is no avatar
    // check, so players that are still loading learn of the change too.
    for (size_t index = 0; index < _playerControllers->size(); ++index) {
        if (PlayerController* controller = (*_playerControllers)[index].Get())
            controller->UpdateSpectatingPlayerChange(spectatingPlayerIndex, static_cast<int32_t>(index), gameState);
    }
}

// Each controller is unregistered while its object still exists, and the object is destroyed last.
// Dropping the list afterwards brings PlayerCount back to 0 and turns a second Clear into a no-op.
void PlayerControllerManager::Clear() {
    ForEach([](PlayerController& controller) {
        controller.Abandon();
        controller.UnregisterLOD();
        controller.Owner().Destroy();
    });
    _playerControllers.reset();
}

// Quality is only one of the reasons an outline collects. Passing true does not show it while
// another reason, such as an alpha below 1, holds it off.
void PlayerControllerManager::UpdateQualityOutLineCtrlEnable(bool isEnable) {
    ForEach([isEnable](PlayerController& controller) {
        PlayerOutlineCtrlComponent* outline = nullptr;
        if (controller.TryGetPlayerComponent(outline))
            outline->SetCtrlEnable(PlayerOutlineCtrlComponent::QualityKey, isEnable);
    });
}

void PlayerControllerManager::PostUpdateClient() {
    if (IGameSession* session = GetBattleManager().ActiveGameSession())
        UpdatePlayerControllers(session->GameState());
}

// Needs only the frame, so unlike Sync it reaches the controllers even without an active session.
void PlayerControllerManager::Rollback(int64_t rollbackFrame) {
    ForEach([&](PlayerController& controller) { controller.Rollback(rollbackFrame); });
}

void PlayerControllerManager::Sync() {
    IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    ForEach([&](PlayerController& controller) { controller.Sync(session->GameState()); });
}

} // namespace Dravik::ZQ
