/*
 * Counts how long buttons are held and matches button edges against a move's trigger.
 * `IncrementHoldFrames()` belongs once in each logic frame, after `Buttons` is updated, since it
 * counts calls and looks only at the current buttons.
 */
#include "battle/state/input/ButtonState.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {

namespace {

constexpr uint8_t kLongestHold = 255;

bool HasBit(CompositeButtonCode buttons, size_t bit) {
    return (static_cast<uint8_t>(buttons) >> bit & 1) != 0;
}

} // namespace

bool CompositeButtonState::IsButtonsHolding(CompositeButtonCode buttons) const {
    return HasAny(Buttons, buttons);
}

int32_t CompositeButtonState::GetHoldFramesByButtons(CompositeButtonCode buttons) const {
    // Starting at the maximum makes it the answer when no bit matches. Holds of 12 and 3 give 3.
    uint8_t shortest = kLongestHold;
    for (size_t bit = 0; bit < kCountedButtons; ++bit) {
        if (HasBit(buttons, bit))
            shortest = std::min(shortest, HoldFrames[bit]);
    }
    return shortest;
}

void CompositeButtonState::IncrementHoldFrames() {
    for (size_t bit = 0; bit < kCountedButtons; ++bit) {
        // Stopping at 255 matters: one more step would wrap the byte to 0, like a released button.
        if (!HasBit(Buttons, bit))
            HoldFrames[bit] = 0;
        else if (HoldFrames[bit] < kLongestHold)
            ++HoldFrames[bit];
    }
}

bool CompositeButtonTriggerState::CheckTrigger(CompositeButtonCode buttons, JoystickQuadrant quadrant,
                                               ButtonTriggerType triggerType, int32_t /*triggerFrames*/) const {
    if (!HasAny(Quadrant, quadrant))
        return false;
    switch (triggerType) {
    // With mask 0b11 and types 0b01, `Positive` accepts 0b01 but not 0b11, whose second button was
    // released.
    case ButtonTriggerType::Positive: return (TriggerMask & buttons & TriggerTypes) == buttons;
    case ButtonTriggerType::Negative: return (TriggerMask & buttons & ~TriggerTypes) == buttons;
    default: return false;
    }
}

} // namespace Dravik::ZQ::GameCore
