/*
 * Checks how a vector of floats is turned into one input event. A call names a player, a frame and
 * the array, and the generator either returns false or fills the caller's event and returns true.
 * Entries 0 and 1 feed the stick's level and direction, entry 3 the item, and entries from 4 on
 * the buttons. The table test runs every row through the same const generator, so a row depends on
 * nothing but its own array.
 */
#include "bots/agents/InputEventGenerator.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::AI {
namespace {

using GameCore::CompositeButtonCode;
using GameCore::InputEvent;
using GameCore::InputEventType;

TEST(InputEventGenerator, RefusesMissingAndShortArrays) {
    const DefaultInputEventGenerator generator;
    InputEvent event{};
    EXPECT_FALSE(generator.TryCreate(1, 5, nullptr, event));
    // Eight entries are one short of the nine that the accepted cases below start from.
    const std::vector<float> shortArray(8, 1.0f);
    EXPECT_FALSE(generator.TryCreate(1, 5, &shortArray, event));
    // Covers both refusals at once, as neither call may have touched the type of the event they
    // share.
    EXPECT_EQ(event.Type, InputEventType::None);
}

TEST(InputEventGenerator, TurnsEntriesIntoThePartsOfAnEvent) {
    struct Case {
        const char* Why;
        std::vector<float> Action;
        InputEventType Type;
        uint8_t Level;
        uint8_t Direction;
        CompositeButtonCode Buttons;
        int32_t Slot;
    };
    using enum InputEventType;
    // In the stick case 300 is 256 + 44, so its low byte is 44, and -1 has all low bits set, which
    // gives 255. The item entry counts from 1 and the slot from 0, so entry value 1 becomes slot 0
    // and a value that truncates to 0 adds no UseItem. Slot 0 is therefore also what an event
    // without an item carries, and Type tells the two apart.
    const std::vector<Case> cases = {
        {"all zeros is the stick at rest", std::vector<float>(9), JoystickState, 0, 0, CompositeButtonCode::None, 0},
        {"extra entries are ignored", std::vector<float>(12, 0.0f), JoystickState, 0, 0, CompositeButtonCode::None, 0},
        {"the low 8 bits of the stick",
         {300, -1, 0, 0, 0, 0, 0, 0, 0},
         JoystickState,
         44,
         255,
         CompositeButtonCode::None,
         0},
        {"item 1 is slot 0", {0, 0, 0, 1, 0, 0, 0, 0, 0}, JoystickState | UseItem, 0, 0, CompositeButtonCode::None, 0},
        {"0.9 truncates to no item", {0, 0, 0, 0.9f, 0, 0, 0, 0, 0}, JoystickState, 0, 0, CompositeButtonCode::None, 0},
        {"1 holds and 2 releases",
         {0, 0, 0, 0, 1, 0, 2, 0, 0},
         JoystickState | ButtonInput,
         0,
         0,
         CompositeButtonCode::Attack,
         0},
        {"a negative fraction is no input",
         {0, 0, 0, 0, -0.5f, 0, 0, 0, 0},
         JoystickState,
         0,
         0,
         CompositeButtonCode::None,
         0},
        {"NaN is no input",
         {0, 0, 0, 0, std::nanf(""), 0, 0, 0, 1},
         JoystickState | ButtonInput,
         0,
         0,
         CompositeButtonCode::ULTSkill,
         0},
    };
    const DefaultInputEventGenerator generator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // A fresh event for each row, so that no button or slot is carried over from the row
        // before.
        InputEvent event{};
        // An assertion rather than an expectation, because the fields below mean nothing when
        // creation fails.
        ASSERT_TRUE(generator.TryCreate(3, 42, &c.Action, event));
        EXPECT_EQ(event.Frame, 42);
        EXPECT_EQ(event.PlayerIndex, 3);
        EXPECT_EQ(event.Type, c.Type);
        EXPECT_EQ(event.JoystickState.Level, c.Level);
        EXPECT_EQ(event.JoystickState.DirectionIndex, c.Direction);
        EXPECT_EQ(event.Buttons, c.Buttons);
        EXPECT_EQ(event.ItemSlotIndex, c.Slot);
    }
}

} // namespace
} // namespace Dravik::ZQ::AI
