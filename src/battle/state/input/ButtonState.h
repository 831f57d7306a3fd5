#pragma once

#include "battle/data/InputCodes.h"
#include "foundation/records/Fields.h"

#include <array>

namespace Dravik::ZQ::GameCore {

/// The buttons from `Attack` to `ULTSkill` have a hold counter; `Treasure` has none.
inline constexpr size_t kCountedButtons = 5;

/// The buttons that a player holds, and for how long.
struct CompositeButtonState {
    CompositeButtonCode Buttons;
    /// By bit number: logic frames held, this one included, up to 255.
    std::array<uint8_t, 7> HoldFrames;

    /// True when any of `buttons` is held.
    bool IsButtonsHolding(CompositeButtonCode buttons) const;
    /// The shortest hold among `buttons`; 255 when none of them is counted.
    int32_t GetHoldFramesByButtons(CompositeButtonCode buttons) const;
    void IncrementHoldFrames();
    void Clear() { *this = {}; }

    ZQ_FIELDS(Buttons, HoldFrames);
};

/// The button edges of the current frame; all zero when no button changed.
struct CompositeButtonTriggerState {
    /// Of the changed buttons, those now held.
    CompositeButtonCode TriggerTypes;
    /// The buttons that changed.
    CompositeButtonCode TriggerMask;
    std::array<uint8_t, kCountedButtons> TriggerFrames;
    /// The stick, relative to the player's facing.
    JoystickQuadrant Quadrant;

    /// Whether all of `buttons` made that edge with the stick in one of the `quadrant`s. A move's `triggerFrames` does
    /// not take part.
    bool CheckTrigger(CompositeButtonCode buttons, JoystickQuadrant quadrant, ButtonTriggerType triggerType,
                      int32_t triggerFrames) const;

    ZQ_FIELDS(TriggerTypes, TriggerMask, TriggerFrames, Quadrant);
};

} // namespace Dravik::ZQ::GameCore
