/*
 * Drives the alerts, popups and sign-in helpers without their real UI scenes. The Helpers fixture
 * installs a loader that builds a small scene on request, with a popup that notes what it is told
 * and a hidden reconnect indicator; a helper fills that popup, and the test reads the noted text
 * or runs the kept confirm action. The loader, texts, language, messaging app, browser launcher
 * and training flag are shared by the process, so they are set before use. Further tests cover the
 * hand-over to a messaging app, the QR code's pixels, the render scale and the version text.
 */
#include "client/assets/AssetsModule.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/login/ConnectErrorHelpers.h"
#include "client/login/PirnLoginHelper.h"
#include "client/login/PlatformUILogin.h"
#include "client/login/QRCodeHelper.h"
#include "client/login/UILogin.h"
#include "client/login/VornUtility.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Quality.h"
#include "foundation/common/Errors.h"
#include "foundation/messaging/MessageManager.h"
#include "net/codec/Serializer.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A confirm popup that notes what it shows and keeps its confirm action.
class NotedPopup final : public Component, public IUIPopupConfirm {
public:
    void SetType(PopConfirmType) override {}
    void SetInfo(const std::string& title, const std::string& content) override {
        // Title and content are joined by a bar, the form in which the tests expect them.
        Noted->push_back(title + "|" + content);
    }
    void EditButtonName(const std::string&, const std::string&) override {}
    // Keeps the latest action only, so that a test can run it as the player's press would.
    void RegistConfirmEvent(const Delegate<>& action) override { *Confirm = action; }
    void UnRegistConfirmEvent(const Delegate<>&) override {}
    void RegistCancelEvent(const Delegate<>&) override {}
    void UnRegistCancelEvent(const Delegate<>&) override {}

    // Both point into the fixture and are used unchecked, so the loader sets them before it hands
    // the scene out.
    std::vector<std::string>* Noted = nullptr;
    Delegate<>* Confirm = nullptr;
};

class Helpers : public Testing::HostTest {
protected:
    /// Short texts of the few ids that the alerts show; without them, the shipped table.
    explicit Helpers(bool shortTexts = true) {
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        if (shortTexts) {
            WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 89921001, "TextEN": "lost {0}"}, {"ID": 89921004, "TextEN": "Room"},
            {"ID": 89921005, "TextEN": "taken over"}, {"ID": 89921010, "TextEN": "Ended"},
            {"ID": 89921016, "TextEN": "not saved"}, {"ID": 89900000, "TextEN": "OK"}]})");
        }
        // The order matters: the table held from an earlier test is dropped first, so that loading
        // reads the table of this test, and then the texts already looked up are forgotten.
        Gameplay::AttributeData::ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        LoadUISceneHelper::Install([this](const std::string& name, std::function<void(Scene*)> callback) {
            // Looking up an unknown name inserts a null entry, which is filled below. A later
            // request for the same name gets the same scene, as if it were still loaded.
            if (Scene* loaded = scenes[name])
                return callback(loaded);
            Scene& scene = Scenes::Create(name);
            scenes[name] = &scene;
            // The root carries the scene's name, by which the reconnect test finds it again.
            SceneObject& root = SceneObject::Create(name);
            root.MoveToScene(scene);
            auto& popup = SceneObject::Create("Popup", &root).AddComponent<NotedPopup>();
            popup.Noted = &popups;
            popup.Confirm = &confirm;
            // Starts inactive, so that seeing it active proves that a helper has shown it.
            SceneObject::Create("Reconnect", &SceneObject::Create("Screen", &root)).SetActive(false);
            // Called before the loader returns, so a test may read the popups right after it has
            // called a helper.
            callback(&scene);
        });
    }
    // The loader refers to this fixture and a launcher may refer to a test's locals, so both are
    // taken out before those are gone.
    ~Helpers() override {
        LoadUISceneHelper::Install({});
        TrainingUtility::IsTraining = false;
        PirnLoginHelper::InstallApp(nullptr);
        Engine::Browser::SetLauncher(nullptr);
    }

    std::vector<std::string> popups;
    Delegate<> confirm;
    std::map<std::string, Scene*> scenes;
};

TEST_F(Helpers, TheRoomAlertNamesItsReasonAndTheRobbedPlayerHearsWhy) {
    RoomConnectErrorHelper alert;
    // The reason fills the place in "lost {0}". A known name is given as its number,
    // ConnectFailure as 4, and an unknown text stays as it came. Reason 9 has a text of its own
    // without such a place.
    for (const auto& [reason, shown] :
         std::vector<std::pair<std::string, std::string>>{{"ConnectFailure", "Room|lost 4"},
                                                          {"9", "Room|taken over"},
                                                          {"ByClient", "Room|lost 0"}, // no room was being left
                                                          {"No Room Service", "Room|lost No Room Service"}}) {
        SCOPED_TRACE(reason);
        popups.clear();
        alert.RoomConnectErrorHandler(reason);
        EXPECT_THAT(popups, ElementsAre(shown));
    }
}

TEST_F(Helpers, TheRoomPopupShowsWhatTheBusAsksEvenInTraining) {
    TrainingUtility::IsTraining = true;
    RoomConnectErrorHelper alert;
    alert.Attach();
    MessageManager::Broadcast(RoomConnectErrorHelper::DisconnectKey, std::string("The state could not be synced"));
    EXPECT_THAT(popups, ElementsAre("Ended|The state could not be synced"));
    alert.Detach();
    // Emptied so that the popup of the first broadcast does not count against the check after
    // Detach.
    popups.clear();
    MessageManager::Broadcast(RoomConnectErrorHelper::DisconnectKey, std::string("again"));
    EXPECT_THAT(popups, IsEmpty()) << "detached";
}

/// The same with the shipped texts.
class ShippedTexts : public Helpers {
protected:
    // Leaves the short texts out, so these tests depend on the exact wording of the shipped table.
    ShippedTexts() : Helpers(false) {}
};

// A battle that ends in a failure, such as a snapshot that cannot be loaded, is titled as a lost connection in every
// language, not with the words of a failed sign-in, which the sign-in screen keeps for its own title.
TEST_F(ShippedTexts, ABattlesFailureIsNotTitledAsAFailedSignIn) {
    // Without the services, whose alerts are not asked for here.
    TrainingUtility::IsTraining = true;
    RoomConnectErrorHelper alert;
    alert.Attach();
    for (const auto& [language, title, signIn] :
         {std::tuple{UI::LocalizeLanguage::EN, "Connection lost", "Sign-in failed"},
          std::tuple{UI::LocalizeLanguage::ZH, "連線中斷", "登入失敗"},
          std::tuple{UI::LocalizeLanguage::CN, "连接中断", "登录失败"}}) {
        SCOPED_TRACE(title);
        // The alert is already attached when the language changes, so the title must be looked up
        // when the message arrives. The broadcast text itself is shown untranslated.
        UI::LocalizeUtility::SetLang(language);
        popups.clear();
        MessageManager::Broadcast(RoomConnectErrorHelper::DisconnectKey, std::string("同步失敗"));
        EXPECT_THAT(popups, ElementsAre(std::string(title) + "|同步失敗"));
        EXPECT_EQ(UI::LocalizeUtility::GetLocalize(89926015), signIn);
        // Forgets the scene by its name, so that the loader builds a new one for the next language
        // instead of returning this one.
        scenes.clear();
    }
    alert.Detach();
}

// A refused sign-in whose code has a message of its own shows it; any other shows its number.
TEST_F(ShippedTexts, TheSignInScreenSaysWhyASignInWasRefused) {
    auto& screen = SceneObject::Create("Login").AddComponent<LoginSystem::UILogin>();
    for (const auto& [code, message] :
         std::vector<std::pair<int32_t, std::string>>{{7, "This account is already in use."},
                                                      {108, "That password is not right."},
                                                      {12, "Sign-in failed (code 12). Please try again later."}}) {
        SCOPED_TRACE(code);
        popups.clear();
        // No process is handed over: a refusal must be told from its code alone.
        screen.OnLoginFinish(code, nullptr);
        ASSERT_EQ(popups.size(), 1u);
        // Compares the message after the bar and leaves the title open.
        EXPECT_THAT(popups[0], testing::EndsWith("|" + message));
    }
}

TEST_F(Helpers, TheReconnectIndicatorShowsWhileTheRoomReconnects) {
    RoomConnectErrorHelper alert;
    // The pause makes the helper ask for its scene, which the loader builds with the indicator
    // hidden; the loop below then finds the root by the name that was asked for.
    alert.RoomPauseHandler();
    SceneObject* indicator = nullptr;
    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == "UI_Battle")
            indicator = root->FindChild("Screen/Reconnect");
    }
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->IsActiveSelf());
    alert.RoomResumeHandler();
    EXPECT_FALSE(indicator->IsActiveSelf());
    // Shows the indicator again, so that the check below sees the error hide it and not the
    // earlier resume.
    alert.RoomPauseHandler();
    alert.RoomConnectErrorHandler("OverReconnectTime");
    EXPECT_FALSE(indicator->IsActiveSelf()) << "a stopped connection reconnects no more";
}

TEST_F(Helpers, TheErrorPopupShowsTheRegisteredMessageAndTheCode) {
    ErrorHelper::AddMessage(7, [] { return std::string("The shop is closed"); });
    // A code holds one message: a second registration throws, and the first stays in place, as the
    // next check shows.
    EXPECT_THROW(ErrorHelper::AddMessage(7, [] { return std::string("twice"); }), ArgumentError);
    // The message and the code are parted by an empty line. A code without a message gives the
    // code's line alone.
    EXPECT_EQ(ErrorHelper::GetMessage(7), "The shop is closed\n\nError Code: 7");
    EXPECT_EQ(ErrorHelper::GetMessage(8), "Error Code: 8");
    bool confirmed = false;
    ErrorHelper::OpenUI(7, [&confirmed] { confirmed = true; });
    EXPECT_THAT(popups, ElementsAre("Error|The shop is closed\n\nError Code: 7"));
    // Runs the action that OpenUI registered on the popup.
    confirm();
    EXPECT_TRUE(confirmed);
    // The messages are reached through static calls and outlast this test, so the code is freed
    // again for others.
    ErrorHelper::RemoveMessage(7);
    EXPECT_EQ(ErrorHelper::GetMessage(7), "Error Code: 7");
}

TEST_F(Helpers, TheBattleItemAlertIsItsOwnTitle) {
    // The content comes from the text table, but the title is in none of the short texts written
    // by the fixture.
    BattleItemErrorAlert().ShowErrorWindow();
    EXPECT_THAT(popups, ElementsAre("Battle Item|not saved"));
}

/// A phone's messaging app, which notes what it was asked.
class NotedApp final : public IMessagingApp {
public:
    Net::Platform Platform = Net::Platform::Android;
    // Decides both whether LaunchApp succeeds and whether an address can be opened, so one flag
    // plays a missing app on either platform.
    bool IsInstalled = true;
    std::vector<std::string> Noted;
    Extras LastExtras;

    // Tells the helper which route to take: Android launches a package with extras, iOS opens an
    // address.
    Net::Platform HandOff() const override { return Platform; }
    bool LaunchApp(const std::string& packageName, const Extras& extras) override {
        Noted.push_back("launch " + packageName);
        LastExtras = extras;
        return IsInstalled;
    }
    bool CanOpenUrl(const std::string&) override { return IsInstalled; }
    void OpenUrl(const std::string& url) override { Noted.push_back("open " + url); }
};

Net::Payload PirnPayload(const Net::PirnInfo& info) {
    // Writes the record as the bytes in which OnAuthExtraData expects it.
    return Net::PirnInfoExtension::GetBytes(info);
}

TEST_F(Helpers, TheMessagingAppGetsTheUnsignedNumbersAndTheTokenIsKept) {
    // The largest values of both types: passed through a signed number they would show as -1
    // instead of 18446744073709551615 and 4294967295.
    const Net::PirnInfo info{.PirnServerAccount = std::numeric_limits<uint64_t>::max(),
                             .Token = "tok/en",
                             .Tag = "t&g",
                             .PirnSerialNumber = std::numeric_limits<uint32_t>::max()};
    EXPECT_EQ(PirnLoginHelper::GetToken(), "") << "never stored";
    const auto app = std::make_shared<NotedApp>();
    PirnLoginHelper::InstallApp(app);
    std::vector<std::string> opened;
    Engine::Browser::SetLauncher([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int unlocked = 0;
    int qrCodes = 0;
    // The first action unlocks the screen and the second receives the text for a QR code.
    PirnLoginHelper::OnAuthExtraData(
        PirnPayload(info), [&unlocked] { ++unlocked; }, [&qrCodes](const std::string&) { ++qrCodes; });
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(qrCodes, 0) << "the app opens instead";
    EXPECT_THAT(app->LastExtras, ElementsAre(std::pair<std::string, std::string>{"type", "vendor_login"},
                                             std::pair<std::string, std::string>{"vendorID", "18446744073709551615"},
                                             std::pair<std::string, std::string>{"vendorToken", "tok/en"},
                                             std::pair<std::string, std::string>{"vendorTag", "t&g"},
                                             std::pair<std::string, std::string>{"serial", "4294967295"}));
    EXPECT_EQ(PirnLoginHelper::GetToken(), "tok/en");
    EXPECT_NE(Engine::Preferences::Get().GetString(PirnLoginHelper::kTokenKey), "tok/en") << "kept enciphered";

    app->IsInstalled = false;
    PirnLoginHelper::OnAuthExtraData(PirnPayload(info), {}, {});
    // One address in all also proves that the launch above, which succeeded, opened no page. The
    // unlock and QR code actions may be empty.
    ASSERT_EQ(opened.size(), 1u) << "the store page instead";
    EXPECT_THAT(opened.front(), testing::StartsWith("https://"));

    app->Platform = Net::Platform::iOS;
    app->IsInstalled = true;
    PirnLoginHelper::OnAuthExtraData(PirnPayload(info), {}, {});
    EXPECT_EQ(
        app->Noted.back(),
        "open pirn://vendor_login?vendorID=18446744073709551615&vendorToken=tok/en&vendorTag=t&g&serial=4294967295");

    // A damaged token reads as none, and a desktop hands nothing over.
    Engine::Preferences::Get().SetString(PirnLoginHelper::kTokenKey, "not a cipher");
    EXPECT_EQ(PirnLoginHelper::GetToken(), "");
    PirnLoginHelper::InstallApp(nullptr);
    // The two calls before this one passed no unlock action, so the count goes from 1 to 2 here.
    PirnLoginHelper::OnAuthExtraData(PirnPayload(info), [&unlocked] { ++unlocked; }, {});
    EXPECT_EQ(unlocked, 2);
    PirnLoginHelper::OnAuthExtraData(Net::Payload(), [&unlocked] { ++unlocked; }, {});
    EXPECT_EQ(unlocked, 3) << "unlocks even for a payload that is no record";
}

TEST_F(Helpers, AQrCodeHasItsThreeFinderSquaresInsideTheQuietZone) {
    constexpr int kSize = 290;
    const auto pixels = QRCodeHelper::EncodeToPixels("https://example.invalid/login?serial=1", kSize, kSize);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
    // The pixels lie row by row, so a pixel's index is y * 290 + x.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kSize + x)]; };
    EXPECT_EQ(at(2, 2), 0xFFFFFFFFu) << "the quiet zone is white";
    EXPECT_EQ(at(kSize - 3, kSize - 3), 0xFFFFFFFFu);
    // Each finder square's outer ring starts right after the quiet zone, in three corners.
    int modules = 0;
    // Counts the starts of dark runs: a dark pixel counts when it is the first of the row or its
    // left neighbour is not dark. Dark is opaque black, with alpha in the lowest byte.
    for (int x = 0; x < kSize; ++x)
        modules += at(x, kSize / 2) == 0x000000FFu && (x == 0 || at(x - 1, kSize / 2) != 0x000000FFu);
    EXPECT_GT(modules, 2) << "the middle row has dark runs";
    // Each pair picks a corner, 1 meaning the far side, so {1, 0} starts at pixel (289, 0). The
    // fourth corner, {1, 1}, is looked at separately below.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
        const int px = x ? kSize - 1 : 0;
        const int py = y ? kSize - 1 : 0;
        // Walk diagonally from the corner to the first dark pixel: the finder's corner.
        int step = 0;
        while (step < kSize / 2 && at(px + (x ? -step : step), py + (y ? -step : step)) != 0x000000FFu)
            ++step;
        // A finder square must begin within 290 / 4 = 72 diagonal steps. The walk stops at the
        // half, so an entirely light diagonal gives 145 and fails.
        EXPECT_LT(step, kSize / 4) << "a finder square near corner " << x << "," << y;
    }
    // The same walk from the far corner must stay light for more than 290 / 8 = 36 steps.
    int step = 0;
    while (step < kSize / 2 && at(kSize - 1 - step, kSize - 1 - step) != 0x000000FFu)
        ++step;
    EXPECT_GT(step, kSize / 8) << "no finder square in the fourth corner";

    const auto picture = QRCodeHelper::Encode("https://example.invalid/login?serial=1", 64, 64);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->PixelAt(1, 1), Color::White) << "the quiet zone";
}

TEST_F(Helpers, ThePlatformScreenNamesAFailedSignInsCodeOrGivesItsNumber) {
    auto& screen = SceneObject::Create("Login").AddComponent<GameModel::UILogin>();
    // Three cases: a code with the name Unknown, one whose name is shown in place of the number,
    // and one without a name, which shows its digits.
    for (const auto& [code, shown] :
         std::vector<std::pair<int32_t, std::string>>{{std::numeric_limits<int32_t>::max(), "登入失敗|Unknown"},
                                                      {108, "登入失敗|ZQIncorrectPassword"},
                                                      {12345, "登入失敗|12345"}}) {
        SCOPED_TRACE(code);
        popups.clear();
        screen.OnLoginFinish(code, nullptr);
        EXPECT_THAT(popups, ElementsAre(shown));
    }
}

// A camera of the battle or the square that was drawn reduced does not reduce the sign-in screen.
TEST_F(Helpers, TheSignInScreenIsDrawnWithNoCameraReduced) {
    auto& eye = SceneObject::Create("Eye").AddComponent<Engine::Camera>();
    ResolutionScalingManager::SetScaling(0.5f);
    ResolutionScalingManager::SetCamera(&eye, nullptr);
    // Makes sure that the reduction is in force first; otherwise the checks below would hold
    // without the screen doing anything.
    ASSERT_EQ(Engine::Quality::RenderScale(), 0.5f);
    // Adding the component is the whole act under test: it must let go of the camera and bring the
    // scale back to 1.
    SceneObject::Create("Login").AddComponent<LoginSystem::UILogin>();
    EXPECT_EQ(ResolutionScalingManager::Instance()->CameraToScale(), nullptr);
    EXPECT_EQ(Engine::Quality::RenderScale(), 1);
}

TEST(PlatformLoginScreen, WritesTheBuildNumberWithAColonBeforeItsLastSixDigits) {
    // The build is split at a million: 12345678 gives 12 before the colon and 345678 after it. The
    // rest is filled with zeros to six digits, so 7 gives 0 and 000007.
    for (const auto& [build, shown] : {std::pair{200000, "1.2.0:200000"}, std::pair{1234567, "1.2.1:234567"},
                                       std::pair{12345678, "1.2.12:345678"}, std::pair{7, "1.2.0:000007"}})
        EXPECT_EQ(GameModel::UILogin::VersionText("1.2", build), shown) << build;
}

} // namespace
} // namespace Dravik::ZQ
