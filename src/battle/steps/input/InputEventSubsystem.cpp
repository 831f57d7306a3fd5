/*
 * Writes each player's input for the frame into the game state and then works out which buttons
 * changed. HandleInputEvent stores stick, camera and buttons directly, while treasure, item and
 * interact presses go into command buffers for later steps to drain. HandleButtonTrigger compares
 * PlayerButtonState with PlayerLastFrameButtonState, so it has to run after HandleInputEvent to
 * see this frame's presses. It ends by copying the current state over the last one, which makes a
 * second run in the same frame find no change.
 */
#include "battle/steps/input/InputEventSubsystem.h"

#include "battle/state/GameState.h"
#include "battle/steps/command/IPlayerSystemCommandExecutor.h"

namespace Dravik::ZQ::GameCore {

namespace {

bool IsOpeningImmortal(const GameState& state, int32_t player) {
    return state.PlayerCharacterStates[player].LifePhase == LifePhase::OpeningImmortal;
}

// Each part of the event is applied only if its flag is set, so a part that was not sent keeps its
// stored value. The order of the tests matters, because the cancel below changes what
// IsOpeningImmortal answers for the tests after it.
void ApplyInputEvent(GameState& state, int32_t player, const InputEvent& input) {
    TransformDirtyState& dirty = state.PlayerTransformDirtyStates[player];
    PlayerTransformAugment& augment = state.PlayerTransformAugments[player];

    if (input.Has(InputEventType::JoystickState)) {
        state.PlayerJoystickStates[player] = input.JoystickState;
        dirty.SetFlags(TransformDirtyFlags::JoystickRotation);
    }
    if (input.Has(InputEventType::OrientationState)) {
        augment.CameraRotation = input.Rotation;
        augment.CameraTilt = input.Tilt;
        dirty.SetFlags(TransformDirtyFlags::CameraRotation);
    }
    // During the opening protection the stored buttons stay as they were. This test and the one
    // for UseItem come before the cancel, so a button or item sent in the very event that ends the
    // protection is still dropped.
    if (input.Has(InputEventType::ButtonInput) && !IsOpeningImmortal(state, player)) {
        state.PlayerButtonState[player].Buttons = input.Buttons;
        // Looks at the buttons of this event, not at a change since the last frame, so every
        // accepted button event with Treasure set queues a spawn.
        if (HasAny(input.Buttons, CompositeButtonCode::Treasure)) {
            state.TreasureCommandBuffer.Enqueue(
                {player, input.TreasureIndex, input.PlayerPos, TreasureCommand::TreasureCommandType::Spawn});
        }
    }
    if (input.Has(InputEventType::Lock))
        augment.LockFacingToCamera = input.IsLock;
    if (input.Has(InputEventType::UseItem) && !IsOpeningImmortal(state, player))
        state.UseItemRequestCommandBuffer.Enqueue({player, input.ItemSlotIndex});
    // Holding an item is allowed while the opening protection lasts.
    if (input.Has(InputEventType::HoldItem))
        state.HoldItemCommandBuffer.Enqueue({player, input.ItemSlotIndex});
    if (input.Has(InputEventType::CancelImmortal) && IsOpeningImmortal(state, player))
        state.PlayerCharacterStates[player].LifePhase = LifePhase::Alive;
    // Tested after the cancel, so the event that ends the protection may already interact.
    if (input.Has(InputEventType::Interact) && !IsOpeningImmortal(state, player))
        state.InteractRequestCommandBuffer.Enqueue({player});
}

} // namespace

void InputEventSubsystem::HandleInputEvent(int64_t simulateFrame, GameState& state) {
    if (simulateFrame < 0)
        return;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const std::optional<InputEvent> input = state.SharedInputEventManager->TryGetInputEvent(simulateFrame, player);
        // The window is a ring, so a slot may still hold the event of an older frame.
        if (!input || input->Frame != simulateFrame)
            continue;
        ApplyInputEvent(state, player, *input);
    }
}

void InputEventSubsystem::HandlePlayerSystemCommand(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const std::optional<PlayerSystemCommand> command =
            state.SharedPlayerSystemCommandManager->TryGetInputEvent(simulateFrame, player);
        if (command)
            PlayerSystemCommandExecutorFactory::Generate(*command).Execute(*command, state);
    }
}

void InputEventSubsystem::UpdateButtonHolding(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player)
        state.PlayerButtonState[player].IncrementHoldFrames();
}

void InputEventSubsystem::HandleButtonTrigger(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const CompositeButtonState& current = state.PlayerButtonState[player];
        const CompositeButtonState& last = state.PlayerLastFrameButtonState[player];
        const JoystickState& stick = state.PlayerJoystickStates[player];

        // Stays Zero for a centred stick, whose angle would mean nothing. Otherwise the angle is
        // taken relative to the facing: stick 0.5, camera 1.0 and facing 1.2 radians give 0.3.
        JoystickQuadrant quadrant = JoystickQuadrant::Zero;
        if (stick.Level != 0) {
            // The stick is relative to the camera, the camera to the player's facing.
            quadrant = JoystickState::GetQuadrantByRadians(stick.Radians() +
                                                           state.PlayerTransformAugments[player].CameraRotation -
                                                           state.PlayerTransforms[player].Rotation);
        }

        // Starts out empty and is stored even when no button changed, so a trigger lasts for one
        // frame only.
        CompositeButtonTriggerState trigger{};
        if (current.Buttons != last.Buttons) {
            // The XOR marks every changed button, and the AND keeps those that are now down. From
            // 011 to 110 the mask is 101 and the types are 100: the high bit was pressed, the low
            // bit released.
            trigger.TriggerMask = current.Buttons ^ last.Buttons;
            trigger.TriggerTypes = trigger.TriggerMask & current.Buttons;
            std::copy_n(current.HoldFrames.begin(), kCountedButtons, trigger.TriggerFrames.begin());
            trigger.Quadrant = quadrant;
        }
        state.PlayerButtonTriggerState[player] = trigger;
        // Must come last, since `last` refers to this same element and the comparison above still
        // needs the old value.
        state.PlayerLastFrameButtonState[player] = current;
    }
}

} // namespace Dravik::ZQ::GameCore
