/*
 * Drives the sign-in screen. Awake creates the ClientLogin and wires the buttons, and Start tries
 * the stored key when automatic login is on. Either way input is locked, ClientLogin does the
 * work, and OnLoginFinish unlocks input and either shows the error or stores the player id and
 * moves the flow on. After a success, a static handler on the gateway manager reports a lost link
 * and sends the player back to sign in.
 */
#include "client/login/PlatformUILogin.h"

#include "client/assets/ProjectConfig.h"
#include "client/flow/GameFlow.h"
#include "client/flow/ui/InputConstraint.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/SceneObjectExtension.h"
#include "client/login/QRCodeHelper.h"
#include "client/login/VornUtility.h"
#include "client/services/ServicesContainer.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"
#include "net/records/ServiceRecords.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameModel {
namespace {

using ComponentBehaviourExtension::SetActive;

using Net::LoginWay;

constexpr int kQRCodeSize = 512;
constexpr const char* kLoginFailed = "登入失敗";

void FireFlow(AnimId trigger) {
    // Without a flow controller the trigger is dropped silently.
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(trigger);
}

/// A code's name, or its number when it has none.
std::string CodeText(int32_t code) {
    const std::string_view name = EnumName(static_cast<Net::AuthResult>(code));
    return name.empty() ? std::to_string(code) : std::string(name);
}

} // namespace

std::string UILogin::VersionText(std::string_view version, int32_t buildNumber) {
    // Padding to seven digits leaves at least one digit before the colon: build 42 becomes
    // 0000042, so version 2.3 shows as 2.3.0:000042, and build 12345678 shows as 2.3.12:345678.
    const std::string digits = fmt::format("{:07}", buildNumber);
    return fmt::format("{}.{}:{}", version, digits.substr(0, digits.size() - 6), digits.substr(digits.size() - 6));
}

void UILogin::Describe(Schema& schema) {
    schema("_pirnLoginButton", _pirnLoginButton)("_pirnQRCode", _pirnQRCode);
    schema("_googleSignInButton", _googleSignInButton)("_facebookButton", _facebookButton);
    schema("_signInWithAppleButton", _signInWithAppleButton)("_instantPlayButton", _instantPlayButton);
    schema("_testAccount", _testAccount)("_testLoginButton", _testLoginButton)("_clearButton", _clearButton);
    schema("_playerIdText", _playerIdText)("_versionText", _versionText);
}

void UILogin::Awake() {
    UI::UIScene::Awake();
    const ProjectConfig* project = ProjectConfig::Instance();
    if (_versionText)
        _versionText->SetValue(VersionText(ProjectConfig::Version(), project ? project->BuildNumber() : 0));
    // Created before the buttons are wired, because their click actions use it without a null
    // check.
    _clientLogin = std::make_unique<ClientLogin>();
    Refresh();
    WireButtons();
}

void UILogin::Start() {
    // Fills in the last test account without notifying the field's listeners.
    if (_testAccount)
        _testAccount->SetValue(Engine::Preferences::Get().GetString(kTestAccountKey), Engine::Notify::No);
    if (!VornUtility::UseAutoLogin())
        return;
    // This lock is released by OnLoginFinish. The Lock and Unlock passed along let the login free
    // the screen in between, for instance while the player acts in another app.
    InputConstraint::Lock();
    _clientLogin->AutoLogin(
        [ref = Ref<UILogin>(this)](int32_t code, std::shared_ptr<LoginProcess> process) {
            // The answer can come after the screen is gone, so the reference is tested before it
            // is used.
            if (ref)
                ref->OnLoginFinish(code, std::move(process));
        },
        InputConstraint::Lock, InputConstraint::Unlock);
}

void UILogin::OnDestroyed() {
    UI::UIScene::OnDestroyed();
    // Awake may not have run, in which case there is no login to dispose of.
    if (_clientLogin)
        _clientLogin->Dispose();
}

// Brings the screen back to its resting state: at the start, after a failed sign-in and after the
// stored key is cleared.
void UILogin::Refresh() {
    const int64_t playerId = VornUtility::PlayerId();
    if (_playerIdText) {
        _playerIdText->SetValue(std::to_string(playerId));
        // An id of 0 means that no player is known yet, and the text is hidden.
        SetActive(_playerIdText, playerId > 0);
    }
    // Clearing makes sense only while there is a stored login to clear.
    if (_clearButton)
        _clearButton->SetInteractable(ClientLogin::CanAutoLogin());
    for (Engine::Button* button :
         {_instantPlayButton.Get(), _facebookButton.Get(), _googleSignInButton.Get(), _pirnLoginButton.Get()})
        SetActive(button, true);
    // The Apple button is hidden at each refresh, although WireButtons still gives it an action.
    SetActive(_signInWithAppleButton, false);
    // Takes away a code shown by an earlier attempt.
    SetActive(_pirnQRCode, false);
}

void UILogin::AddButtonOnClickEvent(Engine::Button* button, std::function<void()> action) {
    // A layout may leave out a button; it is then skipped.
    if (button)
        button->OnClick.Add(std::move(action));
}

// The common path of the button sign-ins: it locks input, then hands `login` a finish action that
// leads to OnLoginFinish, which unlocks again.
void UILogin::SignIn(
    const std::function<void(ClientLogin::FinishHandler, ClientLogin::UIAction, ClientLogin::UIAction)>& login) {
    InputConstraint::Lock();
    login(
        [ref = Ref<UILogin>(this)](int32_t code, std::shared_ptr<LoginProcess> process) {
            if (ref)
                ref->OnLoginFinish(code, std::move(process));
        },
        InputConstraint::Lock, InputConstraint::Unlock);
}

void UILogin::WireButtons() {
    // Builds a click action for one provider. The way is captured by value, because the click
    // comes long after this local function is gone.
    const auto thirdParty = [this](LoginWay way) {
        return [this, way] {
            SignIn([this, way](auto onFinish, auto lockUI, auto unlockUI) {
                _clientLogin->ThirdPartyLogin(way, std::move(onFinish), std::move(lockUI), std::move(unlockUI));
            });
        };
    };
    AddButtonOnClickEvent(_facebookButton, thirdParty(LoginWay::Facebook));
    AddButtonOnClickEvent(_googleSignInButton, thirdParty(LoginWay::Google));
    AddButtonOnClickEvent(_signInWithAppleButton, thirdParty(LoginWay::Apple));
    AddButtonOnClickEvent(_pirnLoginButton, [this] {
        SignIn([this](auto onFinish, auto lockUI, auto unlockUI) {
            // Pirn alone takes a fourth action, which shows an address as a QR code on this
            // screen.
            _clientLogin->PirnLogin(std::move(onFinish), std::move(lockUI), std::move(unlockUI),
                                    [ref = Ref<UILogin>(this)](const std::string& url) {
                                        if (ref)
                                            ref->OnOpenPirnLoginQRCode(url);
                                    });
        });
    });
    AddButtonOnClickEvent(_instantPlayButton, [this] {
        SignIn([this](auto onFinish, auto lockUI, auto unlockUI) {
            _clientLogin->InstantPlayLogin(std::move(onFinish), std::move(lockUI), std::move(unlockUI));
        });
    });
    AddButtonOnClickEvent(_testLoginButton, [this] { OnTestLoginClick(); });
    AddButtonOnClickEvent(_clearButton, [this] {
        VornUtility::ClearIOKey();
        // With the key gone, the refresh updates whether the clear button can be pressed.
        Refresh();
    });
}

void UILogin::OnTestLoginClick() {
    const std::string account = _testAccount ? _testAccount->Value() : "";
    // Refused before SignIn locks the input, so there is nothing to unlock on this path.
    if (account.empty()) {
        ShowPopup(kLoginFailed, "測試帳號不能為空", {});
        return;
    }
    // Saved before the attempt, so Start offers the name again even when this login fails.
    Engine::Preferences::Get().SetString(kTestAccountKey, account);
    Engine::Preferences::Get().Save();
    SignIn([this, account](auto onFinish, auto lockUI, auto unlockUI) {
        _clientLogin->TestLogin(account, std::move(onFinish), std::move(lockUI), std::move(unlockUI));
    });
}

void UILogin::OnOpenPirnLoginQRCode(const std::string& url) {
    // A layout without the picture shows no code.
    if (!_pirnQRCode)
        return;
    _pirnQRCode->SetPicture(QRCodeHelper::Encode(url, kQRCodeSize, kQRCodeSize));
    SetActive(_pirnQRCode, true);
}

void UILogin::OnLoginFinish(int32_t code, std::shared_ptr<LoginProcess> process) {
    // Comes before every branch, as the popup and the refreshed buttons need input.
    InputConstraint::Unlock();
    if (code != 0) {
        ShowPopup(kLoginFailed, CodeText(code), {});
        Refresh();
        return;
    }
    // Code 0 without a process carries no player to store, so the screen is only refreshed and the
    // flow stays where it is.
    if (!process) {
        Refresh();
        return;
    }
    VornUtility::SetPlayerId(process->PlayerId);
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        // The handler is static and needs no instance, so it can still run once the flow has left
        // this screen. It is added before the trigger fires, so the link is watched by the time
        // the flow moves on.
        if (const auto& manager = container->GatewayServicePeerManager())
            manager->OnDisconnected.Add(&UILogin::OnGatewayDisconnected);
    }
    FireFlow(GameFlow::IsFinished);
}

void UILogin::OnGatewayDisconnected(Net::Gateway::DisconnectReason reason) {
    // The flow goes back to sign-in only once the player confirms the popup.
    ShowPopup("連線中斷", EnumToString(reason), [] { FireFlow(GameFlow::Relogin); });
}

void UILogin::ShowPopup(const std::string& title, const std::string& content, std::function<void()> onConfirm) {
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        _popUpUIName, [title, content, onConfirm = std::move(onConfirm)](IUIPopupConfirm* popup) {
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, content);
            // Login errors pass an empty action, and nothing is registered for them.
            if (onConfirm)
                popup->RegistConfirmEvent(onConfirm);
        });
}

} // namespace Dravik::ZQ::GameModel
