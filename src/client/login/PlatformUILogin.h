#pragma once

#include "client/host/ClientNames.h"
#include "client/login/ClientLogin.h"
#include "client/ui/scenes/UIScene.h"
#include "net/gateway/GatewayServicePeerManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Engine {
class Button;
class RawImage;
class Text;
class TextField;
} // namespace Dravik::Engine

namespace Dravik::ZQ::GameModel {

/// The sign-in screen of the platforms' accounts: Google, Facebook, Apple, the messaging app, a guest and test
/// accounts, and the stored key on its own. A sign-in moves the flow on at once, and the screen then watches the
/// gateway link: when it goes for good the player is told and sent back to sign in.
class UILogin final : public UI::UIScene {
public:
    static constexpr const char* _popUpUIName = "UI_PopupConfirm";
    /// The last test account's name, in plain text.
    static constexpr const char* kTestAccountKey = "TestAccount";

    /// "{version}.{build}", the build number of at least seven digits with a colon before its last six.
    static std::string VersionText(std::string_view version, int32_t buildNumber);

    void OnOpenPirnLoginQRCode(const std::string& url);
    void OnLoginFinish(int32_t code, std::shared_ptr<LoginProcess> process);
    static void OnGatewayDisconnected(Net::Gateway::DisconnectReason reason);
    /// What a click of the button does, beside what it did.
    static void AddButtonOnClickEvent(Engine::Button* button, std::function<void()> action);

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void Refresh();
    void WireButtons();
    void OnTestLoginClick();
    /// Locks the screen and signs in through `login`, which gets the finish, lock and unlock actions.
    void
    SignIn(const std::function<void(ClientLogin::FinishHandler, ClientLogin::UIAction, ClientLogin::UIAction)>& login);
    static void ShowPopup(const std::string& title, const std::string& content, std::function<void()> onConfirm);

    Ref<Engine::Button> _pirnLoginButton;
    Ref<Engine::RawImage> _pirnQRCode;
    Ref<Engine::Button> _googleSignInButton;
    Ref<Engine::Button> _facebookButton;
    Ref<Engine::Button> _signInWithAppleButton;
    Ref<Engine::Button> _instantPlayButton;
    Ref<Engine::TextField> _testAccount;
    Ref<Engine::Button> _testLoginButton;
    Ref<Engine::Button> _clearButton;
    Ref<Engine::Text> _playerIdText;
    Ref<Engine::Text> _versionText;
    std::unique_ptr<ClientLogin> _clientLogin;
};

} // namespace Dravik::ZQ::GameModel
