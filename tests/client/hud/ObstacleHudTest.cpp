/*
 * Checks three independent pieces of the battle screen: the durability plates over obstacles, the
 * two trap hints, and the tally of damage and kills. Plates and hints are driven by static
 * broadcasts, and the components in the spawned scene react to them. The fixture listens on the
 * hint key and writes down each hint with its duration, so the hint test compares that list with
 * what should have come. Plates are timed in seconds of running time, hints by the battle frame
 * that is sent to them.
 */
#include "client/hud/ObstacleHud.h"

#include "client/assets/AssetsModule.h"
#include "client/battlescreen/HudKeys.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/HudModule.h"
#include "client/hud/KillFeed.h"
#include "client/hud/PlayerHUD.h"
#include "client/ui/UIModule.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::AttributeData::ZQ_UITextSoParser;

// Gives the tests an English text table of two rows, a camera and a recording listener for hints.
class ObstacleHudTest : public Testing::HostTest {
protected:
    ObstacleHudTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 21, "TextEN": "Traps wake in {0} s"}, {"ID": 22, "TextEN": "Traps are awake"}]})");
        // The text table is reached through static calls and can outlast a test, so the old rows
        // are dropped before the file written above is loaded.
        ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
        // The listener captures this fixture, which is why the destructor has to take it off again
        // before the members go.
        hints = MessageManager::AddListener(
            TopInfoGroup::HintInfoKey,
            [this](const std::string& text, const float& seconds) { shown.emplace_back(text, seconds); });
    }
    // Removes the listener that points into this object and empties the text cache, so that the
    // next test does not meet texts from this table.
    ~ObstacleHudTest() override {
        MessageManager::TryRemoveListener(TopInfoGroup::HintInfoKey, hints);
        UI::LocalizeUtility::ResetCache();
    }

    // The hints in the order they came, each as its finished text and the seconds it should stay.
    std::vector<std::pair<std::string, float>> shown;
    MessageKey<std::string, float>::Handler hints;
};

// An update with an anchor counts as a hit and one without only changes the numbers. The second
// hit comes after 3 seconds, the durability change 3 seconds later, and the check after another
// 1.8 stands at 4.8 seconds from that hit. With 0.4 more it is 5.2 and the plate is gone; had the
// durability change renewed the time, the plate would still be there.
TEST_F(ObstacleHudTest, APlateStaysFiveSecondsAfterTheLastHitAndGoesAtOnceWithItsObstacle) {
    Engine::SceneObject& canvas = Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [
        {"Name": "Plates", "ObstacleHUDManager": {"ReusePool": "Plates"},
         "ObjectReusePool": {"Parent": "Plates/Live", "Base": "Plates/Plate"},
         "Children": [{"Name": "Live"}, {"Name": "Plate", "Active": false, "HidingHelper": {"HidingType": "Scale"}, "PlayerHUD": {}}]}]})");
    RunFrames(3);
    auto* manager = canvas.FindChild("Plates")->GetComponent<ObstacleHUDManager>();
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDInfo info;
    info.PlayerIndex = 7;
    info.HPMax = 100;
    info.HP = 90;
    ObstacleHUDManager::BroadcastUpdateHUD(info);
    EXPECT_EQ(manager->Find(7), nullptr) << "a durability change alone makes no plate";

    ObstacleHUDManager::BroadcastUpdateHUD(info, &anchor);
    PlayerHUD* plate = manager->Find(7);
    ASSERT_NE(plate, nullptr);
    RunFrames(2);
    EXPECT_FALSE(plate->Owner().GetComponent<UI::HidingHelper>()->IsHiding());
    RunSeconds(3);
    ObstacleHUDManager::BroadcastUpdateHUD(info, &anchor);
    RunSeconds(3);
    info.HP = 60;
    ObstacleHUDManager::BroadcastUpdateHUD(info);
    EXPECT_EQ(plate->Info().HP, 60);
    RunSeconds(1.8);
    EXPECT_EQ(manager->Find(7), plate) << "five seconds after the second hit, not the durability change";
    RunSeconds(0.4);
    EXPECT_EQ(manager->Find(7), nullptr);

    ObstacleHUDManager::BroadcastUpdateHUD(info, &anchor);
    ASSERT_NE(manager->Find(7), nullptr);
    ObstacleHUDManager::BroadcastDespawnHUD(7);
    EXPECT_EQ(manager->Find(7), nullptr);
    ObstacleHUDManager::BroadcastUpdateHUD(info, &anchor);
    RunSeconds(4);
    EXPECT_NE(manager->Find(7), nullptr) << "the removed plate's timer was cancelled with it";
}

TEST_F(ObstacleHudTest, TheHintsComeOnTheBattlesFramesBeforeAndAtActivationAndEndWithTheirBattle) {
    Engine::SceneObject& hint = Spawn(R"({"ObstacleHintInfo": {"NoticeKey": 21, "StartKey": 22}})");
    RunFrames();
    // The parameter hides the fixture's list of the same name inside this lambda, which only sends
    // the frame.
    const auto frame = [](int32_t shown) { MessageManager::Broadcast(HudKeys::ObstacleFrameKey, shown); };
    // The notice comes 600 frames before the activation and says 30 s, so a second is 20 battle
    // frames here.
    const std::pair<std::string, float> notice{"Traps wake in 30 s", 9.0f};
    const std::pair<std::string, float> awake{"Traps are awake", 15.0f};

    // However long the battle stands still (a paused replay), the hints wait for its frames, not for the clock.
    ObstacleHintInfo::UpdateObstacleState(1200);
    frame(0);
    // 1200 frames last 60 seconds, so a hint that ran by the clock would have come within these
    // 61.
    RunSeconds(61);
    EXPECT_TRUE(shown.empty()) << "the battle stood at its first frame";
    frame(599);
    EXPECT_TRUE(shown.empty());
    frame(600);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], notice);
    frame(601);
    frame(1199);
    EXPECT_EQ(shown.size(), 1U) << "once, and the traps still sleep";
    frame(1200);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[1], awake);
    frame(1201);
    EXPECT_EQ(shown.size(), 2U);

    // Each row is one battle: the frame the traps wake at, the frames shown in order, and the
    // hints expected from them. A hint still comes when the frames step over its own and land 2, 4
    // or 5 frames late, as 402, 604 and 1205 do. It does not come at 5000 or 3000, which lie 3800
    // and 1800 frames past the activation at 1200.
    const struct {
        const char* what;
        int32_t activate;
        std::vector<int32_t> frames;
        std::vector<std::pair<std::string, float>> hints;
    } battles[] = {
        {"too early for a notice", 400, {0, 1, 399, 400}, {awake}},
        {"awake from the first frame", 0, {0, 1}, {awake}},
        {"a jump back before the wake gives it again", 400, {399, 400, 100, 120, 402}, {awake, awake}},
        {"a fast replay steps several frames at once", 1200, {590, 604, 1197, 1205}, {notice, awake}},
        {"a jump far past both shows neither", 1200, {0, 5000}, {}},
        {"a battle joined where the traps have long been awake", 1200, {3000, 3001}, {}},
    };
    for (const auto& battle : battles) {
        SCOPED_TRACE(battle.what);
        shown.clear();
        // Starts a new battle on the same component, which must forget what it gave in the battle
        // before; otherwise the second row would lack its hint.
        ObstacleHintInfo::UpdateObstacleState(battle.activate);
        for (const int32_t shownFrame : battle.frames)
            frame(shownFrame);
        EXPECT_EQ(shown, battle.hints);
    }

    shown.clear();
    ObstacleHintInfo::UpdateObstacleState(1200);
    frame(0);
    hint.DestroyNow();
    // This is the activation frame itself, where a component still listening would have given its
    // hint.
    frame(1200);
    EXPECT_TRUE(shown.empty()) << "the battle screen is gone";
}

// The first argument of the hurt and kill calls is the frame. Rolling back to 6 keeps the 10
// damage of frame 5 and drops the 20 damage and the kill of frame 8, as well as the death at 9, so
// the frame of death is 0 again.
TEST_F(ObstacleHudTest, ARollbackTakesBackTheTallyAfterItsFrame) {
    HurtUIInfo tally(2);
    tally.OnHurt(5, 10);
    tally.OnHurt(8, 20);
    tally.OnKill(8, 4);
    tally.Die(9);
    EXPECT_EQ(tally.TotalDamage(), 30);
    tally.OnRollback(6);
    EXPECT_EQ(tally.TotalDamage(), 10);
    EXPECT_EQ(tally.TotalKill(), 0);
    EXPECT_EQ(tally.DeadFrame(), 0);
}

} // namespace
} // namespace Dravik::ZQ
