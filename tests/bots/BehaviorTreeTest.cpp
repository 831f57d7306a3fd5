/*
 * Runs small behaviour trees, written as JSON text, through a shared manager and checks what ran
 * and how each tree ended. The helper tasks count their updates, read a flag, throw or supply a
 * nested tree, so a test can follow the run from shared variables and the tree's status. The
 * fixture owns the type registry, the manager and the loaded trees. A tree gets its source and is
 * enabled while loading, and then moves on when the test updates the manager.
 */
#include "bots/tree/BehaviorTree.h"
#include "bots/tree/Composites.h"
#include "bots/tree/TreeTypes.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Dravik::AI::BehaviourTree {
namespace {

/// Adds one to its counter and ends as told; `Ticks` above 1 makes it run that many updates.
class Count final : public Task {
public:
    // A shared field is tied to a tree variable, as in "@N", while a plain field takes a literal.
    // A key left out of the JSON keeps the member's initial value, so a bare Count succeeds after
    // one update.
    void Bind(TaskFields& fields) override {
        fields.Shared("Counter", _counter);
        fields.Plain("Result", _result);
        fields.Plain("Ticks", _ticks);
    }
    // Restarts the per-run count, so that a repeated run again takes the full number of ticks. The
    // lifetime count is left alone on purpose of comparison between runs.
    void OnStart() override { _updates = 0; }
    TaskStatus OnUpdate() override {
        ++*_counter;
        ++_lifetimeUpdates;
        // With Ticks 3, the first two updates return Running and the third returns the result. A
        // value of 1 or less ends at the first update.
        return ++_updates < _ticks ? TaskStatus::Running : _result;
    }
    int32_t LifetimeUpdates() const { return _lifetimeUpdates; }

private:
    Shared<int32_t> _counter;
    TaskStatus _result = TaskStatus::Success;
    int32_t _ticks = 1;
    int32_t _updates = 0;
    int32_t _lifetimeUpdates = 0;
};

class Flag final : public Task {
public:
    void Bind(TaskFields& fields) override { fields.Shared("Value", _value); }
    TaskStatus OnUpdate() override { return *_value ? TaskStatus::Success : TaskStatus::Failure; }

private:
    Shared<bool> _value;
};

class Throw final : public Task {
public:
    TaskStatus OnUpdate() override { throw std::runtime_error("broken task"); }
};

/// A sub-tree whose source the test gives.
class Inline final : public SubTreeTask {
public:
    // Static because the tree creates the task itself, so a test has no instance to fill before
    // loading. The value outlasts a tree and stays until it is set again.
    static inline std::string Source;
    std::optional<TreeSource> GetSource() override {
        if (Source.empty())
            return std::nullopt;
        return TreeSource{"inner", "", "1", Source};
    }
};

class BehaviorTreeTest : public ::testing::Test {
protected:
    BehaviorTreeTest() {
        RegisterCompositeTasks(_types);
        _types.AddTask<Count>("Count");
        _types.AddTask<Throw>("Throw");
        _types.AddTask<Flag>("Flag");
        _types.AddTask<Inline>("Inline");
    }

    // The text of `root` and `variables` is pasted into the JSON unchanged, so both must be valid
    // JSON. The returned reference survives later loads: the vector holds pointers, and its growth
    // moves those and not the trees.
    BehaviorTree& Load(const std::string& root,
                       const std::string& variables = R"([{"Name": "N", "Type": "SharedInt"}])") {
        auto& tree = *_trees.emplace_back(std::make_unique<BehaviorTree>(_manager, _types));
        tree.SetSource({"test", "", "1", R"({"Variables": )" + variables + R"(, "Root": )" + root + "}"});
        tree.Enable();
        return tree;
    }

    static int32_t Counter(const BehaviorTree& tree, const char* name = "N") {
        return tree.GetVariable<int32_t>(name)->Value();
    }

    // Members are destroyed in reverse order, so the trees go before the manager and the types
    // they were built with.
    TreeTypes _types;
    TreeManager _manager;
    std::vector<std::unique_ptr<BehaviorTree>> _trees;
};

TEST_F(BehaviorTreeTest, ChildrenThatFinishAtOnceChainWithinOneTick) {
    auto& tree = Load(R"({"Task": "Sequence", "Children": [
        {"Task": "Count", "Counter": "@N"}, {"Task": "Count", "Counter": "@N"},
        {"Task": "Count", "Counter": "@N", "Ticks": 3}, {"Task": "Count", "Counter": "@N"}]})");
    _manager.Update();
    // The two one-tick children finish and the third makes its first update, which gives 3. The
    // next two updates bring it to 5 and end that child, and the fourth child still runs in the
    // same tick, which gives 6.
    EXPECT_EQ(Counter(tree), 3);
    EXPECT_EQ(tree.Status(), TaskStatus::Running);
    _manager.Update();
    _manager.Update();
    EXPECT_EQ(Counter(tree), 6) << "the running child goes on; those before it do not run again";
    EXPECT_EQ(tree.Status(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, SelectorsAndDecoratorsCombineResults) {
    auto& tree = Load(R"({"Task": "Selector", "Children": [
        {"Task": "Inverter", "Children": [{"Task": "Count", "Counter": "@N"}]},
        {"Task": "Count", "Counter": "@N", "Result": "Failure"},
        {"Task": "Succeeder", "Children": [{"Task": "Count", "Counter": "@N", "Result": "Failure"}]},
        {"Task": "Count", "Counter": "@N"}]})");
    _manager.Update();
    // The inverter turns a success into a failure, the second child fails, and the succeeder turns
    // a failure into a success. That is three counts; the selector stops there, so the fourth
    // child adds nothing.
    EXPECT_EQ(Counter(tree), 3);
    EXPECT_EQ(tree.Status(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, APrioritySelectorCutsOffARunningBranch) {
    auto& tree = Load(R"({"Task": "PrioritySelector", "Children": [
        {"Task": "Flag", "Value": "@Go"}, {"Task": "Count", "Counter": "@N", "Ticks": 100}]})",
                      R"([{"Name": "Go", "Type": "SharedBool"}, {"Name": "N", "Type": "SharedInt"}])");
    _manager.Update();
    _manager.Update();
    const Task& slow = *tree.Root()->Children()[1];
    EXPECT_EQ(Counter(tree), 2);
    ASSERT_TRUE(slow.IsRunning());

    // Changed between ticks, so the next update finds the flag set before it would reach the slow
    // child. The counter therefore stays at 2.
    tree.GetVariable<bool>("Go")->SetValue(true);
    _manager.Update();
    EXPECT_FALSE(slow.IsRunning()) << "the earlier child is asked again at every tick, and wins";
    EXPECT_EQ(Counter(tree), 2);
    EXPECT_EQ(tree.Status(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, ATreeRestartsOnlyWhenAskedAndItsTasksKeepTheirState) {
    auto& once = Load(R"({"Task": "Count", "Counter": "@N"})");
    auto& again = Load(R"({"Task": "Count", "Counter": "@N"})");
    again.SetRestartWhenComplete(true);
    for (int i = 0; i < 4; ++i)
        _manager.Update();
    // Each tree declares its own N, so the counts stay apart although both trees name the variable
    // alike.
    EXPECT_EQ(Counter(once), 1);
    EXPECT_EQ(Counter(again), 4);
    // Four runs on one counter mean that the same task object served them all; a task rebuilt at
    // each restart would show 1.
    EXPECT_EQ(dynamic_cast<Count*>(again.Root())->LifetimeUpdates(), 4);

    again.Disable();
    _manager.Update();
    EXPECT_EQ(Counter(again), 4) << "a disabled tree does not tick";
}

TEST_F(BehaviorTreeTest, ASubTreeSharesTheVariablesOfItsTree) {
    // N is declared in both trees, and the outer one sees the inner task's count. M is declared in
    // the inner tree alone, yet can be read from the outer one with its value of 7.
    Inline::Source =
        R"({"Variables": [{"Name": "N", "Type": "SharedInt"}, {"Name": "M", "Type": "SharedInt", "Value": 7}],
                         "Root": {"Task": "Count", "Counter": "@N"}})";
    auto& tree = Load(R"({"Task": "Inline"})");
    _manager.Update();
    EXPECT_EQ(Counter(tree), 1);
    EXPECT_EQ(Counter(tree, "M"), 7);

    Inline::Source.clear();
    auto& missing = Load(R"({"Task": "Inline"})");
    _manager.Update();
    EXPECT_EQ(missing.Status(), TaskStatus::Failure) << "a sub-tree without a source fails";
}

TEST_F(BehaviorTreeTest, BrokenTreeDataNamesTheTreeAndThePlace) {
    // Each pair holds a source and a piece of the message it must cause. Places are written as a
    // path from the root of the JSON, which is "$".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "is no JSON"},
        {R"({"Root": {"Task": "Nonsense"}})", "$.Root.Task"},
        {R"({"Root": {"Task": "Count", "Countr": 1}})", "$.Root.Countr"},
        {R"({"Variables": [{"Name": "N", "Type": "SharedFloat"}], "Root": {"Task": "Count", "Counter": "@N"}})",
         "\"N\" is a SharedFloat, not a SharedInt"},
        {R"({"Root": {"Task": "Count", "Counter": "@Missing"}})", "no variable \"Missing\""},
        {R"({"Root": {"Task": "Count", "Result": "Maybe"}})", "\"Maybe\" names no value"},
        {R"({"Root": {"Task": "Inverter", "Children": [{"Task": "Count"}, {"Task": "Count"}]}})", "at most 1"},
        {R"({"Variables": [{"Name": "X", "Type": "SharedVector"}], "Root": {"Task": "Count"}})", "no variable type"},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        BehaviorTree tree(_manager, _types);
        try {
            // The error must come from here, at loading: the tree is neither enabled nor ticked.
            tree.SetSource({"broken", "", "1", json});
            ADD_FAILURE() << "loaded";
        } catch (const TreeLoadError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("\"broken\""));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(expected));
        }
    }
}

TEST_F(BehaviorTreeTest, OneFailingTreeDoesNotStopTheOthers) {
    // In place before the first update, so that the message is caught when the task throws.
    Testing::LogCapture log;
    auto& broken = Load(R"({"Task": "Throw"})");
    broken.SetRestartWhenComplete(true);
    auto& healthy = Load(R"({"Task": "Count", "Counter": "@N"})");
    healthy.SetRestartWhenComplete(true);
    _manager.Update();
    _manager.Update();
    // Two updates and a count of 2: the healthy tree ran in both, whatever the throwing one did.
    EXPECT_EQ(Counter(healthy), 2);
    EXPECT_TRUE(log.Contains("broken task"));
}

TEST_F(BehaviorTreeTest, ADestroyedManagerLetsItsTreesOutliveIt) {
    auto manager = std::make_unique<TreeManager>();
    auto tree = std::make_unique<BehaviorTree>(*manager, _types);
    EXPECT_EQ(manager->TreeCount(), 1u);
    manager->Destroy();
    manager.reset();
    // The tree goes last, when its manager is already freed. Getting through this destructor is
    // the check, so the order of the resets matters.
    tree.reset();
}

} // namespace
} // namespace Dravik::AI::BehaviourTree
