/*
 * Plays a wiped team's last screen through simulated clicks and direct calls on the battle screen,
 * and checks which page, toggles and HUD parts are showing. The fixture builds the battle screen
 * with the end-game screen as its child, and most tests begin with WatchThenEnd, which brings up
 * the spectator bar and then opens one of the two pages. Page changes pass through the toggles or
 * through UIBattle, and the battle's HUD has to follow them. Arrow clicks leave the screen as
 * messages, which the fixture's listeners collect in shifts.
 */
#include "client/assets/AssetsModule.h"
#include "client/devtools/DevToolsModule.h"
#include "client/host/Host.h"
#include "client/hud/EndGameRankScoreUI.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/HudModule.h"
#include "client/hud/UIBattle.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputModule.h"
#include "client/input/InputSystemManager.h"
#include "client/login/LoginModule.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/client/hud/SettingsWindowTypes.h"
#include "tests/support/widgets/WidgetTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

// The end-game screen under the battle screen, with the spectator bar and bands and one layer of plates: the parts
// whose showing depends on the page the player is on.
constexpr const char* kScreen = R"(
{"Name": "Battle", "UIBattle": {"GameplayUI": "Battle/Gameplay", "EndGameUI": "Battle/EndGame",
    "SpectatorController": "Battle/Spectator", "SpectatorBorderU": "Battle/BandUp", "SpectatorBorderD": "Battle/BandDown",
    "SpectatorNameText": "Battle/Spectator/Label", "SpectatorNameFormatKey": 10162050,
    "SpectatorSwitchButtons": ["Battle/Spectator/Prev", "Battle/Spectator/Next"], "SpectatorBarRisenAnchor": "bottom-left", "SpectatorBarRisenOffset": [176, 152], "SpectatorBarRisenWidth": 360,
    "WorldHudLayers": ["Battle/Plates"]},
 "Children": [
    {"Name": "Plates"},
    {"Name": "BandUp", "Active": false, "Rect": {"Anchor": "top", "Height": 88}},
    {"Name": "BandDown", "Active": false, "Rect": {"Anchor": "bottom", "Height": 88}},
    {"Name": "Gameplay"},
    {"Name": "EndGame", "EndGameUI": {"ResultScreenObj": "Battle/EndGame/Result", "ToggleBarObj": "Battle/EndGame/Bar",
        "SpectatorModeToggle": "Battle/EndGame/Bar/Spectate", "ResultScreenToggle": "Battle/EndGame/Bar/Result",
        "EndGameRankScoreUI": "Battle/EndGame/RankScore", "RankScoreCloseBtn": "Battle/EndGame/RankScore/Shade"},
     "Children": [
        {"Name": "Result", "Active": false, "Image": {"Color": "#15112a"}},
        {"Name": "RankScore", "Active": false, "Rect": {"Anchor": "center", "Size": [800, 500]}, "EndGameRankScoreUI": {},
         "Children": [{"Name": "Shade", "Rect": {"Margin": [-600, -400]}, "Image": {"Color": "#15112ad9"}, "Button": {"Transition": "None"}},
                      {"Name": "Card", "Image": {"Color": "#fffaf0"}}]},
        {"Name": "Bar", "Active": false, "Rect": {"Anchor": "bottom", "Size": [1200, 104], "Offset": [0, 32]},
         "ToggleGroup": {}, "RowLayout": {"Spacing": 24, "Align": "center"},
         "Children": [{"Name": "Result", "Rect": [280, 104], "Image": {}, "Toggle": {"IsOn": true}},
                      {"Name": "Spectate", "Rect": [280, 104], "Image": {}, "Toggle": {}}]}]},
    {"Name": "Spectator", "Active": false, "Rect": {"Anchor": "bottom", "Size": [720, 72], "Offset": [0, 8]},
     "Children": [{"Name": "Label", "Text": {}},
                  {"Name": "Prev", "Rect": {"Anchor": "left", "Size": [64, 64], "Offset": [-72, 0]}, "Image": {},
                   "NextSpectatorButton": {"MessageKey": "[BattelInputManager]SpectatorPrevPlayer", "Shift": -1},
                   "Button": {"OnClick": "Battle/Spectator/Prev.OnClick"}},
                  {"Name": "Next", "Rect": {"Anchor": "right", "Size": [64, 64], "Offset": [72, 0]}, "Image": {},
                   "NextSpectatorButton": {}, "Button": {"OnClick": "Battle/Spectator/Next.OnClick"}}]}]})";

class EndScreenControlsTest : public Testing::WidgetTest {
protected:
    // The order matters: the host comes first, then the types the layout and the settings scene
    // name, then the canvas. The component pointers are fetched last, once the screen has started.
    EndScreenControlsTest() {
        StartHost();
        // The screen's start loads the in-battle settings scene.
        RegisterSettingsWindowTypes(Types());
        RegisterHud(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
        root = &SpawnCanvas(kScreen);
        // The settings window wakes open and closes a frame later.
        RunFrames(3);
        battle = &root->FindChild("Battle")->RequireComponent<UIBattle>();
        screen = &root->FindChild("Battle/EndGame")->RequireComponent<EndGameUI>();
        // Both listeners append to the same vector, so the sign of an entry tells the direction
        // and its position tells the order of the steps. The handlers are kept because removal
        // needs them.
        nextHandler = MessageManager::AddListener(BattleInputManager::MessageKeySpectatorNextPlayer,
                                                  [this](int32_t shift) { shifts.push_back(shift); });
        prevHandler = MessageManager::AddListener(BattleInputManager::MessageKeySpectatorPrevPlayer,
                                                  [this](int32_t shift) { shifts.push_back(shift); });
    }
    ~EndScreenControlsTest() override {
        // The listeners capture this fixture, while MessageManager is reached statically and does
        // not end with it. Left registered, they would write into a destroyed vector when a later
        // test sends a step.
        MessageManager::TryRemoveListener(BattleInputManager::MessageKeySpectatorNextPlayer, nextHandler);
        MessageManager::TryRemoveListener(BattleInputManager::MessageKeySpectatorPrevPlayer, prevHandler);
    }

    /// A dead player watching someone else, then the team's end: the screen as a wiped team meets it.
    void WatchThenEnd(EndGameToggleType page) {
        battle->ShowSpectatorUI(true);
        battle->ShowSpectatedPlayer("Mira", true);
        // The team has not won, its rank is 3 and the score list is empty: these tests need the
        // pages, not the cards.
        battle->InitializeGameEndUI({false, 3, {}});
        battle->ShowEndGameUI(page, false);
        RunFrames();
    }
    // Reads the object's own flag only; a part under an inactive parent can still answer true
    // here.
    bool Active(std::string_view path) const { return root->FindChild(path)->IsActiveSelf(); }
    bool On(std::string_view path) const { return root->FindChild(path)->RequireComponent<Engine::Toggle>().IsOn(); }
    /// What covers the battle shows nothing of it; the battle's page shows the bar, bands and plates again.
    void ExpectBattleHudShown(bool shown) {
        EXPECT_EQ(Active("Battle/Spectator"), shown);
        EXPECT_EQ(Active("Battle/BandUp"), shown);
        EXPECT_EQ(Active("Battle/BandDown"), shown);
        EXPECT_EQ(Active("Battle/Plates"), shown);
    }

    Engine::SceneObject* root = nullptr;
    UIBattle* battle = nullptr;
    EndGameUI* screen = nullptr;
    std::vector<int32_t> shifts;
    MessageKey<int32_t>::Handler nextHandler;
    MessageKey<int32_t>::Handler prevHandler;
};

TEST_F(EndScreenControlsTest, TheResultPageHidesTheSpectatorBarBandsAndPlatesAndTheSpectatorPageBringsThemBack) {
    // The spectator bar is already up when the result page opens, so the page has to take it away,
    // not merely keep it from appearing.
    WatchThenEnd(EndGameToggleType::Result);
    ASSERT_TRUE(screen->IsShowingResult());
    ExpectBattleHudShown(false);

    ui.Click("Battle/EndGame/Bar/Spectate");
    EXPECT_FALSE(Active("Battle/EndGame/Result"));
    ExpectBattleHudShown(true);
    // The bar stands clear of the end-game screen's own row of buttons, and goes back to its place after.
    Engine::UIRect& bar = Engine::UIRect::Of(*root->FindChild("Battle/Spectator"));
    // As laid out, the bar would cover 8 to 80 units above the bottom edge and cross the toggle
    // row, which covers 32 to 136. The risen offset of 152 lifts it clear, and the risen width of
    // 360 replaces 720.
    EXPECT_FALSE(bar.ScreenArea().Overlaps(Engine::UIRect::Of(*root->FindChild("Battle/EndGame/Bar")).ScreenArea()));
    EXPECT_EQ(bar.Width(), 360);
    EXPECT_TRUE(ui.CanClick("Battle/Spectator/Next"));

    ui.Click("Battle/EndGame/Bar/Result");
    EXPECT_TRUE(screen->IsShowingResult());
    ExpectBattleHudShown(false);
    ui.Click("Battle/EndGame/Bar/Spectate");
    // Switching the end screen off does not go through the battle screen, so ShowSpectatorUI is
    // called again to have the bar placed anew.
    screen->Owner().SetActive(false);
    battle->ShowSpectatorUI(true);
    RunFrames();
    EXPECT_EQ(bar.Width(), 720) << "without the end screen the bar stands where it was laid out";
    // Width and offset are both back at the layout's values; keeping either risen value would
    // leave the bar half moved.
    EXPECT_EQ(bar.Offset(), Engine::Vec2(0, 8));
}

TEST_F(EndScreenControlsTest, TheSpectatorBarNamesTheWatchedPlayerAndSwitchesBothWaysOnlyWhenASwitchCanAct) {
    WatchThenEnd(EndGameToggleType::Spectator);
    // The name is put into a formatted line, so only the name is looked for and the wording around
    // it stays free.
    EXPECT_THAT(ui.TextOf("Battle/Spectator/Label"), testing::HasSubstr("Mira"));
    ui.Click("Battle/Spectator/Prev");
    ui.Click("Battle/Spectator/Next");
    // Prev sets its key and a shift of -1 in the layout. Next has an empty NextSpectatorButton, so
    // this also checks that the defaults mean one step forward.
    EXPECT_EQ(shifts, (std::vector<int32_t>{-1, 1}));

    // With no one else to watch, both switches show that they cannot act and stay silent.
    battle->ShowSpectatedPlayer("Mira", false);
    RunFrames();
    for (const char* button : {"Battle/Spectator/Prev", "Battle/Spectator/Next"}) {
        // The arrows must stay visible: a disabled arrow tells the player that there is no one to
        // switch to, which a missing one would not.
        EXPECT_TRUE(ui.IsShown(button)) << button;
        EXPECT_FALSE(root->FindChild(button)->RequireComponent<Engine::Control>().IsUsable()) << button;
        EXPECT_EQ(root->FindChild(button)->RequireComponent<Engine::Control>().State(), Engine::ControlState::Disabled);
    }
}

TEST_F(EndScreenControlsTest, AMouseClickOnAnArrowStepsOnceItsWayAndAClickOnTheBattleStepsToTheNext) {
    // The battle's input hears the mouse as the battle sets it up, where a left click also means "next".
    Engine::StartInput();
    InputSystemUtility::SetInputSystemConfig(InputSystemConfig::Instance());
    {
        // The inner scope ends the input manager's life before ResetConfig takes away the
        // configuration it was set up with.
        BattleInputManager input(InputSystemManager::Instance().Get(), nullptr);
        ZQInputActions& actions = InputSystemManager::Instance()->InputWrapper();
        actions.GameplayBattle().Enable();
        // From here a left click reaches the game twice, through the UI button and through the
        // battle action, and the two must add up to one step.
        actions.GameplayBattle().SetCallbacks(&input);
        WatchThenEnd(EndGameToggleType::Spectator);

        ui.Click("Battle/Spectator/Next");
        // The frames after the click give the battle action its chance to send a step too; a
        // double step would read {1, 1}.
        RunFrames();
        EXPECT_EQ(shifts, (std::vector<int32_t>{1})) << "the arrow and the click are one step";
        // The direction shows which side won: had the battle's click been the one counted, this
        // would add 1 instead of -1.
        ui.Click("Battle/Spectator/Prev");
        RunFrames();
        EXPECT_EQ(shifts, (std::vector<int32_t>{1, -1}));
        // This point is on neither an arrow nor a toggle, so only the battle action can answer.
        // The vector is not cleared between clicks, hence the third entry.
        ui.ClickAt({960, 400});
        RunFrames();
        EXPECT_EQ(shifts, (std::vector<int32_t>{1, -1, 1})) << "a click on the battle itself watches the next";

        // The actions hold a pointer to the local input object, so it is taken out before the
        // scope destroys it.
        actions.GameplayBattle().SetCallbacks(nullptr);
        actions.GameplayBattle().Disable();
    }
    InputSystemUtility::ResetConfig();
}

TEST_F(EndScreenControlsTest, EveryWayOutOfTheRankScoreClosesIt) {
    // resultPage is the page left showing once the score is closed; only the spectate toggle leads
    // away from the results.
    const struct {
        const char* way;
        std::function<void()> act;
        bool resultPage;
    } ways[] = {
        {"the results toggle", [this] { ui.Click("Battle/EndGame/Bar/Result"); }, true},
        {"the spectate toggle", [this] { ui.Click("Battle/EndGame/Bar/Spectate"); }, false},
        {"a click outside the panel",
         [this] {
             ui.ClickAt({60, 540});
         },
         true},
        {"the switch key, Escape or the gear", [this] { battle->SwitchResultAndSpectator(); }, true},
    };
    for (const auto& [way, act, resultPage] : ways) {
        SCOPED_TRACE(way);
        // The same screen serves all the rows, so each one sets the results page up again before
        // opening the score over it.
        WatchThenEnd(EndGameToggleType::Result);
        screen->ProceedToShowScore();
        RunFrames();
        ASSERT_TRUE(screen->IsShowingRankScore());
        ExpectBattleHudShown(false);
        // The shade is a close button that reaches beyond the panel on all sides: margins of -600
        // and -400 make it 2000 by 1300 around a panel of 800 by 500. The card is a later sibling
        // and lies over it, so a click there must not fall through.
        ui.Click("Battle/EndGame/RankScore/Card");
        ASSERT_TRUE(screen->IsShowingRankScore()) << "a click on the panel itself keeps it";

        act();
        RunFrames();
        EXPECT_FALSE(screen->IsShowingRankScore());
        // With the score open, SwitchResultAndSpectator only closes it and stays on the results;
        // it does not also turn the page.
        EXPECT_EQ(screen->IsShowingResult(), resultPage);
        EXPECT_EQ(Active("Battle/EndGame/Result"), resultPage);
        // Exactly one toggle may be on. Both on or both off would mean that the group and the
        // visible page have come apart.
        EXPECT_NE(On("Battle/EndGame/Bar/Result"), On("Battle/EndGame/Bar/Spectate")) << "one page is on";
        ExpectBattleHudShown(!resultPage);
        // Only the spectate row gets here; it turns the toggles back to the results by a click, as
        // a player would, before the next row.
        if (!resultPage)
            ui.Click("Battle/EndGame/Bar/Result");
    }
}

TEST_F(EndScreenControlsTest, OnceTheWinnerIsDecidedThePageTogglesShowThemselvesOutOfReachAndTheKeyStillSwitches) {
    WatchThenEnd(EndGameToggleType::Spectator);
    battle->CloseAndDisableFullScreenUI();
    battle->DisableEndGameToggle();
    // Disabling the toggles closes them to the player only: code must still be able to turn from
    // the spectator page to the results.
    battle->ShowEndGameUI(EndGameToggleType::Result, false);
    RunFrames();
    ASSERT_TRUE(screen->IsShowingResult());
    for (const char* toggle : {"Battle/EndGame/Bar/Result", "Battle/EndGame/Bar/Spectate"}) {
        EXPECT_TRUE(ui.IsShown(toggle)) << toggle;
        EXPECT_EQ(root->FindChild(toggle)->RequireComponent<Engine::Toggle>().State(), Engine::ControlState::Disabled)
            << toggle;
    }
    // The click lands on a toggle that is shown but disabled, so the results page must stay.
    ui.Click("Battle/EndGame/Bar/Spectate");
    EXPECT_TRUE(screen->IsShowingResult()) << "the toggle is out of the player's reach";

    // A gamepad's start is bound both to the options and to the switch: its press turns the page once.
    battle->ShowHideOptions();
    // Both calls fall in the same frame, without RunFrames between them. If each turned the page,
    // the screen would be back on the results.
    battle->SwitchResultAndSpectator();
    EXPECT_FALSE(screen->IsShowingResult());
    // A switch by key has to move the toggles as well, although they are disabled; otherwise they
    // would go on marking the page just left.
    EXPECT_FALSE(On("Battle/EndGame/Bar/Result")) << "the toggles stay one group";
    EXPECT_TRUE(On("Battle/EndGame/Bar/Spectate"));
    ExpectBattleHudShown(true);
    // Letting frames pass makes the next switch a separate press, which has to turn the page back.
    RunFrames();
    battle->SwitchResultAndSpectator();
    EXPECT_TRUE(screen->IsShowingResult());
}

} // namespace
} // namespace Dravik::ZQ
