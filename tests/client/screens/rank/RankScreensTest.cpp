/*
 * Plays the server for the ranking screens: a test opens a screen, reads the requests it sent from
 * a recording peer and delivers answers by hand. This makes the timing between request, changed
 * choice, answer and next frame explicit. The first two tests follow the single board request that
 * may be out at a time, the third the queue of reward panels, and the last the countdown, which
 * needs its own text tables, settings and clock.
 */
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/screens/rank/RankAnnounce.h"
#include "client/screens/rank/RankScreensModule.h"
#include "client/screens/rank/UIRank.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/time/TimeX.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/net/RecordingPeer.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using namespace RankScore;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kRank = Net::SubsystemCategory::RankScoreSubsystem;
// Given to FeaturePeers as the own player's id, so a board line with this id fills the self row.
constexpr int64_t kSelf = 42;

// Only player and score vary. Mode is Single even in the answer for the Multiple board, which is
// still shown, so the mode in the lines does not decide whether an answer is accepted.
RankScoreData Line(int64_t player, int32_t score) {
    RankScoreData data;
    data.PlayerID = player;
    data.PlayerName = "p" + std::to_string(player);
    data.Mode = RankScoreMode::Single;
    data.Ranking = 1;
    data.Score = score;
    return data;
}

RankingReward Reward(RankingRewardGroup group, int32_t ranking) {
    RankingReward reward;
    reward.Group = group;
    reward.Ranking = ranking;
    return reward;
}

// Puts recording peers in place of the network through FeaturePeers: Take reads what was sent,
// Deliver hands in an answer.
class RankScreensTest : public Testing::HostTest {
protected:
    RankScreensTest() {
        Engine::RegisterUI(Types());
        UI::RegisterUIFramework(Types());
        RegisterRankScreens(Types());
        FeaturePeers::Override(FeaturePeers{global, lobby, kSelf, this});
    }
    ~RankScreensTest() override { FeaturePeers::Override(std::nullopt); }

    void TearDown() override {
        // Existing lets the teardown skip a system that no test step created. The systems go
        // before the host does, and while the peers are still overridden, since the fixture's
        // destructor runs after TearDown.
        if (const auto system = RankScoreSystem::Existing())
            system->DestroyNow();
        if (const auto bags = LuckyBagSystem::Existing())
            bags->DestroyNow();
        HostTest::TearDown();
    }

    static Net::Bytes Board(const std::vector<RankScoreData>& lines) {
        return Net::RankScore::RankScoreDataExtension::GetBytes(lines);
    }
    /// The board requests sent since the last call, as {mode, group}.
    std::vector<std::pair<int32_t, int32_t>> BoardRequests() {
        std::vector<std::pair<int32_t, int32_t>> requests;
        // Take empties the record, so each call sees only what was sent since the one before.
        // Other commands and lengths are dropped silently: an empty result means no board request,
        // not that nothing was sent.
        for (const Sent& sent : global->Take()) {
            // The length check also keeps the two reads in range. Byte 3 is the mode and byte 7
            // the group, so the Multiple weekly board reads {2, 1}.
            if (sent.Command == RankScoreAgent::GroupRankScore && sent.Bytes && sent.Bytes->size() == 11)
                requests.emplace_back((*sent.Bytes)[3], (*sent.Bytes)[7]);
        }
        return requests;
    }

    std::shared_ptr<Testing::RecordingPeer> global = std::make_shared<Testing::RecordingPeer>();
    std::shared_ptr<Testing::RecordingPeer> lobby = std::make_shared<Testing::RecordingPeer>();
};

// The board request of one kind waits for its answer. An answer for a board that is no longer chosen is not shown,
// and the chosen board is asked for on the next frame, once the answer's request slot is free.
TEST_F(RankScreensTest, DropsAnAnswerForAnotherBoardAndAsksForTheChosenOneNext) {
    Engine::SceneObject& root = Spawn(R"({"UIRank": {"WeeklyToggle": "Weekly", "MultiToggle": "Multi",
        "RankingPanel": "Panel"}, "Children": [{"Name": "Weekly", "Toggle": {}}, {"Name": "Multi", "Toggle": {}},
        {"Name": "Panel", "RankingPanel": {"SelfRankingUnit": "Panel/Self", "SelfNoData": "Panel/NoData",
                                           "RankingTitle": "Panel/Title"},
         "Children": [{"Name": "Self", "RankingUnit": {"ScoreText": "Panel/Self/Score"},
                       "Children": [{"Name": "Score", "Text": {}}]},
                      {"Name": "NoData", "Text": {}}, {"Name": "Title", "Text": {}}]}]})");
    RunFrames();
    UIRank& screen = *root.GetComponent<UIRank>();
    screen.OpenUI({});
    EXPECT_EQ(BoardRequests(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}})) << "the Single mode's daily board";

    // The first request is still unanswered, so the toggles change the choice without sending. The
    // panel already reports Weekly although no weekly board has been asked for.
    root.FindChild("Weekly")->GetComponent<Engine::Toggle>()->SetOn(true);
    root.FindChild("Multi")->GetComponent<Engine::Toggle>()->SetOn(true);
    EXPECT_TRUE(BoardRequests().empty()) << "one board request at a time";
    EXPECT_EQ(screen.Panel()->Group(), RankScoreGroup::Weekly);

    Engine::SceneObject& self = *root.FindChild("Panel")->FindChild("Self");
    // Hidden by hand so that filling the panel would be noticed: the dropped answer must leave it
    // inactive, and the accepted one further down turns it on again.
    self.SetActive(false);
    global->Deliver(kRank, RankScoreAgent::GroupRankScore, Board({Line(kSelf, 99)}));
    EXPECT_FALSE(self.IsActiveSelf()) << "the daily answer does not fill the weekly board";
    EXPECT_TRUE(BoardRequests().empty()) << "not from inside the answer";
    // The open choice is sent from a frame. Two toggles lead to one request for the final choice,
    // {2, 1}; the Single weekly board in between, {1, 1}, is not asked for.
    RunFrames(2);
    EXPECT_EQ(BoardRequests(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}})) << "the Multiple mode's weekly";

    // The own line comes second, so showing 30 and not 50 proves that it is found by player id.
    global->Deliver(kRank, RankScoreAgent::GroupRankScore, Board({Line(7, 50), Line(kSelf, 30)}));
    EXPECT_TRUE(self.IsActiveSelf());
    EXPECT_EQ(self.FindChild("Score")->GetComponent<Engine::Text>()->Value(), "30");
    EXPECT_FALSE(root.FindChild("Panel")->FindChild("NoData")->IsActiveSelf());

    // The answer before this one used up the request, so this board, which has no line for player
    // 42, is ignored.
    global->Deliver(kRank, RankScoreAgent::GroupRankScore, Board({Line(7, 50)}));
    EXPECT_TRUE(self.IsActiveSelf()) << "an answer nobody waits for changes nothing";
}

// An answer that cannot be read is lost; the board chosen next is still asked for.
TEST_F(RankScreensTest, AsksForTheNextBoardAfterAnAnswerThatCouldNotBeRead) {
    Engine::SceneObject& root = Spawn(R"({"UIRank": {"WeeklyToggle": "Weekly", "RankingPanel": "Panel"},
        "Children": [{"Name": "Weekly", "Toggle": {}}, {"Name": "Panel", "RankingPanel": {}}]})");
    RunFrames();
    root.GetComponent<UIRank>()->OpenUI({});
    EXPECT_EQ(BoardRequests().size(), 1u);
    // The reading error passes out through Deliver. The request slot has to be freed on that path
    // too, or the toggle below would send nothing. No frame runs in between, so that request goes
    // out from the toggle itself.
    EXPECT_ANY_THROW(global->Deliver(kRank, RankScoreAgent::GroupRankScore, Net::Bytes{1, 0, 0, 5, 1}));

    root.FindChild("Weekly")->GetComponent<Engine::Toggle>()->SetOn(true);
    EXPECT_EQ(BoardRequests(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}})) << "the Single mode's weekly board";
}

// Rewards are shown one at a time: Single boards before Multiple ones, daily before weekly before monthly, each
// after the panel before it was closed. A reward whose board has no panel shows nothing and holds up the queue.
TEST_F(RankScreensTest, AnnouncesRewardsOneAtATimeInBoardOrder) {
    // The three %s take the object's name, the panel type and the name again for the text's path,
    // in that order.
    const char* panel = R"({"Name": "%s", "Active": false, "%s": {"RankingText": "%s/Place"},
        "Children": [{"Name": "Place", "Text": {}}]})";
    const auto make = [&](const char* name, const char* type) {
        char text[512];
        std::snprintf(text, sizeof text, panel, name, type, name);
        return std::string(text);
    };
    Engine::SceneObject& root = Spawn(R"({"RankAnnounce": {"IsActive": true, "DailyAnnounce": "Daily",
        "WeeklyAnnounce": "Weekly", "MonthlyAnnounce": "Monthly"}, "Children": [)" +
                                      make("Daily", "DailyRankAnnounce") + "," + make("Weekly", "WeeklyRankAnnounce") +
                                      "," + make("Monthly", "MonthlyRankAnnounce") + "]}");
    RunFrames();
    RankAnnounce& announce = *root.GetComponent<RankAnnounce>();
    announce.Initialize();
    announce.Open();
    ASSERT_EQ(global->Take().size(), 1u) << "the rewards are fetched";

    // The delivery order differs from the board order, which is SingleDaily 1 and 4, SingleWeekly
    // 2, MultipleDaily 3. Both daily groups use the Daily panel, and two rewards of one group are
    // shown separately.
    global->Deliver(kRank, RankScoreAgent::GetRewardCode,
                    Net::RankScore::RankingRewardExtension::GetBytes(std::vector<RankingReward>{
                        Reward(RankingRewardGroup::MultipleDaily, 3), Reward(RankingRewardGroup::SingleWeekly, 2),
                        Reward(RankingRewardGroup::SingleDaily, 1), Reward(RankingRewardGroup::SingleDaily, 4)}));
    std::vector<std::string> shown;
    // Closes whichever panel shows, one at a time, noting what it showed.
    const auto closeEach = [&] {
        // Six passes are more than the four rewards need; a pass that finds no active panel does
        // nothing.
        for (int i = 0; i < 6; ++i) {
            for (const char* name : {"Daily", "Weekly", "Monthly"}) {
                Engine::SceneObject& object = *root.FindChild(name);
                if (!object.IsActiveSelf())
                    continue;
                shown.push_back(std::string(name) + " " +
                                object.FindChild("Place")->GetComponent<Engine::Text>()->Value());
                object.GetComponent<RankAnnouncePanel>()->Close();
                // Closing can bring up the next reward on a panel earlier in the list, as Daily 3
                // follows Weekly 2, so the scan starts over after each one.
                break;
            }
        }
    };
    closeEach();
    EXPECT_EQ(shown, (std::vector<std::string>{"Daily 1", "Daily 4", "Weekly 2", "Daily 3"}));

    shown.clear();
    announce.Open();
    global->Take();
    // None is delivered last but taken first. It leaves the queue without opening a panel, so no
    // Close follows to bring up the monthly reward, and one of the two remains.
    global->Deliver(kRank, RankScoreAgent::GetRewardCode,
                    Net::RankScore::RankingRewardExtension::GetBytes(std::vector<RankingReward>{
                        Reward(RankingRewardGroup::SingleMonthly, 5), Reward(RankingRewardGroup::None, 9)}));
    closeEach();
    EXPECT_TRUE(shown.empty()) << "the reward without a panel comes first and shows nothing";
    EXPECT_EQ(announce.Waiting(), 1u) << "the monthly reward waits for another panel to close";
}

// The countdown shows days and hours while a day or more is left, then hours and minutes, counting down by itself.
TEST_F(RankScreensTest, CountsDownToTheEndOfTheBoardsPeriod) {
    using namespace Gameplay::AttributeData;
    // The texts nest: the days and hours or hours and minutes are filled in first, and the result
    // goes into the {0} of "Day: {0}" or "Week: {0}".
    WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
        {"ID": 89929004, "TextEN": "Day: {0}"}, {"ID": 89929003, "TextEN": "Week: {0}"},
        {"ID": 89900005, "TextEN": "{0}d {1}h"}, {"ID": 89900006, "TextEN": "{0}h {1}m"}]})");
    WriteContent("tables/AttributeData/ZQ_SystemSettingSoParser.json",
                 R"({"Type": "ZQ_SystemSettingSoParser", "_data": [
        {"ID": 10110018, "SystemInt": [5, 0]}, {"ID": 10110019, "SystemInt": [5, 0, 1]}]})");
    // Any table loaded earlier is dropped before the rows written above are read, and the cache is
    // reset so that no older text is returned.
    ZQ_UITextSoParser::Unload();
    UI::LocalizeUtility::LoadTables();
    UI::LocalizeUtility::ResetCache();
    UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
    ZQ_SystemSettingSoParser::LoadSO({});
    // Tuesday 2 March 2027, 03:40: the day ends at 05:00, the week on Monday 8 March at 05:00.
    TimeX::SetGetNow([] { return DateTime::FromCalendar(2027, 3, 2, 3, 40); });
    Engine::SceneObject& root = Spawn(R"({"RankingCountdown": {"CountdownText": "."}, "Text": {}})");
    RunFrames();
    RankingCountdown& countdown = *root.GetComponent<RankingCountdown>();
    const auto shown = [&] { return root.GetComponent<Engine::Text>()->Value(); };

    // From 2 March 03:40 to 8 March 05:00 is 6 days, 1 hour and 20 minutes; the minutes are left
    // out while days are shown.
    countdown.SetCountdown(RankScoreGroup::Weekly);
    EXPECT_EQ(shown(), "Week: 6d 1h");
    countdown.SetCountdown(RankScoreGroup::Daily);
    EXPECT_EQ(shown(), "Day: 1h 20m");
    // The faked clock stands still, so the drop comes from counted seconds: 1:20:00 less 61 s is
    // 1:18:59, shown as 1h 18m because the seconds are cut off.
    RunSeconds(61);
    EXPECT_EQ(shown(), "Day: 1h 18m") << "counted by the routine, a second at a time";
    // The settings above hold no row for the monthly board, so this call logs one error and
    // returns with the daily text in place.
    countdown.SetCountdown(RankScoreGroup::Monthly);
    EXPECT_EQ(shown(), "Day: 1h 18m") << "a missing setting row leaves the countdown running";
    EXPECT_EQ(TakeErrors().size(), 1u);
    // The clock and the settings table are static and would outlive the fixture, so they are reset
    // here.
    TimeX::SetGetNow({});
    ZQ_SystemSettingSoParser::Unload();
}

} // namespace
} // namespace Dravik::ZQ
