/*
 * Records the order in which the frame loop calls components, hooks and routines. A Probe appends
 * a note for each callback it overrides to the fixture's journal, RunFrames drives the loop, and
 * Take hands the notes over and clears them for the next step. A Probe can also react to one of
 * its own notes, which is how objects are destroyed or errors thrown in the midst of a visit.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Probe : Component {
    Probe(std::string& journal, std::string mark, int order = 0)
        : Journal(journal), Mark(std::move(mark)), Order(order) {}

    // Nothing here may touch the probe after Reaction, as that may have destroyed it. An empty Cue
    // matches no note; a Cue that is set needs a Reaction, since calling an empty function throws.
    void Note(const std::string& what) {
        Journal += Mark + what + ' ';
        if (what == Cue)
            Reaction();
    }

    void Awake() override { Note("awake"); }
    void OnEnabled() override { Note("on"); }
    void OnDisabled() override { Note("off"); }
    void Start() override { Note("start"); }
    void FixedStep() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnQuit() override { Note("quit"); }
    int ExecutionOrder() const override { return Order; }

    // Takes its arguments by value, as the routine lives on after the call that made it.
    Routine NoteAfter(Wait wait, std::string what) {
        co_yield wait;
        Note(what);
    }

    std::string& Journal;
    std::string Mark;
    int Order;
    std::string Cue;
    std::function<void()> Reaction;
};

struct Runner : Component {};

// The routine's frame holds its own copy of the pointer, so the use count tells whether the frame
// still exists. The first count comes before the first wait.
Routine CountFrames(std::shared_ptr<int> count) {
    while (true) {
        ++*count;
        co_yield Wait::NextFrame();
    }
}

class FrameLoopTest : public Testing::EngineTest {
protected:
    Probe& AddProbe(std::string mark = {}, SceneObject* parent = nullptr, int order = 0) {
        return SceneObject::Create("Probe", parent).AddComponent<Probe>(journal, std::move(mark), order);
    }

    std::string Take() { return std::exchange(journal, {}); }

    std::string journal;
};

TEST_F(FrameLoopTest, RunsAFrameInOrder) {
    Probe& probe = AddProbe();
    EXPECT_EQ(Take(), "awake on ");
    // Added out of order, so the order in the journal must come from the phases.
    for (const auto& [phase, name] : {std::pair{Phase::Draw, "draw "},
                                      {Phase::Input, "input "},
                                      {Phase::Physics, "physics "},
                                      {Phase::Animation, "animation "},
                                      {Phase::Layout, "layout "}})
        FrameLoop::AddHook(phase, [this, text = name] { journal += text; });
    probe.StartRoutine(probe.NoteAfter(Wait::NextFrame(), "routine"));
    auto& runner = SceneObject::Create().AddComponent<Runner>();
    // The journal goes in as a parameter because the closure dies at the end of this statement:
    // parameters are copied into the routine's frame, captures are not.
    runner.StartRoutine([](std::string* notes) -> Routine {
        co_yield Wait::EndOfFrame();
        *notes += "end ";
    }(&journal));
    // Destroy takes effect after LateUpdate, so the probe still gets its calls in this frame. The
    // routine that waits for the end of the frame therefore belongs to another object.
    probe.Destroy();

    RunFrames(1, 0.025);
    EXPECT_EQ(Take(), "input start fixed physics update routine animation late off destroyed layout draw end ");
}

TEST_F(FrameLoopTest, WakesOnActivationAndVisitsByExecutionOrder) {
    SceneObject& root = SceneObject::Create();
    root.SetActive(false);
    AddProbe("b.", &root);
    AddProbe("a.", &root, -1);
    AddProbe("idle.", &root).SetEnabled(false);
    RunFrames(1, 0);
    EXPECT_EQ(Take(), "");

    root.SetActive(true);
    RunFrames(1, 0);
    // Waking does not depend on being enabled, the rest does: idle wakes but gets no further. No
    // time passes, so there is no fixed step.
    EXPECT_EQ(Take(), "a.awake b.awake idle.awake a.on b.on a.start b.start a.update b.update a.late b.late ");

    root.SetActive(false);
    root.SetActive(true);
    RunFrames(1, 0);
    // Awake and Start are not repeated when the object is activated again.
    EXPECT_EQ(Take(), "a.off b.off a.on b.on a.update b.update a.late b.late ");
}

TEST_F(FrameLoopTest, SurvivesCallbacksThatThrowOrDestroyWhatIsBeingVisited) {
    Probe& thrower = AddProbe("t.");
    Probe& parent = AddProbe("p.");
    Probe& child = AddProbe("c.", &parent.Owner());
    thrower.Cue = "update";
    // Dereferencing an empty handle throws. The loop records the error and still calls this
    // probe's LateUpdate.
    thrower.Reaction = [] { Ref<SceneObject>()->Name(); };
    parent.Cue = "update";
    parent.Reaction = [&] { child.Owner().DestroyNow(); };
    child.Cue = "off";
    // The parent goes while its own Update and the child's destruction are still running. The
    // child, whose update was yet to come, gets none.
    child.Reaction = [&] { parent.Owner().DestroyNow(); };
    Take();

    RunFrames(1, 0);
    EXPECT_EQ(Take(), "t.start p.start c.start t.update p.update c.off p.off p.destroyed c.destroyed t.late ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Probe on \"Probe\"")));
}

TEST_F(FrameLoopTest, UnloadingASceneEmptiesHandlesButSparesKeptObjects) {
    const Ref lost = &AddProbe("lost.");
    const Ref kept = &AddProbe("kept.");
    kept->Owner().KeepAcrossScenes();
    Event<> event;
    event.Add(lost.Get(), [this] { journal += "heard "; });
    Take();

    Scenes::UnloadAllBut(Scenes::Create("Next"));
    event();
    // A new object in the freed place must not make the old handle valid again.
    SceneObject::Create("Takes the freed slot");
    EXPECT_FALSE(lost);
    EXPECT_TRUE(kept);
    FrameLoop::Shutdown();
    EXPECT_EQ(Take(), "lost.off lost.destroyed kept.quit kept.off kept.destroyed ");
}

TEST_F(FrameLoopTest, RoutinesEndWithTheirOwnerButNotWhenItIsDisabled) {
    // The number is the count after two frames. The first step runs at once within StartRoutine,
    // so 1 means that the routine ended there and 3 that it went on.
    const std::vector<std::tuple<const char*, std::function<void(Runner&, RoutineHandle)>, int>> cases = {
        {"disabled", [](Runner& runner, auto) { runner.SetEnabled(false); }, 3},
        {"deactivated", [](Runner& runner, auto) { runner.Owner().SetActive(false); }, 1},
        {"destroyed", [](Runner& runner, auto) { runner.DestroyNow(); }, 1},
        {"stopped", [](Runner&, auto handle) { handle.Stop(); }, 1},
    };
    for (const auto& [why, act, steps] : cases) {
        SCOPED_TRACE(why);
        const auto count = std::make_shared<int>();
        auto& runner = SceneObject::Create().AddComponent<Runner>();
        act(runner, runner.StartRoutine(CountFrames(count)));
        RunFrames(2);
        EXPECT_EQ(*count, steps);
        EXPECT_EQ(count.use_count(), steps == 1 ? 1 : 2);
    }
}

TEST_F(FrameLoopTest, WaitsFollowTheirOwnClocksAndNeverEndInTheFrameThatBeganThem) {
    Probe& probe = AddProbe();
    // Keeps update notes out of the journal; the routines run regardless.
    probe.SetEnabled(false);
    const auto request = std::make_shared<AsyncOperation>();
    Time::SetScale(0.5f);
    FrameLoop::Post([&] {
        probe.StartRoutine(probe.NoteAfter(Wait::Seconds(0), "zero"));
        probe.StartRoutine(probe.NoteAfter(Wait::Seconds(0.2f), "scaled"));
        probe.StartRoutine(probe.NoteAfter(probe.NoteAfter(Wait::RealSeconds(0.2f), "real"), "outer"));
        probe.StartRoutine(probe.NoteAfter(request, "request"));
    });
    Take();

    // The first frame begins the waits and ends none, not even that of 0 seconds. Real time
    // reaches 0.2 two frames later and ends the nested routine, then the one waiting for it; at
    // half scale, 0.2 takes four frames.
    for (const char* expected : {"", "zero ", "real outer ", "", "scaled "}) {
        RunFrames(1, 0.1);
        EXPECT_EQ(Take(), expected);
    }
    request->Complete();
    RunFrames();
    EXPECT_EQ(Take(), "request ");
}

TEST_F(FrameLoopTest, ReparentingKeepsEitherPose) {
    SceneObject& parent = SceneObject::Create();
    parent.SetPose({10, 0, 0}, FromEuler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    SceneObject& child = SceneObject::Create();
    child.SetPosition({12, 0, 0});

    child.SetParent(&parent);
    // Turned by 90 degrees, the parent's forward is the world's x. The distance of 2 along it,
    // halved by the scale, gives 1.
    EXPECT_LT(Distance(child.LocalPosition(), Vec3(0, 0, 1)), 1e-4f);
    EXPECT_LT(Distance(child.Forward(), kForward), 1e-4f);
    EXPECT_EQ(child.LocalScale(), Vec3(0.5f));
    EXPECT_LT(Length(MultiplyPoint(child.WorldToLocal(), {12, 0, 0})), 1e-4f);
    EXPECT_THROW(parent.SetParent(&child), std::exception);

    child.ClearPoseChanged();
    parent.SetPosition({0, 5, 0});
    EXPECT_TRUE(child.HasPoseChanged());
    EXPECT_LT(Distance(child.Position(), Vec3(2, 5, 0)), 1e-4f);

    // The local values stay and now count from the world's origin, so the child moves.
    child.SetParent(nullptr, Keep::LocalPose);
    EXPECT_LT(Distance(child.Position(), Vec3(0, 0, 1)), 1e-4f);
}

} // namespace
} // namespace Dravik::Engine
