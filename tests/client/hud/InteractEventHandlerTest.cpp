/*
 * Feeds hand-written charge events and charging states to a running battle and checks what the
 * charge bar and the game-over overlay show for them. The fixture spawns a small hud, prepares a
 * battle and starts it on a three-player session that the tests keep changing. A test queues an
 * event with Interact, lets the client take it in through RunFrames or Frame, and then looks the
 * widgets up by path. The logic frame moves only through Frame, while RunFrames alone leaves it
 * where it is.
 */
#include "client/hud/InteractEventHandler.h"

#include "battle/game/DefaultGameStateGenerator.h"
#include "client/assets/AssetsModule.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/ChargeBars.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/HudModule.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/FixtureData.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/session/HandSession.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using GameCore::InteractEventType;
using GameCore::InteractTargetType;
namespace Ids = Testing::Ids;

/// Three players over the fixture's data, named, at a frame that the test moves on.
class NamedSession final : public Testing::HandSession {
public:
    // Three players in teams of three make one team, so the other two are teammates whom the
    // battle can switch to. Names follow the index: 0 is Mira, 1 is Kai and 2 is Ona, and the
    // expected titles depend on that.
    NamedSession() : HandSession(3, 3) {
        const char* names[] = {"Mira", "Kai", "Ona"};
        for (size_t i = 0; i < CustomDatas.size(); ++i)
            CustomDatas[i].Name = names[i];
    }

    int64_t CurrentFrame() const override { return Frame; }
    // Empties the same buffer that Interact fills. Were an event left in it, a Start handled once
    // would still be waiting on the following frames.
    void ClearOutputEventBuffer() override { State->InteractEventBuffer.Clear(); }

    /// A charge event of `player` at the shrine in the present frame.
    void Interact(InteractEventType type, int32_t player, std::vector<int32_t> targets, int32_t frames = 60) {
        GameCore::InteractEvent event{};
        event.Frame = Frame;
        event.Type = type;
        event.PlayerIndex = player;
        event.InteractTargetType = InteractTargetType::ResurrectPoint;
        // The end is an absolute frame: 60 frames from frame 100 give 160.
        event.EndFrame = Frame + frames;
        event.ResurrectingTarget = GameCore::SharedArray<int32_t>(std::move(targets));
        event.InteractTargetMapData = -1;
        State->InteractEventBuffer.Enqueue(event);
        // The flag is true for a Start alone. A Success or Fail therefore also keeps Frame() from
        // writing a count for this player.
        State->PlayerInteractChargingStates[player] = {type == InteractEventType::Start, {}, 0, frames};
    }

    int64_t Frame = 100;
};

/// The battle's interact handler beside the charge bar and the overlays of the battle screen.
class InteractEventHandlerTest : public Testing::HostTest {
protected:
    InteractEventHandlerTest() {
        // The types have to be known before Spawn, which builds the widgets from their names in
        // the JSON.
        RegisterHudWidgetTypes(Types());
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 89916000, "TextEN": "Reviving {0}"}]})");
        // Tables and cached texts are static and may still hold what an earlier test loaded, so
        // they are dropped around the load of the file just written.
        Gameplay::AttributeData::ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        // The charge bar starts hidden and its widgets refer to each other by path from the hud.
        // The Interrupt tween waits 1 s before its fade of 0.2 s, which leaves a broken-off bar
        // visible long enough to be checked.
        hud = &Spawn(R"({"Name": "Hud", "Canvas": {}, "Children": [
            {"Name": "Charges", "UIInteractChargeBar": {"Bar": "Charge"}},
            {"Name": "Charge", "Active": false, "CanvasGroup": 1,
             "UIBarWithPhase": {"TitleText": "Charge/Title", "TimerText": "Charge/Timer", "Bars": ["Charge/Phase"],
                                "InterruptedImage": "Charge/Interrupted", "InterruptedAnimation": "Charge"},
             "Tween": [{"Id": "Interrupt", "Property": "Alpha", "From": 1, "To": 0, "Delay": 1, "Duration": 0.2}],
             "Children": [{"Name": "Title", "Text": {}}, {"Name": "Timer", "Text": {}}, {"Name": "Phase", "UIProgressBar": {}},
                          {"Name": "Interrupted", "Active": false}]},
            {"Name": "GameOver", "GameOverUI": {"WaitForHelpObj": "Wait", "ReceivingHelpSpriteID": "Heart"},
             "Children": [{"Name": "Wait", "AtlasImage": {}}]}]})");
        Testing::FixtureData().Install();
        SceneObject& root = SceneObject::Create("Battle");
        battle = &root.AddComponent<BattleManager>();
        handler = &root.AddComponent<InteractEventHandler>();
        // Initialize is a routine spread over frames, so the game may start only once it has
        // stopped running.
        const Engine::RoutineHandle prepare = battle->StartRoutine(battle->Initialize());
        EXPECT_TRUE(RunUntil([&] { return !prepare.IsRunning(); }));
        // The shipped battle screen needs the touch controls', the key hints' and other types, which these tests do not
        // all register (others in the same run may): the charge bar and the overlays here take its place.
        for (const std::string& error : TakeErrors())
            EXPECT_TRUE(error.find("UI_Battle") != std::string::npos ||
                        error.find("LoadSceneAsync Fail") != std::string::npos)
                << error;
        session = std::make_shared<NamedSession>();
        battle->StartGame(session);
        RunFrames();
    }
    // Keeps texts cached from this fixture's table from reaching the next test.
    ~InteractEventHandlerTest() override { UI::LocalizeUtility::ResetCache(); }

    /// One more logic frame, charged by the watched player as far as the state says, and shown.
    void Frame(int32_t charged) {
        session->Frame += 1;
        // The argument is the new total, not an addition: Frame(10) followed by Frame(12) leaves
        // 12. Whoever is not charging keeps the old count.
        for (int32_t player = 0; player < 3; ++player)
            if (session->State->PlayerInteractChargingStates[player].IsCharging)
                session->State->PlayerInteractChargingStates[player].ChargedFrames = charged;
        RunFrames();
    }

    SceneObject& Bar() { return *hud->FindChild("Charge"); }
    std::string TextOf(std::string_view path) { return hud->FindChild(path)->GetComponent<Engine::Text>()->Value(); }
    const UI::UIProgressBar& Phase() { return *hud->FindChild("Charge/Phase")->GetComponent<UI::UIProgressBar>(); }
    // An empty name means that no help is announced; "Heart" is the ReceivingHelpSpriteID given in
    // the hud's JSON.
    std::string HelpPicture() {
        return hud->FindChild("GameOver/Wait")->GetComponent<UI::AtlasImage>()->OverrideSpriteName();
    }

    SceneObject* hud = nullptr;
    BattleManager* battle = nullptr;
    InteractEventHandler* handler = nullptr;
    // Shared with the battle, so a change that a test makes to the state is what the client reads
    // on its next frame.
    std::shared_ptr<NamedSession> session;
};

TEST_F(InteractEventHandlerTest, TheWatchedPlayersRescueFillsTheBarTitledWithTheRescuedNamesAndItsTimeLeft) {
    session->Interact(InteractEventType::Start, 0, {1, 2}, 60);
    RunFrames();
    ASSERT_TRUE(Bar().IsActiveSelf());
    EXPECT_EQ(TextOf("Charge/Title"), "Reviving Kai, Ona");
    EXPECT_TRUE(handler->IsShowingCharge());
    // Twenty of the sixty frames charged leave forty: two seconds.
    Frame(20);
    EXPECT_EQ(Phase().CurrentValue(), 20);
    EXPECT_EQ(Phase().MaxValue(), 60);
    EXPECT_EQ(TextOf("Charge/Timer"), "2.0 s");

    // IsCharging is already false when Frame(0) runs, so the zero is written nowhere and the call
    // only moves the frame and lets the event be handled.
    session->Interact(InteractEventType::Success, 0, {1, 2});
    Frame(0);
    EXPECT_FALSE(Bar().IsActiveSelf()) << "a completed rescue takes the bar away";
    EXPECT_FALSE(handler->IsShowingCharge());
    EXPECT_TRUE(HelpPicture().empty()) << "the local player was not among the rescued";
}

TEST_F(InteractEventHandlerTest, ABrokenOffRescueShowsTheBarInterruptedAndTheRescuedLocalPlayerItsEnd) {
    // The watched player is the local one's teammate, who comes for it and one other.
    battle->SwitchSpectatingPlayer(1);
    // Two rules part here. The bar goes by who charges, and player 2 is not the watched player 1;
    // the help picture goes by who is rescued, and target 0 is the local player.
    session->Interact(InteractEventType::Start, 2, {0}, 40);
    RunFrames();
    EXPECT_FALSE(Bar().IsActiveSelf()) << "another than the watched player charges";
    EXPECT_EQ(HelpPicture(), "Heart") << "the local player sees help coming whoever brings it";
    session->Interact(InteractEventType::Fail, 2, {0});
    Frame(0);
    EXPECT_TRUE(HelpPicture().empty());

    session->Interact(InteractEventType::Start, 1, {0, 2}, 40);
    Frame(0);
    ASSERT_TRUE(Bar().IsActiveSelf());
    EXPECT_EQ(TextOf("Charge/Title"), "Reviving Mira, Ona");
    EXPECT_EQ(HelpPicture(), "Heart");
    session->Interact(InteractEventType::Fail, 1, {0, 2});
    Frame(0);
    EXPECT_TRUE(hud->FindChild("Charge/Interrupted")->IsActiveSelf()) << "the bar says it was broken off";
    EXPECT_TRUE(Bar().IsActiveSelf()) << "and fades out by itself";
    // The charge is over at once although the bar is still fading, so visibility alone does not
    // tell whether someone charges.
    EXPECT_EQ(hud->FindChild("Charge")->GetComponent<UIBarWithPhase>()->CurrentCharging(), ChargeType::None);
    EXPECT_TRUE(HelpPicture().empty());
}

TEST_F(InteractEventHandlerTest, WatchingAnotherPlayerEndsTheChargeUninterruptedWhileWatchingTheSameOneAgainKeepsIt) {
    session->Interact(InteractEventType::Start, 0, {1}, 60);
    Frame(10);
    // This puts the state's count back to 0, but Frame(12) writes 12 before the client runs, so
    // the bar is expected to go on from 10 to 12.
    session->Interact(InteractEventType::Start, 0, {1}, 60);
    Frame(12);
    EXPECT_EQ(Phase().CurrentValue(), 12) << "a second start changes nothing of the following";
    // With one teammate left to watch, the switch to the next one lands on the same player.
    battle->SwitchSpectatingPlayer(0);
    Frame(14);
    EXPECT_TRUE(Bar().IsActiveSelf()) << "the same watched player's charge goes on";
    EXPECT_EQ(Phase().CurrentValue(), 14);
    battle->SwitchSpectatingPlayer(2);
    // No frame runs after the switch, so the bar has to be gone by the time the call returns.
    EXPECT_FALSE(Bar().IsActiveSelf());
    EXPECT_FALSE(hud->FindChild("Charge/Interrupted")->IsActiveSelf());
    EXPECT_FALSE(handler->IsShowingCharge());
    // Player 0 still charges in the state and its count rises to 30. The bar staying at 14 shows
    // that it is no longer followed.
    Frame(30);
    EXPECT_EQ(Phase().CurrentValue(), 14) << "the old charge no longer reaches the bar";
}

} // namespace
} // namespace Dravik::ZQ
