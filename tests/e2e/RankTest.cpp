#include "client/hud/EndGameRankScoreUI.h"
#include "client/hud/EndGameUI.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/screens/rank/RankAnnounce.h"
#include "client/screens/rank/UIRank.h"
#include "engine/core/Scene.h"
#include "engine/ui/canvas/UIRect.h"
#include "tests/e2e/StoreFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace Dravik::ZQ {
namespace {

using RankScore::RankScoreSystem;

EndGameUI* EndScreen() {
    return Scenes::FindComponent<EndGameUI>();
}

// After an online battle the end screen's rank button shows the server's result, and the board shows the same
// score. A ranking reward is announced when the lobby opens, its bags are opened, and it is not announced again.
TEST_F(Store, ShowsTheBattlesScoreOnTheEndScreenAndTheBoardAndAnnouncesARewardOnce) {
    SignIn("ranker");
    // Close below the second level, which begins at 60 points: any placing of a battle lifts the player into it.
    RankScoreSystem::Instance()->SendGiveBattleScore(RankScore::RankScoreMode::Multiple, 55);
    // Shared with the subscription, which lives as long as the rank score system.
    const auto heard = std::make_shared<std::vector<RankScore::BattleResultNotifyData>>();
    RankScoreSystem::Instance()->OnGetBattleResultNotify.Add(
        [heard](const RankScore::BattleResultNotifyData& result) { heard->push_back(result); });
    const std::vector<RankScore::BattleResultNotifyData>& results = *heard;
    ASSERT_NO_FATAL_FAILURE(PlayOneBattle("Rank_First"));
    ASSERT_TRUE(Live([&] { return EndScreen() && EndScreen()->IsShown(); }, 30)) << "the end screen shows";

    ASSERT_TRUE(Live([&] { return !results.empty() && !EndScreen()->IsWaitingForResult(); }, 30))
        << "the battle's result arrives";
    ASSERT_EQ(results.size(), 1u);
    const RankScore::BattleResultNotifyData result = results.front();
    EXPECT_EQ(result.OriginalScore, 55);
    EXPECT_GE(result.Ranking, 1);
    EXPECT_EQ(result.BeforeRankGroup, 1);
    EXPECT_EQ(result.AfterRankGroup, 2);
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("EndGame/Bar/RankScore"); }, 10));
    ui.Click("EndGame/Bar/RankScore");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("EndGame/RankScore/Scores"); }, 5));
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Scores/Before/Value"), "55");
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Scores/After/Value"), std::to_string(55 + result.AddScore));
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Scores/Change"),
              (result.AddScore >= 0 ? "+" : "") + std::to_string(result.AddScore));
    EXPECT_EQ(ui.TextOf("EndGame/RankScore/Placing/Label"), "Team placed #" + std::to_string(result.Ranking));
    EXPECT_TRUE(ui.IsShown("EndGame/RankUp/Label")) << "the level went up";
    EXPECT_FALSE(ui.IsShown("EndGame/RankDown/Label"));
    Photograph("Rank_RankUp");
    RunSeconds(2.5);
    Photograph("Rank_ResultPanel");

    ui.Click("EndGame/Bar/Leave");
    ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Header/Ranking"); }, 60));
    Photograph("Rank_Lobby");

    // The squads board is the Multiple mode's.
    ui.Click("Lobby/Header/Ranking");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Rank/Window/Side/Modes/Multi"); }, 20));
    ui.Click("Rank/Window/Side/Modes/Multi");
    ui.Click("Rank/Window/Side/Boards/Monthly");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("Board/Self/Score"); }, 20)) << "the player's own line";
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("Board/Self/Score"), std::to_string(55 + result.AddScore));
    EXPECT_EQ(ui.TextOf("Board/Self/Battles"), "1");
    EXPECT_TRUE(ui.IsShown("Rank/Window/Medals/Multi/Medal"));
    Photograph("Rank_Board");
    ui.Click("Board/Rewards");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("RewardInfo/Tiers/Tier"); }, 5));
    RunSeconds(0.5);
    Photograph("Rank_Rewards");
    ui.Click("RewardInfo/Close");
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("RewardInfo/Tiers"); }, 5));

    // A developer's grant stands for a finished daily board that placed the player first.
    RankScoreSystem::Instance()->SendGiveRankingReward(RankScore::RankingRewardGroup::SingleDaily, 1, 300);
    // The rewards still to hand out, as the server counts them.
    const auto unreceived = [this] {
        const auto count = std::make_shared<int32_t>(-1);
        RankScoreSystem::Instance()->SendCheckReward([count](const RankScore::RankingRewardList& list) {
            *count = list ? static_cast<int32_t>(list->size()) : 0;
        });
        EXPECT_TRUE(WaitUntil([&] { return *count >= 0; }, 20));
        return *count;
    };
    ASSERT_EQ(unreceived(), 1);
    ui.Click("Rank/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("RankAnnounce/Daily/Collect"); }, 20)) << "announced";
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("RankAnnounce/Daily/Place/Value"), "1");
    EXPECT_EQ(ui.TextOf("RankAnnounce/Daily/Score/Value"), "300");
    Photograph("Rank_Announce");
    ui.Click("RankAnnounce/Daily/Collect");
    RunSeconds(0.5);
    EXPECT_FALSE(ui.IsShown("RankAnnounce/Daily"));
    EXPECT_EQ(Scenes::FindComponent<RankAnnounce>()->Waiting(), 0u);

    // The reward was handed out: the next lobby opening announces nothing.
    ui.Click("Lobby/Header/Ranking");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Rank/Window/Header/Back"); }, 20));
    ui.Click("Rank/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Header/Ranking"); }, 20));
    EXPECT_EQ(unreceived(), 0);
    EXPECT_FALSE(ui.IsShown("RankAnnounce/Daily"));
}

// A server that never tells the battle's result leaves the end screen waiting, until its time limit ends in the
// popup and the popup sends the player back to sign in.
TEST_F(Store, AWithheldResultEndsInThePopupAndTheSignIn) {
    SignIn("waiter");
    standin.Say("rank withhold");
    ASSERT_NO_FATAL_FAILURE(PlayOneBattle("Rank_Withheld"));
    ASSERT_TRUE(Live([&] { return EndScreen() && EndScreen()->IsShown(); }, 30)) << "the end screen shows";
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("EndGame/Bar/RankScore"); }, 10));
    ui.Click("EndGame/Bar/RankScore");
    ASSERT_TRUE(EndScreen()->IsWaitingForResult());
    EXPECT_TRUE(ui.IsShown("EndGame/Bar/Waiting"));
    Photograph("Rank_Waiting");
    ASSERT_TRUE(
        WaitUntil([&] { return ui.ShowsText("The battle's result did not arrive. Please sign in again."); }, 40))
        << testing::PrintToString(ui.ShownTexts());
    RunSeconds(0.5);
    Photograph("Rank_TimedOut");
    ui.Click("SingleConfirm");
    // The flow starts over from the web configuration and comes to the sign-in.
    std::vector<std::string> states;
    const auto backAtSignIn = [&] {
        if (states.empty() || states.back() != FlowState())
            states.push_back(FlowState());
        return std::find(states.begin(), states.end(), "WebConfig") != states.end() && FlowState() == "Login";
    };
    ASSERT_TRUE(WaitUntil(backAtSignIn, 60)) << testing::PrintToString(states);
    RunSeconds(1);
    Photograph("Rank_SignInAgain");
}

// The reward table is read over the ranking screen: its shade darkens the whole of a wide screen, not a band of 16:9
// in its middle.
TEST_F(Store, TheRewardTableShadesTheWholeOfAWideScreen) {
    options.WindowSize = {2560, 1080};
    SignIn("wide");
    ui.Click("Lobby/Header/Ranking");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Board/Rewards"); }, 20));
    ui.Click("Board/Rewards");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("RewardInfo/Tiers/Tier"); }, 5));
    RunSeconds(0.5);
    const Engine::Rect shade = Engine::UIRect::Of(*ui.Find("RewardInfo/Shade")).ScreenArea();
    EXPECT_LE(shade.X, 0);
    EXPECT_LE(shade.Y, 0);
    EXPECT_GE(shade.XMax(), 2560);
    EXPECT_GE(shade.YMax(), 1080);
    Photograph("Rank_Rewards_wide");
}

// The ranking screen, its reward table and an announcement, in traditional Chinese.
TEST_F(Store, ShowsTheRankingScreensInChinese) {
    options.Language = "zh";
    SignIn("榜上");
    RankScoreSystem::Instance()->SendGiveRankingReward(RankScore::RankingRewardGroup::MultipleWeekly, 2, 120);
    ui.Click("Lobby/Header/Ranking");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("Board/NoData"); }, 20));
    RunSeconds(0.5);
    Photograph("Rank_Board_zh");
    ui.Click("Board/Rewards");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("RewardInfo/Tiers/Tier"); }, 5));
    RunSeconds(0.5);
    Photograph("Rank_Rewards_zh");
    ui.Click("RewardInfo/Close");
    ui.Click("Rank/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("RankAnnounce/Weekly/Collect"); }, 20));
    RunSeconds(0.5);
    Photograph("Rank_Announce_zh");
    ui.Click("RankAnnounce/Weekly/Collect");
}

} // namespace
} // namespace Dravik::ZQ
