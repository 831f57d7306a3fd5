/*
 * Follows name plates over players from the pool to the screen and back. A plate is entered by an
 * update with an anchor, starts hidden, and is then shown or hidden by hits, lock-on,
 * invisibility, the camera and the panels it must not lie under. Static calls on the manager and
 * one broadcast for each player's invisibility drive it, while a plate's place and the loss of its
 * anchor are taken up as frames run. The end-of-battle plates draw on the same pool, without
 * needing a hit or a lock to be seen.
 */
#include "client/hud/PlayerHUD.h"

#include "client/assets/AssetsModule.h"
#include "client/effects/EffectAnchor.h"
#include "client/hud/EndGameHUD.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/view/PlayerController.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class PlayerHUDTest : public Testing::HostTest {
protected:
    PlayerHUDTest() {
        RegisterHudWidgetTypes(Types());
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
        // PoolMaxCount of 2 is what the full pool test runs into, and the end-of-battle test uses
        // up both plates. The plate hides by scale, so a hidden one remains an active object. The
        // card starts inactive and so does not push plates aside until a test turns it on.
        canvas = &Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [
            {"Name": "Plates", "PlayerHUDManager": {"ReusePool": "Plates", "KeepClearOf": ["Card"]},
             "ObjectReusePool": {"Parent": "Plates/Live", "Base": "Plates/Plate", "PoolMaxCount": 2},
             "Children": [
                {"Name": "Live"},
                {"Name": "Plate", "Active": false, "Rect": [200, 60], "HidingHelper": {"HidingType": "Scale"},
                 "PlayerHUD": {"NameText": "Plates/Plate/Name", "LevelText": "Plates/Plate/Level"},
                 "Children": [{"Name": "Name", "Rect": {"Anchor": "top", "Size": [200, 28]}, "Text": {}},
                              {"Name": "Level", "Text": {}}]}]},
            {"Name": "Card", "Active": false, "Rect": {"Anchor": "center", "Size": [400, 300]}, "Image": {}},
            {"Name": "Ending", "EndGameHUD": {"Pool": "Plates"}}]})");
        RunFrames();
        manager = canvas->FindChild("Plates")->GetComponent<PlayerHUDManager>();
    }

    static PlayerHUDInfo Info(int32_t index) {
        PlayerHUDInfo info;
        info.PlayerIndex = index;
        info.PlayerName = "P" + std::to_string(index);
        info.PlayerNameColor = Engine::Color::White;
        info.HPMax = 100;
        info.HP = 80;
        return info;
    }
    // False for a player without a plate as well as for one whose plate is hidden.
    bool Shown(int32_t index) const {
        auto* hud = manager->Find(index);
        return hud && !hud->Owner().GetComponent<UI::HidingHelper>()->IsHiding();
    }
    // The key is made from the player's index, so the message reaches only what listens for that
    // player.
    static void SetInvisible(int32_t index, bool invisible) {
        const std::string key = PlayerController::InvisibleChangeEventKey(index);
        MessageManager::Broadcast(MessageKey<bool>{key}, invisible);
    }

    Engine::SceneObject* canvas = nullptr;
    PlayerHUDManager* manager = nullptr;
};

// Walks through the rule that decides whether a plate shows. The hits are 3 seconds apart, so the
// check 4.5 seconds after the second is 7.5 after the first, and one more second takes it past
// five.
TEST_F(PlayerHUDTest, APlateShowsForFiveSecondsAfterAHitWhileLockedAndNeverWhileInvisible) {
    PlayerHUDManager::UpdateHUDInfo(Info(3), nullptr);
    EXPECT_EQ(manager->Find(3), nullptr) << "no anchor, no plate";
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDManager::UpdateHUDInfo(Info(3), &anchor);
    ASSERT_NE(manager->Find(3), nullptr);
    RunFrames();
    EXPECT_FALSE(Shown(3)) << "a new plate starts hidden";
    EXPECT_EQ(manager->Find(3)->Owner().FindChild("Name")->GetComponent<Engine::Text>()->Value(), "P3");

    PlayerHUDManager::UpdateHUDHitState(3);
    EXPECT_TRUE(Shown(3));
    RunSeconds(3);
    PlayerHUDManager::UpdateHUDHitState(3);
    RunSeconds(4.5);
    EXPECT_TRUE(Shown(3)) << "the second hit counts five seconds again";
    RunSeconds(1);
    EXPECT_FALSE(Shown(3));

    PlayerHUDManager::UpdateHUDLockState(3, true);
    // Longer than a hit lasts, so from here on the lock alone keeps the plate visible.
    RunSeconds(6);
    EXPECT_TRUE(Shown(3)) << "locked on";
    SetInvisible(3, true);
    EXPECT_FALSE(Shown(3));
    // The hit is not shown, but it does start the timer. No time passes before the lock is
    // released below, and that is why the plate is still visible then.
    PlayerHUDManager::UpdateHUDHitState(3);
    EXPECT_FALSE(Shown(3)) << "a hit does not reveal an invisible player";
    SetInvisible(3, false);
    EXPECT_TRUE(Shown(3));
    PlayerHUDManager::UpdateHUDLockState(3, false);
    EXPECT_TRUE(Shown(3)) << "the hit timer still runs";

    PlayerHUDManager::UpdateHUDShowState(3, false);
    EXPECT_FALSE(Shown(3)) << "forced hidden";
    // Forced hiding lasts only until the next change: the lock makes the plate work out its state
    // again, and the result overrides the forced one.
    PlayerHUDManager::UpdateHUDLockState(3, true);
    EXPECT_TRUE(Shown(3)) << "until the rule runs again";
}

TEST_F(PlayerHUDTest, APlateBehindTheCameraIsHiddenButStaysActive) {
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDManager::UpdateHUDInfo(Info(1), &anchor);
    RunFrames();
    PlayerHUDManager::UpdateHUDLockState(1, true);
    RunFrames();
    EXPECT_TRUE(Shown(1));
    // The camera stands at z -10 and sees the anchor at 0, so -30 lies behind it. Frames must run
    // after each move, since the plate follows its anchor frame by frame.
    anchor.SetPosition({0, 0, -30});
    RunFrames();
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(manager->Find(1)->Owner().IsActiveSelf());
    anchor.SetPosition({0, 0, 0});
    RunFrames();
    EXPECT_TRUE(Shown(1));
}

TEST_F(PlayerHUDTest, APlateWhoseAnchorGoesReturnsToThePoolAndStartsAfreshForItsNextPlayer) {
    Engine::SceneObject& first = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDManager::UpdateHUDInfo(Info(1), &first);
    PlayerHUD* plate = manager->Find(1);
    ASSERT_NE(plate, nullptr);
    RunFrames();
    // Lock, hit and invisibility are all set on purpose before the anchor goes, so that each of
    // them would show on the next player if the pool handed the plate on as it was.
    PlayerHUDManager::UpdateHUDLockState(1, true);
    PlayerHUDManager::UpdateHUDHitState(1);
    SetInvisible(1, true);
    first.DestroyNow();
    RunFrames();
    EXPECT_EQ(manager->Find(1), nullptr);
    EXPECT_FALSE(plate->Owner().IsActiveSelf());
    SetInvisible(1, false); // nobody listens for the plate any more

    Engine::SceneObject& second = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDManager::UpdateHUDInfo(Info(2), &second);
    // The same object must come back, or the checks for leftovers below would look at a plate that
    // never had any.
    ASSERT_EQ(manager->Find(2), plate) << "the plate is reused";
    RunFrames();
    EXPECT_FALSE(plate->IsLocked());
    EXPECT_FALSE(plate->IsInvisible());
    EXPECT_EQ(plate->HitTimer(), 0);
    EXPECT_FALSE(Shown(2)) << "hidden like a new plate";
    PlayerHUDManager::UpdateHUDHitState(2);
    EXPECT_TRUE(Shown(2));

    // For a player without a plate a null anchor does nothing; for one who has a plate it gives
    // the plate back once frames have run.
    PlayerHUDManager::UpdateHUDInfo(Info(2), nullptr);
    RunFrames();
    EXPECT_EQ(manager->Find(2), nullptr) << "a null anchor gives the plate up too";
}

TEST_F(PlayerHUDTest, APlateThatAPanelWouldCoverStandsBesideItUntilThePanelGoes) {
    Engine::SceneObject& anchor = Spawn(R"({"Name": "A_HUD"})");
    PlayerHUDManager::UpdateHUDInfo(Info(1), &anchor);
    RunFrames();
    PlayerHUDManager::UpdateHUDLockState(1, true);
    RunFrames();
    Engine::SceneObject& plate = manager->Find(1)->Owner();
    ASSERT_TRUE(Shown(1));
    EXPECT_EQ(plate.LocalPosition(), (Vec3{0, 0, 0})) << "over its anchor, in the middle of the screen";

    // The card covers the middle, 400 wide and 300 high. Of what the plate draws, only its name's line (200 by 28,
    // along the plate's top edge, 2 to 30 over its middle) counts. Stepping by half of that, the nearest clear place
    // is straight up: 11 steps of 14 lift the name's bottom to 156, over the card's top edge at 150.
    Engine::SceneObject& card = *canvas->FindChild("Card");
    card.SetActive(true);
    RunFrames();
    // Found on the screen and put back on the canvas, the place carries the conversion's rounding.
    EXPECT_NEAR(plate.LocalPosition().x, 0, 0.1);
    // Ten steps would leave the name's bottom at 142, still under the card's edge. Downwards it
    // would take 13 steps, or 182, and sideways 300, so up is the shortest way.
    EXPECT_NEAR(plate.LocalPosition().y, 154, 0.1);
    // Only the name's area is compared. The plate's own rectangle is 60 high and still reaches
    // down to 124, over the card, but nothing is drawn there.
    const Engine::Rect name = Engine::UIRect::Of(*plate.FindChild("Name")).ScreenArea();
    EXPECT_FALSE(name.Overlaps(Engine::UIRect::Of(card).ScreenArea()));

    card.SetActive(false);
    RunFrames();
    EXPECT_EQ(plate.LocalPosition(), (Vec3{0, 0, 0})) << "back over its anchor once the card is put away";
}

TEST_F(PlayerHUDTest, AFullPoolEntersNoPlate) {
    for (int32_t index = 0; index < 3; ++index)
        PlayerHUDManager::UpdateHUDInfo(Info(index), &Spawn(R"({"Name": "A_HUD"})"));
    EXPECT_EQ(manager->Count(), 2U);
    EXPECT_EQ(manager->Find(2), nullptr);
    // No expectation follows these two calls: they only have to come through for a player who has
    // no plate.
    PlayerHUDManager::UpdateHUDHitState(2);
    PlayerHUDManager::UpdateHUDLockState(2, true);
}

// A negative level empties the text. The checks set it to -1 before looking at another player's
// buff, so any recalculation would show as a new text.
TEST_F(PlayerHUDTest, TheLevelTextIsEmptyBelowZeroAndFollowsThePlayersBuffs) {
    PlayerHUDManager::UpdateHUDInfo(Info(1), &Spawn(R"({"Name": "A_HUD"})"));
    PlayerHUD* plate = manager->Find(1);
    plate->SetLevel(3);
    EXPECT_EQ(plate->LevelText()->Value(), "Lv.\n3");
    plate->SetLevel(-1);
    EXPECT_EQ(plate->LevelText()->Value(), "");

    // A buff on the plate's player computes its level again, which is never below 1.
    const BuffEventHandler::BuffStore store;
    GameCore::BuffEvent buff{};
    buff.Target = 1;
    MessageManager::Broadcast(BuffEventHandler::BuffAttachKey, nullptr, buff, nullptr, &store);
    EXPECT_EQ(plate->LevelText()->Value(), "Lv.\n1");
    // The plate belongs to player 1. If it took this message for its own, the empty text would
    // turn into level 1.
    buff.Target = 2;
    plate->SetLevel(-1);
    MessageManager::Broadcast(BuffEventHandler::BuffDetachKey, nullptr, buff, nullptr, &store);
    EXPECT_EQ(plate->LevelText()->Value(), "") << "another player's buff";
}

} // namespace
} // namespace Dravik::ZQ

namespace Dravik::ZQ {
namespace {

// The winner has an A_HUD child to hang the plate on, the other target has none. Both must still
// get a plate, the second one at the price of a single error.
TEST_F(PlayerHUDTest, EndOfBattlePlatesNameTheWinnersOverTheirAnchorsUntilCleared) {
    Engine::SceneObject& winner =
        Spawn(R"({"Name": "Winner", "Children": [{"Name": "A_HUD", "Position": [0, 2, 0]}]})");
    Engine::SceneObject& other = Spawn(R"({"Name": "Other"})");
    EndGameHUD& plates = *canvas->FindChild("Ending")->GetComponent<EndGameHUD>();
    plates.SetEndGameHUD(nullptr, &winner, "Winner", Engine::Color::Yellow);
    plates.SetEndGameHUD(nullptr, &other, "Other", Engine::Color::White);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << "a target without a HUD anchor says so, and its plate hangs over the target";
    EXPECT_NE(errors[0].find("A_HUD"), std::string::npos);
    ASSERT_EQ(plates.Count(), 2u);
    RunFrames(2);
    EXPECT_NE(other.GetComponent<ZQEffectAnchor>(), nullptr) << "a target without anchors gets them";
    // Counts the plates under the pool's parent for live objects; each comparison adds 0 or 1.
    int shown = 0;
    for (PlayerHUD* hud : canvas->FindChild("Plates/Live")->FindAllInChildren<PlayerHUD>()) {
        shown += !hud->Owner().GetComponent<UI::HidingHelper>()->IsHiding();
        // Either name will do, so the test does not depend on the order in which the plates are
        // found.
        EXPECT_TRUE(hud->Info().PlayerName == "Winner" || hud->Info().PlayerName == "Other");
    }
    EXPECT_EQ(shown, 2);
    // The plates must leave the live parent at once, as no frame runs before the check.
    plates.ClearAll();
    EXPECT_EQ(plates.Count(), 0u);
    EXPECT_TRUE(canvas->FindChild("Plates/Live")->FindAllInChildren<PlayerHUD>().empty());
}

} // namespace
} // namespace Dravik::ZQ
