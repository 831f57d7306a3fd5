#include "client/session/AutoNextGameAgent.h"

#include "client/devsettings/DebugSettings.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Dravik::ZQ {
namespace {

class AutoNextGameAgentTest : public Testing::HostTest {
protected:
    AutoNextGameAgentTest() {
        DebugSwitches::AutoNextGameEnable = true;
        DebugSwitches::AutoNextGameRemain = 1;
        DebugSwitches::ImmediatelyAutoNextGame = false;
        MessageManager::AddListener(MessageKey<>{"EndGameUI.MatchAgain"}, this, &AutoNextGameAgentTest::OnMatchAgain);
    }
    ~AutoNextGameAgentTest() override {
        MessageManager::TryRemoveListener(MessageKey<>{"EndGameUI.MatchAgain"}, this,
                                          &AutoNextGameAgentTest::OnMatchAgain);
        DebugSwitches::AutoNextGameEnable = false;
        DebugSwitches::AutoNextGameRemain = 100;
    }

    void OnMatchAgain() { ++matchAgains; }

    /// The end of a match and the two screens, each given a frame to be heard.
    static void PlayOutTheProcess() {
        for (const char* key : {"BattleManager.MsgKeyGameEnd", "EndGameUI.MsgKeyOpened", "UITeam.MsgKeyOpened"}) {
            RunFrames(2);
            MessageManager::Broadcast(MessageKey<>{key});
        }
        RunFrames(3);
    }

    int matchAgains = 0;
};

TEST_F(AutoNextGameAgentTest, ARunningProcessPressesBothButtonsAndCountsItsMatch) {
    AutoNextGameAgent agent;
    agent.StartGame();
    ASSERT_TRUE(agent.HasProcess());
    PlayOutTheProcess();
    EXPECT_EQ(matchAgains, 1);
    EXPECT_FALSE(agent.HasProcess());
    EXPECT_EQ(DebugSwitches::AutoNextGameRemain, 0);
}

// The session that made the agent goes in the middle of the process, by its disposal or by destroying the agent: the
// process stops where it is, and what it waited for later reaches neither the agent nor the next match's screens.
TEST_F(AutoNextGameAgentTest, AnAgentThatGoesInMidProcessStopsItsProcess) {
    for (const bool destroyOnly : {false, true}) {
        SCOPED_TRACE(destroyOnly ? "destroyed" : "disposed");
        matchAgains = 0;
        DebugSwitches::AutoNextGameRemain = 1;
        auto agent = std::make_unique<AutoNextGameAgent>();
        agent->StartGame();
        ASSERT_TRUE(agent->HasProcess());
        RunFrames(2);
        if (!destroyOnly) {
            agent->Dispose();
            EXPECT_FALSE(agent->HasProcess());
            // The switches are no longer heard.
            MessageManager::Broadcast(DebugSettingKeys::AutoNextGameEnableChange, true);
            EXPECT_FALSE(agent->HasProcess());
        }
        agent.reset();
        PlayOutTheProcess();
        EXPECT_EQ(matchAgains, 0);
        EXPECT_EQ(DebugSwitches::AutoNextGameRemain, 1);
    }
}

// A process that the runner has already given up for another's is left to its new owner when the old agent goes.
TEST_F(AutoNextGameAgentTest, DisposingTheLastSessionsAgentLeavesTheNextOnesProcessRunning) {
    DebugSwitches::AutoNextGameRemain = 2;
    auto last = std::make_unique<AutoNextGameAgent>();
    last->StartGame();
    AutoNextGameAgent next;
    next.StartGame();
    ASSERT_TRUE(next.HasProcess());
    last.reset();
    PlayOutTheProcess();
    EXPECT_EQ(matchAgains, 1);
    EXPECT_EQ(DebugSwitches::AutoNextGameRemain, 1);
}

} // namespace
} // namespace Dravik::ZQ
