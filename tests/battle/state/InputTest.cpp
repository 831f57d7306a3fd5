/*
 * Checks how player input is encoded, interpreted and stored. An InputEvent writes just the parts
 * its type names, the joystick turns directions into 256 steps and quadrants, and the button
 * states count held frames and match edges. InputEventManager keeps one input per frame and player
 * in a window that moves with its lower bound, reusing its slots as frames pass. ArrayHelper reads
 * counted arrays from payloads and must refuse a count the bytes cannot back.
 */
#include "battle/state/ArrayHelper.h"
#include "battle/state/input/ButtonState.h"
#include "battle/state/input/InputEvent.h"
#include "battle/state/input/InputEventManager.h"
#include "battle/state/input/PlayerSystemCommand.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using testing::ElementsAre;
using Part = InputEventType;

// The fields are filled whatever the type says, so a test can see which of them the type lets
// through.
InputEvent FullEvent(Part parts) {
    return {5, 2, 9, parts, {64, 200}, 1_fx, 2_fx, CompositeButtonCode::Guard, 4, FixVec3::One, 3, true, true};
}

TEST(InputEvent, CarriesOnlyThePartsThatItsTypeNames) {
    // The head is 24 bytes, and each part adds its own: 2 + 8 + 17 + 1 + 4 + 1 = 33 make the full
    // 57. CancelImmortal and Interact are bare flags and add nothing.
    const std::pair<Part, size_t> cases[] = {
        {Part::None, 24},
        {Part::JoystickState, 26},
        {Part::OrientationState, 32},
        {Part::ButtonInput, 41},
        {Part::Lock, 25},
        {Part::UseItem, 28},
        {Part::HoldItem, 25},
        {Part::CancelImmortal | Part::Interact, 24},
        {~Part::None, 57},
    };
    for (const auto& [parts, size] : cases) {
        SCOPED_TRACE(static_cast<int>(parts));
        const auto bytes = Binary::ToBytes(FullEvent(parts));
        EXPECT_EQ(bytes.size(), size);
        // The bytes lack the parts that the type does not name, yet the result equals the full
        // event, so equality must ignore those fields. For the same reason the bare event below is
        // equal exactly when the type carries no data.
        EXPECT_EQ(Binary::FromBytes<InputEvent>(bytes), FullEvent(parts));
        const InputEvent bare{5, 2, 9, parts};
        EXPECT_EQ(bare == FullEvent(parts), size == 24);
    }

    InputEvent event = FullEvent(Part::Lock | Part::UseItem | Part::HoldItem);
    // Lock and HoldItem take one byte each, so their order shows only if their values differ.
    event.IsHoldItem = false;
    const auto bytes = Binary::ToBytes(event);
    // The type starts at byte 20 as a little-endian 56. Item 3 follows in four bytes, then the
    // cleared IsHoldItem as 0, then the lock as 1.
    EXPECT_THAT(std::vector(bytes.begin() + 20, bytes.end()), ElementsAre(56, 0, 0, 0, 3, 0, 0, 0, 0, 1));
}

TEST(JoystickState, QuantisesDirectionsClockwiseFromAhead) {
    // A quarter turn is 64 steps. The direction just left of ahead rounds up to step 256, which
    // has to wrap to 0, and a centred stick gives 0 as well.
    const std::tuple<float, float, int> directions[] = {{0, 1, 0},    {1, 0, 64}, {0, -1, 128},
                                                        {-1, 0, 192}, {0, 0, 0},  {-0.001f, 1, 0}};
    for (const auto& [x, y, index] : directions)
        EXPECT_EQ(JoystickState::GetDirectionIndexFromCartesianCoordinate(x, y), index) << x << ", " << y;
    // Converting NaN to an integer is undefined in C++, so it must be caught before the
    // conversion.
    EXPECT_EQ(JoystickState::GetDirectionIndexFromRadian(NAN), 0);
    // 6375 is 255 steps of 25 raw units each.
    EXPECT_EQ((JoystickState{255, 1}).Radians().RawValue(), 6375);

    using enum JoystickQuadrant;
    // The diagonals 32, 96, 160 and 224 count as Front or Back, and the sides begin one step
    // further in. If the second member is 0, the quadrant is Zero whatever the index says.
    const std::pair<uint8_t, JoystickQuadrant> sticks[] = {{32, Front}, {33, Right}, {95, Right}, {96, Back},
                                                           {160, Back}, {161, Left}, {224, Front}};
    for (const auto& [index, quadrant] : sticks)
        EXPECT_EQ((JoystickState{index, 1}).Quadrant(), quadrant) << int{index};
    EXPECT_EQ((JoystickState{64, 0}).Quadrant(), Zero);

    // Angles may be negative here, and each border is tested one raw unit to either side where
    // both neighbours are listed.
    const std::pair<int32_t, JoystickQuadrant> angles[] = {
        {-403, Left}, {-402, Front}, {1206, Front}, {1207, Right}, {2815, Back}};
    for (const auto& [raw, quadrant] : angles)
        EXPECT_EQ(JoystickState::GetQuadrantByRadians(Fix16::FromRaw(raw)), quadrant) << raw;
}

TEST(ButtonState, CountsHoldsAndMatchesEdges) {
    using enum CompositeButtonCode;
    CompositeButtonState held{.Buttons = Attack | Treasure};
    // The counter stops at 255. If it wrapped, the 301 increments in all would leave 301 - 256 =
    // 45.
    for (int frame = 0; frame < 300; ++frame)
        held.IncrementHoldFrames();
    held.Buttons |= Guard;
    held.IncrementHoldFrames();
    EXPECT_THAT(held.HoldFrames, ElementsAre(255, 1, 0, 0, 0, 0, 0));
    // For several buttons the shortest hold counts: 255 for Attack and 1 for Guard give 1.
    EXPECT_EQ(held.GetHoldFramesByButtons(Attack | Guard), 1);
    EXPECT_EQ(held.GetHoldFramesByButtons(Treasure), 255);

    constexpr auto kFront = JoystickQuadrant::Front;
    // The mask says which buttons had an edge, and TriggerTypes which of those were positive. So
    // Attack matches Positive, Guard matches Negative, and Dodge, outside the mask, matches
    // neither. Asking for both buttons as Positive fails because of Guard.
    const CompositeButtonTriggerState edges{.TriggerTypes = Attack, .TriggerMask = Attack | Guard, .Quadrant = kFront};
    EXPECT_TRUE(edges.CheckTrigger(Attack, kFront, ButtonTriggerType::Positive, 99));
    EXPECT_TRUE(edges.CheckTrigger(Guard, kFront, ButtonTriggerType::Negative, 0));
    EXPECT_FALSE(edges.CheckTrigger(Attack | Guard, kFront, ButtonTriggerType::Positive, 0));
    EXPECT_FALSE(edges.CheckTrigger(Dodge, kFront, ButtonTriggerType::Negative, 0));
    EXPECT_FALSE(edges.CheckTrigger(Attack, JoystickQuadrant::Back, ButtonTriggerType::Positive, 0));
}

TEST(InputWindow, AcceptsOneInputPerFrameAndPlayerInsideItself) {
    // Ten slots from frame 100 cover 100 to 109. Frames 99 and 109 share a slot, as both leave 9
    // when divided by 10, so a lookup must also check the frame.
    InputEventManager<InputEvent> window(2, 10);
    window.SetLowerBound(100);

    EXPECT_EQ(window.TryAddInputEvent(1, {.Frame = 99}), AddInputResult::LateInput);
    EXPECT_EQ(window.TryAddInputEvent(1, {.Frame = 110}), AddInputResult::EarlyInput);
    EXPECT_EQ(window.TryAddInputEvent(1, {.Frame = 109, .SerialNumber = 1}), AddInputResult::Successful);
    // Sending the same input again counts as success. A different serial number for that frame is
    // refused, and the first input stays.
    EXPECT_EQ(window.TryAddInputEvent(1, {.Frame = 109, .SerialNumber = 1}), AddInputResult::Successful);
    EXPECT_EQ(window.TryAddInputEvent(1, {.Frame = 109, .SerialNumber = 2}), AddInputResult::DuplicateInput);
    EXPECT_EQ(window.TryGetInputEvent(109, 1)->SerialNumber, 1);
    EXPECT_FALSE(window.TryGetInputEvent(99, 1)) << "the same slot, but outside the window";
    EXPECT_FALSE(window.TryGetInputEvent(109, 0));

    for (const int32_t stranger : {-1, 2}) {
        EXPECT_THROW(window.TryAddInputEvent(stranger, {.Frame = 100}), OutOfRangeError);
        EXPECT_THROW(window.TryGetInputEvent(100, stranger), OutOfRangeError);
        EXPECT_THROW(window.Remove(stranger, 100), OutOfRangeError);
    }
}

TEST(InputWindow, ForgetsTheFramesThatLeaveAtEitherEnd) {
    // The window first holds 10 to 14. Moved to 13 it spans 13 to 17 and keeps two frames, and
    // moved back to 8 it ends at 12 and loses 13 and 14. The huge bound must not be reached by
    // clearing frame by frame, and with -5 the remainder of a division can be negative, which is
    // no valid slot.
    const std::pair<int64_t, std::vector<int64_t>> cases[] = {
        {13, {13, 14}}, {8, {10, 11, 12}}, {1LL << 60, {}}, {-5, {}}};
    for (const auto& [bound, expected] : cases) {
        InputEventManager<PlayerSystemCommand> window(1, 5);
        window.SetLowerBound(10);
        for (int64_t frame = 10; frame < 15; ++frame)
            window.TryAddInputEvent(0, {.Frame = frame});

        window.SetLowerBound(bound);

        std::vector<int64_t> kept;
        // Every frame of the new window is asked for, so an old entry left in a reused slot would
        // turn up here with its old frame.
        for (int64_t offset = 0; offset < 5; ++offset) {
            if (const auto command = window.TryGetInputEvent(window.LowerBound() + offset, 0))
                kept.push_back(command->Frame);
        }
        EXPECT_EQ(kept, expected) << bound;
    }
}

TEST(ArrayHelper, ReadsPayloadsIntoAGrowingBufferAndRefusesFalseCounts) {
    const std::array commands{PlayerSystemCommand{7, 1, PlayerSystemCommandType::GiveBuff, {1, 2, 3, 4}}};
    auto payload = ArrayHelper::WriteBinary(commands);
    EXPECT_EQ(payload.size(), 4U + 32);
    // A byte after the last element is allowed, and the reader must leave it alone.
    payload.push_back(0xEE);

    // The buffer is longer than the content, so the result has to cover the one command received
    // and not all three elements.
    std::vector<PlayerSystemCommand> buffer(3);
    const auto received = ArrayHelper::ReadBinary(payload, buffer);
    EXPECT_TRUE(std::ranges::equal(received, commands));

    // Four commands would need 4 * 32 = 128 bytes, but 33 follow the count. The check must come
    // before the buffer grows, which is why its size is still 3 at the end.
    for (const int32_t count : {-1, 4, 1 << 30}) {
        std::memcpy(payload.data(), &count, sizeof(count));
        EXPECT_THROW(ArrayHelper::ReadBinary(payload, buffer), FormatError) << count;
    }
    EXPECT_EQ(buffer.size(), 3U);
}

TEST(ArrayHelper, ShufflesForwards) {
    std::array<int32_t, 5> order{};
    ArrayHelper::FillWithIndex(order);
    // The generator is read from bytes, which sets its state directly to a number with just the
    // top bit set. The expected order depends on the direction of the walk, as the same draws
    // applied from the back would swap other pairs.
    ArrayHelper::Shuffle(order, Binary::FromBytes<XorshiftRandom>(Binary::ToBytes(1U << 31)));
    EXPECT_THAT(order, ElementsAre(2, 3, 1, 4, 0));
}

} // namespace
} // namespace Dravik::ZQ::GameCore
