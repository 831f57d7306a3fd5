/*
 * Advances each player's action and decides when it gives way to another.
 * UpdatePlayerNeutralAction stores the action that the stick asks for, and UpdatePlayerAction
 * falls back to it when an action ends, so the first must run before the second for the current
 * stick to count. Both the fallback and the guard step switch through ChangePlayerAction, which
 * records the action left and clears what belonged to it. The collision and message steps only
 * read the current action and its frame, so they reflect the switches made before them.
 */
#include "battle/steps/action/ActionSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/FrameUnit.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore {

namespace {

using StaticDataManagerHelper::TryGetActionData;
using StaticDataManagerHelper::TryGetCharacterData;

int32_t LogicFrames(FrameUnit duration) {
    return static_cast<int32_t>(duration.LogicFrame());
}

// Null when the ID has no data. Callers either skip the player or use OrZero, which makes every
// length zero and every flag unset.
const ActionData* CurrentAction(const GameState& state, int32_t player) {
    return TryGetActionData(state.PlayerActionStates[player].ActionDataID);
}

const CharacterData* CharacterOf(const GameState& state, int32_t player) {
    return TryGetCharacterData(state.PlayerCharacterStates[player].CharacterDataID);
}

// With the facing unlocked the stick's direction does not matter, only whether it is moved. With
// it locked, each quadrant has its own action: a stick to the left gives MoveLeftActionID when
// locked and MoveActionID when not.
int32_t ChooseNeutralAction(const CharacterData& character, const JoystickState& stick, bool lockFacing, bool run) {
    const JoystickQuadrant quadrant = stick.Quadrant();
    if (run) {
        if (!lockFacing)
            return character.RunActionID;
        // Forward has no case of its own and takes the plain run.
        switch (quadrant) {
        case JoystickQuadrant::Right: return character.RunRightActionID;
        case JoystickQuadrant::Back: return character.RunBackActionID;
        case JoystickQuadrant::Left: return character.RunLeftActionID;
        default: return character.RunActionID;
        }
    }
    if (!lockFacing)
        return stick.Level != 0 ? character.MoveActionID : character.IdleActionID;
    switch (quadrant) {
    case JoystickQuadrant::Zero: return character.IdleActionID;
    case JoystickQuadrant::Right: return character.MoveRightActionID;
    case JoystickQuadrant::Back: return character.MoveBackActionID;
    case JoystickQuadrant::Left: return character.MoveLeftActionID;
    default: return character.MoveActionID;
    }
}

// Ends an action that has run its length, or that the stick takes the player out of.
void HandleNeutralTransition(int64_t simulateFrame, GameState& state, int32_t player) {
    const ActionState& action = state.PlayerActionStates[player];
    // An action without data has length zero, so the player drops to the neutral action unless an
    // override duration is still running.
    const ActionData& data = OrZero(CurrentAction(state, player));
    const int32_t totalFrames = LogicFrames(data.TotalFrame);
    const int32_t movableAfter = LogicFrames(data.MovableAfterFrame);
    const bool isNeutral = HasAny(data.Flags, ActionFlags::Neutral);
    const int32_t frame = action.FrameInAction;
    const int32_t overrideDuration = action.OverrideDuration;
    const int32_t target = state.PlayerNeutralAction[player];
    const bool stickMoved = state.PlayerJoystickStates[player].Level != 0;

    // An override replaces the length in both directions: a 40-frame action ends at 12 with an
    // override of 12 and lasts until 60 with one of 60. A neutral action yields as soon as another
    // neutral one is wanted. Any other can be left early by moving the stick from
    // MovableAfterFrame on.
    const bool ends =
        (overrideDuration < 1 && frame >= totalFrames) || (overrideDuration > 0 && frame >= overrideDuration) ||
        (isNeutral && action.ActionDataID != target) || (!isNeutral && frame >= movableAfter && stickMoved);
    if (!ends)
        return;

    // The target may be the action that just ended, in which case a neutral action starts over at
    // frame 0 and so loops.
    ActionSystem::ChangePlayerAction(simulateFrame, state, player, target, 0, 0, false);
    state.PlayerSteeringTargetPlayers[player] = -1;
    // Only the entity is cleared; the rest of the obstacle target keeps its old value.
    state.PlayerSteeringTargetObstacles[player].TargetEntity = Entity::Null;
}

} // namespace

// The common way to switch a player's action. The target ID is stored even when it has no data;
// the lookup below serves only the battle log.
void ActionSystem::ChangePlayerAction(int64_t frame, GameState& state, int32_t playerIndex, int32_t targetAction,
                                      int32_t targetActionFrame, int32_t overrideDuration, bool inheritActionMotion) {
    ActionState& action = state.PlayerActionStates[playerIndex];
    // A copy, because the record is overwritten before its old values are read.
    const ActionState old = action;

    // Whatever is not set again below returns to its default, so a freeze of the old action does
    // not carry over.
    action = ActionState{};
    action.ActionStartFrame = frame;
    action.ActionDataID = targetAction;
    action.FrameInAction = targetActionFrame;
    action.OverrideDuration = overrideDuration;

    // Going from action 7 to 8 and then to 9 within frame 100 leaves 7 as the previous action. The
    // second switch is not logged either.
    if (old.ActionStartFrame == frame) {
        // A second change within one frame: the action left is still the one held when the frame began.
        action.PreviousActionDataID = old.PreviousActionDataID;
        action.PreviousActionExitFrame = old.PreviousActionExitFrame;
    } else {
        action.PreviousActionDataID = old.ActionDataID;
        action.PreviousActionExitFrame = old.FrameInAction;
        const ActionData* target = TryGetActionData(targetAction);
        if (target && target->IsNeedLogRecord) {
            state.BattleLogEventBuffer.Enqueue(BattleLogEventFactory::CreateBattleLogEvent(
                frame, BattleLogEventType::Action, playerIndex, targetAction));
        }
    }

    // Unless the caller asks to inherit it, the velocity and acceleration of the old action stop
    // here instead of driving the new one.
    if (!inheritActionMotion) {
        PlayerCompositeMotion& motion = state.PlayerCompositeMotions[playerIndex];
        motion.ActionVelocity = FixVec3::Zero;
        motion.ActionAcceleration = FixVec3::Zero;
    }
    // The buffered cancel indexes the old action's list, and the hit state is the old action's
    // outcome. Kept, either could trigger a cancel that the new action has not earned.
    state.PlayerManualCancelBufferStates[playerIndex].Buffered = false;
    state.PlayerActionHitStates[playerIndex] = PlayerActionHitState::None;
}

void ActionSystem::UpdatePlayerNeutralAction(int64_t simulateFrame, GameState& state) {
    const int64_t exhaustFrames = state.Setting->RunExhaustFrames.LogicFrame();
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const CharacterData* character = CharacterOf(state, player);
        // Without character data the neutral action chosen earlier remains.
        if (!character)
            continue;
        const JoystickState& stick = state.PlayerJoystickStates[player];
        // Running needs a stick level of at least 95 and a finished exhaustion: after exhaustion
        // at frame 200 with 60 exhaust frames, it is possible again from frame 260.
        const bool run = stick.Level >= 95 && state.PlayerExhaustFrame[player] + exhaustFrames <= simulateFrame;
        state.PlayerNeutralAction[player] =
            ChooseNeutralAction(*character, stick, state.PlayerTransformAugments[player].LockFacingToCamera, run);
    }
}

void ActionSystem::UpdatePlayerAction(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        ActionState& action = state.PlayerActionStates[player];
        // With 3 freeze frames the action stands still for three updates. On the third the counter
        // is already 0 while IsFreeze is still true; the next update clears it and moves on.
        if (action.FreezeFrames >= 1) {
            --action.FreezeFrames;
            action.IsFreeze = true;
            continue;
        }
        action.IsFreeze = false;
        ++action.FrameInAction;
        // A dead player's action keeps counting but never ends here.
        if (state.PlayerCharacterStates[player].LifePhase != LifePhase::Dead)
            HandleNeutralTransition(simulateFrame, state, player);
    }
}

void ActionSystem::UpdatePlayerGuard(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // Works on a copy, so each way out of this iteration has to store it.
        GuardState guard = state.PlayerGuardStates[player];
        if (HasAny(state.PlayerButtonTriggerState[player].TriggerTypes, CompositeButtonCode::Guard))
            guard.PressGuardFrame = simulateFrame;

        // Entering and leaving guard below go by the action held when this step began.
        const ActionFlags flags = OrZero(CurrentAction(state, player)).Flags;
        // The timers count down before a parry can begin below, so a new parry keeps its full
        // length in this step.
        if (guard.ParryFrame > 0)
            --guard.ParryFrame;
        if (guard.ParryCoolDown > 0)
            --guard.ParryCoolDown;

        const CharacterData* character = CharacterOf(state, player);
        if (!character) {
            // The press frame and the timers are kept even though the rest of the step needs
            // character data.
            state.PlayerGuardStates[player] = guard;
            continue;
        }

        const bool guardHeld = state.PlayerButtonState[player].IsButtonsHolding(CompositeButtonCode::Guard);
        // Only a press after the last exhaustion lets the player guard.
        if (guardHeld && HasAny(flags, ActionFlags::Neutral) &&
            state.PlayerExhaustFrame[player] < guard.PressGuardFrame)
            ChangePlayerAction(simulateFrame, state, player, character->GuardActionID, 0, 0, false);

        // In the step that enters guard the flags are still those of the neutral action, so
        // draining starts one step later.
        if (HasAny(flags, ActionFlags::Guard)) {
            // Refilled on every guarding step, so the wait starts when guard ends. With a cooldown
            // of 30, thirty steps count it down and the next one regenerates.
            guard.GuardRegenerateCoolDown = LogicFrames(character->GuardRegenerateCoolDownFrames);
            // Rates are per second and scaled by the frame time: 20 per second at 0.05 seconds a
            // frame takes 1.
            guard.GuardValue = guard.GuardValue - Fix16::FastMul(character->GuardDrainPerSecond, state.FrameTime);
            if (!guardHeld) {
                // Letting go of guard opens the parry window only when the last parry has cooled
                // down. The release action follows in either case.
                if (guard.ParryCoolDown < 1) {
                    guard.ParryFrame = LogicFrames(character->ParryFrame);
                    guard.ParryCoolDown = LogicFrames(character->ParryCoolDown);
                    guard.ParryCanceled = false;
                    state.ParryEventBuffer.Enqueue({simulateFrame, player, ParryEventType::Activate, FixVec3::Zero});
                }
                ChangePlayerAction(simulateFrame, state, player, character->GuardReleaseActionID, 0, 0, false);
            }
        } else if (guard.GuardRegenerateCoolDown >= 1) {
            --guard.GuardRegenerateCoolDown;
        } else {
            guard.GuardValue = guard.GuardValue + Fix16::FastMul(character->GuardRegeneratePerSecond, state.FrameTime);
        }
        // Keeps the gauge between zero and the character's maximum, whichever branch changed it.
        guard.GuardValue =
            Fix16Extension::Min(Fix16Extension::Max(guard.GuardValue, Fix16::Zero), character->MaxGuardValue);
        state.PlayerGuardStates[player] = guard;
    }
}

void ActionSystem::UpdatePlayerUnitCollisionState(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionData* action = CurrentAction(state, player);
        const int32_t frame = state.PlayerActionStates[player].FrameInAction;
        // Worked out afresh each time, so the collision comes back by itself when the window
        // closes or the action has no data.
        bool disable = false;
        if (action) {
            disable = std::ranges::any_of(action->DisableUnitCollisions, [&](const DisableUnitCollisionData& window) {
                return window.Interval.Contains(frame);
            });
        }
        state.PlayerCharacterStates[player].DisableUnitCollision = disable;
    }
}

void ActionSystem::HandleActionMessages(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionData* action = CurrentAction(state, player);
        if (!action)
            continue;
        // A frozen player stays on its frame, so a message frame repeats while the freeze lasts.
        const ActionState& current = state.PlayerActionStates[player];
        for (int32_t index = 0; index < action->MessageFrames.Length(); ++index) {
            // The frame must match exactly: an action entered at frame 10 by a cancel never sends
            // its messages for earlier frames. The event carries the position in the list, so two
            // entries on one frame send two distinct events.
            if (action->MessageFrames[index].LogicFrame() == current.FrameInAction)
                state.MessageEventBuffer.Enqueue({simulateFrame, player, current.ActionDataID, index});
        }
    }
}

} // namespace Dravik::ZQ::GameCore
