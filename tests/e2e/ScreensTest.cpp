/*
 * Drives the client's UI through a booted app: screens are registered with the UI stack, opened by
 * name or through clicked buttons, and checked by their stack order, layer, alpha and shown text.
 * The fixture supplies the steps the tests share, and nearly all of them run frames until a
 * condition holds or a time limit passes, because scenes, tweens and icons finish over several
 * frames. The stack, the input lock and the text tables are reached through statics, so a test has
 * to boot first and register the kit before it opens a kit screen. Popups and loading screens take
 * another path: they are requested by scene name and handed to a callback once loaded.
 */
#include "client/assets/CatalogLoadManager.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/ui/InputLock.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/ui/icons/UIIconHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/localization/UILocalizeObjectPack.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/windows/UIBaseObject.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/e2e/AppTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

using Engine::Button;
using Engine::Key;
using Engine::SceneObject;
using Engine::Scenes::FindObject;
using testing::ElementsAre;

// Fixture for the tests below. Its helpers assert inside void functions, so a failed wait leaves
// only the helper; a test that can't go on after it wraps the call in ASSERT_NO_FATAL_FAILURE.
class Screens : public Testing::AppTest {
protected:
    // With no first scene named, a test begins without a screen of the app's own flow and opens
    // just what it needs.
    Screens() { options.FirstScene.clear(); }

    // The order matters: RegisterKit dereferences the stack's instance, which has to be up by
    // then.
    void BootWithKit() {
        Boot();
        RegisterKit();
    }

    /// Registers the kit's screens with a stack that is already up.
    static void RegisterKit() {
        Stack().Register("KitHome", "UI_KitHome", 99);
        Stack().Register("KitShop", "UI_KitShop", 99);
        Stack().Register("KitSettings", "UI_KitSettings", 99);
    }

    static StackableUISystem& Stack() { return *StackableUISystem::Instance(); }

    // Both halves are needed. The type can already name the new screen while the lock is still
    // held for the change, and a click made then would come too early.
    static bool Settled(const std::string& type) {
        return Stack().CurrentUIType() == type && !ZQInputConstraint::IsLock();
    }

    /// Until the screen is in front, has finished opening and nothing holds the input.
    void Settle(const std::string& type) {
        // The message names the screen that was in front when the five seconds ran out, which
        // tells a wrong screen from one that is right but still locked.
        ASSERT_TRUE(RunUntil([&] { return Settled(type); }, 5)) << "in front: " << Stack().CurrentUIType();
        // Run on after the lock has gone, so that callers can read a window's alpha directly after
        // this and expect exactly 1.
        RunSeconds(0.4);
    }

    /// Each message that the popup shows, in turn, until the popup has gone.
    void ReadMessagesUntilThePopupGoes(std::vector<std::string>& read) {
        // Polls while frames run and collects texts in the order they appear. With "news" on show
        // and "two" waiting, the list becomes {"news"}, stays so while "news" is up, then becomes
        // {"news", "two"}.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The popup's disappearance is the only way to finish early; otherwise the wait
                // fails after 20 seconds.
                if (FindObject("PopupMessage") == nullptr)
                    return true;
                // Only the last entry is compared, so a text is recorded once however many frames
                // it stays, yet again if another came between. Two equal messages in a row can't
                // be told apart here.
                if (ui.IsShown("Message") && (read.empty() || read.back() != ui.TextOf("Message")))
                    read.push_back(ui.TextOf("Message"));
                return false;
            },
            20));
    }

    void Open(const std::string& type) {
        Stack().OpenUI(type);
        Settle(type);
    }

    /// Wires a button of the kit the way the screen's own code would.
    void Link(std::string_view button, const std::string& type) {
        // A name with a slash, such as "KitShop/Options", is looked up as a path, which picks one
        // screen's button when several screens are loaded. A plain name such as "Shop" is searched
        // for directly.
        SceneObject* object = button.find('/') == std::string_view::npos ? FindObject(button) : ui.Find(button);
        // The screen that holds the button must be loaded already, so tests open it before they
        // link.
        ASSERT_NE(object, nullptr) << button;
        // The type is captured by value, since the handler runs on a later click, long after this
        // call's arguments are gone.
        object->RequireComponent<Button>().OnClick.Add([type] { Stack().OpenUI(type); });
    }

    static std::vector<std::string> StackedTypes() {
        std::vector<std::string> types;
        // Copies the types in the stack's own order, bottom first: after home, shop and settings
        // are opened in turn, the last element is the screen in front.
        for (const auto& entry : Stack().Stack())
            types.push_back(entry.UIType);
        return types;
    }

    /// Shown: not unloaded, and not moved to the layer that no canvas draws.
    static bool IsShownScreen(std::string_view root) {
        // A kept screen still exists as an object, so finding it proves nothing about its being
        // visible; the layer decides. A root that isn't found counts as not shown.
        const SceneObject* object = FindObject(root);
        return object && object->Layer() != Engine::Layers::FromName("Hiding");
    }

    static float WindowAlpha(std::string_view root) {
        // Precondition: the root is loaded and has a "Window" child with a CanvasGroup. Nothing is
        // checked on the way, so call it only after the screen has settled.
        return FindObject(root)->FindChild("Window")->RequireComponent<Engine::CanvasGroup>().Alpha();
    }

    // Requests the popup by scene name and applies the settings when it is delivered. When a
    // dialog is already up, the wait below can end at once, and the 0.3 seconds after it give the
    // new request time to arrive.
    void ShowConfirm(std::function<void(UIPopupConfirmWithTimer&)> configure) {
        LoadUISceneHelper::GetUISceneInstance<UIPopupConfirmWithTimer>(
            "UI_PopupConfirm", [configure](UIPopupConfirmWithTimer* popup) { configure(*popup); });
        ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Dialog"); }, 5));
        RunSeconds(0.3);
    }

    static std::string Text(int32_t id) { return LocalizeUtility::GetLocalize(id); }

    /// Fills the home screen's reward row from icon records, as the lobby's code would.
    void ShowRewards() {
        using namespace UIIconHelper;
        using UIIconEnum::IconTypeEnum;
        auto bombs = std::make_shared<IconInfoData>();
        bombs->Type = IconTypeEnum::Item;
        bombs->Count = 3;
        bombs->TexturePath = "ui/atlases/Items#Bomb";
        bombs->NumberQuality = 2;
        auto hero = std::make_shared<IconInfoData>();
        hero->Type = IconTypeEnum::Character;
        hero->Level = 12;
        hero->Star = 4;
        hero->NumberQuality = 4;
        hero->TexturePath = "ui/atlases/Portraits#BaoChampion";
        auto chest = std::make_shared<IconChestData>(UIIconResourcesEnum::ChestSpriteEnum::Database_gold, false, 3,
                                                     true, nullptr);
        SceneObject* row = FindObject("Rewards");
        ASSERT_NE(row, nullptr);
        // Counts the delivered icons. The callback holds it by reference, so the wait for all
        // three below also keeps this variable alive while they arrive.
        int loaded = 0;
        LoadIconsAsync(
            {bombs, hero, chest},
            [row, &loaded](const auto&, UIIcon* icon) {
                // Icons join the row in the order they are delivered. The icon test relies on that
                // when it reads child 0 as the bombs, the first record in the list.
                icon->SetParent(row);
                ++loaded;
            },
            144);
        ASSERT_TRUE(RunUntil([&] { return loaded == 3; }, 30));
        RunFrames(3);
    }
};

TEST_F(Screens, OpenStackGoBackAndGoHomeWithTheirTweens) {
    BootWithKit();
    Open("KitHome");
    EXPECT_EQ(WindowAlpha("KitHome"), 1) << "the opening tween ran to its end";
    Link("Shop", "KitShop");

    ui.Click("Shop");
    // Checked straight after the click, before any further wait, as the lock is gone again once
    // the new screen has settled.
    EXPECT_TRUE(ZQInputConstraint::IsLock()) << "locked while the screens change";
    Settle("KitShop");
    EXPECT_TRUE(IsShownScreen("KitShop"));
    EXPECT_FALSE(IsShownScreen("KitHome")) << "put aside, hidden";
    // A screen has age 1 when it is put aside and grows older as others change: KitHome reads 1
    // with the shop in front and 2 once the settings open over it.
    EXPECT_EQ(Stack().KeptAge("KitHome"), 1);
    EXPECT_FALSE(ui.IsShown("Play"));
    Link("KitShop/Options", "KitSettings");

    ui.Click("KitShop/Options");
    Settle("KitSettings");
    EXPECT_THAT(StackedTypes(), ElementsAre("KitHome", "KitShop", "KitSettings"));
    EXPECT_EQ(Stack().KeptAge("KitHome"), 2);

    ui.Click("KitSettings/Back");
    Settle("KitShop");
    // Going back takes just the top entry off. KitHome stays beneath, still hidden, and KitShop is
    // shown again from where it was kept.
    EXPECT_THAT(StackedTypes(), ElementsAre("KitHome", "KitShop"));
    EXPECT_FALSE(IsShownScreen("KitSettings"));
    EXPECT_EQ(Stack().KeptAge("KitSettings"), 1) << "the closed screen is kept, not reloaded next time";
    EXPECT_EQ(WindowAlpha("KitShop"), 1);

    ui.Click("KitShop/Home");
    Settle("KitHome");
    EXPECT_THAT(StackedTypes(), ElementsAre("KitHome"));
    EXPECT_TRUE(IsShownScreen("KitHome"));
    // The screen being left is unloaded slightly later than the home screen settles, so two more
    // frames pass before its absence is checked.
    RunFrames(2);
    EXPECT_EQ(FindObject("KitShop"), nullptr) << "going home unloads the screen in front";
    // KitSettings was kept at age 1 when it closed, and the change to the home screen adds one.
    // Going home unloads the screen in front but leaves this kept one alone.
    EXPECT_EQ(Stack().KeptAge("KitSettings"), 2);
    EXPECT_EQ(WindowAlpha("KitHome"), 1);
    EXPECT_FALSE(ZQInputConstraint::IsLock());
    EXPECT_EQ(UIReturnHandlerSystem::Instance()->UnitCount(), 1U) << "only the home screen's window is open";
}

TEST_F(Screens, TheBackActionClosesAnAlertBeforeTheScreenUnderItAndNeverTheLast) {
    BootWithKit();
    Open("KitHome");
    Link("Shop", "KitShop");
    ui.Click("Shop");
    Settle("KitShop");

    ui.Click("RedBagCard/Picture");
    // The dialog being visible isn't enough: the lock must be gone too, or the Escape below could
    // be ignored for that reason and not because the back action is off.
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("InfoDialog") && !ZQInputConstraint::IsLock(); }, 3));
    RunSeconds(0.3);
    UIReturnHandlerSystem::Instance()->SetReturnSystemActive(false);
    ui.PressKey(Key::Escape);
    RunSeconds(0.3);
    EXPECT_TRUE(ui.IsShown("InfoDialog")) << "the back action is off";
    UIReturnHandlerSystem::Instance()->SetReturnSystemActive(true);
    ui.PressKey(Key::Escape);
    // Waiting for the lock as well lets the next Escape act on the shop, not fall into the alert's
    // closing.
    ASSERT_TRUE(RunUntil([this] { return !ui.IsShown("InfoDialog") && !ZQInputConstraint::IsLock(); }, 3));
    EXPECT_EQ(Stack().CurrentUIType(), "KitShop") << "the alert went first";

    ui.PressKey(Key::Escape);
    Settle("KitHome");
    ui.PressKey(Key::Escape);
    // Nothing is supposed to happen, so there is no condition to wait for; half a second gives a
    // wrong close the time to show itself.
    RunSeconds(0.5);
    EXPECT_THAT(StackedTypes(), ElementsAre("KitHome")) << "the only screen stays";
    EXPECT_TRUE(IsShownScreen("KitHome"));
    EXPECT_FALSE(ZQInputConstraint::IsLock());
}

TEST_F(Screens, PreloadingLoadsEveryRegisteredScreenHiddenAndANewScreenIsStackedFromTheKeeper) {
    BootWithKit();
    bool done = false;
    // The callback sets a local by reference, and the test waits for it before looking at any
    // screen. Preloading puts nothing in front, so Settle would be no use here.
    Stack().PreLoadALLUI([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
    for (const char* screen : {"KitHome", "KitShop", "KitSettings"}) {
        EXPECT_NE(FindObject(screen), nullptr) << screen;
        EXPECT_FALSE(IsShownScreen(screen)) << screen;
        EXPECT_EQ(Stack().KeptAge(screen), 1) << screen;
    }
    Open("KitShop");
    EXPECT_TRUE(IsShownScreen("KitShop"));
    // Age 0 means the keeper doesn't hold the screen. KitShop went from 1 to 0 as it was opened,
    // while KitHome, still kept, went from 1 to 2.
    EXPECT_EQ(Stack().KeptAge("KitShop"), 0) << "taken out of the keeper, not loaded again";
    EXPECT_EQ(Stack().KeptAge("KitHome"), 2);
}

TEST_F(Screens, AScreenAskedForJustBeforeASceneChangeOpensAfterItsCleanup) {
    BootWithKit();
    Stack().OpenUI("KitHome");
    // Guards the setup: had the scene loaded already, the cleanup below would meet a finished
    // screen and not a pending request, and the test would prove nothing.
    ASSERT_FALSE(LoadUISceneHelper::IsAlive("UI_KitHome")) << "the screen's scene is still on its way";

    MultiSceneManager::Instance()->Cleanup();
    // Stops the test if the screen never comes, because WindowAlpha below dereferences it without
    // a check.
    ASSERT_NO_FATAL_FAILURE(Settle("KitHome"));
    EXPECT_TRUE(IsShownScreen("KitHome"));
    EXPECT_EQ(WindowAlpha("KitHome"), 1);
    // The pending request is seen as a listener under the scene's name; one left over could answer
    // a later load of the same scene.
    EXPECT_FALSE(MessageManager::HaveListener("UI_KitHome")) << "the answered request does not stay behind";

    // Opening another screen from this one shows that the stack still works after a cleanup in the
    // middle of an opening.
    Link("Shop", "KitShop");
    ui.Click("Shop");
    Settle("KitShop");
}

TEST_F(Screens, AnIconRowShowsItemsCharactersAndChestsFromTheirRecords) {
    BootWithKit();
    Open("KitHome");
    ShowRewards();
    SceneObject& row = *FindObject("Rewards");
    // Asserted before indexing, since Children()[0] needs at least one child.
    ASSERT_EQ(row.ChildCount(), 3);
    const auto* item = row.Children()[0]->GetComponent<UIIcon>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Owner().FindChild("Count")->IsActiveSelf());
    EXPECT_FALSE(item->Owner().FindChild("LevelText")->IsActiveSelf()) << "an item shows no level";
    // The picture loads after the icon, on the loader's own time: a loaded machine takes longer than a few frames.
    EXPECT_TRUE(RunUntil([&] { return !item->Owner().FindChild("LoadingImage")->IsActiveSelf(); }, 10))
        << "its picture came";
    Photograph("kit-icons");
}

TEST_F(Screens, ADestroyedWindowDoesNotBlockTheBackAction) {
    BootWithKit();
    Open("KitHome");
    Link("Shop", "KitShop");
    ui.Click("Shop");
    Settle("KitShop");
    ui.Click("RedBagCard/Picture");
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("InfoDialog") && !ZQInputConstraint::IsLock(); }, 3));

    // Destroys the alert directly, without its close button or the back action. Escape must then
    // pass over it and close the shop, which brings KitHome to the front.
    FindObject("Info")->DestroyNow();
    ui.PressKey(Key::Escape);
    Settle("KitHome");
}

TEST_F(Screens, ATimedConfirmExpiresAndAnAnsweredOneRunsEveryRequestsAction) {
    // No kit is registered, as the popup is requested by its scene name and doesn't go through the
    // screen stack.
    Boot();
    std::vector<std::string> heard;
    ShowConfirm([&](UIPopupConfirmWithTimer& popup) {
        popup.SetType(PopConfirmType::GeneralDoubleBtn);
        popup.SetInfo(LocalizeUtility::GetLocalize(10030007, {"Pip"}), Text(10030008));
        popup.EditButtonName(Text(10030009), Text(LocalizeCommonKeys::ConfirmNBtnKey));
        popup.RegistCancelEvent([&] { heard.push_back("declined"); });
        popup.StartCloseCountdown(3);
    });
    EXPECT_EQ(ui.TextOf("CountdownText"), "3");
    // Together with the 0.3 seconds that ShowConfirm runs, at least 1.4 seconds of the 3 have
    // passed, so the text has moved on from "3" to "2".
    RunSeconds(1.1);
    EXPECT_EQ(ui.TextOf("CountdownText"), "2");
    ASSERT_TRUE(RunUntil([] { return FindObject("PopupConfirm") == nullptr; }, 3)) << "it closes by itself";
    EXPECT_TRUE(heard.empty()) << "an invitation that runs out is not an answer";
    // ShowConfirm would wait for a dialog on show, but this popup's time is up as soon as it is
    // configured. The press is therefore made inside the callback, right after the countdown of 0
    // starts.
    LoadUISceneHelper::GetUISceneInstance<UIPopupConfirmWithTimer>("UI_PopupConfirm", [&](auto* popup) {
        popup->RegistConfirmEvent([&] { heard.push_back("accepted late"); });
        popup->StartCloseCountdown(0);
        popup->ConfirmButtonClick();
    });
    // The popup must first be seen to exist. Waiting only for its absence would succeed at once,
    // before the scene had even loaded.
    ASSERT_TRUE(RunUntil([] { return FindObject("PopupConfirm") != nullptr; }, 5));
    ASSERT_TRUE(RunUntil([] { return FindObject("PopupConfirm") == nullptr; }, 3));
    EXPECT_TRUE(heard.empty()) << "nor is a press that comes after it ran out, before the popup is gone";

    // The second request comes while the first popup is still open and shares it: its title
    // replaces the first, while the actions of both add up.
    for (const char* request : {"first", "second"}) {
        ShowConfirm([&heard, request](UIPopupConfirmWithTimer& popup) {
            popup.SetType(PopConfirmType::GeneralSingleBtn);
            popup.SetInfo(request, request);
            popup.EditButtonName(Text(LocalizeCommonKeys::ConfirmYBtnKey), "");
            popup.RegistConfirmEvent([&heard, request] { heard.push_back(request); });
            // Kept in a variable because the same delegate has to be passed to both calls for the
            // removal to find it. "withdrawn" must then never be heard.
            const Delegate<> withdrawn = [&heard] { heard.push_back("withdrawn"); };
            popup.RegistConfirmEvent(withdrawn);
            popup.UnRegistConfirmEvent(withdrawn);
            popup.RigistOnDestroyEvent([&heard, request] { heard.push_back(std::string("gone after ") + request); });
        });
    }
    EXPECT_EQ(ui.TextOf("Title"), "second");
    ui.Click("SingleConfirm");
    ASSERT_TRUE(RunUntil([] { return FindObject("PopupConfirm") == nullptr; }, 3));
    // The order counts as well: both confirm actions run before either destroy action, and each
    // pair runs in the order it was registered.
    EXPECT_THAT(heard, ElementsAre("first", "second", "gone after first", "gone after second"))
        << "one press runs every request's action, and the popup's end is told unless someone cleared it";
    EXPECT_FALSE(ZQInputConstraint::IsLock());
}

// A message that waits its turn and is taken back, as news made it untrue, is never shown; the news is.
TEST_F(Screens, AWaitingMessageTakenBackIsNotShown) {
    Boot();
    UIPopupMessage::Show("first");
    // "first" must be on show before the others are sent, so that they have to wait;
    // WithdrawWaiting is about waiting messages, not the one being read.
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Toast"); }, 3));
    UIPopupMessage::Show("ben left the party.");
    UIPopupMessage::WithdrawWaiting("ben left the party.");
    UIPopupMessage::Show("ben joined the party.");
    std::vector<std::string> read;
    ASSERT_NO_FATAL_FAILURE(ReadMessagesUntilThePopupGoes(read));
    EXPECT_THAT(read, ElementsAre("first", "ben joined the party."));
}

// A message stays long enough to read a sentence, with the icon of its kind. News that comes meanwhile waits its turn
// and then has its whole time; the same text twice in a row shows once, and of a flood only the last few wait. Then
// the popup fades out on its own.
TEST_F(Screens, EachMessageStaysLongEnoughToReadWithTheIconOfItsKind) {
    Boot();
    // The order is notice, success, refusal, and exactly one should be true at a time.
    const auto icons = [this] {
        return std::vector<bool>{ui.IsShown("Toast/Notice"), ui.IsShown("Toast/Success"), ui.IsShown("Toast/Refusal")};
    };
    UIPopupMessage::Show(Text(10020006), MessageKind::Success);
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Toast"); }, 3));
    EXPECT_EQ(ui.TextOf("Message"), "購買成功！");
    EXPECT_THAT(icons(), ElementsAre(false, true, false));
    // The times bracket the stay: after 3 + 0.5 seconds the first text is still there, and it must
    // give way within one more second, so it stays about 3.5 to 4.5 seconds.
    RunSeconds(3);
    UIPopupMessage::Show("second", MessageKind::Refusal);
    UIPopupMessage::Show("second", MessageKind::Refusal);
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("Message"), "購買成功！") << "the first keeps its time to be read";
    ASSERT_TRUE(RunUntil([this] { return ui.TextOf("Message") == "second"; }, 1));
    EXPECT_THAT(icons(), ElementsAre(false, false, true)) << "a refusal shows no check";
    RunSeconds(3.8);
    EXPECT_EQ(ui.TextOf("Message"), "second") << "the news has its own whole time";
    // Had the repeated "second" been queued, the popup would still be up for another full stay.
    // Its going within a second of the 3.8 shows that it wasn't.
    ASSERT_TRUE(RunUntil([] { return FindObject("PopupMessage") == nullptr; }, 1)) << "the same text twice shows once";

    UIPopupMessage::Show("news");
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Toast"); }, 3));
    EXPECT_THAT(icons(), ElementsAre(true, false, false)) << "a message of no kind is news";
    // "news" is on show, so these four wait. Only three places are kept: when "four" comes, "one"
    // is dropped.
    for (const char* text : {"one", "two", "three", "four"})
        UIPopupMessage::Show(text);
    std::vector<std::string> read;
    ASSERT_NO_FATAL_FAILURE(ReadMessagesUntilThePopupGoes(read));
    EXPECT_THAT(read, ElementsAre("news", "two", "three", "four")) << "the oldest waiting gives way";

    // News that comes as the last message fades is not lost with the popup: it shows in full for its time.
    UIPopupMessage::Show("last");
    ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Toast"); }, 3));
    // Gives 0 when there is no toast, so polling can go on before it exists or after it is gone
    // without touching a null object.
    const auto alpha = [] {
        const SceneObject* toast = FindObject("Toast");
        const auto* group = toast ? toast->GetComponent<Engine::CanvasGroup>() : nullptr;
        return group ? group->Alpha() : 0.f;
    };
    // Full alpha has to be seen first. While the toast is still fading in its alpha is below 1
    // too, and the next wait would take that for the fade out.
    ASSERT_TRUE(RunUntil([&] { return alpha() == 1; }, 1)) << "it has faded in";
    ASSERT_TRUE(RunUntil([&] { return alpha() < 1; }, 5)) << "it fades out";
    UIPopupMessage::Show("late");
    ASSERT_TRUE(RunUntil([this] { return ui.ShowsText("late"); }, 1));
    // Three seconds is less than the shortest stay found above, so "late" must still be up, and at
    // full alpha although it came during a fade.
    RunSeconds(3);
    EXPECT_EQ(ui.TextOf("Message"), "late");
    EXPECT_EQ(alpha(), 1) << "drawn in full";
}

TEST_F(Screens, ChangingTheLanguageRewritesTheTextsOnShowAndSurvivesARestart) {
    BootWithKit();
    Open("KitHome");
    EXPECT_EQ(ui.TextOf("Play"), "開始對戰") << "traditional Chinese until someone chooses";
    Link("Settings", "KitSettings");
    ui.Click("Settings");
    Settle("KitSettings");
    // The settings screen's code would set the language its buttons name.
    for (const auto& [button, language] : {std::pair{"English", LocalizeLanguage::EN},
                                           {"Simplified", LocalizeLanguage::CN},
                                           {"Traditional", LocalizeLanguage::ZH}})
        FindObject(button)->RequireComponent<Button>().OnClick.Add([language] { LocalizeUtility::SetLang(language); });
    ui.Click("English");
    RunFrames();
    EXPECT_EQ(ui.TextOf("KitSettings/Title"), "Settings");
    EXPECT_EQ(ui.TextOf("LanguageLabel"), "Language");
    ui.Click("KitSettings/Back");
    Settle("KitHome");
    // KitHome was hidden while the language changed, so its texts must be rewritten on a kept
    // screen too, not just on the one in front.
    EXPECT_EQ(ui.TextOf("Play"), "Play") << "a kept screen shows the new language too";
    EXPECT_EQ(ui.TextOf("KitHome/Title"), "Lobby");
    Quit();

    // No language is set in the options for this second run, so English can only come from what
    // the first run stored.
    BootWithKit();
    EXPECT_EQ(LocalizeUtility::CurrentLang(), LocalizeLanguage::EN);
    Open("KitHome");
    EXPECT_EQ(ui.TextOf("Play"), "Play");
    Quit();

    // A language named in the options wins over the stored one: English was stored, yet the texts
    // come up in simplified Chinese.
    options.Language = "cn";
    BootWithKit();
    Open("KitHome");
    EXPECT_EQ(ui.TextOf("Play"), "开始对战");
}

TEST_F(Screens, AnUnknownIdShowsItsDigitsAndAMalformedPatternStaysAsWritten) {
    Boot();
    Gameplay::AttributeData::ZQ_UITextAttrData broken;
    // The row is added to the table after booting, and before the scene that refers to id 7 is
    // loaded.
    broken.ID = 7;
    broken.TextZH = "{0 個 {1:Q}";
    Gameplay::AttributeData::ZQ_UITextSoParser::Instance()->Data().push_back(broken);
    WriteContent("scenes/Texts.json", R"({"Objects": [{"Canvas": 0, "Children": [
        {"Name": "Unknown", "Rect": [600, 80], "Text": "", "LocalizationHelper": {"LocalizeKey": 4242}},
        {"Name": "Malformed", "Rect": {"Size": [600, 80], "Offset": [0, -100]}, "Text": "",
         "UILocalizeObjectPack": {"Text": "Malformed", "TextID": 7}}]}]})");
    Engine::SceneLoader::Load("Texts");
    RunFrames();
    // Passing an argument makes the text go through formatting. The pattern's first brace is never
    // closed, so it can't be filled in and is shown unchanged.
    FindObject("Malformed")->RequireComponent<UILocalizeObjectPack>().SetData(true, 3);
    RunFrames();
    // No row is added for 4242, so the id itself is what appears.
    EXPECT_EQ(ui.TextOf("Unknown"), "4242");
    EXPECT_EQ(ui.TextOf("Malformed"), "{0 個 {1:Q}");
}

TEST_F(Screens, LoadingScreensOutliveTheirSceneFollowTheProgressAndGoWhenFaded) {
    Boot();
    IUILoading* download = nullptr;
    LoadUISceneHelper::GetUISceneInstance<IUILoading>("UI_BundleDownloading_L",
                                                      [&](IUILoading* screen) { download = screen; });
    ASSERT_TRUE(RunUntil([&] { return download != nullptr; }, 3));
    RunFrames(2);
    // The screen's objects have moved out of the scene they were loaded from, which is why the
    // root is still found after that scene has gone.
    EXPECT_EQ(Engine::Scenes::Find("UI_BundleDownloading_L"), nullptr) << "its own scene is gone";
    ASSERT_NE(FindObject("BundleDownloading"), nullptr);
    int fades = 0;
    download->OnStartFadeOutLoadingUI().Add([&] { ++fades; });
    download->StartScyncProgress();
    CatalogLoadManager::SetDownloadProgress(0.5f);
    // The bar needs a moment to reach the reported 0.5, which it then shows as "50.0%".
    RunSeconds(0.6);
    EXPECT_EQ(ui.TextOf("BundleDownloadingBarText"), "50.0%");
    Photograph("kit-loading-download");
    CatalogLoadManager::SetDownloadProgress(1);
    // Reaching 1 makes the screen fade and destroy itself, so the download pointer must not be
    // used from here on.
    ASSERT_TRUE(RunUntil([] { return FindObject("BundleDownloading") == nullptr; }, 5));
    EXPECT_EQ(fades, 1);

    IUILoading* scene = nullptr;
    LoadUISceneHelper::GetUISceneInstance<IUILoading>("UI_SceneLoading", [&](IUILoading* screen) { scene = screen; });
    ASSERT_TRUE(RunUntil([&] { return scene != nullptr; }, 3));
    RunSeconds(0.5);
    EXPECT_EQ(ui.TextOf("Percent"), "0.0");
    const std::vector<std::string> hints{Text(10040002), Text(10040003), Text(10040004)};
    const std::string first = ui.TextOf("HintText");
    // Which hint comes first isn't fixed, so the test accepts any of the three and then only asks
    // that a click changes it.
    EXPECT_THAT(hints, testing::Contains(first));
    ui.Click("Hint");
    EXPECT_NE(ui.TextOf("HintText"), first) << "a click shows the next hint";
    Photograph("kit-loading-scene");
    RunSeconds(5);
    // No progress was reported to this screen, so it must still be up after the same five seconds
    // in which the finished download screen had to go.
    EXPECT_NE(FindObject("SceneLoading"), nullptr) << "it waits for the progress it was told to follow";
}

/// No raw id, no unfilled placeholder and no text cut short with an ellipsis.
void ExpectPresentable(const std::vector<std::string>& texts, std::string_view where) {
    for (const std::string& text : texts) {
        SCOPED_TRACE(fmt::format("{}: \"{}\"", where, text));
        // Text ids here have eight digits, such as 10020006, so a text of seven or more digits and
        // nothing else is taken for an unresolved id. A price such as "300" passes.
        EXPECT_FALSE(text.size() >= 7 && text.find_first_not_of("0123456789") == std::string::npos);
        EXPECT_EQ(text.find('{'), std::string::npos);
        EXPECT_EQ(text.find("…"), std::string::npos);
    }
}

TEST_F(Screens, TheKitInEveryLanguageAndShapeIsFitForAStorePage) {
    const struct {
        const char* Name;
        Engine::PixelSize Size;
    } shapes[] = {{"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"21x9", {1680, 720}}};
    // Three languages times three shapes give nine full runs. Language and window size are
    // options, so they are set before each boot, and each run ends with Quit.
    for (const char* language : {"zh", "en", "cn"}) {
        for (const auto& [shape, size] : shapes) {
            SCOPED_TRACE(fmt::format("{} {}", language, shape));
            options.Language = language;
            options.WindowSize = size;
            BootWithKit();
            const auto photograph = [&](std::string_view screen) {
                // One more frame is run so that the picture and the collected texts show the
                // latest change.
                RunFrames();
                Photograph(fmt::format("kit-{}-{}-{}", language, shape, screen));
                ExpectPresentable(ui.ShownTexts(), screen);
            };
            Open("KitHome");
            ShowRewards();
            photograph("home");
            Link("Shop", "KitShop");
            ui.Click("Shop");
            Settle("KitShop");
            photograph("shop");
            ui.Click("RedBagCard/Picture");
            ASSERT_TRUE(RunUntil([this] { return ui.IsShown("InfoDialog") && !ZQInputConstraint::IsLock(); }, 3));
            RunSeconds(0.3);
            photograph("alert");
            ui.Click("InfoClose");
            ASSERT_TRUE(RunUntil([this] { return !ui.IsShown("InfoDialog") && !ZQInputConstraint::IsLock(); }, 3));
            Link("KitShop/Options", "KitSettings");
            ui.Click("KitShop/Options");
            Settle("KitSettings");
            photograph("settings");
            ShowConfirm([](UIPopupConfirmWithTimer& popup) {
                popup.SetType(PopConfirmType::GeneralDoubleBtn);
                // The inner call resolves the item's name, which then fills the placeholder of the
                // outer text; a placeholder left open would fail the check for '{'.
                popup.SetInfo(LocalizeUtility::GetLocalize(10020004, {LocalizeUtility::GetLocalize(10720002, 0)}),
                              LocalizeUtility::GetLocalize(10020005, {"300"}));
                popup.EditButtonName(Text(LocalizeCommonKeys::ConfirmYBtnKey),
                                     Text(LocalizeCommonKeys::ConfirmNBtnKey));
                // Ten seconds is well beyond the time the picture takes, so the popup can't expire
                // before it is confirmed.
                popup.StartCloseCountdown(10);
            });
            photograph("confirm");
            ui.Click("Confirm");
            UIPopupMessage::Show(Text(10020006));
            // Waits for the popup to go as well as for the toast to come, or the dialog could
            // still be in the message's picture.
            ASSERT_TRUE(RunUntil([this] { return ui.IsShown("Toast") && FindObject("PopupConfirm") == nullptr; }, 3));
            RunSeconds(0.3);
            photograph("message");
            Quit();
        }
    }
}

} // namespace
} // namespace Dravik::ZQ::UI
