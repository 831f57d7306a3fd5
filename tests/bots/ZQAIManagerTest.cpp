/*
 * Drives the bot manager through whole decisions and checks the events it sends. Brains and
 * behaviour trees are first installed in static tables; agents are then added by player index and
 * brain ID, and Update with a frame number makes them decide. What they decide arrives through
 * OnSendInputEvent and is gathered in a vector. A last test feeds buff events straight to the
 * extension data, without a manager.
 */
#include "bots/agents/ZQAIManager.h"
#include "battle/data/StaticDataManager.h"
#include "bots/tree/TreeTypes.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::AI {
namespace {

using GameCore::AIBrainData;
using GameCore::BehaviorTreeData;
using GameCore::StaticDataManager;

constexpr int32_t kItemBrain = 1;
constexpr int32_t kButtonBrain = 2;

/// Brains that use an item, or hold the attack button, at every decision.
void InstallBrains() {
    // Wraps one task in a sequence that first sizes the FinalAction array. The order matters,
    // since the task after it writes its choice into that array.
    const auto tree = [](int32_t id, const char* task) {
        return BehaviorTreeData{id, "test", "", "1",
                                std::string(R"({"Variables": [{"Name": "FinalAction", "Type": "SharedFloatArray"}],
            "Root": {"Task": "Sequence", "Children": [{"Task": "SetFinalActionSize", "Source": "@FinalAction"}, )") +
                                    task + "]}}"};
    };
    StaticDataManager<BehaviorTreeData>::Initialize({
        tree(10, R"({"Task": "UseItem", "ItemSlot": 2, "FinalAction": "@FinalAction"})"),
    });
    // Two rows that must fail when an agent is made: this one has a type code outside the expected
    // kinds, and the next names tree 99, which is not installed.
    AIBrainData wrongType{};
    wrongType.ID = 3;
    wrongType.TypeCode = static_cast<GameCore::BrainTypeCode>(7);
    AIBrainData noTree{};
    noTree.ID = 4;
    noTree.BehaviorTreeDataID = 99;
    AIBrainData items{};
    items.ID = kItemBrain;
    items.BehaviorTreeDataID = 10;
    // Read back by the settings test through the tree variable SettingRunRingSP.
    items.BehaviorTreeBrainSetting.RunRingSP = 0.5f;
    AIBrainData buttons{};
    buttons.ID = kButtonBrain;
    buttons.BehaviorTreeDataID = 10;
    StaticDataManager<AIBrainData>::Initialize({items, buttons, wrongType, noTree});
}

class ZQAIManagerTest : public ::testing::Test {
protected:
    // The tables are filled before a manager exists, as adding an agent looks its brain and tree
    // up by ID.
    ZQAIManagerTest() {
        InstallBrains();
        _manager = ZQAIManagerGenerator::Generate([this] { return _state; });
        _manager->OnSendInputEvent.Add([this](const GameCore::InputEvent& event) { _sent.push_back(event); });
    }

    // Stays null throughout, so the decisions tested here have to work without a game state.
    GameCore::GameState* _state = nullptr;
    std::unique_ptr<ZQAIManager> _manager;
    std::vector<GameCore::InputEvent> _sent;
};

TEST(ZQAIManagerInterval, IsAtLeastOneLogicFrame) {
    // A frame unit of 10 gives 3 logic frames, while 2, 1 and 0 give 1. An interval of 0 would
    // leave no block of frames to decide in.
    for (const auto& [frameUnits, logicFrames] :
         std::vector<std::pair<int32_t, int32_t>>{{10, 3}, {2, 1}, {1, 1}, {0, 1}}) {
        const ZQAIManager manager(nullptr, nullptr, nullptr, nullptr, frameUnits);
        EXPECT_EQ(manager.UpdateInterval(), logicFrames) << frameUnits;
    }
}

TEST_F(ZQAIManagerTest, DecidesOncePerBlockOfTheInterval) {
    _manager->AddAI({{0, kItemBrain}, {5, kItemBrain}}, true);
    std::vector<int64_t> passes;
    // With an interval of 3 the blocks are 0-2, 3-5, 6-8 and 9-11. Frames 0 to 2 lie in the
    // starting block and decide nothing; 3 opens the next one, and the second 3 and the 5 stay in
    // it. 7 decides although 6 was skipped, 8 does not, 9 does, and going back to 4 does not.
    for (const int64_t frame : {0, 1, 2, 3, 3, 5, 7, 8, 9, 4}) {
        const size_t before = _sent.size();
        _manager->Update(frame);
        if (_sent.size() != before)
            passes.push_back(frame);
    }
    EXPECT_EQ(passes, (std::vector<int64_t>{3, 7, 9}));
    // Three passes with two agents each, sent in the order of player 0 and then player 5.
    ASSERT_EQ(_sent.size(), 6u);
    EXPECT_EQ(_sent[0].PlayerIndex, 0);
    EXPECT_EQ(_sent[1].PlayerIndex, 5);
    EXPECT_EQ(_sent[1].Frame, 3);
    EXPECT_EQ(_sent[1].ItemSlotIndex, 2);
    EXPECT_EQ(_sent[1].Type, GameCore::InputEventType::JoystickState | GameCore::InputEventType::UseItem);
}

TEST_F(ZQAIManagerTest, ALaterAgentOfTheSameIndexTakesThePlaceOfTheFirst) {
    _manager->AddAI({{4, kItemBrain}, {4, kButtonBrain}}, true);
    _manager->Update(3);
    EXPECT_EQ(_manager->AgentCount(), 1u);
    // One event as well as one agent: the replaced agent must not go on sending.
    EXPECT_EQ(_sent.size(), 1u);
}

TEST_F(ZQAIManagerTest, AnAgentThatCannotBeMadeIsNotRegistered) {
    // Brain 3 has the wrong type code, brain 4 names a tree that is not there, and 77 is in no
    // table.
    for (const int32_t brain : {3, 4, 77}) {
        EXPECT_THROW(_manager->AddAI({1, brain}, true), ArgumentError) << brain;
        // The exception must leave no half-made agent behind under index 1.
        EXPECT_EQ(_manager->TryGetAI(1), nullptr);
    }
}

TEST_F(ZQAIManagerTest, SettingsReachTheTreeAndSurviveEveryUpdate) {
    _manager->AddAI({2, kItemBrain}, true);
    ZQAIAgent* agent = _manager->TryGetAI(2);
    ASSERT_NE(agent, nullptr);
    auto* brain = dynamic_cast<Dravik::AI::BehaviourTree::BehaviorTreeBrain*>(agent->Brain());
    ASSERT_NE(brain, nullptr);
    // Replaces the installed tree by one that declares the setting variables, since the item tree
    // has none to look at. Idle keeps the tree from doing anything else.
    brain->Load({10, "settings", "", "1", R"({"Variables": [{"Name": "SettingRunRingSP", "Type": "SharedFloat"},
        {"Name": "SettingRunCD", "Type": "SharedInt"}], "Root": {"Task": "Idle"}})"});
    // Frames 3 and 6 lie in different blocks, so the brain runs twice and the value has to hold
    // after both.
    for (const int64_t frame : {3, 6}) {
        _manager->Update(frame);
        EXPECT_EQ(brain->Tree().GetVariable<float>("SettingRunRingSP")->Value(), 0.5f);
    }
    EXPECT_EQ(brain->Tree().GetVariable<int32_t>("SettingRunCD")->Value(), 0) << "a frame unit is no int";
}

TEST(GameStateExtensionData, FollowsAttachAndDetach) {
    GameCore::GameState state;
    using GameCore::BuffEventType;
    const auto event = [](BuffEventType type, int32_t buff, int32_t target) {
        GameCore::BuffEvent e{};
        e.Type = type;
        e.BuffID = buff;
        e.Target = target;
        return e;
    };
    // Player 1 gets 8 and 9 and loses 8, which leaves 9. Player 2 loses a buff it never had, and
    // player 3 sees an event that is neither attach nor detach.
    state.BuffEventBuffer.Enqueue(event(BuffEventType::Attach, 8, 1));
    state.BuffEventBuffer.Enqueue(event(BuffEventType::Attach, 9, 1));
    state.BuffEventBuffer.Enqueue(event(BuffEventType::Detach, 8, 1));
    state.BuffEventBuffer.Enqueue(event(BuffEventType::Detach, 5, 2));
    state.BuffEventBuffer.Enqueue(event(BuffEventType::Activate, 6, 3));
    GameStateExtensionData data;
    data.UpdatePlayerBuffs(state);
    EXPECT_EQ(data.PlayerBuffs[1], (std::set<int32_t>{9}));
    // Reading with at() also proves that the entry exists, because a missing key would throw
    // instead of giving an empty set.
    EXPECT_TRUE(data.PlayerBuffs.at(2).empty());
    EXPECT_TRUE(data.PlayerBuffs.at(3).empty());
}

} // namespace
} // namespace Dravik::ZQ::AI
