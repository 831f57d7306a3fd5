// The cancels of ActionSystem: how a button press or a condition cuts the current action short.
#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/FrameUnit.h"
#include "battle/data/MoveData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/action/SteeringTargets.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ::GameCore {

namespace {

using StaticDataManagerHelper::TryGetActionData;
using StaticDataManagerHelper::TryGetMoveData;

using BuffStore = DynamicEntityStore<BuffState>;

int32_t LogicFrames(FrameUnit duration) {
    return static_cast<int32_t>(duration.LogicFrame());
}

// Gauges are compared with whole-number thresholds after rounding, halves to even.
bool Reaches(Fix16 value, int32_t threshold) {
    // A gauge of 49.5 rounds to 50 and reaches a threshold of 50; one of 50.5 also rounds to 50
    // and so misses 51.
    return static_cast<int32_t>(Fix16::Round(value)) >= threshold;
}

// The first move of the list whose buttons made their edge in this frame with the stick in a quadrant it accepts.
std::optional<int32_t> CheckTriggerMove(const CompositeButtonTriggerState& trigger, int32_t cancelListID) {
    const CancelList* list = StaticDataManagerHelper::TryGetCancelList(cancelListID);
    if (!list)
        return std::nullopt;
    // The order of the list is the priority among moves that match at once. An ID without move
    // data is passed over.
    for (const int32_t moveID : list->MoveIDs) {
        const MoveData* move = TryGetMoveData(moveID);
        if (move && trigger.CheckTrigger(move->CompositeInput, move->MatchQuadrant, move->TriggerType, 0))
            return moveID;
    }
    return std::nullopt;
}

// One buff of any must-have group suffices; one buff of any must-not-have group forbids.
bool MoveBuffCondition(const MoveToTargetActionData& move, const BuffStore* buffStore, int32_t playerID) {
    const auto& mustHave = move.BuffGroupMustHave;
    const auto& mustNotHave = move.BuffGroupMustNotHave;
    // A negative player passes before the store is touched. UpdateProjectileAction relies on this,
    // since it passes a null store along with player -1.
    if (playerID < 0 || (mustHave.size() == 0 && mustNotHave.size() == 0))
        return true;

    // Without must-have groups the player qualifies from the start and only a forbidden buff can
    // change that.
    bool result = mustHave.size() == 0;
    for (const Entity entity : *buffStore) {
        const BuffState buff = buffStore->UnsafeGetComponentData(entity);
        if (buff.Target != playerID)
            continue;
        const BuffData* data = StaticDataManagerHelper::TryGetBuffData(buff.BuffID);
        if (!data)
            continue;
        if (std::ranges::any_of(mustNotHave, [&](int32_t group) { return data->BelongsToGroup(group); }))
            return false;
        // The loop goes on after a match, because a later buff may still belong to a forbidden
        // group.
        if (std::ranges::any_of(mustHave, [&](int32_t group) { return data->BelongsToGroup(group); }))
            result = true;
    }
    return result;
}

// What an auto cancel leads to. CheckAutoCancel fills `Action` only after its lookup succeeded, so
// it is not null in a returned target.
struct AutoCancelTarget {
    const ActionData* Action;
    FrameUnit TargetFrame;
};

// An action that has touched nothing yet counts as a whiff, so OnWhiff is met from its first frame
// until a hit or a guard is recorded. Only the cancel's interval delays it.
AutoCancelCondition HitCondition(PlayerActionHitState hitState) {
    switch (hitState) {
    case PlayerActionHitState::Hit: return AutoCancelCondition::OnHit;
    case PlayerActionHitState::Guard: return AutoCancelCondition::OnGuard;
    default: return AutoCancelCondition::OnWhiff;
    }
}

// Returns the first cancel, in list order, whose interval, conditions and at least one target
// action all hold. It changes no state: paying and switching are left to the caller, which lets
// players and projectiles share it.
std::optional<AutoCancelTarget> CheckAutoCancel(const ActionState& actionState, const CharacterState& characterState,
                                                const CompositeButtonState& buttonState, PlayerActionHitState hitState,
                                                const BuffStore* buffStore, int32_t playerIndex) {
    const ActionData* action = TryGetActionData(actionState.ActionDataID);
    if (!action)
        return std::nullopt;
    for (const AutoCancel& cancel : action->AutoCancels) {
        if (!cancel.Interval.Contains(actionState.FrameInAction))
            continue;

        // Collects every condition that is true now, then asks that all those of the cancel be
        // among them. A cancel with OnHit and ButtonRelease thus waits until the action has hit
        // and the button is up.
        AutoCancelCondition met = AutoCancelCondition::Always | HitCondition(hitState);
        // The comparison is strict: with 10 required frames the button must have been held for 11.
        if (LogicFrames(cancel.RequiredFrames) < buttonState.GetHoldFramesByButtons(cancel.CompositeButton))
            met |= AutoCancelCondition::ButtonHold;
        // This tests that the buttons are not held now, not that they were just let go, so buttons
        // that were never pressed satisfy it too.
        if (!buttonState.IsButtonsHolding(cancel.CompositeButton))
            met |= AutoCancelCondition::ButtonRelease;
        if (!HasAll(met, cancel.Condition))
            continue;

        const MoveData* move = TryGetMoveData(cancel.TargetMoveID);
        if (!move)
            continue;
        // Targets are tried in order, so the earlier ones take precedence. If none can be entered,
        // the search goes on with the next cancel instead of giving up.
        for (const MoveToTargetActionData& target : move->TargetActions) {
            if (!Reaches(characterState.EN, target.ENThreshold) || !Reaches(characterState.AP, target.APThreshold) ||
                !MoveBuffCondition(target, buffStore, playerIndex))
                continue;
            if (const ActionData* targetAction = TryGetActionData(target.TargetActionID))
                return AutoCancelTarget{targetAction, target.TargetFrame};
        }
    }
    return std::nullopt;
}

// Each outcome needs its own flag here, and a condition with none of the three flags never fits.
// No recorded outcome counts as a whiff, as it does for auto cancels.
bool HitStateFits(ManualCancelCondition condition, PlayerActionHitState hitState) {
    return (HasAny(condition, ManualCancelCondition::OnHit) && hitState == PlayerActionHitState::Hit) ||
           (HasAny(condition, ManualCancelCondition::OnWhiff) && hitState == PlayerActionHitState::None) ||
           (HasAny(condition, ManualCancelCondition::OnGuard) && hitState == PlayerActionHitState::Guard);
}

// Keeps a gauge from going negative: a cost of 5 taken from 3 leaves 0.
Fix16 LoweredToZero(Fix16 value, Fix16 cost) {
    const Fix16 rest = value - cost;
    return rest < Fix16::Zero ? Fix16::Zero : rest;
}

// How a cancel enters its target: pay, look for something to home in on, and turn as the action allows.
void ApplyMoveData(GameState& state, int32_t player, const ActionData& action, FrameUnit targetFrame) {
    CharacterState& character = state.PlayerCharacterStates[player];
    // The gauges are not tested again. A manual cancel checked its thresholds when it was
    // buffered, and the gauge may have changed since, so the cost can exceed what is left.
    character.AP = LoweredToZero(character.AP, action.APInitialCost);
    character.EN = LoweredToZero(character.EN, action.ENInitialCost);

    // This also clears the manual cancel buffer and the hit state, so a buffered cancel is spent
    // once. The zero means no override of the action's length, and the action velocity and
    // acceleration are reset.
    ActionSystem::ChangePlayerAction(state.CurrentFrame(), state, player, action.ActionID, LogicFrames(targetFrame), 0,
                                     false);

    // Both targets are written below even for an action that does not home, so a target of the
    // action left cannot linger.
    int32_t targetPlayer = -1;
    ObstacleSteerTarget targetObstacle{Entity::Null, FixVec3::Zero};
    if (action.IsHomingAction) {
        targetPlayer = ActionSystem::GetSteeringTargetPlayer(state, player, action.HomingHeight, action.HomingDistance,
                                                             action.HomingAngle);
        // An obstacle is only a fallback for when no player is in reach, so at most one of the two
        // targets is set.
        if (targetPlayer < 0)
            targetObstacle = ActionSystem::GetSteeringTargetObstacle(state, player, action);
    }
    state.PlayerSteeringTargetPlayers[player] = targetPlayer;
    state.PlayerSteeringTargetObstacles[player] = targetObstacle;

    if (!action.AcceptDirection)
        return;
    const PlayerTransformAugment& augment = state.PlayerTransformAugments[player];
    const JoystickState& stick = state.PlayerJoystickStates[player];
    Fix16 yaw = Fix16::Zero; // with the stick at rest: world yaw zero, not the current facing
    // With the facing locked to the camera the stick does not turn the player, unless the action
    // ignores the lock.
    if (augment.LockFacingToCamera && !action.IgnoreLock)
        yaw = augment.CameraRotation;
    else if (stick.Level != 0)
        yaw = augment.CameraRotation + stick.Radians();

    Transform& transform = state.PlayerTransforms[player];
    // The flag goes up only when the yaw really changes, so a cancel that keeps the facing does
    // not mark the transform dirty.
    if (yaw != transform.Rotation) {
        transform.Rotation = yaw;
        state.PlayerTransformDirtyStates[player].SetFlags(TransformDirtyFlags::Rotation);
    }
}

// Turns a press into a buffered cancel. Nothing is paid and no action changes here; a success
// overwrites whatever was buffered before.
void TryBufferManualCancel(GameState& state, int32_t player, int32_t cancelIndex, const ManualCancel& cancel) {
    // Only the first move that the input triggers is considered. If all its targets fail, later
    // moves of the list are not tried.
    const std::optional<int32_t> moveID = CheckTriggerMove(state.PlayerButtonTriggerState[player], cancel.CancelListID);
    const MoveData* move = moveID ? TryGetMoveData(*moveID) : nullptr;
    if (!move)
        return;

    const CharacterState& character = state.PlayerCharacterStates[player];
    // Stays at its default value unless the last target fails, and the comparison after the loop
    // uses that to decide whether to report. A move without targets therefore reports nothing.
    ApplyMoveFailEvent fail{};
    for (int32_t index = 0; index < move->TargetActions.Length(); ++index) {
        const MoveToTargetActionData& target = move->TargetActions[index];
        const bool buffOk = MoveBuffCondition(target, &state.BuffStore, player);
        // The search for a nearby player runs only for proximity moves, with the reach of the
        // target itself and not the homing reach of its action.
        const bool proximityOk = !target.IsProximityMove || ActionSystem::GetSteeringTargetPlayer(
                                                                state, player, target.ProximityHeight,
                                                                target.ProximityDistance, target.ProximityAngle) >= 0;
        // The tests are kept apart instead of ending at the first failure, because the failure
        // event adds them up: 1 for AP, 2 for EN and 4 for buffs. Lacking both AP and the buff
        // gives 5.
        const bool apOk = Reaches(character.AP, target.APThreshold);
        const bool enOk = Reaches(character.EN, target.ENThreshold);
        if (buffOk && proximityOk && apOk && enOk) {
            // The index refers to the ManualCancels of the current action, so the entry means
            // something only while that action lasts. ChangePlayerAction drops it for this reason.
            state.PlayerManualCancelBufferStates[player] = {true, cancelIndex, target.TargetActionID,
                                                            target.TargetFrame};
            break;
        }
        // Only the last target reports what was missing; a failed proximity test reports nothing.
        if (index == move->TargetActions.Length() - 1)
            fail = {state.CurrentFrame(), player, (apOk ? 0 : 1) + (enOk ? 0 : 2) + (buffOk ? 0 : 4)};
    }
    if (fail != ApplyMoveFailEvent{})
        state.ApplyMoveFailEventBuffer.Enqueue(fail);
}

} // namespace

// Records presses ahead of time. HandleManualCancelExecute carries them out later, so a player may
// press before the window in which the cancel takes effect.
void ActionSystem::UpdateManualCancelBuffer(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // Without a button edge nothing is evaluated, and a cancel buffered in an earlier frame
        // stays in place.
        if (state.PlayerButtonTriggerState[player].TriggerMask == CompositeButtonCode::None)
            continue;
        const ActionData* action = TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        if (!action)
            continue;
        const int32_t frame = state.PlayerActionStates[player].FrameInAction;
        // Every qualifying cancel fills the buffer in turn, so the last one in the list wins.
        for (int32_t index = 0; index < action->ManualCancels.Length(); ++index) {
            // BufferInterval says when the press is accepted, ExecuteInterval when it takes
            // effect. Only the first matters here.
            const ManualCancel& cancel = action->ManualCancels[index];
            if (cancel.BufferInterval.Contains(frame))
                TryBufferManualCancel(state, player, index, cancel);
        }
    }
}

// Carries out a buffered cancel once its action permits. Buffs, proximity and gauges were tested
// at the press and are not tested again.
void ActionSystem::HandleManualCancelExecute(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ManualCancelBufferState buffer = state.PlayerManualCancelBufferStates[player];
        const ActionState& actionState = state.PlayerActionStates[player];
        // A freeze holds the cancel back without discarding it, so it can still run when the
        // freeze is over.
        if (!buffer.Buffered || actionState.FreezeFrames > 0)
            continue;
        const ActionData* action = TryGetActionData(actionState.ActionDataID);
        if (!action)
            continue;
        // A snapshot may bring any index; a negative one is as invalid as one past the end.
        if (buffer.SourceCancelIndex < 0 || buffer.SourceCancelIndex >= action->ManualCancels.Length()) {
            FuncError("Invalid actionData({}).ManualCancels. buffer.SourceCancelIndex: {}, ManualCancels.Length: {}",
                      action->ActionID, buffer.SourceCancelIndex, action->ManualCancels.Length());
            continue;
        }
        // Until its window opens and the outcome of the action fits, the buffered input waits.
        const ManualCancel& cancel = action->ManualCancels[buffer.SourceCancelIndex];
        // The hit state is read now and not at the press, so an input made before the blow lands
        // can still become a cancel on hit.
        if (!cancel.ExecuteInterval.Contains(actionState.FrameInAction) ||
            !HitStateFits(cancel.Condition, state.PlayerActionHitStates[player]))
            continue;
        if (const ActionData* target = TryGetActionData(buffer.TargetActionID))
            ApplyMoveData(state, player, *target, buffer.TargetFrame);
    }
}

// Needs no buffer: the conditions are tested afresh on each call. Unlike the manual cancel it does
// not look at FreezeFrames, so a frozen player can still be moved on.
void ActionSystem::HandleAutoCancel(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const std::optional<AutoCancelTarget> target = CheckAutoCancel(
            state.PlayerActionStates[player], state.PlayerCharacterStates[player], state.PlayerButtonState[player],
            state.PlayerActionHitStates[player], &state.BuffStore, player);
        if (target)
            ApplyMoveData(state, player, *target->Action, target->TargetFrame);
    }
}

// Advances each projectile's action by one frame, then either lets it auto cancel or retires the
// projectile at the end of the action.
void ActionSystem::UpdateProjectileAction(int64_t simulateFrame, GameState& state) {
    auto& store = state.ProjectileStore;
    for (const Entity entity : store) {
        // This is a copy, so every change below takes effect only through the write at the end of
        // the loop.
        Projectile projectile = store.UnsafeGetComponentData<Projectile>(entity);
        ActionState& action = projectile.ActionState;
        ++action.FrameInAction;
        // An action of 30 frames still runs when the counter reaches 29 and ends at 30. Without
        // action data the length counts as zero, so the projectile is retired at once.
        if (action.FrameInAction < LogicFrames(OrZero(TryGetActionData(action.ActionDataID)).TotalFrame)) {
            // A projectile has no gauges, no buttons and no buffs, and its hits do not count here.
            static const CharacterState noGauges{};
            static const CompositeButtonState noButtons{};
            const std::optional<AutoCancelTarget> target =
                CheckAutoCancel(action, noGauges, noButtons, PlayerActionHitState::None, nullptr, -1);
            // The action is replaced directly, since ChangePlayerAction works on player slots. No
            // cost, homing or turn applies.
            if (target)
                action = ActionState(simulateFrame, target->Action->ActionID, LogicFrames(target->TargetFrame), 0);
        } else {
            projectile.Active = false;
            // Removal is queued and not done on the spot, because the store is being walked and
            // the entity is still written to below.
            state.RemoveProjectileCommandBuffer.Enqueue({entity});
        }
        store.UnsafeSetComponentData(entity, projectile);
    }
}

} // namespace Dravik::ZQ::GameCore
