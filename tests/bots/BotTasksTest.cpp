/*
 * Tests bot tasks one or a few at a time, inside tiny trees whose State variable points at a game
 * state that the test fills by hand. A test loads a tree, sets its variables and the state, ticks
 * it and reads the status and the variables back; no battle is run. The tree restarts when
 * complete, so a tick begins a new run unless a task is still running, while the variables keep
 * their values. Tasks that look up records by id need the static data tables filled before the
 * tick.
 */
#include "battle/data/BotData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/ItemData.h"
#include "battle/data/StaticDataManager.h"
#include "bots/agents/ZQAIManager.h"
#include "bots/math/Random.h"
#include "bots/tree/BehaviorTree.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::AI {
namespace {

namespace BT = Dravik::AI::BehaviourTree;
using BT::TaskStatus;
using GameCore::GameState;

/// Runs one task as a whole tree over a state of the test's own, ticking it as often as asked.
class BotTasksTest : public ::testing::Test {
protected:
    // `variables` is pasted behind the State entry, so it must be empty or begin with a comma. A
    // second call replaces the tree, and with it the variables of the first.
    BT::BehaviorTree& Load(const std::string& variables, const std::string& root) {
        _tree = std::make_unique<BT::BehaviorTree>(_manager, ZQAIManagerGenerator::BotTreeTypes());
        _tree->SetSource(
            {"task", "", "1",
             R"({"Variables": [{"Name": "State", "Type": "SharedState"})" + variables + R"(], "Root": )" + root + "}"});
        // JSON cannot carry a pointer, so the state is attached here, before the tree is enabled
        // and can tick.
        _tree->GetVariable<GameState*>("State")->SetValue(&_state);
        _tree->SetRestartWhenComplete(true);
        _tree->Enable();
        return *_tree;
    }

    TaskStatus Tick() {
        _manager.Update();
        return _tree->Status();
    }

    // Gives a reference into the tree's variable, so a test can also write through it. `T` has to
    // be the type the variable was declared with, and the reference is of no use after the next
    // Load.
    template <typename T>
    T& Var(const char* name) {
        return _tree->GetVariable<T>(name)->Value();
    }

    void AtFrame(int64_t frame) { _state.CurrentFrameFraction = GameCore::FrameFraction(frame, 0); }

    // Declared ahead of the tree, which points at it and is destroyed first.
    GameState _state;
    BT::TreeManager _manager;
    std::unique_ptr<BT::BehaviorTree> _tree;
};

TEST_F(BotTasksTest, FixtureTasksWriteMadeUpPlayersIntoTheState) {
    Load("", R"({"Task": "Sequence", "Children": [
        {"Task": "SetPlayers", "State": "@State", "TeamIDs": [0, 0, 1]},
        {"Task": "SetPlayerTransforms", "State": "@State", "Positions": [[1, 0, 2], [3, 0, 4], [5, 0, 6]],
         "Rotations": [0.5, 0, 0]},
        {"Task": "SetPlayerCharacterStates", "State": "@State", "CharacterDataIDs": [1, 1, 2], "HPs": [2, 3, 10],
         "MaxHPs": [5, 7, 10], "APs": [1.5, 0, 0], "LifePhases": [1, 1, 2]},
        {"Task": "SetCurrentRingState", "State": "@State", "Center": [0, 0, 0], "Radius": 12.5, "RingIndex": 2}]})");
    // Each array in the JSON has one entry per player, in the order of the player index. The
    // checks below pick entries from different places to show that the order is kept.
    ASSERT_EQ(Tick(), TaskStatus::Success);
    ASSERT_EQ(_state.PlayerCount(), 3);
    EXPECT_EQ(_state.Players[2].TeamID, 1);
    EXPECT_EQ(_state.PlayerTransforms[1].Position, (FixVec3{3_fx, 0_fx, 4_fx}));
    // Halves such as 0.5, 1.5 and 12.5 are exact in binary, so the fixed-point values can be
    // compared for equality.
    EXPECT_EQ(_state.PlayerTransforms[0].Rotation, 0.5_fx);
    EXPECT_EQ(_state.PlayerCharacterStates[0].AP, 1.5_fx);
    EXPECT_EQ(_state.PlayerCharacterStates[2].LifePhase, GameCore::LifePhase::Dead);
    EXPECT_EQ(_state.CurrentRingState.Radius, 12.5_fx);
    EXPECT_EQ(_state.CurrentRingState.RingIndex, 2);
}

TEST_F(BotTasksTest, ThresholdsRoundHalvesToEven) {
    // 0.5 x 5 = 2.5 rounds to 2; 0.5 x 7 = 3.5 rounds to 4.
    Load(R"(, {"Name": "Who", "Type": "SharedInt"})", R"({"Task": "Sequence", "Children": [
        {"Task": "SetPlayers", "State": "@State", "TeamIDs": [0, 1]},
        {"Task": "SetPlayerCharacterStates", "State": "@State", "CharacterDataIDs": [1, 1], "HPs": [2, 3],
         "MaxHPs": [5, 7]},
        {"Task": "IsHPPercentageMoreThan", "TaregtID": "@Who", "State": "@State", "Threshold": 0.5}]})");
    // Player 0 has 2 of 5, and the threshold of 2.5 becomes 2, so reaching it is enough. Rounding
    // halves up would give 3 and a failure.
    EXPECT_EQ(Tick(), TaskStatus::Success);
    Var<int32_t>("Who") = 1;
    // Player 1 has 3 of 7, and 3.5 becomes 4, which he does not reach. Rounding down would have
    // let him pass.
    EXPECT_EQ(Tick(), TaskStatus::Failure);
}

TEST_F(BotTasksTest, AnIntervalTriggerCatchesUpOncePerInterval) {
    Load("", R"({"Task": "FrameIntervalTrigger", "State": "@State", "Interval": 30})");
    std::vector<std::pair<int64_t, TaskStatus>> seen;
    for (const int64_t frame : {95, 98, 101, 104, 117, 120}) {
        AtFrame(frame);
        seen.emplace_back(frame, Tick());
    }
    using enum TaskStatus;
    // The results fit a mark that starts at 0 and moves on by 30 with each success: 95, 98 and 101
    // take it to 30, 60 and 90. The next success is then due at 120, so 104 and 117 fail.
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, TaskStatus>>{
                        {95, Success}, {98, Success}, {101, Success}, {104, Failure}, {117, Failure}, {120, Success}}));
}

TEST_F(BotTasksTest, ArithmeticWrapsAndDividesSafely) {
    struct Case {
        const char* Task;
        const char* Operator;
        int64_t A, B, Expected;
    };
    // Division drops the fraction, so 7 by -2 is -3 and not -4, and dividing by 0 gives 0. The
    // largest int plus 1 wraps to the smallest, and the smallest divided by -1 stays itself, a
    // result that plain C++ leaves undefined. The last case needs 64 bits: 2 to the 40th times 2
    // to the 4th is 2 to the 44th.
    const std::vector<Case> cases = {
        {"IntCalculation", "Div", 7, -2, -3},
        {"IntCalculation", "Div", 7, 0, 0},
        {"IntCalculation", "Add", 2147483647, 1, -2147483648LL},
        {"IntCalculation", "Div", -2147483648LL, -1, -2147483648LL},
        {"Int64Calculation", "Mul", 1LL << 40, 1 << 4, 1LL << 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Task) + " " + c.Operator);
        // The output variable must have the width that the task writes.
        const std::string type = std::string(c.Task) == "IntCalculation" ? "SharedInt" : "SharedInt64";
        Load(R"(, {"Name": "Out", "Type": ")" + type + R"("})",
             std::string(R"({"Task": ")") + c.Task + R"(", "Value1": )" + std::to_string(c.A) + R"(, "Value2": )" +
                 std::to_string(c.B) + R"(, "Output": "@Out", "Operator": ")" + c.Operator + R"("})");
        ASSERT_EQ(Tick(), TaskStatus::Success);
        // Reads the variable with the type it was declared with; the 32-bit result is widened for
        // the comparison.
        const int64_t out = type == "SharedInt" ? Var<int32_t>("Out") : Var<int64_t>("Out");
        EXPECT_EQ(out, c.Expected);
    }
}

TEST_F(BotTasksTest, ListsAndCountersKeepTheirRules) {
    Load(R"(, {"Name": "L", "Type": "SharedIntList"}, {"Name": "N", "Type": "SharedInt", "Value": 2})",
         R"({"Task": "Sequence", "Children": [
             {"Task": "TryRemoveFromIntList", "Value": 4, "List": "@L"},
             {"Task": "LoopCounter", "Value": "@N", "Max": 3},
             {"Task": "SetIntList", "Source": "@L", "Target": "@L"}]})");
    // Set after loading, since the variable belongs to the tree. The 4 is found in the first tick,
    // the counter goes from 2 to its Max of 3 and so back to 0, and the last task empties the
    // list.
    Var<std::vector<int32_t>>("L") = {4, 7, 4};
    EXPECT_EQ(Tick(), TaskStatus::Success);
    EXPECT_EQ(Var<int32_t>("N"), 0);
    EXPECT_TRUE(Var<std::vector<int32_t>>("L").empty()) << "a list copied onto itself ends empty";
    // The list is empty now, so the first child fails and the sequence does not get to the other
    // two.
    EXPECT_EQ(Tick(), TaskStatus::Failure) << "nothing left to remove";
}

TEST_F(BotTasksTest, ACollectionTestOnSomethingElseFailsWithAnError) {
    // The selector has to get past the float, which is no collection, to reach the empty list.
    Load(R"(, {"Name": "F", "Type": "SharedFloat"}, {"Name": "L", "Type": "SharedIntList"})",
         R"({"Task": "Selector", "Children": [{"Task": "IsCollectionEmpty", "Value": "@F"},
                                             {"Task": "IsCollectionEmpty", "Value": "@L"}]})");
    EXPECT_EQ(Tick(), TaskStatus::Success) << "the float fails and the empty list succeeds";
}

TEST_F(BotTasksTest, AScriptHoldsEachPressForATickAndSucceedsAfterTheRelease) {
    GameCore::ButtonAction press{};
    press.ActionCode = GameCore::ButtonActionCode::Button;
    GameCore::AIAction action{};
    action.ID = 3;
    action.ButtonActions = std::vector<GameCore::ButtonAction>{press};
    // The output array gets its size before DoAction writes into it. The repeater then keeps the
    // sequence at its second child, so the sizing is not run again and the array keeps its values
    // from tick to tick.
    Load(R"(, {"Name": "A", "Type": "SharedAIAction"}, {"Name": "F", "Type": "SharedIntLongDictionary"},
           {"Name": "Out", "Type": "SharedFloatArray"})",
         R"({"Task": "Sequence", "Children": [{"Task": "SetFinalActionSize", "Source": "@Out"},
             {"Task": "Repeater", "Children": [{"Task": "DoAction", "Self": 0, "State": "@State", "Action": "@A",
                                                 "ActionFrames": "@F", "FinalAction": "@Out"}]}]})");
    // One player at index 0, the one that the task names as Self.
    _state.Players.assign(1, {});
    _state.PlayerTransforms.assign(1, {});
    _state.PlayerTransformAugments.assign(1, {});
    Var<GameCore::AIAction>("A") = action;
    AtFrame(400);
    std::vector<float> attack;
    std::vector<bool> running;
    for (int i = 0; i < 3; ++i) {
        // The ticks happen at frames 400, 401 and 402. The entry is 1 at the press and 2 at the
        // release; the third tick leaves it at 2 and ends the action.
        Tick();
        attack.push_back((*Var<Dravik::AI::FloatArray>("Out"))[4]);
        // The second child of the root is the repeater, and its child is the DoAction task. The
        // repeater itself would not show that the action has ended.
        running.push_back(_tree->Root()->Children()[1]->Children()[0]->IsRunning());
        AtFrame(401 + i);
    }
    EXPECT_EQ(attack, (std::vector<float>{1, 2, 2}));
    EXPECT_EQ(running, (std::vector<bool>{true, true, false}));
    using Starts = std::map<int32_t, int64_t>;
    // The key is the action's id, 3. The value is still the first frame after two more ticks, so
    // it is not overwritten while the action runs.
    EXPECT_EQ(Var<Starts>("F").at(3), 400) << "the start frame of the action";
}

TEST_F(BotTasksTest, BuyItemHoldsAShopEntryThatTheBotCanPayForUntilItsLimitIsBought) {
    // Item 7 costs 10 and may be bought 3 times; it is the shop's second entry.
    GameCore::ItemData item{};
    item.ItemID = 7;
    item.Price = 10;
    item.PurchaseLimit = 3;
    // Has the same price and limit as item 7, so its absence from the shop list is the one thing
    // that can keep it from being bought.
    GameCore::ItemData offShop = item;
    offShop.ItemID = 8;
    GameCore::StaticDataManager<GameCore::ItemData>::Initialize({item, offShop});
    // The 5 fills the first place and has no item record here; it puts item 7 at index 1.
    _state.Setting->ShopItems = std::vector<int32_t>{5, 7};
    Load(R"(, {"Name": "Item", "Type": "SharedInt"}, {"Name": "Out", "Type": "SharedFloatArray"})",
         R"({"Task": "Sequence", "Children": [{"Task": "SetFinalActionSize", "Source": "@Out"},
             {"Task": "BuyItem", "Self": 0, "State": "@State", "ItemID": "@Item", "FinalAction": "@Out"}]})");
    struct Case {
        const char* Name;
        int32_t ItemID;
        int32_t Currency;
        int32_t Bought;
        bool Buys;
    };
    // The first and fourth cases stand on either side of the price, 10 and 9. The second and third
    // stand on either side of the limit, 2 and 3 bought.
    for (const Case& c : std::initializer_list<Case>{{"never bought", 7, 10, 0, true},
                                                     {"bought below the limit", 7, 25, 2, true},
                                                     {"the limit bought", 7, 100, 3, false},
                                                     {"too poor", 7, 9, 0, false},
                                                     {"not on sale", 8, 100, 0, false},
                                                     {"no such item", 9, 100, 0, false}}) {
        SCOPED_TRACE(c.Name);
        Var<int32_t>("Item") = c.ItemID;
        _state.PlayerCurrencies.assign(1, c.Currency);
        // A fresh table for one player and two shop entries, which drops the count of the case
        // before. The next line sets the count of player 0 for the entry at index 1.
        _state.PlayerItemPurchaseCount = {1, 2};
        _state.PlayerItemPurchaseCount(0, 1) = c.Bought;
        EXPECT_EQ(Tick(), c.Buys ? TaskStatus::Success : TaskStatus::Failure);
        // The hold-item entry names the shop entry counted from 1.
        EXPECT_EQ((*Var<Dravik::AI::FloatArray>("Out"))[2], c.Buys ? 2.0f : 0.0f);
    }
}

/// A choice of two actions whose restrictions pass anywhere but at a distance of 2 to 5, the first cooling down for
/// 60 frames; and a choice whose weights sum to nothing.
void InstallActionChoices() {
    GameCore::AIAction action{};
    // Wide enough to let through whatever the state holds, so that the distance alone decides.
    const GameCore::FloatRange anything{-1e9f, 1e9f};
    action.Restriction = {anything, anything, anything, anything, {2, 5}};
    GameCore::AIAction first = action;
    // No id is set here. The tests expect 0 and 1 for the picked action, which are the places in
    // the list.
    first.Weight = 1;
    first.CoolDown = 60;
    GameCore::AIAction second = action;
    second.Weight = 3;
    GameCore::AIAction unweighted = action;
    GameCore::StaticDataManager<GameCore::AIActionData>::Initialize(
        {{1, std::vector<GameCore::AIAction>{first, second}},
         {2, std::vector<GameCore::AIAction>{unweighted, unweighted}}});
}

class RandomActionTest : public BotTasksTest {
protected:
    RandomActionTest() {
        InstallActionChoices();
        Load(R"(, {"Name": "Choice", "Type": "SharedInt"}, {"Name": "D", "Type": "SharedFloat"},
               {"Name": "F", "Type": "SharedIntLongDictionary"}, {"Name": "R", "Type": "SharedRandom"},
               {"Name": "A", "Type": "SharedAIAction"})",
             R"({"Task": "RandomAction", "Self": 0, "State": "@State", "ActionID": "@Choice", "EnemyDistance": "@D",
                 "ActionFrames": "@F", "Rnd": "@R", "Action": "@A"})");
        // One player with default values, as the task's Self is 0. The first choice and a distance
        // of 3 make both actions eligible until a test says otherwise.
        _state.PlayerCharacterStates.assign(1, {});
        _state.PlayerCurrencies.assign(1, 0);
        Var<int32_t>("Choice") = 1;
        Var<float>("D") = 3;
    }

    /// The id of the action picked, or -1 when the task fails.
    int32_t Pick() {
        // Overwrites the id of the last pick, so that an old result cannot pass for a new one.
        Var<GameCore::AIAction>("A").ID = -1;
        return Tick() == TaskStatus::Success ? Var<GameCore::AIAction>("A").ID : -1;
    }
};

TEST_F(RandomActionTest, OffersOnlyActionsWhoseDistanceHoldsAndWhoseCooldownHasRun) {
    // An unseeded generator always draws 0, so the first action offered is picked.
    struct Case {
        int64_t Frame;
        int64_t LastStart; ///< Of the first action; -1 leaves it unrecorded.
        float Distance;
        int32_t Picked;
    };
    // At frame 459 only 59 of the 60 frames since 400 have passed, so the second action is picked;
    // at 460 the first is back. Without a record the start counts as frame 0: 30 is too early and
    // 100 is not. Distances of exactly 2 and 5 still hold, while 1.99 and 5.01 rule out both
    // actions.
    for (const Case& c :
         {Case{459, 400, 3, 1}, Case{460, 400, 3, 0}, Case{30, -1, 3, 1}, Case{100, -1, 3, 0}, Case{460, 400, 2, 0},
          Case{460, 400, 5, 0}, Case{460, 400, 5.01f, -1}, Case{460, 400, 1.99f, -1}}) {
        auto& starts = Var<std::map<int32_t, int64_t>>("F");
        // Removes the start of the case before, so that a LastStart of -1 really means no record.
        // Key 0 is the first action.
        starts.clear();
        if (c.LastStart >= 0)
            starts[0] = c.LastStart;
        AtFrame(c.Frame);
        Var<float>("D") = c.Distance;
        EXPECT_EQ(Pick(), c.Picked) << "frame " << c.Frame << ", distance " << c.Distance;
    }
    using Starts = std::map<int32_t, int64_t>;
    EXPECT_EQ(Var<Starts>("F").at(0), 400) << "choosing never records a start";
}

TEST_F(RandomActionTest, PicksByWeightInTheOrderOffered) {
    // No start is recorded, and 1000 is well past the cooldown of 60, so both actions are on offer
    // at each pick.
    AtFrame(1000);
    bool sawFirst = false;
    bool sawSecond = false;
    for (uint32_t i = 1; i <= 40; ++i) {
        // Spreads the small numbers over all 32 bits. The product wraps, but the factor is odd, so
        // it does not become 0 for these values of i.
        const uint32_t seed = i * 0x9E3779B9u;
        auto& random = Var<Math::Random>("R");
        random.SetRandomSeed(seed);
        // r in [0, 4): 0 falls in the first action's weight of 1, and 1 to 3 in the second's.
        const auto r = static_cast<int32_t>((uint64_t{random.InternalState()} * 4) >> 32);
        const int32_t picked = Pick();
        EXPECT_EQ(picked, r < 1 ? 0 : 1) << "seed " << seed;
        sawFirst |= picked == 0;
        sawSecond |= picked == 1;
    }
    // Makes sure that the seeds reached both actions, since the comparison above would also hold
    // if just one of them ever came up.
    EXPECT_TRUE(sawFirst && sawSecond);
}

TEST_F(RandomActionTest, WeightsThatSumToNothingFailAndLeaveTheActionAsItWas) {
    Var<int32_t>("Choice") = 2;
    // A marker that a failed pick must leave in place.
    Var<GameCore::AIAction>("A").ID = 9;
    EXPECT_EQ(Tick(), TaskStatus::Failure);
    EXPECT_EQ(Var<GameCore::AIAction>("A").ID, 9);
    // No record with this id was installed, so the lookup itself comes up empty.
    Var<int32_t>("Choice") = 404;
    EXPECT_EQ(Tick(), TaskStatus::Failure) << "no such choice";
}

TEST_F(BotTasksTest, ASubTreeWithoutARecordFails) {
    // Empties the table, so that trees installed by other tests in the same process cannot be
    // found.
    GameCore::StaticDataManager<GameCore::BehaviorTreeData>::Initialize({});
    Load("", R"({"Task": "RunSubTree", "TreeDataID": 404040})");
    EXPECT_EQ(Tick(), TaskStatus::Failure);
}

} // namespace
} // namespace Dravik::ZQ::AI
