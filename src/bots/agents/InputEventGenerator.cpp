/*
 * Translates a bot's array of floats into one input event. TryCreate checks the array, then reads
 * the stick, the item slot and the buttons, adding a flag to Type for the kinds of input it finds.
 * Truncate is the conversion to whole numbers that they share.
 */
#include "bots/agents/InputEventGenerator.h"

#include "foundation/logging/Log.h"

#include <cmath>

namespace Dravik::ZQ::AI {

using GameCore::CompositeButtonCode;
using GameCore::InputEvent;
using GameCore::InputEventType;

int32_t DefaultInputEventGenerator::Truncate(float value) {
    // A cast of a value outside the range, or of NaN, is undefined in C++.
    if (!(value > -2147483649.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int32_t>(value);
}

// The entry is the index plus 1: 1.0 gives 0, 3.7 gives 2, and 0.9 gives -1, which means no
// action. realAction is written in either case.
bool DefaultInputEventGenerator::TryGetDiscreteAction(float action, int32_t& realAction) {
    realAction = Truncate(action) - 1;
    return realAction >= 0;
}

// Button_Attack (4) becomes 1, Button_Guard (5) 2 and Button_Ultimate (8) 16. A code below 4 would
// shift by a negative count, which is undefined.
CompositeButtonCode DefaultInputEventGenerator::ToCompositeButtonCode(ZQActionCode code) {
    return static_cast<CompositeButtonCode>(1 << (static_cast<int32_t>(code) - 4));
}

void DefaultInputEventGenerator::GenerateButton(const std::vector<float>& actions, InputEvent& inputEvent,
                                                ZQActionCode code) {
    const int32_t value = Truncate(actions[static_cast<size_t>(code)]);
    if (value - 1 < 0)
        return;
    inputEvent.Type |= InputEventType::ButtonInput;
    // A release sets the type without the button's bit: with Attack at 1 and Guard at 2, Buttons
    // holds just Attack's bit.
    if (value == 1)
        inputEvent.Buttons |= ToCompositeButtonCode(code);
}

bool DefaultInputEventGenerator::TryCreate(int32_t id, int64_t frame, const std::vector<float>* action,
                                           InputEvent& inputEvent) const {
    // Cleared first, so a failed call leaves no stale input behind.
    inputEvent = InputEvent{};
    if (!action)
        return false;
    constexpr auto kCount = static_cast<size_t>(ZQActionCode::Count);
    if (action->size() < kCount) {
        FuncWarn("need action length = {0}, but there is {1}", kCount, action->size());
        return false;
    }
    const std::vector<float>& entries = *action;
    inputEvent.Frame = frame;
    inputEvent.PlayerIndex = id;
    inputEvent.Type = InputEventType::JoystickState;
    inputEvent.JoystickState.Level = static_cast<uint8_t>(Truncate(entries[0]));
    // The cast keeps the low eight bits, so direction 256 becomes 0, the same heading.
    inputEvent.JoystickState.DirectionIndex = static_cast<uint8_t>(Truncate(entries[1]));

    int32_t slot = 0;
    if (TryGetDiscreteAction(entries[static_cast<size_t>(ZQActionCode::UseItem)], slot)) {
        inputEvent.Type |= InputEventType::UseItem;
        inputEvent.ItemSlotIndex = slot;
    }
    for (const ZQActionCode code : {ZQActionCode::Button_Attack, ZQActionCode::Button_Dodge, ZQActionCode::Button_Guard,
                                    ZQActionCode::Button_Skill, ZQActionCode::Button_Ultimate})
        GenerateButton(entries, inputEvent, code);
    return inputEvent.Type != InputEventType::None;
}

} // namespace Dravik::ZQ::AI
