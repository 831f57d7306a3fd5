/*
 * Runs the account screens in a booted app: first the player creation screen alone, then the whole
 * way from the platform sign-in to the lobby and the settings window, where Google is bound and
 * unbound. The second test replaces the outside world piece by piece: a separate process acts as
 * the server, a small class acts as Google, and two scenes are written over the login and lobby
 * content. The server's port goes into the web configuration, which is what lets the flow reach
 * the login state, so the process has to be running first.
 */
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/login/PlatformSignIn.h"
#include "client/login/UIBind.h"
#include "client/login/UIPlayerCreate.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

// Fixture for screens that are requested by scene name, outside the UI stack.
class SignInScreens : public Testing::AppTest {
protected:
    // Cleared so that a screen can be opened alone. The sign-in test sets the option again before
    // it boots, as it needs the real flow.
    SignInScreens() { options.FirstScene.clear(); }

    template <typename T>
    T* OpenScreen(const std::string& scene) {
        // Stays null until the callback delivers the screen. A timeout is reported with EXPECT,
        // since ASSERT can't be used in a function that returns a value, so the caller gets null
        // and must check for it.
        T* opened = nullptr;
        UI::LoadUISceneHelper::GetUISceneInstance<T>(scene, [&opened](T* root) { opened = root; });
        EXPECT_TRUE(RunUntil([&opened] { return opened != nullptr; }, 5)) << scene;
        return opened;
    }
};

TEST_F(SignInScreens, ThePlayerCreationScreenShowsTheChosenPortraitBrightAndTheOtherGray) {
    Boot();
    auto* screen = OpenScreen<UIPlayerCreate>("UI_PlayerCreate");
    ASSERT_NE(screen, nullptr);
    std::vector<int> genders;
    // Subscribed after the screen is open, so the list holds only choices made from here on; the
    // single 0 expected below is the one from SelectFemale.
    screen->OnClickGenderBtn.Add([&genders](int gender) { genders.push_back(gender); });
    RunSeconds(0.3);
    // Taken before any choice is made, with the boy's portrait bright, and compared with the later
    // picture at the same pixel.
    const auto boy = Photograph("signin-create-boy");
    screen->SelectFemale();
    RunSeconds(0.3);
    const auto girl = Photograph("signin-create-girl");
    EXPECT_THAT(genders, ElementsAre(0));
    SceneObject& root = screen->Owner();
    const auto* male = root.FindChild("Form/Male/Face/Portrait")->GetComponent<Engine::Image>();
    const auto* female = root.FindChild("Form/Female/Face/Portrait")->GetComponent<Engine::Image>();
    EXPECT_EQ(female->Tint(), Color::White);
    // The expected gray is parsed from the screen's own constant, so a change of that shade
    // doesn't break the test.
    EXPECT_EQ(male->Tint(), *Color::Parse(UIPlayerCreate::_grayMaskColorString));
    // The boy's cheek, a third of the way in from the left and three fifths of the way up.
    const int x = boy->Width() * 5 / 12, y = boy->Height() * 3 / 5;
    const Color before = boy->PixelAt(x, y), after = girl->PixelAt(x, y);
    // Compares the drawn pixels, not just the tint values. The three channels together must fall
    // by more than 0.3, so a slight difference in rendering doesn't count as dimming.
    EXPECT_GT(before.R + before.G + before.B, after.R + after.G + after.B + 0.3f) << "the boy's portrait dims";
}

/// A Google whose player signs in at once as the same person.
class SameGoogle final : public IPlatformSignIn {
public:
    bool IsAvailable() const override { return true; }
    void SignOut() override {}
    // Answers within the call itself, with the same token each time, so binding and unbinding
    // concern one and the same account.
    void SignIn(TokenHandler onToken) override { onToken("google-guest"); }
};

// The platforms' sign-in screen, in place of the publisher's.
constexpr std::string_view kPlatformLogin = R"({"Objects": [{"Name": "Login", "Canvas": 5,
    "PlatformUILogin": {"_instantPlayButton": "Guest", "_googleSignInButton": "Google", "_facebookButton": "Facebook",
        "_pirnLoginButton": "Pirn", "_signInWithAppleButton": "Apple", "_pirnQRCode": "QR", "_clearButton": "Clear",
        "_testAccount": "TestAccount", "_testLoginButton": "TestLogin", "_playerIdText": "PlayerId",
        "_versionText": "Version"},
    "Children": [
        {"Name": "Guest", "Template": "templates/ui/PrimaryButton", "Rect": {"Anchor": "center", "Offset": [0, 180]}},
        {"Name": "Google", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "center", "Offset": [0, 60]}},
        {"Name": "Facebook", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "center", "Offset": [0, -60]}},
        {"Name": "Pirn", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "center", "Offset": [0, -180]}},
        {"Name": "Apple", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "center", "Offset": [0, -300]}},
        {"Name": "TestLogin", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "bottom-left", "Offset": [200, 60]}},
        {"Name": "Clear", "Template": "templates/ui/SecondaryButton", "Rect": {"Anchor": "bottom-right", "Offset": [-200, 60]}},
        {"Name": "TestAccount", "Rect": {"Anchor": "top-left", "Size": [400, 76], "Offset": [220, -60]},
         "Image": {"Sprite": "kit/Panel"}, "TextField": {"Label": "TestAccount/Label"},
         "Children": [{"Name": "Label", "Text": {"Value": "", "Size": 30, "Color": "#2b2447"}}]},
        {"Name": "PlayerId", "Rect": {"Anchor": "top-right", "Size": [400, 60], "Offset": [-220, -40]}, "Text": {"Size": 30}},
        {"Name": "Version", "Rect": {"Anchor": "bottom", "Size": [400, 40], "Offset": [0, 8]}, "Text": {"Size": 24}},
        {"Name": "QR", "Rect": {"Anchor": "right", "Size": [256, 256]}, "RawImage": {}}]}]})";

// A lobby that shows nothing of its own: the bindings are on the settings window's basic page.
constexpr std::string_view kBareLobby = R"({"Objects": [{"Name": "Lobby", "Canvas": 5}]})";

TEST_F(SignInScreens, AGuestSignsInOnThePlatformScreenAndBindsAndUnbindsGoogle) {
    Testing::TempDir accounts;
    Testing::StandinProcess standin(accounts.Path());
    // The gateway address below is built from this port, so there is no point in going on without
    // one.
    ASSERT_NE(standin.GatewayPort(), 0);
    // Installed before booting, so that the app finds this Google from the start. It is held
    // statically and outlives the app, hence the Reset at the end.
    PlatformSignIns::InstallGoogle(std::make_shared<SameGoogle>());
    options.FirstScene = "Boot";
    // Both scenes have to be written before the flow loads them.
    WriteContent("scenes/Login.json", kPlatformLogin);
    WriteContent("scenes/Lobby.json", kBareLobby);
    Boot();
    SiteContent site{"Test", {}};
    site.WebConfig.LoginServiceIds = {1000};
    site.WebConfig.GatewayAddress = {fmt::format("127.0.0.1:{}", standin.GatewayPort())};
    // Given after Boot, while the flow is on its way to the login. The shared object is a copy, so
    // later changes to the local one would have no effect.
    WebConfigSetting::Instance()->SetRuntimeConfig(std::make_shared<SiteContent>(site));
    // The generous limit covers the whole start of the flow; on failure the message tells the
    // state it was stuck in.
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Guest"); }, 10));
    EXPECT_FALSE(ui.IsShown("Apple")) << "no Apple sign-in on this platform";
    EXPECT_FALSE(ui.IsShown("QR"));
    RunSeconds(0.5);
    Photograph("signin-platform");

    ui.Click("Guest");
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Lobby"; }, 30)) << FlowState();
    // Once the lobby's scene has settled, so that its change does not take the window away.
    RunSeconds(2);
    UI::StackableUISystem::Instance()->OpenUI(std::string(SystemSettingScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("BasicTab"); }, 10));
    RunSeconds(1);
    ui.Click("BasicTab");
    UIBind* bind = nullptr;
    // The assignment inside the condition keeps the component that ended the wait. The binding
    // page appears some time after the tab is clicked, so it is searched for repeatedly.
    ASSERT_TRUE(RunUntil([&bind] { return (bind = Scenes::FindComponent<UIBind>()) != nullptr; }, 10));
    SceneObject& panel = bind->Owner();
    auto& google = *panel.FindChild("AccountsRowWays/Google/Switch")->GetComponent<Engine::Toggle>();
    // The switch must be off before the first click, or the click would unbind and the next wait
    // would look for the wrong state.
    ASSERT_TRUE(RunUntil([&] { return !google.IsOn(); }, 5)) << "the bound ways have come";
    RunSeconds(0.5);

    ui.Click("AccountsRowWays/Google/Switch");
    // The switch follows the server's answer, not the click, so the test waits for its state and
    // doesn't read it straight away.
    ASSERT_TRUE(WaitUntil([&] { return google.IsOn(); }, 10)) << "bound once the server said so";
    RunSeconds(0.3);
    Photograph("signin-bound");
    ui.Click("AccountsRowWays/Google/Switch");
    ASSERT_TRUE(WaitUntil([&] { return !google.IsOn(); }, 10)) << "unbound once the server said so";

    // The publisher's sign-in screen that ships is unchanged by all this.
    std::ifstream shipped(Testing::ContentDir() / "scenes/Login.json");
    std::stringstream text;
    text << shipped.rdbuf();
    // WriteContent put a login scene in place for this run only; the one in the content directory
    // must name neither of these components.
    EXPECT_EQ(text.str().find("PlatformUILogin"), std::string::npos);
    EXPECT_EQ(text.str().find("UIBind"), std::string::npos);
    // Has to come before Quit: up to here no error is acceptable, while leaving the services
    // reports some.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // Leaving the global and lobby services on the way out is reported as their errors.
    Quit();
    ServicesContainer::Shutdown();
    // Removes the Google installed above, so that later tests in the same process don't sign in
    // through it.
    PlatformSignIns::Reset();
    // Takes the errors reported while leaving and drops them, so that they aren't counted against
    // the test.
    TakeErrors();
}

} // namespace
} // namespace Dravik::ZQ
