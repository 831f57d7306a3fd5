/*
 * Drives the input system with made-up device events and checks the exact text its actions
 * announce. The fixture parses one action set from JSON, subscribes a recorder to each action of
 * its map, and hands out the recorded strings frame by frame, so a test reads as events in and
 * announcements out. A plain name with numbers means performed, "+" means started and "-" covers
 * what is left, such as a cancel. The input system and the device queue are reached through Get()
 * and outlive a test, which is why the fixture unplugs the gamepad and resets the system when it
 * goes.
 */
#include "engine/assets/DataNode.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputRebinding.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualControl.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests address the bindings of Move by position: 0 is the stick, 1 the composite itself, 2 its
// "up" part and 3 its "right" part. Adding or moving a binding here shifts those numbers. Actions
// without a Type behave as buttons. Submit names no device, so both a gamepad button and Enter
// reach it.
constexpr std::string_view kActions = R"({"Maps": [{"Name": "Play",
    "Actions": [
        {"Name": "Move", "Type": "Value", "Expects": "Vector2"}, {"Name": "Look", "Type": "Value"},
        {"Name": "Jump"}, {"Name": "Charge"}, {"Name": "Submit"}, {"Name": "Tap", "Type": "PassThrough"}],
    "Bindings": [
        {"Action": "Move", "Path": "<Gamepad>/leftStick"},
        {"Action": "Move", "Composite": "2DVector", "Parts": [
            {"Name": "up", "Path": "<Keyboard>/w"}, {"Name": "right", "Path": "<Keyboard>/d"}]},
        {"Action": "Look", "Path": "<Mouse>/delta"},
        {"Action": "Jump", "Path": "<Gamepad>/rightTrigger", "Groups": "Pad"},
        {"Action": "Jump", "Path": "<Keyboard>/leftShift", "Groups": "Desk"},
        {"Action": "Jump", "Path": "<Glass>/Jump"},
        {"Action": "Charge", "Path": "<Keyboard>/c", "Interaction": "HoldOneSecond"},
        {"Action": "Submit", "Path": "*/{Submit}"},
        {"Action": "Tap", "Path": "<Touchscreen>/touch*/press"}]}]})";

// Starts on a press, performs once the timeout of one second has run out, and cancels if the key
// is let go earlier.
void HoldOneSecond(InteractionStep& step) {
    // Asked first because the key is still down when the time runs out. With the actuation test in
    // front, the hold would start over instead of performing.
    if (step.HasTimedOut) {
        step.PerformAndStay();
    } else if (step.IsActuated()) {
        step.Start();
        step.Timeout = 1;
    } else {
        step.Cancel();
    }
}

class Input : public testing::Test {
protected:
    Input() {
        // The new device inherits the controls of a mouse, such as delta, and adds one named Jump.
        system.AddDevice({.Name = "Glass", .Extends = "Mouse", .Controls = {{"Jump"}}});
        // Has to come before the set is built, since an interaction name that is not known makes
        // the parsing fail.
        system.AddInteraction("HoldOneSecond", HoldOneSecond);
        set.emplace(DataNode::Parse(kActions, "actions.json"));
        for (InputAction& action : set->Map("Play").Actions())
            action.Subscribe([this](const ActionContext& context) { Record(context); });
        set->Enable();
    }

    ~Input() override {
        // A test may leave the pad plugged in. The disconnect goes through a normal frame while
        // the set can still react to it.
        Frame({GamepadConnectionEvent{false}});
        system.Reset();
    }

    /// Runs a frame with these events, and returns what the actions announced since the last.
    std::vector<std::string> Frame(std::initializer_list<DeviceEvent> events = {}, float seconds = 0.02f) {
        // Events are queued before the frame begins, so all those of one call fall into the same
        // frame, in the order given.
        for (const DeviceEvent& event : events)
            Devices::Get().Post(event);
        Devices::Get().BeginFrame();
        system.Update(seconds);
        // Takes the list and leaves an empty one. Announcements made between two frames, for
        // instance by Disable, therefore show up in the next result.
        return std::exchange(_announced, {});
    }

    // Dereferences the set unchecked, so it must not be called once a test has reset the set.
    InputAction& Action(std::string_view name) { return *set->FindAction(name); }

    InputSystem& system = InputSystem::Get();
    std::optional<InputActionSet> set;

private:
    void Record(const ActionContext& context) {
        const std::string& name = context.Action.Name();
        // Buttons are read as a vector too: their value lands in x and y stays 0, hence "Jump
        // 1,0". Two significant digits are kept, so 0.7071 is written 0.71.
        const auto value = context.Read<Vec2>();
        if (context.IsPerformed())
            _announced.push_back(fmt::format("{} {:.2g},{:.2g}", name, value.x, value.y));
        else
            _announced.push_back((context.IsStarted() ? "+" : "-") + name);
    }

    std::vector<std::string> _announced;
};

TEST_F(Input, AVirtualGamepadFiresActionsUntilItIsUnplugged) {
    Window window({.Size = {64, 64}, .Offscreen = true});
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    // A fresh virtual axis stands at 0, the middle of its range, which would read as a half-pulled
    // trigger. Jump listens to the right one, so both are put at their resting end first.
    for (const int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SDL_JoystickSetVirtualAxis(pad, trigger, SDL_JOYSTICK_AXIS_MIN);
    // SDL applies the state set on a virtual joystick at its next update, so the window is polled
    // before the frame looks at the devices.
    const auto polledFrame = [&] {
        window.PollEvents();
        return Frame();
    };
    polledFrame();
    polledFrame();
    EXPECT_EQ(Action("Move").Controls().front()->Device().Name(), "Gamepad");

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_THAT(polledFrame(), ElementsAre("+Submit", "Submit 1,0"));
    // SDL counts the stick's Y axis downwards, so its minimum is fully up and arrives as +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    EXPECT_THAT(polledFrame(), ElementsAre("+Move", "Move 0,1"));

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    // Unplugging cancels both held actions. Their order is left open on purpose.
    EXPECT_THAT(polledFrame(), testing::UnorderedElementsAre("-Move", "-Submit"));
    // The controls of Move were resolved again without the pad, so the first one left is a key.
    EXPECT_EQ(Action("Move").Controls().front()->Device().Name(), "Keyboard");
}

TEST_F(Input, AButtonKeepsShortTapsAndIgnoresTrembling) {
    // Down, a repeated down and up all happen within one frame. The repeat adds nothing, and the
    // tap is still announced in full although the key is up again when the frame ends.
    EXPECT_THAT(
        Frame({KeyEvent{Key::LeftShift}, KeyEvent{Key::LeftShift, true, true}, KeyEvent{Key::LeftShift, false}}),
        ElementsAre("+Jump", "Jump 1,0", "-Jump"));

    // Pressing and releasing have separate thresholds: 0.4 is too little to press and 0.6 is
    // enough, but falling back to 0.45 does not release, while 0.2 does. A finger trembling around
    // one value therefore cannot fire the action repeatedly.
    const auto trigger = [&](float value) { return Frame({GamepadAxisEvent{GamepadAxis::RightTrigger, value}}); };
    Frame({GamepadConnectionEvent{}});
    EXPECT_THAT(trigger(0.4f), IsEmpty());
    EXPECT_THAT(trigger(0.6f), ElementsAre("+Jump", "Jump 0.6,0"));
    EXPECT_THAT(trigger(0.45f), IsEmpty());
    EXPECT_THAT(trigger(0.2f), ElementsAre("-Jump"));
}

TEST_F(Input, AValueFollowsTheBindingThatIsMovedFurthest) {
    // So small a tilt counts as rest. The stick's value is also rescaled, as the -0.525 below is
    // announced as -0.5.
    EXPECT_THAT(Frame({GamepadConnectionEvent{}, GamepadAxisEvent{GamepadAxis::LeftX, 0.1f}}), IsEmpty());
    // Each key event is handled on its own: W alone gives (0,1), then D makes it a diagonal scaled
    // to length 1, so 0.71 on both axes.
    EXPECT_THAT(Frame({KeyEvent{Key::W}, KeyEvent{Key::D}}), ElementsAre("+Move", "Move 0,1", "Move 0.71,0.71"));
    // The stick is moved, but less far than the keys, whose vector has length 1, so nothing is
    // announced.
    EXPECT_THAT(Frame({GamepadAxisEvent{GamepadAxis::LeftX, -0.525f}}), IsEmpty());
    // Letting go of W leaves (1,0) from D. Letting go of D hands over to the stick that is still
    // tilted, without a cancel and a new start between them.
    EXPECT_THAT(Frame({KeyEvent{Key::W, false}, KeyEvent{Key::D, false}}), ElementsAre("Move 1,0", "Move -0.5,0"));
    EXPECT_THAT(Frame({GamepadAxisEvent{GamepadAxis::LeftX, 0}}), ElementsAre("-Move"));
}

TEST_F(Input, AMovementIsSummedPerFrameAndLastsForOne) {
    const MouseMoveEvent nudge{{}, {2, 1}};
    // Two nudges of (2,1) make one announcement of (4,2).
    EXPECT_THAT(Frame({nudge, nudge}), ElementsAre("+Look", "Look 4,2"));
    // The sum starts afresh: this is (4,2) again and not (8,4), and it is announced although the
    // value is the same as before.
    EXPECT_THAT(Frame({nudge, nudge}), ElementsAre("Look 4,2"));
    EXPECT_THAT(Frame(), ElementsAre("-Look"));

    // Look is bound to the delta of a Mouse, and Glass extends Mouse, so the binding reaches this
    // control too. The two sends add up to 1 + 2 = 3.
    VirtualControl swipe("<Glass>/delta");
    swipe.Send(Vec2(1, 0));
    swipe.Send(Vec2(2, 0));
    EXPECT_THAT(Frame(), ElementsAre("+Look", "Look 3,0"));
    EXPECT_THAT(Frame(), ElementsAre("-Look"));
}

TEST_F(Input, DisablingCancelsAndOnlyValuesPickUpWhatIsHeld) {
    Frame({KeyEvent{Key::W}, KeyEvent{Key::LeftShift}});
    set->Disable();
    EXPECT_THAT(Frame(), ElementsAre("-Move", "-Jump"));
    set->Enable();
    // Both keys were held all along. The value action picks W up at once, while the button Jump
    // waits for a fresh press.
    EXPECT_THAT(Frame(), ElementsAre("+Move", "Move 0,1"));

    // Index 2 is the "up" part, until now W. The held key stops counting the moment its binding
    // points elsewhere, so Move is canceled.
    Action("Move").SetBindingOverride(2, "<Keyboard>/i");
    EXPECT_THAT(Frame(), ElementsAre("-Move"));
}

TEST_F(Input, ASubscriberMayDestroyTheWholeSet) {
    // The set goes while one of its own actions is still notifying. "Jump 1,0" must not follow,
    // and the W of the same frame must find no action left.
    Action("Jump").Started.Add([this](const ActionContext&) { set.reset(); });
    EXPECT_THAT(Frame({KeyEvent{Key::LeftShift}, KeyEvent{Key::W}}), ElementsAre("+Jump"));
}

TEST_F(Input, AnInteractionDecidesThePhasesAndCanTimeOut) {
    EXPECT_THAT(Frame({KeyEvent{Key::C}, KeyEvent{Key::C, false}}), ElementsAre("+Charge", "-Charge"));
    // Two seconds pass in one frame without a word, which shows that the cancel also dropped the
    // running timeout.
    EXPECT_THAT(Frame({}, 2), IsEmpty());
    Frame({KeyEvent{Key::C}});
    // After 0.6 seconds the hold is too short; the next frame brings it to 1.2 and past the limit.
    EXPECT_THAT(Frame({}, 0.6f), IsEmpty());
    EXPECT_THAT(Frame({}, 0.6f), ElementsAre("Charge 1,0"));
}

TEST_F(Input, AVirtualDeviceExistsWhileItsControlsDo) {
    // Kept in an optional so that the test can end the control's life while the button is still
    // down.
    std::optional<VirtualControl> button(std::in_place, "<Glass>/Jump");
    button->Send(1.0f);
    EXPECT_THAT(Frame(), ElementsAre("+Jump", "Jump 1,0"));
    // Destroying the control releases it and disconnects the device, yet the device can still be
    // found by name.
    button.reset();
    EXPECT_THAT(Frame(), ElementsAre("-Jump"));
    EXPECT_FALSE(system.FindDevice("Glass")->IsConnected());
    EXPECT_THROW(VirtualControl("<Glass>/Missing"), ArgumentError);
}

TEST_F(Input, MasksAndFiltersTakeBindingsOutOfForce) {
    set->SetBindingMask("Pad");
    // Left Shift belongs to the group "Desk" and is masked out. The Submit binding names no group,
    // so the mask does not touch it.
    EXPECT_THAT(Frame({KeyEvent{Key::LeftShift}, KeyEvent{Key::Enter}}), ElementsAre("+Submit", "Submit 1,0"));
    set->SetDeviceFilter({"Mouse"});
    // Enter is still held, but the keyboard is no longer admitted: Submit is canceled and W moves
    // nothing.
    EXPECT_THAT(Frame({KeyEvent{Key::W}}), ElementsAre("-Submit"));
}

TEST_F(Input, FingersAreReportedFromDownToUpWhileTracked) {
    std::vector<TouchPhase> phases;
    // One named delegate is shared by the three events so that the same one can be removed at the
    // end. It refers to the local list, which the input system would outlive.
    const Delegate<const Touch&> note = [&](const Touch& touch) { phases.push_back(touch.Phase); };
    const auto events = {&system.OnFingerDown, &system.OnFingerMove, &system.OnFingerUp};
    for (auto* event : events)
        event->Add(note);

    // A pass-through action performs without a start. Finger tracking is still off, so this touch
    // reaches the action but not the three events.
    EXPECT_THAT(Frame({TouchEvent{3, TouchPhase::Began, {}}}), ElementsAre("Tap 1,0"));
    system.SetTrackingFingers(true);
    Frame({TouchEvent{3, TouchPhase::Ended, {}}, TouchEvent{0, TouchPhase::Began, {}},
           TouchEvent{0, TouchPhase::Moved, {5, 5}}});
    // Finger 0 never went up. Switching the tracking off ends it, which is the closing Ended in
    // the list; finger 3 came down untracked and is not reported.
    system.SetTrackingFingers(false);

    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
    for (auto* event : events)
        event->Remove(note);
}

TEST_F(Input, RebindingTakesTheNextSuitablePressForItself) {
    InputAction& move = Action("Move");
    EXPECT_EQ(move.BindingDisplayName(1), "W/D");
    // The trigger is pulled before the rebinding starts, so it must not be taken for the answer,
    // even when it moves on to 0.9 below.
    Frame({GamepadConnectionEvent{}, GamepadAxisEvent{GamepadAxis::LeftTrigger, 0.8f}});

    auto rebinding = std::make_unique<InputRebinding>(move, 2);
    // The callback destroys the object that is calling it, which rebinding has to allow.
    rebinding->OnComplete = [&] { rebinding.reset(); };
    rebinding->Start();
    Frame({MouseMoveEvent{{50, 50}, {50, 50}}, GamepadAxisEvent{GamepadAxis::LeftTrigger, 0.9f}});
    Frame();
    ASSERT_TRUE(rebinding);
    // Left Shift is bound to Jump as well, yet nothing is announced: the rebinding keeps the press
    // that it takes.
    EXPECT_THAT(Frame({KeyEvent{Key::LeftShift}, KeyEvent{Key::LeftShift, false}}), IsEmpty());

    EXPECT_FALSE(rebinding);
    EXPECT_EQ(move.Binding(2).OverridePath, "<Keyboard>/leftShift");
    EXPECT_EQ(move.BindingDisplayName(1), "Left Shift/D");
    EXPECT_THAT(Frame({KeyEvent{Key::W}}), IsEmpty());

    move.Map().ClearBindingOverrides();
    // With the override gone, W leads back to the "up" part.
    EXPECT_EQ(move.FindBindingIndex(*system.FindDevice("Keyboard")->FindControl("w")), 2);
}

TEST_F(Input, RebindingCanBeCanceledOrAppliedByTheCaller) {
    std::vector<std::string> calls;
    InputRebinding rebinding(Action("Move"), 0);
    // With this handler set, the path goes to the caller and the binding keeps no override, as the
    // last check shows.
    rebinding.OnApply = [&](const std::string& path) { calls.push_back(path); };
    rebinding.OnCancel = [&] { calls.emplace_back("cancel"); };

    rebinding.Start();
    Frame({KeyEvent{Key::Escape}});
    rebinding.Start();
    // Binding 0 needs a whole Vector2, so the key Q is passed over, and pushing one axis of the
    // right stick yields the stick rather than that axis.
    Frame({KeyEvent{Key::Q}, GamepadConnectionEvent{}, GamepadAxisEvent{GamepadAxis::RightX, 1}});

    EXPECT_THAT(calls, ElementsAre("cancel", "<Gamepad>/rightStick"));
    EXPECT_FALSE(Action("Move").Binding(0).OverridePath);
}

TEST(InputActionSet, NamesTheFileAndThePlaceOfAMistake) {
    // Each pair holds a binding with one unknown name and the key under which the message must
    // place it: an undeclared action, a composite and an interaction that do not exist.
    const std::pair<std::string_view, std::string_view> mistakes[] = {
        {R"({"Action": "Fly", "Path": "<Keyboard>/f"})", "Action"},
        {R"({"Action": "Jump", "Composite": "4DVector", "Parts": []})", "Composite"},
        {R"({"Action": "Jump", "Path": "<Keyboard>/f", "Interaction": "Wiggle"})", "Interaction"},
    };
    for (const auto& [binding, place] : mistakes) {
        const std::string json =
            fmt::format(R"({{"Maps": [{{"Name": "M", "Actions": [{{"Name": "Jump"}}], "Bindings": [{}]}}]}})", binding);
        EXPECT_THAT([&] { InputActionSet(DataNode::Parse(json, "keys.json")); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(HasSubstr("keys.json"), HasSubstr(std::string(place)))));
    }
}

} // namespace
} // namespace Dravik::Engine
