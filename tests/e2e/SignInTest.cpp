#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/login/ConnectErrorHelpers.h"
#include "client/login/UILogin.h"
#include "client/login/VornUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/hiding/HidingHelper.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/audio/Sound.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/controls/TextField.h"
#include "harness/standin/LoginStandin.h"
#include "net/agents/DispatchAgent.h"
#include "net/codec/PayloadExtension.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GameProcess.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ {
namespace {

using testing::HasSubstr;
using Testing::StandinProcess;
using Testing::TempDir;

class SignIn : public Testing::AppTest {
protected:
    SignIn() { options.Language = "en"; }

    void TearDown() override {
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    /// The client's configuration names the stand-in's gateway.
    void UseGateway(int port) { _gatewayPort = port; }

    /// Boots and waits for the sign-in screen.
    void BootToLogin() { BootToSignIn(_gatewayPort); }

    /// Until the lobby's scene has replaced the sign-in's.
    bool WaitForLobby() {
        if (!WaitUntil([&] { return FlowState() == "Lobby" && ui.ShowsText("Lobby"); }, 30))
            return false;
        RunSeconds(0.5);
        return true;
    }

    bool WaitForText(std::string_view text) {
        if (WaitUntil([&] { return ui.ShowsText(text); }, 20))
            return true;
        Photograph("SignIn_Missing");
        ADD_FAILURE() << "The screen shows " << testing::PrintToString(ui.ShownTexts()) << " popup scene "
                      << (Engine::Scenes::Find("UI_PopupConfirm") != nullptr);
        return false;
    }

    /// Signs in as a new player and waits for the lobby.
    void SignInAsNewPlayer(const std::string& account, const std::string& password) {
        ASSERT_NO_FATAL_FAILURE(CreateAccount(account, password));
        ASSERT_TRUE(WaitForLobby()) << FlowState();
    }

    /// Signs in to a known account through the form, its password "pass-" and its name, and waits for the lobby.
    void SignInWithTheForm(const std::string& account) {
        ui.Click("AccountLogin");
        ui.Type("AccountInput/Account", account);
        ui.Type("AccountInput/Password", "pass-" + account);
        ui.Click("AccountInput/SignIn");
        ASSERT_TRUE(WaitForLobby()) << FlowState() << " " << testing::PrintToString(ui.ShownTexts());
    }

    /// What the lobby state will attach: the alerts of the global and lobby services.
    void AttachAlerts() {
        globalAlert.Attach();
        lobbyAlert.Attach();
    }

    void ConfirmPopup() {
        ui.Click("OK");
        RunSeconds(0.5);
    }

    static bool PlaysTheArt() {
        const auto players = Engine::Scenes::FindComponents<Engine::SequencePlayer>();
        return std::ranges::any_of(players, [](const Engine::SequencePlayer* art) { return art->IsPlaying(); });
    }

    /// Types an account that the stand-in does not know, which opens the new-account form.
    void OpenTheNewAccountForm(const std::string& account, const std::string& password) {
        ui.Click("AccountLogin");
        ui.Type("AccountInput/Account", account);
        ui.Type("AccountInput/Password", password);
        ui.Click("AccountInput/SignIn");
        ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
        TakeErrors(); // the unknown account
    }

    TempDir accounts;
    GlobalConnectErrorHelper globalAlert;
    LobbyConnectErrorHelper lobbyAlert;

private:
    int _gatewayPort = 0;
};

// A new player types an account name and a password, is told that the account does not exist yet, confirms the
// password and reaches the lobby, where every notice the services push on the way has found its listener. The next
// start signs in with the stored key at one click, and the password never reaches the log or the device.
TEST_F(SignIn, MakesAnAccountByTypingAndSignsInByTheStoredKeyNextTime) {
    std::mutex mutex;
    std::vector<std::string> unhandled;
    const auto unhandledWatch =
        Engine::EngineLog::OnEntry.Add([&](const std::string& text, const std::string&, Engine::LogType type) {
            const std::lock_guard lock(mutex);
            if (type == Engine::LogType::Warning && text.find("Unhandle Payload") != std::string::npos)
                unhandled.push_back(text);
        });
    StandinProcess standin(accounts.Path());
    ASSERT_NE(standin.GatewayPort(), 0);
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    EXPECT_TRUE(PlaysTheArt()) << "the title's art plays as the scene change that brought the screen ends";
    Photograph("SignIn_Start");
    EXPECT_TRUE(RunUntil([] { return !PlaysTheArt(); }, 5));
    EXPECT_FALSE(ui.IsShown("Enter")) << "nobody has signed in on this device";

    ui.Click("AccountLogin");
    ui.Type("AccountInput/Account", "alice");
    ui.Type("AccountInput/Password", "open-sesame-7");
    RunSeconds(0.3);
    Photograph("SignIn_Form");
    ui.Click("AccountInput/SignIn");
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
    RunSeconds(0.3);
    Photograph("SignIn_NewAccount");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "a new account is no error";
    ui.Type("NewAccountInput/Confirm", "open-sesame-7");
    ui.Click("NewAccountInput/Create");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    Engine::EngineLog::OnEntry.Remove(unhandledWatch);
    EXPECT_THAT(unhandled, testing::IsEmpty());
    ServicesContainer* container = ServicesContainer::Existing();
    ASSERT_NE(container, nullptr);
    EXPECT_GT(container->PlayerID(), 0);
    const int64_t playerId = container->PlayerID();
    EXPECT_EQ(container->RoomServicePeer(), nullptr) << "no room before the first EnterRoom";
    EXPECT_FALSE(container->PrepareLeaveRoom());
    container->EnterRoom();
    const auto roomPeer = container->RoomServicePeer();
    container->EnterRoom();
    EXPECT_NE(roomPeer, nullptr);
    EXPECT_EQ(container->RoomServicePeer(), roomPeer) << "one room connector serves every room";
    container->LeaveRoom();
    EXPECT_TRUE(container->PrepareLeaveRoom());
    EXPECT_EQ(Engine::Preferences::Get().GetString(LoginSystem::UILogin::CustomLoginAccount), "alice");
    EXPECT_EQ(ZQLobbySystem::Instance()->PlayerName, "alice") << "the lobby shows the signed-in account";
    EXPECT_FALSE(VornUtility::GetIOKey(Net::LoginWay::ZQLogin).empty());

    QuitAndLogOut();
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_TRUE(ui.IsShown("Enter"));
    EXPECT_TRUE(ui.ShowsText(LoginSystem::UILogin::GetFormatMemberID(std::to_string(playerId))))
        << "the member id is shown in groups";
    EXPECT_TRUE(ui.ShowsText("alice")) << "the remembered account is named, not only numbered";
    Photograph("SignIn_Remembered");
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    EXPECT_EQ(ServicesContainer::Existing()->PlayerID(), playerId);

    std::ifstream stored(accounts.Path() / "accounts.json");
    std::stringstream text;
    text << stored.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("alice"));
    EXPECT_THAT(text.str(), testing::Not(HasSubstr("open-sesame-7")));
}

// A wrong password and a key that the server no longer knows each give their message, and the screen starts over.
TEST_F(SignIn, TellsOfAWrongPasswordAndOfARefusedKey) {
    {
        StandinProcess standin(accounts.Path());
        UseGateway(standin.GatewayPort());
        ASSERT_NO_FATAL_FAILURE(BootToLogin());
        ASSERT_NO_FATAL_FAILURE(CreateAccount("bob", "right"));
        ASSERT_TRUE(WaitForLobby());
        QuitAndLogOut();

        // The remembered account is forgotten by Clear, and then the password is wrong.
        ASSERT_NO_FATAL_FAILURE(BootToLogin());
        ui.Click("Clear");
        RunSeconds(0.3);
        ui.Click("AccountLogin");
        ui.Type("AccountInput/Account", "bob");
        ui.Type("AccountInput/Password", "wrong");
        ui.Click("AccountInput/SignIn");
        ASSERT_TRUE(WaitForText("That password is not right."));
        EXPECT_TRUE(ui.ShowsText("Sign-in failed")) << "the sign-in screen's own title";
        RunSeconds(0.3);
        Photograph("SignIn_WrongPassword");
        ConfirmPopup();
        EXPECT_EQ(FlowState(), "Login");
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("ZQLogin Login ZQIncorrectPassword")));
        ui.Click("AccountLogin");
        ui.Type("AccountInput/Account", "bob");
        ui.Type("AccountInput/Password", "right");
        ui.Click("AccountInput/SignIn");
        ASSERT_TRUE(WaitForLobby());
        QuitAndLogOut();
    }
    // A stand-in that has lost its accounts refuses the stored key.
    TempDir emptyAccounts;
    StandinProcess standin(emptyAccounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ui.Click("Enter");
    ASSERT_TRUE(WaitForText("Quick sign-in failed. Sign in with your account name and password."));
    RunSeconds(0.3);
    Photograph("SignIn_RefusedKey");
    ConfirmPopup();
    // The screen forgets the account, but the device still knows the member: only the refused key is gone.
    EXPECT_TRUE(ui.IsShown("Enter"));
    EXPECT_FALSE(ui.IsShown("AccountLogin"));
    Engine::Preferences& device = Engine::Preferences::Get();
    EXPECT_FALSE(device.GetString(LoginSystem::UILogin::CustomLoginPlayerID).empty());
    EXPECT_EQ(device.GetString(LoginSystem::UILogin::CustomLoginAccount), "bob");
    EXPECT_TRUE(VornUtility::GetIOKey(Net::LoginWay::ZQLogin).empty());
    // Entering without an account starts over on a cleared device.
    ui.Click("Enter");
    RunSeconds(0.3);
    EXPECT_TRUE(ui.IsShown("AccountLogin"));
    EXPECT_FALSE(ui.IsShown("Enter"));
    EXPECT_FALSE(device.Has(LoginSystem::UILogin::CustomLoginPlayerID));
    EXPECT_FALSE(device.Has(LoginSystem::UILogin::CustomLoginAccount));
}

// A new account that is not made, by a confirmation that differs or by the cancel button, leaves the device as new.
TEST_F(SignIn, ClearsTheDeviceWhenANewAccountIsNotMade) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    Engine::Preferences& device = Engine::Preferences::Get();
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "not confirmed");
        device.SetString("SignInTest.Marker", "set before");
        device.Save();
        ASSERT_NO_FATAL_FAILURE(OpenTheNewAccountForm("carol", "first"));
        if (cancel) {
            ui.Click("NewAccountInput/Cancel");
        } else {
            ui.Type("NewAccountInput/Confirm", "second");
            ui.Click("NewAccountInput/Create");
            ASSERT_TRUE(WaitForText("The two passwords are not the same."));
            ConfirmPopup();
        }
        RunSeconds(0.3);
        EXPECT_FALSE(device.Has("SignInTest.Marker")) << "the whole device store is cleared";
        EXPECT_FALSE(ui.IsShown("NewAccountInput/Confirm"));
        EXPECT_FALSE(ui.IsShown("AccountInput/Account"));
        EXPECT_TRUE(ui.IsShown("AccountLogin"));
    }
    EXPECT_EQ(FlowState(), "Login");
}

// The sign-in form closes by its own button and by Escape, even from the field being typed in, back to the start,
// keeping the typed account but not the password. A message over the form takes Escape from it.
TEST_F(SignIn, TheFormClosesByItsButtonOrEscapeAndKeepsTheAccount) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    const auto value = [&](const char* field) { return ui.Find(field)->RequireComponent<Engine::TextField>().Value(); };
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"its close button", [&] { ui.Click("AccountInput/Form/Close"); }},
        {"Escape", [&] { ui.PressKey(Engine::Key::Escape); }},
    };
    ui.Click("AccountLogin");
    ui.Type("AccountInput/Account", "gina");
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        ui.Type("AccountInput/Password", "secret");
        RunSeconds(0.3);
        Photograph("SignIn_FormWithClose");
        close();
        RunSeconds(0.3);
        EXPECT_FALSE(ui.IsShown("AccountInput/Account"));
        EXPECT_TRUE(ui.IsShown("AccountLogin"));
        ui.Click("AccountLogin");
        RunSeconds(0.3);
        EXPECT_EQ(value("AccountInput/Account"), "gina");
        EXPECT_EQ(value("AccountInput/Password"), "");
    }

    ui.Click("AccountInput/SignIn");
    ASSERT_TRUE(WaitForText("OK")) << "an empty password is told";
    ui.PressKey(Engine::Key::Escape);
    RunSeconds(0.3);
    ConfirmPopup();
    EXPECT_TRUE(ui.IsShown("AccountInput/Account")) << "Escape went to the message, not to the form under it";
    EXPECT_EQ(FlowState(), "Login");
}

// The sign-in's buttons click as the lobby's do: the form's close button high, as a window button, the others low.
TEST_F(SignIn, ItsButtonsClickAsTheLobbysDo) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    auto* click = Engine::Scenes::FindComponent<UI::UISndIns>();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->EventPath(), "event:/UI/Click");
    const auto clicks = [&](float button) {
        const Engine::Sound& sound = click->Instance();
        return sound.IsValid() && sound.State() == Engine::SoundState::Playing && sound.Parameter("Button") == button;
    };
    const auto clicked = [&](const char* button, float kind) {
        ui.Click(button);
        const bool heard = WaitUntil([&] { return clicks(kind); }, 1);
        RunSeconds(0.3);
        return heard;
    };
    EXPECT_TRUE(clicked("AccountLogin", 0));
    EXPECT_TRUE(clicked("AccountInput/Form/Close", 1));
    EXPECT_TRUE(clicked("AccountLogin", 0));
    ui.Type("AccountInput/Account", "hana");
    ui.Type("AccountInput/Password", "plum-blossom-3");
    EXPECT_TRUE(clicked("AccountInput/SignIn", 0));
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
    TakeErrors(); // the unknown account
    ui.Type("NewAccountInput/Confirm", "plum-blossom-3");
    ui.Click("NewAccountInput/Create");
    EXPECT_TRUE(WaitUntil([&] { return clicks(0); }, 1)) << "the create button";
    ASSERT_TRUE(WaitForLobby()) << FlowState();
}

// What the engine catches while the player is signed in reaches the server once, with the device it happened on.
TEST_F(SignIn, ReportsAnExceptionThatTheEngineCaughtToTheServerWithTheDevice) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("dora", "secret"));
    for (int i = 0; i < 2; ++i)
        Engine::EngineLog::Guard([] { throw std::runtime_error("a broken asset"); });
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("a broken asset")));

    const std::filesystem::path file = accounts.Path() / Standin::LoginStandin::kExceptionFileName;
    const auto reports = [&] {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    ASSERT_TRUE(WaitUntil([&] { return !reports().empty(); }, 20)) << "no report reached the server";
    RunSeconds(0.5);
    const std::vector<std::string> lines = reports();
    ASSERT_EQ(lines.size(), 1u) << "one report for one place";
    const Engine::DeviceInfo device = Engine::DeviceInfo::Query();
    EXPECT_THAT(lines[0], HasSubstr(fmt::format(R"({{ \"OS\" : \"{}\", \"Device\" : \"{}\")", device.OperatingSystem,
                                                device.Model)));
    EXPECT_THAT(lines[0], HasSubstr(R"("EngineException","a broken asset")"));
}

// Requests go out in a steady stream while the stand-in resets the connection twice: the link reconnects, rejoins and
// resends, so every request is answered exactly once and in the order it was sent.
TEST_F(SignIn, DeliversEveryCommandOnceAndInOrderAcrossACutLink) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("carol", "pass-word"));
    const auto peer = ServicesContainer::Existing()->LobbyServicePeer();
    const auto lobby = std::dynamic_pointer_cast<Net::ServicePeer>(peer->ServicePeer());
    ASSERT_NE(lobby, nullptr);
    std::vector<int> answers;
    const Net::ServiceCommandHandler record = [&answers](const Net::Payload& payload) {
        answers.push_back(payload && !payload->empty() ? (*payload)[0] : -1);
    };
    peer->AddCommandHandler(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId, record);

    constexpr int kRequests = 240;
    int reconnects = 0;
    int resumes = 0;
    lobby->OnPaused.Add([&reconnects](Net::ServicePeer&) { ++reconnects; });
    lobby->OnResumed.Add([&resumes](Net::ServicePeer&) { ++resumes; });
    for (int i = 0; i < kRequests; ++i) {
        peer->SendCommand(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId,
                          Net::Bytes{static_cast<uint8_t>(i % 8)});
        RunFrames(1);
        if (i == 80)
            standin.Say("cut");
        // The second cut comes once the first reconnect is through.
        if (i == 160 && WaitUntil([&] { return resumes > 0; }, 10))
            standin.Say("cut");
    }
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(answers.size()) >= kRequests; }, 30)) << answers.size();
    RunSeconds(1);
    ASSERT_EQ(answers.size(), static_cast<size_t>(kRequests)) << "no answer twice";
    for (int i = 0; i < kRequests; ++i)
        ASSERT_EQ(answers[i], i % 8) << "answer " << i << " is out of order";
    EXPECT_EQ(reconnects, 2);
    EXPECT_TRUE(lobby->IsConnected());
    TakeErrors();
    EXPECT_EQ(FlowState(), "Lobby");
    peer->RemoveCommandHandler(Net::SubsystemCategory::DispatchSystem, Net::DispatchCommand::ServiceId, record);
}

// A stand-in that shuts down tells every link so: the alert comes at once, and its confirm leads back to a sign-in
// that works as soon as a stand-in is there again.
TEST_F(SignIn, AlertsWhenTheServerShutsDownAndLeadsBackToAWorkingLogin) {
    auto standin = std::make_unique<StandinProcess>(accounts.Path());
    const int port = standin->GatewayPort();
    UseGateway(port);
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("dave", "pass-word"));
    AttachAlerts();
    ServicesContainer* container = ServicesContainer::Existing();
    ASSERT_NE(container, nullptr);
    container->EnterRoom();

    standin->Stop();
    ASSERT_TRUE(WaitForText("The connection to the server was lost (4). Please sign in again."));
    RunSeconds(0.3);
    Photograph("SignIn_ServerGone");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Server中斷服務")));
    EXPECT_FALSE(container->PrepareLeaveRoom());
    lobbyAlert.LobbyConnectErrorNotifyHandler("No Lobby Service");
    RunSeconds(0.3);
    EXPECT_FALSE(ui.ShowsText("The connection to the server was lost (No Lobby Service). Please sign in again."))
        << "an alert never covers an open popup";
    EXPECT_TRUE(ui.ShowsText("The connection to the server was lost (4). Please sign in again."));
    standin = std::make_unique<StandinProcess>(accounts.Path(), port);
    ConfirmPopup();
    EXPECT_TRUE(container->PrepareLeaveRoom()) << "the global and lobby alerts leave the room too";
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 10));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    TakeErrors();
    // While this test's stand-in still runs: the lobby's last words on leaving must reach it.
    QuitAndLogOut();
}

// A stand-in that is killed says nothing: the client keeps trying to reconnect while nothing listens, and once a new
// stand-in answers that it does not know the link, the alert leads back to the sign-in.
TEST_F(SignIn, KeepsRetryingWhileTheServerIsDownAndAlertsWhenItComesBackWithoutTheLink) {
    auto standin = std::make_unique<StandinProcess>(accounts.Path());
    const int port = standin->GatewayPort();
    UseGateway(port);
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("erin", "pass-word"));
    AttachAlerts();
    const auto peer = ServicesContainer::Existing()->LoginService()->ServicePeer();
    bool paused = false;
    peer->OnPaused.Add([&paused](Net::ServicePeer&) { paused = true; });

    standin->Kill();
    ASSERT_TRUE(WaitUntil([&] { return paused; }, 20));
    // Several seconds of refused connects, and still no alert.
    EXPECT_FALSE(WaitUntil([&] { return ui.ShowsText("OK"); }, 6));
    EXPECT_EQ(FlowState(), "Lobby");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Connection refused")));

    standin = std::make_unique<StandinProcess>(accounts.Path(), port);
    ASSERT_TRUE(WaitForText("The connection to the server was lost (4). Please sign in again."));
    RunSeconds(0.3);
    Photograph("SignIn_ServerRestarted");
    TakeErrors();
    ConfirmPopup();
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 10));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    TakeErrors();
    // While this test's stand-in still runs: the lobby's last words on leaving must reach it.
    QuitAndLogOut();
}

constexpr std::string_view kTookOver = "Your account was in use in another game. That game has been signed out.";

// One account from two games: the newer sign-in takes it over at once. A second game gets in while the first is in
// the lobby, whose link the server ends; and a game in the lobby whose account signs in somewhere else is told so.
TEST_F(SignIn, ANewerSignInTakesTheAccountOverAndTheEarlierGameIsTold) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    auto first = std::make_unique<Testing::GatewayPlayer>(standin.GatewayPort(), "frank", "pass-word");
    ASSERT_TRUE(WaitUntil([&] { return first->Pump(), first->PlayerID != 0; }, 20));
    first->EnterGlobal();
    first->EnterLobby();
    ASSERT_TRUE(WaitUntil([&] { return first->Pump(), first->IsOnGlobal() && first->IsInLobby(); }, 20));

    ui.Click("AccountLogin");
    ui.Type("AccountInput/Account", "frank");
    ui.Type("AccountInput/Password", "pass-word");
    ui.Click("AccountInput/SignIn");
    ASSERT_TRUE(WaitUntil([&] { return first->Pump(), FlowState() == "Lobby"; }, 30))
        << FlowState() << " " << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ServicesContainer::Existing()->PlayerID(), first->PlayerID);
    EXPECT_TRUE(WaitUntil([&] { return first->Pump(), !first->IsOnGlobal() && !first->IsInLobby(); }, 20))
        << "the earlier link is ended";
    first.reset();
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    // The game that took the account over hears it in a popup, which waits for its player.
    ASSERT_TRUE(WaitForText(kTookOver));
    ConfirmPopup();
    TakeErrors();

    AttachAlerts();
    Testing::GatewayPlayer elsewhere(standin.GatewayPort(), "frank", "pass-word", false);
    ASSERT_TRUE(WaitUntil([&] { return elsewhere.Pump(), ui.ShowsText("Your account signed in somewhere else."); }, 20))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(elsewhere.PlayerID, ServicesContainer::Existing()->PlayerID());
    RunSeconds(0.3);
    Photograph("SignIn_SignedInElsewhere");
    TakeErrors();
    ConfirmPopup();
    ASSERT_TRUE(WaitUntil([&] { return elsewhere.Pump(), FlowState() == "Login"; }, 30)) << FlowState();
}

// A sign-in started without the form, as the auto-play starts its own, leaves the device remembering the account by
// name as a typed one does: the next start names it, and Play signs it in again instead of clearing the device.
TEST_F(SignIn, ASignInStartedWithoutTheFormIsRememberedByNameForTheNextPlay) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    auto* login = Engine::Scenes::FindComponent<LoginSystem::UILogin>();
    ASSERT_NE(login, nullptr);
    login->StartLogin("hana", "pass-hana", true);
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    const int64_t playerId = ServicesContainer::Existing()->PlayerID();
    QuitAndLogOut();

    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_TRUE(ui.IsShown("Enter"));
    EXPECT_TRUE(ui.ShowsText("hana")) << testing::PrintToString(ui.ShownTexts());
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState() << " " << testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ServicesContainer::Existing()->PlayerID(), playerId);
}

/// Another game of the player's, which a bot plays for, on a data folder of its own; it says `player <id>` once its
/// lobby is open and `alert <title>: <content>` for a confirm popup, which ends it.
std::unique_ptr<Testing::GameProcess> StartOtherGame(const TempDir& folder, int gatewayPort,
                                                     const std::string& account) {
    return std::make_unique<Testing::GameProcess>(
        folder.Path(),
        std::vector<std::string>{"--window", "320x180", "--language", "en", "--gateway",
                                 fmt::format("127.0.0.1:{}", gatewayPort), "--auto-play", account},
        Testing::GameProcess::Environment{{"ZQ_AUTO_PLAY_PASSWORD", "pass-" + account}});
}

// Two games on one account: the player signs in here while the other game is in its lobby. That game is told that
// its account signed in somewhere else, and this one, in its lobby, that the other game was signed out, in the
// server's announcement to it alone.
TEST_F(SignIn, BothGamesAreToldWhenASecondGameTakesTheAccountOver) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    TempDir otherFolder;
    const auto other = StartOtherGame(otherFolder, standin.GatewayPort(), "iris");
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_TRUE(WaitUntil([&] { return !other->Lines("player ").empty() || other->HasEnded(); }, 180));
    ASSERT_FALSE(other->HasEnded()) << testing::PrintToString(other->Lines("alert "));

    ASSERT_NO_FATAL_FAILURE(SignInWithTheForm("iris"));
    EXPECT_EQ(ServicesContainer::Existing()->PlayerID(), std::stoll(other->Lines("player ").front()));
    ASSERT_TRUE(WaitForText(kTookOver));
    Photograph("SignIn_TookOverAnotherGame");
    ASSERT_TRUE(WaitUntil([&] { return other->HasEnded(); }, 30));
    EXPECT_THAT(other->Lines("alert "), testing::Contains(HasSubstr("Your account signed in somewhere else.")));
    TakeErrors();
}

// A game whose own services broke signs in again while its link still stands, and a game killed by signal leaves its
// account to the next sign-in: neither the one nor the other took the account from another game, and nothing says so.
TEST_F(SignIn, AGameThatSignsInAgainOrWasKilledIsToldOfNoOtherGame) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("jude", "pass-word"));
    AttachAlerts();
    lobbyAlert.LobbyConnectErrorNotifyHandler("No Lobby Service");
    ASSERT_TRUE(WaitForText("Please sign in again."));
    ConfirmPopup();
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 10));
    RunSeconds(0.5);
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    EXPECT_FALSE(WaitUntil([&] { return ui.ShowsText(kTookOver); }, 5)) << "signed in again over its own link";
    TakeErrors();
    QuitAndLogOut();

    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    TempDir otherFolder;
    const auto killed = StartOtherGame(otherFolder, standin.GatewayPort(), "kim");
    ASSERT_TRUE(WaitUntil([&] { return !killed->Lines("player ").empty() || killed->HasEnded(); }, 180));
    ASSERT_FALSE(killed->HasEnded()) << testing::PrintToString(killed->Lines("alert "));
    killed->Kill();
    ui.Click("Clear");
    RunSeconds(0.3);
    ASSERT_NO_FATAL_FAILURE(SignInWithTheForm("kim"));
    EXPECT_FALSE(WaitUntil([&] { return ui.ShowsText(kTookOver); }, 5)) << "the killed game was gone";
    TakeErrors();
}

// A game started again while the server still holds its account, as one killed a moment before: Play with the saved
// sign-in takes the account over at once, with no name or password typed again.
TEST_F(SignIn, PlayWithTheSavedSignInTakesTheAccountOverFromTheLastRun) {
    StandinProcess standin(accounts.Path());
    UseGateway(standin.GatewayPort());
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    ASSERT_NO_FATAL_FAILURE(SignInAsNewPlayer("gus", "pass-gus"));
    const int64_t playerId = ServicesContainer::Existing()->PlayerID();
    QuitAndLogOut();

    // The game's last run: its link holds the account, and the key it was given is the one the device keeps.
    ASSERT_NO_FATAL_FAILURE(BootToLogin());
    auto lastRun = std::make_unique<Testing::GatewayPlayer>(standin.GatewayPort(), "gus", "pass-gus", false);
    ASSERT_TRUE(WaitUntil([&] { return lastRun->Pump(), lastRun->PlayerID == playerId; }, 20));
    lastRun->EnterLobby();
    ASSERT_TRUE(WaitUntil([&] { return lastRun->Pump(), lastRun->IsInLobby(); }, 20));
    VornUtility::SetIOKey(Net::LoginWay::ZQLogin, lastRun->Key);
    ASSERT_TRUE(ui.IsShown("Enter"));
    const auto pressed = std::chrono::steady_clock::now();
    ui.Click("Enter");
    ASSERT_TRUE(WaitUntil([&] { return lastRun->Pump(), FlowState() == "Lobby"; }, 20))
        << FlowState() << " " << testing::PrintToString(ui.ShownTexts());
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(10));
    EXPECT_EQ(ServicesContainer::Existing()->PlayerID(), playerId);
    EXPECT_TRUE(WaitUntil([&] { return lastRun->Pump(), !lastRun->IsInLobby(); }, 20))
        << "the last run's link is ended";
    // The last run, in this process, says that it was robbed.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Robbed")));
    lastRun.reset();
    ASSERT_TRUE(WaitForLobby()) << FlowState();
}

} // namespace
} // namespace Dravik::ZQ
