/*
 * Takes a battle item from key press to effect. A request is checked for stock, price, cooldown
 * and the player's state, then either goes straight to the use queue or starts a charge that feeds
 * the same queue when it completes. Only the handling of that queue applies the effect, takes the
 * price, starts the cooldown and lowers the stock, so a failed charge costs nothing. Throw items
 * must first be held, which a separate command toggles. The action flags of the player's current
 * action tie the steps together: they decide whether an item may be used and whether a charge goes
 * on.
 */
#include "battle/steps/item/ItemSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/obstacle/SpawnObstacleCommandHelper.h"
#include "math/MathUtility.h"

namespace Dravik::ZQ::GameCore::ItemSystem {

namespace {

/// The design record of a slot's item. An empty slot (-1) holds none, which a player may well press: no error.
const ItemData* TryGetItem(const ItemSlotState& slotState) {
    return slotState.ItemID < 0 ? nullptr : StaticDataManagerHelper::TryGetItemData(slotState.ItemID);
}

/// The design record of the slot's item. A slot outside the setting's count holds nothing: the slot may come from a
/// peer's input.
const ItemData* TryGetSlotItem(const GameState& state, int32_t player, int32_t slot) {
    if (slot < 0 || slot >= state.Setting->PlayerItemSlotCount)
        return nullptr;
    return TryGetItem(state.PlayerItemSlotStates(player, slot));
}

const CharacterData* TryGetCharacter(const GameState& state, int32_t player) {
    return StaticDataManagerHelper::TryGetCharacterData(state.PlayerCharacterStates[player].CharacterDataID);
}

ActionFlags CurrentActionFlags(const GameState& state, int32_t player) {
    // An action without a record counts as having no flags, so it permits no item use and keeps no
    // charge alive.
    const ActionData* action = StaticDataManagerHelper::TryGetActionData(state.PlayerActionStates[player].ActionDataID);
    return action ? action->Flags : ActionFlags::None;
}

void LockFace(GameState& state, int32_t player, bool value) {
    state.PlayerTransformAugments[player].LockFacingToCamera = value;
}

void EndCharging(int64_t simulateFrame, GameState& state, int32_t player, bool successful) {
    state.ChargingEvent.Enqueue({simulateFrame, player,
                                 successful ? ItemChargingEvent::ChargingState::SuccessCharging
                                            : ItemChargingEvent::ChargingState::FailedCharging});
}

int32_t& CoolDownOf(GameState& state, int32_t player, int32_t slot) {
    // One row of slots per player in a flat array: with 4 slots, player 2's slot 1 is at 2 * 4 + 1
    // = 9. The reference lets callers set the value as well as read it. The slot must be in range,
    // or the index lands in another player's row.
    return state.PlayerItemCoolDowns[int64_t{player} * state.Setting->PlayerItemSlotCount + slot];
}

int32_t GetActionID(const GameState& state, int32_t player, const ItemData& item) {
    const int32_t characterID = state.PlayerCharacterStates[player].CharacterDataID;
    // An entry for the player's character in the item's own list wins over the character's general
    // use action. The result is 0 when neither exists.
    for (const ItemUseAction& use : item.UseItemActions) {
        if (use.CharacterID == characterID)
            return use.ActionID;
    }
    const CharacterData* character = TryGetCharacter(state, player);
    return character ? character->UseItemActionID : 0;
}

/// Whether the request may go ahead once price, stock and cooldown are fine.
bool MayUse(const GameState& state, int32_t player, const ItemData& item, ActionFlags flags) {
    // A throw item needs an action with the ItemHold flag, so it cannot be used before it is held.
    // Every item also needs a flag in common with its UsableActions, a living player and no charge
    // under way, since a player has just one charging state.
    return (HasAny(flags, ActionFlags::ItemHold) || item.EffectType != ItemEffectType::ThrowObstacle) &&
           !state.PlayerItemChargingStates[player].IsCharging && HasAny(flags, item.UsableActions) &&
           state.PlayerCharacterStates[player].LifePhase == LifePhase::Alive;
}

void ApplyEffect(int64_t simulateFrame, GameState& state, int32_t player, int32_t slot, const ItemData& item) {
    // Every effect type has its case and there is no default: a new type without its behaviour fails the build.
    switch (item.EffectType) {
    // None shares this case, so an item without a special effect still spawns its obstacle if it
    // names one. A negative ObstacleID means that there is none.
    case ItemEffectType::None:
    case ItemEffectType::SpawnObstacle:
        if (item.ObstacleID >= 0)
            state.SpawnObstacleCommandBuffer.Enqueue(SpawnObstacleCommandHelper::Generate(
                player, item.ObstacleID, state.PlayerTransforms[player], Transform{item.SpawnObstaclePosition}));
        break;
    case ItemEffectType::ThrowObstacle:
        if (item.ObstacleID >= 0) {
            // A copy of the player's transform: the rotation is kept, the position is replaced by
            // the landing point, and of the item's spawn offset only the height is added.
            Transform transform = state.PlayerTransforms[player];
            CalculateSpawnPoint(player, slot, state, transform.Position);
            transform.Position.Y += item.SpawnObstaclePosition.Y;
            // Group 0 and the first obstacle of the battle as parent, as every peer does.
            state.SpawnObstacleCommandBuffer.Enqueue({
                .OwnerIndex = player,
                .ObstacleDataID = item.ObstacleID,
                .Transform = transform,
                .GroupID = state.Map->ObstacleGroupSpawnDatas.empty() ? -1 : 0,
                .ParentObstacleEntity = Entity{0, 0},
            });
        }
        break;
    case ItemEffectType::HealSelf: {
        CharacterState& character = state.PlayerCharacterStates[player];
        // Capped at the maximum, and the event carries the real gain: 90 HP plus 30 with a maximum
        // of 100 reports 10. At full health no event is sent, though the item is still used up.
        const int32_t healed = std::min(character.HP + item.IntValue, character.MaxHP);
        if (healed != character.HP)
            state.HealEventBuffer.Enqueue({simulateFrame, -1, player, healed - character.HP});
        character.HP = healed;
        break;
    }
    case ItemEffectType::Buff:
        BuffFactory::AttachBuff(item.BuffID, item.BuffStack, -1, player, -1, Entity::Null, state);
        break;
    case ItemEffectType::Action:
        // The use action that the steps below play is the whole effect.
        break;
    }
}

} // namespace

void HandleHoldItemCommand(int64_t simulateFrame, GameState& state) {
    while (!state.HoldItemCommandBuffer.empty()) {
        const HoldItemCommand command = state.HoldItemCommandBuffer.Dequeue();
        const int32_t player = command.PlayerIndex;
        const int32_t current = state.PlayerActionStates[player].ActionDataID;
        const ItemData* item = TryGetSlotItem(state, player, command.ItemSlot);
        // Pressing an empty slot also frees the facing from the camera.
        if (!item) {
            LockFace(state, player, false);
            return;
        }
        const CharacterData* character = TryGetCharacter(state, player);
        const int32_t hold = character ? character->HoldItemActionID : 0;
        const int32_t idle = character ? character->IdleActionID : 0;
        int32_t target = hold;
        // Toggling off happens before the effect type is looked at, so choosing an item that is
        // not thrown also ends a hold in progress.
        if (current == hold) {
            ActionSystem::ChangePlayerAction(simulateFrame, state, player, idle, 0, 0, false);
            target = idle;
        }
        // Only throw items are held. As with an empty slot, the return leaves later commands in
        // the buffer.
        if (item->EffectType != ItemEffectType::ThrowObstacle) {
            LockFace(state, player, false);
            return;
        }
        LockFace(state, player, true);
        ActionSystem::ChangePlayerAction(simulateFrame, state, player, target, 0, 0, false);
    }
}

void UpdatePlayerItemCoolDown(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t& coolDown : state.PlayerItemCoolDowns) {
        // Stops at 0, which the request check reads as ready: a cooldown of 3 is over after three
        // calls.
        if (coolDown > 0)
            --coolDown;
    }
}

void HandleUseItemRequestCommand(int64_t simulateFrame, GameState& state) {
    while (const auto request = state.UseItemRequestCommandBuffer.TryDequeue()) {
        const int32_t player = request->PlayerIndex;
        const int32_t slot = request->SlotIndex;
        // The slot comes from the request and must be in range before it indexes the slot states
        // and cooldowns.
        if (slot < 0 || slot >= state.Setting->PlayerItemSlotCount)
            continue;
        const ItemSlotState slotState = state.PlayerItemSlotStates(player, slot);
        const ActionFlags flags = CurrentActionFlags(state, player);
        const CharacterData* character = TryGetCharacter(state, player);
        const int32_t chargeAction = character ? character->ChargeActionID : 0;
        const ItemData* item = TryGetItem(slotState);
        if (!item)
            continue;

        UseItemEvent::Result result;
        // The first reason that applies is the only one reported: an empty slot that is also
        // cooling down gives Empty.
        if (slotState.Amount < 1) {
            result = UseItemEvent::Result::Empty;
        } else if (state.PlayerCurrencies[player] < item->Price) {
            result = UseItemEvent::Result::NoEnergy;
        } else if (CoolDownOf(state, player, slot) >= 1) {
            result = UseItemEvent::Result::CoolDown;
        } else {
            // Refused without an event, unlike the three cases above.
            if (!MayUse(state, player, *item, flags))
                continue;
            const int64_t chargeFrames = item->ChargeFrame.LogicFrame();
            // Items without a charge time skip the charging state and are queued for use directly.
            if (chargeFrames < 1) {
                state.UseItemCommandBuffer.Enqueue({player, slot});
            } else {
                // The slot is remembered for the end of the charge. Price and stock stay untouched
                // until the use itself.
                state.PlayerItemChargingStates[player] = {true, slot, 0, static_cast<int32_t>(chargeFrames)};
                state.ChargingEvent.Enqueue({simulateFrame, player, ItemChargingEvent::ChargingState::StartCharging});
                // The charge action must carry the GenericCharge flag, because
                // UpdatePlayerItemCharging fails the charge as soon as the current action lacks
                // it.
                ActionSystem::ChangePlayerAction(simulateFrame, state, player, chargeAction, 0, 0, false);
            }
            // An accepted request skips the event below, which is for refusals; its Success event
            // follows when the item is used.
            continue;
        }
        state.UseItemEventBuffer.Enqueue({result, simulateFrame, player, slot, slotState.Amount});
    }
}

void UpdatePlayerItemCharging(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerItemChargingStates.Length(); ++player) {
        ItemChargingState& charging = state.PlayerItemChargingStates[player];
        if (!charging.IsCharging)
            continue;
        // Tested before the frame count, so a charge interrupted on its last frame fails and does
        // not fire.
        if (!HasAny(CurrentActionFlags(state, player), ActionFlags::GenericCharge)) {
            // The charge action was left, by a hit for one.
            EndCharging(simulateFrame, state, player, false);
            state.PlayerItemChargingStates[player] = ItemChargingState::Default;
        } else if (charging.ChargedFrames + 1 > charging.RequiredFrames) {
            // `charging` refers to the stored state, so the slot must be read before the reset
            // below clears it.
            state.UseItemCommandBuffer.Enqueue({player, charging.UsingSlotIndex});
            EndCharging(simulateFrame, state, player, true);
            state.PlayerItemChargingStates[player] = ItemChargingState::Default;
        } else {
            // With 3 required frames, three updates raise the count to 3 and the fourth queues the
            // use.
            charging.ChargedFrames += 1;
        }
    }
}

void HandleUseItemCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.UseItemCommandBuffer.TryDequeue()) {
        const int32_t player = command->PlayerIndex;
        const int32_t slot = command->SlotIndex;
        // Read afresh for each command, as several for one slot may be queued: with a stock of 1,
        // the first leaves 0 and the second is skipped.
        ItemSlotState slotState = state.PlayerItemSlotStates(player, slot);
        const ItemData* item = TryGetItem(slotState);
        // Currency, cooldown and the player's state were tested with the request, and are not tested again.
        if (!item || slotState.Amount < 1)
            continue;
        const int32_t action = GetActionID(state, player, *item);
        ApplyEffect(simulateFrame, state, player, slot, *item);
        ActionSystem::ChangePlayerAction(simulateFrame, state, player, action, 0, 0, false);

        state.CurrencyEventBuffer.Enqueue({state.CurrentFrame(), player, MoneySource::UseItem, -item->Price});
        state.BattleLogEventBuffer.Enqueue(
            BattleLogEventFactory::CreateCostCurrencyEvent(simulateFrame, player, item->Price));
        // The cooldown runs from the use and not from the request, so charging time is not part of
        // it.
        CoolDownOf(state, player, slot) = static_cast<int32_t>(item->Cooldown.LogicFrame());
        state.PlayerCurrencies[player] -= item->Price;
        // The slot keeps its ItemID when the amount reaches 0. A later request then still finds
        // the item and is answered with Empty, where a slot without an item gives no answer.
        slotState.Amount -= 1;
        state.PlayerItemSlotStates(player, slot) = slotState;
        // Reports the amount left after this use: a stock of 3 gives 2.
        state.UseItemEventBuffer.Enqueue(
            {UseItemEvent::Result::Success, simulateFrame, player, slot, slotState.Amount});
        state.BattleLogEventBuffer.Enqueue(
            BattleLogEventFactory::CreateItemEvent(simulateFrame, player, slotState.ItemID));
    }
}

bool CalculateSpawnPoint(int32_t playerIndex, int32_t itemSlot, const GameState& state, FixVec3& position) {
    const Transform& transform = state.PlayerTransforms[playerIndex];
    const ItemData* item = TryGetSlotItem(state, playerIndex, itemSlot);
    if (!item) {
        position = transform.Position;
        return false;
    }
    // The tilt is scaled to a distance and then held within the item's range: a tilt of 0.5 gives
    // 10, which a range of 3 to 8 cuts to 8.
    const float tilt = 20.0f * static_cast<float>(state.PlayerTransformAugments[playerIndex].CameraTilt);
    const float distance = MathUtility::Clamp(tilt, static_cast<float>(item->MinThrowDistance),
                                              static_cast<float>(item->MaxThrowDistance));
    // Turns the forward direction by the facing. Its X and Y become X and Z in the world, so the
    // point ahead starts at the player's height before it is put on the ground.
    const FixVec2 ahead = state.PlayerRotationStates[playerIndex].FacingRotation * FixVec2::Up * Fix16(distance);
    const GroundPoint ground =
        GameStateUtility::TryGetClosestPointOnMesh(state, transform.Position + FixVec3{ahead.X, Fix16::Zero, ahead.Y});
    // Written whether or not ground was found, so the return value alone tells the two apart.
    position = ground.Projection;
    return ground.Found;
}

} // namespace Dravik::ZQ::GameCore::ItemSystem
