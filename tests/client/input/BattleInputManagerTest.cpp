/*
 * Feeds key, stick and camera input to a battle input manager and checks the events it hands out.
 * Frame() posts device events and runs a frame, the enabled action maps call the manager, and
 * Take() asks it for the event of one update. A change is handed out once, so tests call Take() to
 * clear the state between steps as well as to look at the result. Rotation, recentering and some
 * item use are driven directly through the manager's own methods.
 */
#include "engine/input/VirtualControl.h"
#include "tests/client/input/InputTestFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Engine::Key;
using Engine::KeyEvent;
using GameCore::CompositeButtonCode;
using GameCore::InputEventType;

class BattleInputTest : public InputFixture {
protected:
    void SetUp() override { battle.emplace(); }
    // The destructor of BattleInput reaches the action maps through the InputSystemManager
    // instance to unsubscribe, so it runs before the base fixture is torn down.
    void TearDown() override {
        battle.reset();
        InputFixture::TearDown();
    }

    BattleInput& In() { return *battle; }

    std::optional<BattleInput> battle;
};

TEST_F(BattleInputTest, GivesNothingWithoutInput) {
    // Filled with old values first, to show that UpdateInput() clears the event it is given even
    // when it returns false.
    GameCore::InputEvent event{};
    event.Frame = 9;
    event.Type = InputEventType::Interact;
    EXPECT_FALSE(In()->UpdateInput(event));
    EXPECT_EQ(event, GameCore::InputEvent{});
}

TEST_F(BattleInputTest, MoveLevelFollowsStickLengthAndRunning) {
    struct Case {
        const char* Why;
        Vec2 Stick;
        bool HoldsRun;
        uint8_t Direction;
        uint8_t Level;
    };
    // LeftShift switches to walking while it is held, which is why HoldsRun is true in the walking
    // rows. Direction 0 is ahead and 64, a quarter of the 256 values of the byte, is right. A
    // stick length of 0.3 gives level 95 running but 15 walking; full length gives 100 and 50.
    const Case cases[] = {
        {"full ahead, running", {0, 1}, false, 0, 100},
        {"full ahead, walking", {0, 1}, true, 0, 50},
        {"slight right, running", {0.3f, 0}, false, 64, 95},
        {"slight right, walking", {0.3f, 0}, true, 64, 15},
    };
    Engine::VirtualControl stick("<ZQOnScreenSetting>/JoyStick");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        Frame({KeyEvent{Key::LeftShift, each.HoldsRun}});
        stick.Send(each.Stick);
        Frame();
        const auto event = In().Take();
        ASSERT_TRUE(event);
        EXPECT_TRUE(event->Has(InputEventType::JoystickState));
        EXPECT_EQ(event->JoystickState.DirectionIndex, each.Direction);
        EXPECT_EQ(event->JoystickState.Level, each.Level);
        // Back to rest, with the resulting event taken, so that the next row starts from a centred
        // stick and no pending change.
        stick.Send(Vec2{0, 0});
        Frame({KeyEvent{Key::LeftShift, false}});
        ASSERT_TRUE(In().Take());
    }
}

TEST_F(BattleInputTest, LettingGoOfRunRunsAgainWithoutMovingTheStick) {
    Frame({KeyEvent{Key::W}, KeyEvent{Key::LeftShift}});
    EXPECT_EQ(In().Take()->JoystickState.Level, 50);
    Frame({KeyEvent{Key::LeftShift, false}});
    const auto event = In().Take();
    EXPECT_EQ(event->Type, InputEventType::JoystickState);
    EXPECT_EQ(event->JoystickState.Level, 100);
}

// The battle acts on a button's edges between logic frames: a tap that ends before its update is handed over must still
// reach it as a press on one frame and a release on the next.
TEST_F(BattleInputTest, ATapShorterThanAnUpdateIsAPressThenARelease) {
    struct Case {
        const char* Why;
        std::vector<Engine::DeviceEvent> Events;
        CompositeButtonCode First;
    };
    const Case cases[] = {
        {"one tap", {KeyEvent{Key::U}, KeyEvent{Key::U, false}}, CompositeButtonCode::Attack},
        {"two taps",
         {KeyEvent{Key::U}, KeyEvent{Key::U, false}, KeyEvent{Key::U}, KeyEvent{Key::U, false}},
         CompositeButtonCode::Attack},
        {"a tap beside a held button",
         {KeyEvent{Key::Space}, KeyEvent{Key::U}, KeyEvent{Key::U, false}},
         CompositeButtonCode::Attack | CompositeButtonCode::Dodge},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        for (const Engine::DeviceEvent& event : each.Events)
            Engine::Devices::Get().Post(event);
        Frame();
        const auto pressed = In().Take();
        ASSERT_TRUE(pressed);
        EXPECT_EQ(pressed->Type, InputEventType::ButtonInput);
        EXPECT_EQ(pressed->Buttons, each.First);

        // The same frame's input yields a second event: the tapped button goes while a held one
        // stays, so the third row turns Attack with Dodge into Dodge alone. Two taps fold into one
        // press and one release, and a third Take() finds nothing.
        const auto released = In().Take();
        ASSERT_TRUE(released);
        EXPECT_EQ(released->Type, InputEventType::ButtonInput);
        EXPECT_EQ(released->Buttons, each.First & ~CompositeButtonCode::Attack);
        EXPECT_FALSE(In().Take());

        Frame({KeyEvent{Key::Space, false}});
        In().Take();
    }
}

TEST_F(BattleInputTest, AHeldButtonStaysHeldAndIsLetGoOnce) {
    Frame({KeyEvent{Key::U}});
    EXPECT_EQ(In().Take()->Buttons, CompositeButtonCode::Attack);
    Frame();
    EXPECT_FALSE(In().Take());
    Frame({KeyEvent{Key::U, false}});
    const auto released = In().Take();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->Buttons, CompositeButtonCode::None);
    EXPECT_FALSE(In().Take());

    // A press that outlives its update is sent once, as before.
    Frame({KeyEvent{Key::Space}, KeyEvent{Key::Q}});
    EXPECT_EQ(In().Take()->Buttons, CompositeButtonCode::Dodge | CompositeButtonCode::Guard);
    EXPECT_FALSE(In().Take());
}

TEST_F(BattleInputTest, RotationIsWrappedAndOnlyAChangeIsSent) {
    // The first angle wraps at 360, so 361 becomes 1; the second is held to 90, so 120 becomes 90.
    // The event carries both in radians, hence the factor of pi/180.
    In()->SetRotationValue({361, 120});
    EXPECT_EQ(In()->RotationValue(), Vec2(1, 90));
    const auto event = In().Take();
    EXPECT_EQ(event->Type, InputEventType::OrientationState);
    EXPECT_EQ(event->Rotation, Fix16(1 * 0.017453292f));
    EXPECT_EQ(event->Tilt, Fix16(90 * 0.017453292f));
    In()->SetRotationValue({1, 90});
    EXPECT_FALSE(In().Take());
}

// Recentering is a critically damped spring of omega 50 toward the target, the long way round never taken: at 50
// frames a second each of its first steps covers a quarter of the offset, then less, and it ends exactly on the target.
TEST_F(BattleInputTest, RecenteringSpringsBackToTheTargetAndEndsOnIt) {
    struct Case {
        Vec2 Start;
        std::array<Vec2, 3> Steps;
    };
    // From 90 the angle falls by 22.5, 22.5 and 16.875. From 350 it climbs by 2.5, 2.5 and 1.875
    // towards 360, the short way, and still has to finish as 0.
    const Case cases[] = {
        {{90, 30}, {Vec2(67.5f, 22.5f), Vec2(45, 15), Vec2(28.125f, 9.375f)}},
        {{350, -20}, {Vec2(352.5f, -15), Vec2(355, -10), Vec2(356.875f, -6.25f)}},
    };
    constexpr float kStep = 0.02f;
    for (const Case& test : cases) {
        // A new manager for each row brings no speed over from the last one. It also takes the
        // action maps' callbacks and clears them when it ends, so the fixture's own manager gets
        // no keys afterwards.
        BattleInput input;
        input->SetRotationValue(test.Start);
        input->SetRecenterCamera();
        for (const Vec2& expected : test.Steps) {
            input->UpdateCameraRecentering(kStep);
            EXPECT_NEAR(input->RotationValue().x, expected.x, 1e-3f) << test.Start.x;
            EXPECT_NEAR(input->RotationValue().y, expected.y, 1e-3f) << test.Start.x;
        }
        for (int step = 0; step < 100 && input->IsRecentering(); ++step)
            input->UpdateCameraRecentering(kStep);
        EXPECT_FALSE(input->IsRecentering()) << test.Start.x;
        EXPECT_EQ(input->RotationValue(), Vec2(0, 0)) << test.Start.x;
    }
}

TEST_F(BattleInputTest, ATapUsesAnItemAndAHoldAlsoPreviewsIt) {
    std::vector<std::string> previews;
    In()->StartPreview.Add([&](int32_t key) { previews.push_back("start " + std::to_string(key)); });
    In()->EndPreview.Add([&] { previews.push_back("end"); });

    Frame({KeyEvent{Key::Digit3}});
    RunFrames(9);
    EXPECT_FALSE(In().Take());
    Frame({KeyEvent{Key::Digit3, false}});
    auto event = In().Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Type, InputEventType::UseItem);
    EXPECT_EQ(event->ItemSlotIndex, 2);
    EXPECT_THAT(previews, testing::Each("end"));
    RunFrames(40);

    previews.clear();
    Frame({KeyEvent{Key::Digit2}});
    // The hold is reported HoldItemFrames frames after the frame of the press and not one earlier.
    // Slots count from 0, so the key 2 gives slot 1. Letting go then still uses the item, as a
    // second event.
    RunFrames(BattleInputManager::HoldItemFrames - 1);
    EXPECT_FALSE(In().Take());
    RunFrames();
    event = In().Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Type, InputEventType::HoldItem);
    EXPECT_EQ(event->ItemSlotIndex, 1);
    EXPECT_FALSE(event->IsHoldItem);
    EXPECT_THAT(previews, testing::Contains("start 1"));
    RunFrames(8);
    Frame({KeyEvent{Key::Digit2, false}});
    event = In().Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Type, InputEventType::UseItem);
    EXPECT_EQ(event->ItemSlotIndex, 1);
}

TEST_F(BattleInputTest, TwoItemKeysTogetherUseNeitherUntilBothAreUp) {
    Frame({KeyEvent{Key::Digit1}});
    Frame({KeyEvent{Key::Digit2}});
    Frame({KeyEvent{Key::Digit1, false}});
    Frame({KeyEvent{Key::Digit2, false}});
    RunFrames(40);
    // Another kind of event may be waiting here; what is ruled out is a UseItem. Key 4 afterwards
    // shows that the block ends once both keys are up.
    const auto event = In().Take();
    EXPECT_FALSE(event && event->Has(InputEventType::UseItem));

    Frame({KeyEvent{Key::Digit4}});
    Frame({KeyEvent{Key::Digit4, false}});
    EXPECT_EQ(In().Take()->ItemSlotIndex, 3);
}

TEST_F(BattleInputTest, ADirtyTypeRepeatsTheLastValues) {
    Frame({KeyEvent{Key::D}, KeyEvent{Key::U}});
    In()->SetRotationValue({90, 0});
    const auto first = In().Take();
    // Nothing has changed since the last Take(), so without these flags there would be no event.
    // The four flags together are 15, and IsLock stays false because no lock key was pressed.
    In()->SetDirtyType(InputEventType::JoystickState | InputEventType::OrientationState | InputEventType::ButtonInput |
                       InputEventType::Lock);
    const auto again = In().Take();
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<int>(again->Type), 15);
    EXPECT_EQ(again->JoystickState.DirectionIndex, first->JoystickState.DirectionIndex);
    EXPECT_EQ(again->Rotation, first->Rotation);
    EXPECT_EQ(again->Buttons, CompositeButtonCode::Attack);
    EXPECT_FALSE(again->IsLock);
}

TEST_F(BattleInputTest, TheHudAndTheBusButtonsReachTheEvent) {
    // A static call, made without the manager at hand; its argument is the slot index itself, not
    // the key's number.
    BattleInputManager::UseItem(2);
    EXPECT_EQ(In().Take()->ItemSlotIndex, 2);
    BattleInputManager::SetRun(false);
    EXPECT_FALSE(In()->IsRun());
    Frame({KeyEvent{Key::E}});
    EXPECT_EQ(In().Take()->Type, InputEventType::Interact);
}

} // namespace
} // namespace Dravik::ZQ
