/*
 * Runs state machines from graphs written as JSON and checks the order of states entered and left,
 * and the pose of a cabin that their clips move. Start() spawns the machine beside a Listener and
 * lets one frame pass, so the first state is already entered when a test begins. The Announce
 * behaviour turns entries, exits and disabling into words in that Listener, which TakeHeard()
 * hands over and clears.
 */
#include "engine/anim/state/AnimStateMachine.h"
#include "tests/engine/anim/AnimTest.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Entering and leaving need a Listener on the machine's object, while being disabled tolerates its
// absence.
class Announce final : public StateBehaviour {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int) override {
        machine.Owner().RequireComponent<Listener>().Hear(fmt::format("+{}", state.Name));
    }

    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int) override {
        machine.Owner().RequireComponent<Listener>().Hear(fmt::format("-{}", state.Name));
    }

    void OnMachineDisabled(AnimStateMachine& machine) override {
        if (auto* listener = machine.Owner().GetComponent<Listener>())
            listener->Hear("off");
    }
};

// Transitions are tried in their listed order: Skip defaults to true, so Boot passes over Download
// and "Done" leads to Login. Download has no behaviour and is never heard.
constexpr auto kFlow = R"({
    "Parameters": [{"Name": "Done", "Type": "Trigger"}, {"Name": "Relogin", "Type": "Trigger"},
                   {"Name": "Skip", "Type": "Bool", "Default": true}, {"Name": "Errors", "Type": "Int"}],
    "AnyState": [{"To": "Login", "When": "Relogin"}, {"To": "Broken", "When": "Errors > 2"}],
    "States": [
        {"Name": "Boot", "Behaviours": {"Type": "Announce"},
         "Transitions": [{"To": "Download", "When": ["Done", "!Skip"]}, {"To": "Login", "When": "Done"}]},
        {"Name": "Download"},
        {"Name": "Login", "Behaviours": {"Type": "Announce"}, "Transitions": {"To": "Download", "When": "Done"}},
        {"Name": "Broken", "Behaviours": {"Type": "Announce"}}]})";

// Rise lifts the cabin at 8 units a second times Rate, and at its end fades over half a second to
// Aside, which holds x at 4.
constexpr auto kLift = R"({
    "Parameters": {"Name": "Rate", "Type": "Float", "Default": 1},
    "States": [
        {"Name": "Rise", "SpeedParameter": "Rate", "Transitions": {"To": "Aside", "ExitTime": 1, "Duration": 0.5},
         "Clip": {"Tracks": {"Path": "Cabin", "Position": [[0, 0, 0, 0], [1, 0, 8, 0]]},
                  "Events": {"Time": 1, "Call": "Hear", "Argument": "top"}}},
        {"Name": "Aside", "Clip": {"Tracks": {"Path": "Cabin", "Position": [[0, 4, 0, 0]]}}}]})";

class StateMachineTest : public AnimTest {
protected:
    AnimStateMachine& Start(std::string_view graph) {
        // The graph names Announce as a type, so it has to be registered before the graph is
        // loaded.
        Types().Add<Announce>();
        WriteContent("graph.json", std::string(graph));
        _object = &Spawn(R"({"AnimStateMachine": "graph", "Listener": {}, "Children": [{"Name": "Cabin"}]})");
        Pass(kFrame);
        return _object->RequireComponent<AnimStateMachine>();
    }

    std::vector<std::string> TakeHeard() { return std::exchange(_object->RequireComponent<Listener>().Heard, {}); }
    Vec3 CabinPosition() const { return _object->Child(0).LocalPosition(); }

    Ref<SceneObject> _object;
};

TEST_F(StateMachineTest, ATriggerMovesItOnByOneState) {
    AnimStateMachine& machine = Start(kFlow);
    // Login also leaves on "Done", but the move out of Boot uses the trigger up, so the machine
    // stays in Login for the rest of the second.
    machine.SetBool("Done", true);
    Pass(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("+Boot", "-Boot", "+Login"));
    EXPECT_FALSE(machine.GetBool("Done"));
}

TEST_F(StateMachineTest, AnyStateTransitionsComeFirstAndReenterOnlyOnTriggers) {
    AnimStateMachine& machine = Start(kFlow);
    machine.Play("Login");
    Pass(kFrame);
    TakeHeard();

    // All three conditions hold at once. "Relogin" re-enters Login and is spent, then Errors moves
    // the machine to Broken. Errors remains 3 without re-entering Broken, and "Done" is left set
    // because the transitions from any state won each time.
    machine.SetTrigger("Done");
    machine.SetTrigger("Relogin");
    machine.SetInt("Errors", 3);
    Pass(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("-Login", "+Login", "-Login", "+Broken"));
    EXPECT_TRUE(machine.GetBool("Done"));
}

TEST_F(StateMachineTest, StandsStillWhileDisabledAndStartsOverAfterDeactivation) {
    AnimStateMachine& machine = Start(kFlow);
    TakeHeard();
    machine.SetEnabled(false);
    EXPECT_THAT(TakeHeard(), ElementsAre("off", "off", "off")) << "told once for each state that lists it";
    // A trigger set while the machine is disabled is kept, and acted on once it is enabled again.
    machine.SetTrigger("Done");
    Pass(1);
    EXPECT_EQ(machine.CurrentState().Name, "Boot");
    machine.SetEnabled(true);
    Pass(kFrame);
    EXPECT_EQ(machine.CurrentState().Name, "Login");

    // Deactivating the object, unlike disabling the machine, loses the current state and begins
    // again at Boot.
    _object->SetActive(false);
    _object->SetActive(true);
    Pass(kFrame);
    EXPECT_EQ(machine.CurrentState().Name, "Boot");
}

TEST_F(StateMachineTest, PlaysAClipToItsExitTimeAndCrossFades) {
    AnimStateMachine& machine = Start(kLift);
    // At double rate the clip is at 0.5 after a quarter of a second, so y is 4, and it ends after
    // half a second. A quarter of a second later the fade is halfway between (0, 8, 0) and (4, 0,
    // 0): the rate does not shorten the fade.
    machine.SetFloat("Rate", 2);
    Pass(0.25f);
    EXPECT_THAT(CabinPosition(), IsNear({0, 4, 0}));
    Pass(0.5f);
    EXPECT_THAT(CabinPosition(), IsNear({2, 4, 0}));
    Pass(0.5f);
    EXPECT_THAT(CabinPosition(), IsNear({4, 0, 0}));
    EXPECT_THAT(TakeHeard(), ElementsAre("top"));

    // The frame after Play() shows the starting time itself, 8 * 0.25 = 2; had it advanced at the
    // doubled rate, y would be 4. Aside is dropped without a fade.
    machine.Play("Rise", 0, 0.25f);
    Pass(kFrame);
    EXPECT_THAT(CabinPosition(), IsNear({0, 2, 0}));
}

TEST_F(StateMachineTest, ABrokenGraphNamesItsFileAndTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"To": "Nowhere"})", "Nowhere"},
        {R"({"To": "A", "When": "!Missing"})", "Missing"},
        {R"({"To": "A", "When": "Speed > fast"})", "number"},
    };
    for (const auto& [transition, fault] : cases) {
        // Doubled braces are literal in the format string, and the single pair takes the
        // transition. Each case overwrites the same file, and its load must fail with a message
        // that holds both the file's name and the faulty part.
        WriteContent("broken.json", fmt::format(R"({{"States": {{"Name": "A", "Transitions": {}}}}})", transition));
        EXPECT_THAT([] { Resources::Load<StateGraph>("broken"); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("broken"), HasSubstr(fault))));
    }
}

} // namespace
} // namespace Dravik::Engine
