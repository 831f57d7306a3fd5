/*
 * Runs the end-of-battle HUD on small JSON layouts and checks what ends up on the scene objects:
 * result cards, outcome overlays and shop slots. A test spawns a layout, lets frames pass so that
 * its components can start, fetches the component under test, calls it directly and then reads
 * active flags, offsets or text back from the tree. Several checks depend on the order of calls,
 * because the screens remember earlier ones: scores are filled once, and overlays have a
 * precedence. The survival time formatter is static and needs no scene.
 */
#include "client/hud/EndGamePlayerCard.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/HudModule.h"
#include "client/hud/ShopPanel.h"
#include "client/ui/UIModule.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "harness/arena/FixtureData.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

class EndOfBattleTest : public Testing::HostTest {
protected:
    // Layouts name components by type, as in "EndGameUI" or "ShopItem", so the types are
    // registered here, before a test body spawns its first layout.
    EndOfBattleTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAudio(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
    }

    static EndGamePersonalScore Score(bool self, int32_t kills) {
        EndGamePersonalScore score;
        score.IsSelf = self;
        score.KillCount = kills;
        return score;
    }
};

TEST_F(EndOfBattleTest, TheEarliestOfTheHighestKillCountsIsTheMvpAndCardsBeyondTheTeamGo) {
    const char* layout = R"({"EndGameUI": {"TeamRankText": "Rank", "EndGamePlayerCards": ["C0", "C1", "C2", "C3"]},
        "Children": [{"Name": "Rank", "Text": {"Value": "#{0}: {1} kills"}},
                     {"Name": "C0", "EndGamePlayerCard": {"MvpTag": "C0/Mvp"}, "Children": [{"Name": "Mvp", "Active": false}]},
                     {"Name": "C1", "EndGamePlayerCard": {"MvpTag": "C1/Mvp"}, "Children": [{"Name": "Mvp", "Active": false}]},
                     {"Name": "C2", "EndGamePlayerCard": {"MvpTag": "C2/Mvp"}, "Children": [{"Name": "Mvp", "Active": false}]},
                     {"Name": "C3", "EndGamePlayerCard": {"MvpTag": "C3/Mvp"}, "Children": [{"Name": "Mvp", "Active": false}]}]})";
    // mvpCard is an index into the cards after the local player has been moved to the front, not
    // into scores; -1 means that no card may carry the tag.
    const struct {
        const char* why;
        std::vector<EndGamePersonalScore> scores;
        int mvpCard;
        int32_t teamKills;
    } cases[] = {
        {"a tie goes to the earlier", {Score(true, 3), Score(false, 5), Score(false, 5)}, 1, 13},
        {"no kills, no mvp", {Score(true, 0), Score(false, 0)}, -1, 0},
        {"the local player comes first whatever the order", {Score(false, 1), Score(true, 4)}, 0, 5},
    };
    for (const auto& [why, scores, mvpCard, teamKills] : cases) {
        SCOPED_TRACE(why);
        Engine::SceneObject& root = Spawn(layout);
        RunFrames();
        EndGameUI& screen = *root.GetComponent<EndGameUI>();
        // In the first row the kills are 3, 5 and 5: card 1 reaches the highest count first and
        // keeps the tag against the equal card 2, and the team's sum is 13. In the last row the
        // local player's 4 kills come second in the input but land on card 0.
        screen.InitializeEndGameInfo({true, 2, scores}, {});
        for (int card = 0; card < 4; ++card) {
            Engine::SceneObject& object = *root.FindChild("C" + std::to_string(card));
            // The layout has four cards whatever the team's size, so with three scores C3 must be
            // switched off, and with two C2 as well.
            EXPECT_EQ(object.IsActiveSelf(), card < static_cast<int>(scores.size())) << card;
            EXPECT_EQ(object.GetComponent<EndGamePlayerCard>()->HasMvpTag(), card == mvpCard) << card;
        }
        EXPECT_EQ(screen.TeamKills(), teamKills);
        EXPECT_EQ(root.FindChild("Rank")->GetComponent<Engine::Text>()->Value(),
                  "#2: " + std::to_string(teamKills) + " kills");
        // A second fill with another rank and 9 kills must leave the first result standing, so the
        // sum stays that of the row.
        screen.InitializeEndGameInfo({false, 9, {Score(true, 9)}}, {});
        EXPECT_EQ(screen.TeamKills(), teamKills) << "filled once";
        // The next row spawns the same layout under the same names, and a screen that is already
        // filled would ignore its scores.
        root.DestroyNow();
    }
}

TEST_F(EndOfBattleTest, ASurvivalTimeDropsTheFractionOfASecond) {
    // The result is 75 whole seconds. A whole number of units per second gives that only at 20,
    // where 1510 is 75.5 s; rounding instead of cutting would show 01 : 16.
    EXPECT_EQ(EndGamePlayerCard::SurvivalTime(1510), "01 : 15");
    EXPECT_EQ(EndGamePlayerCard::SurvivalTime(0), "00 : 00");
}

TEST_F(EndOfBattleTest, ALaterOverlayTakesThePlaceOfAnEarlierOneNeverTheReverse) {
    Engine::SceneObject& root =
        Spawn(R"({"GameOverUI": {"WaitForHelpObj": "Wait", "TeamWipedObj": "Wiped", "WinObj": "Win",
        "LoseObj": "Lose"}, "Children": [{"Name": "Wait", "Active": false, "AtlasImage": {}}, {"Name": "Wiped", "Active": false},
        {"Name": "Win", "Active": false}, {"Name": "Lose", "Active": false}]})");
    RunFrames();
    GameOverUI& overlays = *root.GetComponent<GameOverUI>();
    const auto shown = [&](const char* name) { return root.FindChild(name)->IsActiveSelf(); };
    overlays.ShowTeamWiped();
    overlays.ShowWaitForHelp();
    EXPECT_FALSE(shown("Wait")) << "no waiting for help once the team is wiped";
    // A win outranks a wiped team, so it replaces the overlay on show; the same call order
    // reversed, just below, must change nothing.
    overlays.ShowTeamWin();
    EXPECT_TRUE(shown("Win"));
    EXPECT_FALSE(shown("Wiped"));
    overlays.ShowTeamWiped();
    EXPECT_FALSE(shown("Wiped")) << "a win is not taken back";
}

TEST_F(EndOfBattleTest, TheWinAndLoseBannersRiseToTheTopEdgeWhileTheBattlesHudIsAwayAndComeBackUnderIt) {
    Engine::SceneObject& root =
        Spawn(R"({"GameOverUI": {"WinObj": "Win", "LoseObj": "Lose", "BannerRiseWithoutHud": 212},
        "Children": [{"Name": "Win", "Active": false, "Rect": {"Anchor": "top", "Size": [760, 128], "Offset": [0, -232]}},
                     {"Name": "Lose", "Active": false, "Rect": {"Anchor": "top", "Size": [760, 128], "Offset": [0, -232]}}]})");
    RunFrames();
    GameOverUI& overlays = *root.GetComponent<GameOverUI>();
    const auto offsets = [&] {
        return std::vector<Engine::Vec2>{Engine::UIRect::Of(*root.FindChild("Win")).Offset(),
                                         Engine::UIRect::Of(*root.FindChild("Lose")).Offset()};
    };
    // The rise of 212 is added to the laid-out offset: -232 + 212 = -20. Both banners are inactive
    // throughout, so they have to be moved even while hidden.
    const std::vector<Engine::Vec2> under(2, Engine::Vec2{0, -232}), top(2, Engine::Vec2{0, -20});
    overlays.SetBattleHudShown(true);
    EXPECT_EQ(offsets(), under) << "shown with the HUD, they keep their place under it";
    overlays.SetBattleHudShown(false);
    // If the rise were added again on this repeated call, the offset would reach 192 and the
    // banners would leave the top edge.
    overlays.SetBattleHudShown(false);
    EXPECT_EQ(offsets(), top) << "risen once, however often the HUD is put away";
    overlays.SetBattleHudShown(true);
    EXPECT_EQ(offsets(), under);
}

TEST_F(EndOfBattleTest, AShopSlotWithoutACooldownIsReadyAndAnotherPlayersItemsMeasureTheirOwn) {
    // The shop reads the gameplay setting of id 0 for its slot count; item 7 cools down for 93 frame units,
    // which are 30 logic frames.
    Testing::FixtureData data;
    data.Add(GameCore::GameplaySetting{.SettingID = 0, .PlayerItemSlotCount = 4});
    GameCore::ItemData item{};
    item.ItemID = 7;
    item.Cooldown = GameCore::FrameUnit{93};
    data.Add(item);
    data.Install();
    Engine::SceneObject& root = Spawn(R"({"ShopPanel": {"ShopItems": ["S0", "S1", "S2", "S3"]},
        "Children": [{"Name": "S0", "ShopItem": {}}, {"Name": "S1", "ShopItem": {}}, {"Name": "S2", "ShopItem": {}},
                     {"Name": "S3", "ShopItem": {}}]})");
    RunFrames();
    ShopPanel& shop = *root.GetComponent<ShopPanel>();
    // Slot 1 gets a full cooldown of 40 and the other slots 0. Items 5, 6 and 8 have no fixture
    // data, yet filling the slots must not report them, as the error count at the end shows.
    shop.InitializeItems({{5, 6, -1, 8}, 5, 10, {0, 40, 0, 0}, 100});
    EXPECT_EQ(shop.CooldownFraction(0, 10), 0.0F) << "a full cooldown of 0 does not divide by zero";
    // 10 of 40 frames remain, a quarter. With 80 remaining the ratio would be 2, so the next check
    // holds it at 1.
    EXPECT_EQ(shop.CooldownFraction(1, 10), 0.25F);
    EXPECT_EQ(shop.CooldownFraction(1, 80), 1.0F);
    // Another watched player's items: each slot measures against its new item's cooldown, or none.
    for (const auto& [itemID, fraction] : {std::pair{7, 0.5F}, std::pair{99, 0.0F}, std::pair{-1, 0.0F}}) {
        SCOPED_TRACE(itemID);
        // Item 7 brings its own 30 frames, so 15 remaining is 0.5; measured against the old 40 it
        // would be 0.375. Item 99 is unknown and -1 is an empty slot, and both count as ready.
        shop.ChangeItemID(1, itemID);
        EXPECT_EQ(shop.CooldownFraction(1, 15), fraction);
    }
    EXPECT_EQ(shop.CooldownFraction(7, 10), 0.0F) << "beyond the slots";
    const std::vector<std::string> errors = TakeErrors();
    // One error in all also proves that -1 is accepted quietly, while 99 is reported by its id.
    ASSERT_EQ(errors.size(), 1u) << "the unknown item is named";
    EXPECT_NE(errors.front().find("item id: 99"), std::string::npos) << errors.front();
}

} // namespace
} // namespace Dravik::ZQ
