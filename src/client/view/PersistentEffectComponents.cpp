/*
 * Shows and hides a player's authored effects as the battle state changes. `Initialize` requests
 * the packs; each finished load starts an effect and adds its player to a shared list, which
 * `UpdatePlayer` walks to match the entries to `EnableEffect`. Distance and invisibility are
 * handled in the base, so `EnableEffect` holds just the kind's own condition. Packs may arrive
 * after updates have begun, and until then the list is simply shorter.
 */
#include "client/view/PersistentEffectComponents.h"

#include "battle/data/ActionData.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPlayer.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerShaderStack.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/shading/Material.h"
#include "foundation/common/Flags.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;
using Gameplay::ZQ::GameData::ScriptableCharacterData;

int32_t CurrentAction(int32_t playerIndex, const GameCore::GameState& state) {
    return state.PlayerActionStates[playerIndex].ActionDataID;
}

ScriptableCharacterData* CharacterOf(int32_t playerIndex, const GameCore::GameState& state) {
    ScriptableCharacterData* data = nullptr;
    return DataTable::TryGetData(state.PlayerCharacterStates[playerIndex].CharacterDataID, data) ? data : nullptr;
}

// An unset reference gives -1, so callers can compare ids without a null check.
int32_t ActionIDOf(const Gameplay::ZQ::GameData::DataReference<ScriptableActionData>& reference) {
    const ScriptableActionData* action = reference.Get();
    return action ? action->EditorData.ActionID : -1;
}

} // namespace

void PersistentEffectComponentBase::Describe(Engine::Schema& schema) {
    schema("HideOnInvisible", _hideOnInvisible)("TargetEffects", _targetEffects)("MaxDisplayDistanceBand",
                                                                                 _maxDisplayDistanceBand);
}

void PersistentEffectComponentBase::Initialize(int32_t playerIndex, const GameCore::GameState&) {
    _playerIndex = playerIndex;
    InvisibleShaderController::AddOnInvisibleChangeEvent(
        playerIndex, {this, &PersistentEffectComponentBase::OnInvisibleChangeHandler});
    _effectPlayers.clear();
    PlayerController* controller = Controller();
    // Read once and captured by each load below; a later change of the controller's speed does not
    // reach these effects.
    const float speed = controller ? controller->EffectPlaybackSpeed() : 1;
    for (const std::string& address : _targetEffects) {
        EffectHelper::LoadFXPack(address, [self = Engine::Ref(this), speed](std::shared_ptr<EffectPack> pack) {
            // A load can finish after the component is gone, which leaves `self` empty, or bring
            // no pack. Either way no effect is made.
            if (!self || !pack)
                return;
            EffectHelper::PlayOptions options;
            options.Speed = speed;
            options.OnStart = [self](EffectPlayer* player) {
                if (self && player)
                    self->OnEffectStartHandler(*player);
            };
            options.OnStop = [self](EffectPlayer* player) {
                if (self && player)
                    self->OnEffectStopHandler(*player);
            };
            self->OnEffectMade(EffectHelper::PlayEffect(self->Owner(), std::move(pack), std::move(options)));
        });
    }
}

void PersistentEffectComponentBase::OnEffectMade(int32_t uid) {
    EffectPlayer* player = nullptr;
    // An id that resolves to no player is dropped, so updates never see that effect.
    if (!EffectHelper::TryGetEffectPlayer(uid, player) || !player)
        return;
    // It plays for the whole battle, switched on and off.
    player->IsOnce = false;
    _effectPlayers.emplace_back(player);
}

void PersistentEffectComponentBase::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    const PlayerController* controller = Controller();
    // The band limit is inclusive: with the default of 2, bands 0, 1 and 2 can show the effect and
    // band 3 hides it.
    const bool show =
        EnableEffect(playerIndex, gameState) && controller && controller->LODDistanceBand() <= _maxDisplayDistanceBand;
    for (const auto& player : _effectPlayers) {
        if (!player)
            continue;
        // Invisibility wins over the kind's condition. Once it ends, the comparison below finds
        // the player disabled and switches it back on if `show` holds.
        if (_hideOnInvisible && _onInvisibleState)
            player->SetEnabled(false);
        else if (player->IsEnabled() != show)
            player->SetEnabled(show);
    }
}

void PersistentEffectComponentBase::OnDestroyed() {
    InvisibleShaderController::RemoveOnInvisibleChangeEvent(
        _playerIndex, {this, &PersistentEffectComponentBase::OnInvisibleChangeHandler});
}

bool RunEffectComponent::EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) {
    const ScriptableCharacterData* character = CharacterOf(playerIndex, gameState);
    if (!character)
        return false;
    const int32_t action = CurrentAction(playerIndex, gameState);
    // Grinding counts here too, so on a rail this condition and that of `GrindEffectComponent`
    // hold together.
    return action == ActionIDOf(character->EditorData.RunActionID) ||
           action == ActionIDOf(character->EditorData.GrindActionID);
}

bool GrindEffectComponent::EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) {
    const ScriptableCharacterData* character = CharacterOf(playerIndex, gameState);
    return character && CurrentAction(playerIndex, gameState) == ActionIDOf(character->EditorData.GrindActionID);
}

bool GuardEffectComponent::EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) {
    ScriptableActionData* action = nullptr;
    return DataTable::TryGetData(CurrentAction(playerIndex, gameState), action) &&
           HasAny(action->EditorData.Flags, GameCore::ActionFlags::GuardPassive);
}

float GuardEffectComponent::GuardStrength(float guardValue) const {
    // The gauge is read as 0 to 100 and clamped. With the default limits, 50 gives t = 0.5 and
    // -0.15 + 0.3 * 0.5 = 0, 75 gives 0.075, and 150 is held at 0.15.
    const float t = std::clamp(guardValue / 100, 0.0f, 1.0f);
    return _minInAlpha + (_maxInAlpha - _minInAlpha) * t;
}

void GuardEffectComponent::UpdateGuardEffectShader(Engine::Material* material, float guardValue) {
    if (material)
        material->SetFloat("_InAlpha", guardValue);
}

void GuardEffectComponent::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    // The base goes first, so this frame's switch is made before `IsPlaying` is asked below.
    PersistentEffectComponentBase::UpdatePlayer(playerIndex, gameState);
    const float guard = GuardStrength(static_cast<float>(gameState.PlayerGuardStates[playerIndex].GuardValue));
    const auto& players = EffectPlayers();
    if (players.empty() || !players.front() || !players.front()->IsPlaying())
        return;
    // `guard` is captured by value, so the callback needs no local of this frame when it runs.
    // Just the first effect made receives it.
    players.front()->SetModifyMaterial(
        [guard](Engine::Material& material) { UpdateGuardEffectShader(&material, guard); });
}

bool PlayerGroundCircleEffectComponent::EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) {
    // False until `UpdateSpectatingPlayerChange` has named this player as the watched one, which
    // can happen before the avatar loads.
    return gameState.PlayerCharacterStates[playerIndex].LifePhase != GameCore::LifePhase::Dead && _isBeingSpectating;
}

} // namespace Dravik::ZQ
