/*
 * Drives the end-of-game score panel against small reward, rank-level and text tables written by
 * the fixture, then reads the labels and motions it leaves in the scene. The constructor loads the
 * tables before it spawns the scene, and Show passes one battle result through SetData and
 * ShowScore. The tests cover the sign of a change, the points for placing and fighting, a placing
 * without a reward row, and the motion for a level that rose or fell.
 */
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/BattleScreenTypes.h"
#include "client/hud/EndGameRankScoreUI.h"
#include "client/hud/HudModule.h"
#include "client/screens/rank/RankScreensModule.h"
#include "client/screens/rank/RankingMedal.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using namespace Gameplay::AttributeData;

class RankScorePanelTest : public Testing::HostTest {
protected:
    RankScorePanelTest() {
        Engine::RegisterUI(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        RegisterBattleScreen(Types());
        RegisterRankScreens(Types());
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 89901012, "TextEN": "Placed #{0}"}, {"ID": 89901015, "TextEN": "{0} kills, {1} assists"}]})");
        // Group 2 has rows for ranks 1 and 4 alone, so a placing such as 7 finds no reward.
        // Changing these numbers changes the sums expected below.
        WriteContent("tables/AttributeData/ZQ_BattleRewardSoParser.json",
                     R"({"Type": "ZQ_BattleRewardSoParser", "_data": [
            {"ID": 1, "Group": 2, "Rank": 1, "RPQuantity": 30, "KillRPQuantity": 10, "AssistRPQuantity": 4},
            {"ID": 2, "Group": 2, "Rank": 4, "RPQuantity": -6, "KillRPQuantity": 10, "AssistRPQuantity": 4}]})");
        // Level 2 starts at 60 points and level 3 at 140, so the 70 and 138 of the counting test
        // both lie within level 2.
        WriteContent("tables/AttributeData/ZQ_RankLevelSoParser.json", R"({"Type": "ZQ_RankLevelSoParser", "_data": [
            {"ID": 11, "RankLevel": 1, "RankPointQuantity": 0}, {"ID": 12, "RankLevel": 2, "RankPointQuantity": 60},
            {"ID": 13, "RankLevel": 3, "RankPointQuantity": 140}]})");
        // Texts are held in static tables and a cache, which can outlive one fixture. The old
        // table goes first and the cache is reset after the load, so that lookups read the strings
        // written above.
        ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        ZQ_BattleRewardSoParser::LoadSO({});
        ZQ_RankLevelSoParser::LoadSO({});
        // References are paths that begin with the root's name. Both motions start inactive under
        // the panel, so a motion found active, or under another parent, was changed by the panel.
        root = &Spawn(R"({"Name": "End", "Children": [{"Name": "Panel",
        "EndGameRankScoreUI": {"TotalAddScoreText": "End/Panel/Change", "AfterScoreText": "End/Panel/After",
            "RankingText": "End/Panel/Placing", "RankingAddScore": "End/Panel/PlacingPoints",
            "BattleResultText": "End/Panel/Fight", "BattleAddScore": "End/Panel/FightPoints",
            "RankUpMotion": "End/Panel/Up", "RankDownMotion": "End/Panel/Down"},
        "Children": [{"Name": "Change", "Text": {}}, {"Name": "After", "Text": {}}, {"Name": "Placing", "Text": {}},
            {"Name": "PlacingPoints", "Text": {}}, {"Name": "Fight", "Text": {"Value": "unchanged"}},
            {"Name": "FightPoints", "Text": {}}, {"Name": "Up", "Active": false, "RankModifyMotion": {}},
            {"Name": "Down", "Active": false, "RankModifyMotion": {}}]}]})");
        panel = root->FindChild("Panel")->GetComponent<EndGameRankScoreUI>();
    }
    // The reward and level tables are static too, and are unloaded so that these few rows don't
    // reach the next test.
    ~RankScorePanelTest() override {
        ZQ_BattleRewardSoParser::Unload();
        ZQ_RankLevelSoParser::Unload();
    }

    std::string TextOf(const char* name) const {
        return panel->Owner().FindChild(name)->GetComponent<Engine::Text>()->Value();
    }

    // SetData has to come first, since ShowScore takes no argument and shows the result handed
    // over before it.
    void Show(Net::RankScore::BattleResultNotifyData result) {
        panel->SetData(result);
        panel->ShowScore();
        TakeErrors(); // The lobby has no preset here.
    }

    Engine::SceneObject* root = nullptr;
    EndGameRankScoreUI* panel = nullptr;
};

TEST_F(RankScorePanelTest, SignsEveryChangeAndZeroWithAPlus) {
    // Zero counts as a gain here: it gets a plus, and a negative number keeps its own minus.
    const std::pair<int32_t, const char*> cases[] = {{0, "+0"}, {12, "+12"}, {-15, "-15"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(EndGameRankScore::Signed(value), shown) << value;
}

TEST_F(RankScorePanelTest, CountsThePlacingKillsAndAssistsByTheRowOfTheLevelBeforeTheBattle) {
    Net::RankScore::BattleResultNotifyData result;
    result.BeforeRankGroup = 2;
    result.AfterRankGroup = 2;
    result.OriginalScore = 70;
    // The total is the placing's 30 plus the fight's 3 * 10 + 2 * 4 = 38, which makes 68. Added to
    // the original 70 it gives the 138 expected in After.
    result.AddScore = 68;
    result.Ranking = 1;
    result.KillCount = 3;
    result.AssistCount = 2;
    Show(result);
    EXPECT_EQ(TextOf("After"), "138");
    EXPECT_EQ(TextOf("Change"), "+68");
    EXPECT_EQ(TextOf("Placing"), "Placed #1");
    EXPECT_EQ(TextOf("PlacingPoints"), "+30");
    EXPECT_EQ(TextOf("Fight"), "3 kills, 2 assists");
    EXPECT_EQ(TextOf("FightPoints"), "+38");
    EXPECT_EQ(panel->Motion(), nullptr) << "the level stayed";

    // The same panel is shown a second time, so its labels still hold the texts of the first
    // result.
    result.Ranking = 7;
    Show(result);
    EXPECT_EQ(TextOf("Fight"), "3 kills, 2 assists") << "no row for the placing leaves the labels as they were";
}

TEST_F(RankScorePanelTest, PlaysTheMotionOfTheWayTheLevelWent) {
    const struct {
        int32_t before, after;
        const char* motion;
    } cases[] = {{2, 3, "Up"}, {2, 1, "Down"}};
    for (const auto& [before, after, motion] : cases) {
        Net::RankScore::BattleResultNotifyData result;
        result.BeforeRankGroup = before;
        result.AfterRankGroup = after;
        // Rank 4 has a row in group 2, the level before the battle in both cases, so the
        // missing-row path isn't taken.
        result.Ranking = 4;
        Show(result);
        ASSERT_NE(panel->Motion(), nullptr) << motion;
        EXPECT_EQ(panel->Motion()->Owner().Name(), motion);
        EXPECT_TRUE(panel->Motion()->Owner().IsActiveSelf());
        // The scene places the motion under Panel, but once it plays its parent is End: the panel
        // has moved it up one level.
        EXPECT_EQ(panel->Motion()->Owner().Parent(), root);
    }
}

} // namespace
} // namespace Dravik::ZQ
