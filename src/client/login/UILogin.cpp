/*
 * Takes the player from the sign-in form to the lobby. The buttons lead to StartLogin or
 * QuickLogin, which pass the request to ClientLogin and get the outcome back in OnLoginFinish. A
 * success saves the account, enters the two services and has CheckConnections poll them until the
 * flow can move on or the checks run out; a failure shows a message or opens the new account's
 * question. The steps share _account, the name of the current attempt, which Refresh displays and
 * OnLoginFinish stores. Input is locked when a request starts, and again after a success while the
 * connections are checked.
 */
#include "client/login/UILogin.h"

#include "client/flow/GameFlow.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/flow/ui/InputLock.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/SceneObjectExtension.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/services/ServicesContainer.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/assets/Schema.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Preferences.h"
#include "foundation/logging/Log.h"
#include "foundation/text/Utf8.h"
#include "net/services/LoginService.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ::LoginSystem {
namespace {

using ComponentBehaviourExtension::SetActive;

using Net::AuthResult;

constexpr int32_t kConnectChecks = 5;
constexpr float kConnectCheckSeconds = 1;
constexpr int32_t kConnectFailTitleKey = 89921010;
constexpr int32_t kGlobalDownKey = 89921003;
constexpr int32_t kLobbyDownKey = 89921002;

std::string Text(int32_t key) {
    return UI::LocalizeUtility::GetLocalize(key);
}

/// A stand-by peer that is bound to a real peer which is up.
bool IsUp(const std::shared_ptr<Net::VirtualServicePeer>& peer) {
    if (!peer)
        return false;
    // The cast gives null both for a stand-by peer with nothing bound and for a bound peer of
    // another type, and either counts as down.
    const auto real = std::dynamic_pointer_cast<Net::ServicePeer>(peer->ServicePeer());
    return real && real->IsConnected();
}

/// Whether a refusal is over once its cause is: the account and its saved sign-in are still good, and the next try may
/// get in. An account in use, as by a game that was just killed and whose link the server still holds, is one.
bool PassesWithTime(AuthResult result) {
    switch (result) {
    case AuthResult::Duplicate:
    case AuthResult::ServiceDisabled:
    case AuthResult::ClientTimeout:
    case AuthResult::ServiceException:
    case AuthResult::DBError:
    case AuthResult::WaitLogoutTimeout:
    case AuthResult::ConnectError: return true;
    // A result that isn't listed counts as lasting, so a newly added one makes the screen forget
    // the account until it is put in the list above.
    default: return false;
    }
}

} // namespace

void UILogin::Describe(Engine::Schema& schema) {
    schema("_accountLoginButton", _accountLoginButton)("_enterButton", _enterButton)("_clearButton", _clearButton);
    schema("_memberIdText", _memberIdText)("_accountNameText", _accountNameText)(
        "_accountInputGroup", _accountInputGroup)("_accountText", _accountText);
    schema("_passwordText", _passwordText)("_hidePasswordToggle", _hidePasswordToggle);
    schema("_newAccountInputGroup", _newAccountInputGroup)("_confirmPasswordText", _confirmPasswordText);
    schema("_newAccountLoginButton", _newAccountLoginButton)("_cancelNewAccountButton", _cancelNewAccountButton);
    schema("_hideConfirmPasswordToggle", _hideConfirmPasswordToggle)("_accountInputBtn", _accountInputBtn);
    schema("_closeAccountInputButton", _closeAccountInputButton);
    schema("_accountTextMaxLength", _accountTextMaxLength)("_loginArtAnimation", _loginArtAnimation);
    schema("_loginFailTitleLocalizeKey", _loginFailTitleLocalizeKey)("_loginFailInfoLocalizeKey",
                                                                     _loginFailInfoLocalizeKey);
    schema("_hintMessageTitleLocalizeKey", _hintMessageTitleLocalizeKey)("_loginNameTooLengthyLocalizeKey",
                                                                         _loginNameTooLengthyLocalizeKey);
    schema("_passwordWrongLocalizeKey", _passwordWrongLocalizeKey)("_inputfieldEmptyLocalizeKey",
                                                                   _inputfieldEmptyLocalizeKey);
    schema("_quickLoginFailLocalizeKey", _quickLoginFailLocalizeKey)("_passwordConfirmFailLocalizeKey",
                                                                     _passwordConfirmFailLocalizeKey);
    schema("_accountInUseLocalizeKey", _accountInUseLocalizeKey);
    schema.Operation("ClearAll", this, &UILogin::ClearAll);
    schema.Operation("OnAccountInput", this, &UILogin::OnAccountInput);
}

void UILogin::Awake() {
    UIScene::Awake();
    // Created before the buttons are wired, because StartLogin and QuickLogin use it without a
    // null check.
    _clientLogin = std::make_unique<ClientLogin>();
    // The title is drawn at full size, whatever camera was reduced before.
    ResolutionScalingManager::SetCamera(nullptr, nullptr);
    // Read ahead of Refresh, which copies the name into the input field and the label.
    _account = Engine::Preferences::Get().GetString(CustomLoginAccount);
    Refresh();
    if (_accountLoginButton)
        _accountLoginButton->OnClick.Add(this, &UILogin::OnAccountLoginClick);
    if (_enterButton)
        _enterButton->OnClick.Add(this, &UILogin::OnEnterClick);
    if (_clearButton)
        _clearButton->OnClick.Add(this, &UILogin::ClearAll);
    if (_newAccountLoginButton)
        _newAccountLoginButton->OnClick.Add(this, &UILogin::OnNewAccountLoginClick);
    if (_cancelNewAccountButton)
        _cancelNewAccountButton->OnClick.Add(this, &UILogin::OnCancelNewAccountClick);
}

void UILogin::AddButtonOnClickEvent(Engine::Button* button, std::function<void()> action) {
    if (button)
        button->OnClick.Add(std::move(action));
}

void UILogin::RemoveButtonOnClickEvent(Engine::Button* button) {
    if (button)
        button->OnClick.Clear();
}

void UILogin::RemoveAllButtonOnClickEvent() {
    for (Engine::Button* button : {_accountLoginButton.Get(), _enterButton.Get(), _clearButton.Get()})
        RemoveButtonOnClickEvent(button);
}

void UILogin::Start() {
    SetActive(_accountInputGroup.Get(), false);
    if (_accountInputBtn)
        _accountInputBtn->OnClick.Add(this, &UILogin::OnAccountInput);
    if (_closeAccountInputButton)
        _closeAccountInputButton->OnClick.Add(this, &UILogin::CloseAccountInput);
    for (const auto& toggle : {_hidePasswordToggle, _hideConfirmPasswordToggle}) {
        // The listener keeps its own copy of the reference, since the list being looped over is
        // gone once the loop ends. It passes the toggle on so that HidePassword knows which of the
        // two was clicked.
        if (toggle)
            toggle->OnValueChanged.Add(this, [this, toggle](bool) { HidePassword(*toggle); });
    }
    // Listeners run only on a change, so the fields and the second toggle are brought in line with
    // the first toggle's initial state here.
    if (_hidePasswordToggle)
        HidePassword(*_hidePasswordToggle);
    if (const Ref<MultiSceneManager> scenes = MultiSceneManager::Existing())
        scenes->AddOnLoadEndDelegates({this, &UILogin::PlayLoginArt});
}

void UILogin::Update() {
    // Escape closes the form as its close button does, unless a message or the new account's question lies over it.
    // A field being typed in lets go of the key first, so one press both leaves the field and closes the form.
    if (!Engine::Devices::Get().Keyboard().WasPressed(Engine::Key::Escape) || !_accountInputGroup ||
        !_accountInputGroup->IsActive() || ZQInputConstraint::IsLock() ||
        (_newAccountInputGroup && _newAccountInputGroup->IsActive()) ||
        UI::LoadUISceneHelper::IsAlive(std::string(UI::UIPopupConfirm::SceneNameConst)))
        return;
    CloseAccountInput();
}

void UILogin::CloseAccountInput() {
    // The form closes as it opened, keeping the account and forgetting the password.
    SetActive(_accountInputGroup.Get(), false);
    if (_passwordText)
        _passwordText->SetValue("", Engine::Notify::No);
}

void UILogin::PlayLoginArt() {
    // Takes itself off the list first, so that a later scene change doesn't start the animation
    // again. The pair of object and method must be the same as the one added in Start.
    if (const Ref<MultiSceneManager> scenes = MultiSceneManager::Existing())
        scenes->RemoveOnLoadEndDelegates({this, &UILogin::PlayLoginArt});
    if (_loginArtAnimation)
        _loginArtAnimation->Play();
}

void UILogin::OnDestroyed() {
    // The screen may go before the scene change ends, and the delegate must not be left pointing
    // at a destroyed object.
    if (const Ref<MultiSceneManager> scenes = MultiSceneManager::Existing())
        scenes->RemoveOnLoadEndDelegates({this, &UILogin::PlayLoginArt});
    // The publisher's screen only drops its login: a login that runs goes on and hands its link over.
    _clientLogin.reset();
    UIScene::OnDestroyed();
}

void UILogin::Refresh() {
    if (_accountText)
        _accountText->SetValue(_account, Engine::Notify::No);
    // Without the member id label the method ends here, and the buttons and the account name keep
    // their state.
    if (!_memberIdText)
        return;
    const std::string memberId = Engine::Preferences::Get().GetString(CustomLoginPlayerID);
    // The stored member id decides which way in is offered. With one, Enter is shown and Clear can
    // be pressed; without one, the account login button takes Enter's place.
    const bool known = !memberId.empty();
    if (known)
        _memberIdText->SetValue(GetFormatMemberID(memberId));
    if (_clearButton)
        _clearButton->SetInteractable(known);
    SetActive(_memberIdText, known);
    if (_accountNameText)
        _accountNameText->SetValue(_account);
    SetActive(_accountNameText, known && !_account.empty());
    SetActive(_enterButton, known);
    if (_enterButton)
        _enterButton->SetInteractable(known);
    SetActive(_accountLoginButton, !known);
}

std::string UILogin::GetFormatMemberID(const std::string& memberId) {
    if (memberId.size() < 9)
        return memberId;
    std::string formatted = memberId;
    // The later dash goes in first, so that it doesn't shift the place of the earlier one:
    // "123456789" becomes "123456-789", then "123-456-789". Characters beyond nine stay in the
    // last group, so "1234567890" reads "123-456-7890".
    formatted.insert(6, "-");
    formatted.insert(3, "-");
    return formatted;
}

int32_t UILogin::AccountLength(const std::string& account) {
    // The division is done once, on the total, and rounds down. One two-byte character gives (1 +
    // 2) / 2 = 1, but two of them give (2 + 4) / 2 = 3. A four-byte character takes two UTF-16
    // units and counts (2 + 4) / 2 = 3.
    return static_cast<int32_t>((Utf8::ToUtf16(account).size() + account.size()) / 2);
}

void UILogin::ForgetAccount() {
    // Refresh also empties the name field, as it writes _account there. A stored member id keeps
    // Enter on the screen, and OnEnterClick then meets an empty account.
    _account.clear();
    Refresh();
}

void UILogin::ClearAll() {
    // No key is named, so the clearing isn't limited to the two login entries. Refresh must come
    // after it, to find the member id gone and offer the account login button again.
    Engine::Preferences::Get().Clear();
    Engine::Preferences::Get().Save();
    _account.clear();
    Refresh();
}

void UILogin::ShowHint(int32_t contentKey) {
    ShowSingleButtonPopup(Text(_hintMessageTitleLocalizeKey), Text(contentKey), [] {});
}

void UILogin::ShowFailure(const std::string& message) {
    ShowSingleButtonPopup(Text(_loginFailTitleLocalizeKey), message, [] {});
}

void UILogin::OnAccountLoginClick() {
    // With a name already held, or with no form to open, the click goes straight to the checks in
    // OnAccountInput. Otherwise it opens the form with an empty password.
    if (!_account.empty() || !_accountInputGroup) {
        OnAccountInput();
        return;
    }
    SetActive(_accountInputGroup.Get(), true);
    if (_passwordText)
        _passwordText->SetValue("", Engine::Notify::No);
}

void UILogin::OnAccountInput() {
    const std::string account = _accountText ? _accountText->Value() : _account;
    const std::string password = _passwordText ? _passwordText->Value() : "";
    // The limit is in AccountLength's measure, not in characters, and a name exactly at the limit
    // passes. The member's default of 0 would refuse even "a", so a usable limit has to come in
    // through the schema.
    if (AccountLength(account) > _accountTextMaxLength) {
        ShowHint(_loginNameTooLengthyLocalizeKey);
        return;
    }
    if (account.empty() || password.empty()) {
        ShowHint(_inputfieldEmptyLocalizeKey);
        return;
    }
    // The form is hidden but its password is not emptied: if the account turns out not to exist,
    // ConfirmPassword compares the confirmation with it.
    SetActive(_accountInputGroup.Get(), false);
    // Set before the request, because OnLoginFinish stores this name on success and
    // ConfirmPassword uses it to make the account.
    _account = account;
    ZQInputConstraint::Lock();
    StartLogin(account, password, false);
}

void UILogin::OnEnterClick() {
    // With no account to name, Enter clears the device and brings back the account login button
    // instead of signing in.
    if (_account.empty()) {
        ClearAll();
        return;
    }
    ZQInputConstraint::Lock();
    QuickLogin();
}

void UILogin::OnNewAccountLoginClick() {
    ConfirmPassword();
    SetActive(_newAccountInputGroup.Get(), false);
    SetActive(_accountInputGroup.Get(), false);
}

void UILogin::OnCancelNewAccountClick() {
    // Cancelling starts the screen over: the typed name is dropped, and the stored sign-in with
    // it.
    ClearAll();
    SetActive(_newAccountInputGroup.Get(), false);
    SetActive(_accountInputGroup.Get(), false);
}

void UILogin::ConfirmPassword() {
    const std::string password = _passwordText ? _passwordText->Value() : "";
    const std::string confirmation = _confirmPasswordText ? _confirmPasswordText->Value() : "";
    // The first password is still in the hidden form's field from the attempt that found no
    // account. Only an exact match repeats that sign-in, this time with leave to create the
    // account; a mismatch clears everything and the player begins again.
    if (password == confirmation) {
        StartLogin(_account, confirmation, true);
    } else {
        ShowHint(_passwordConfirmFailLocalizeKey);
        ClearAll();
    }
    SetActive(_accountInputGroup.Get(), false);
    SetActive(_newAccountInputGroup.Get(), false);
}

void UILogin::HidePassword(Engine::Toggle& toggle) {
    const bool hide = toggle.IsOn();
    for (const auto& other : {_hidePasswordToggle, _hideConfirmPasswordToggle}) {
        // The two toggles mirror each other. The other one is set without notice, or its listener
        // would call this method again.
        if (other && other.Get() != &toggle)
            other->SetOn(hide, Engine::Notify::No);
    }
    for (const auto& field : {_passwordText, _confirmPasswordText}) {
        if (field)
            field->SetMasked(hide);
    }
}

void UILogin::StartLogin(const std::string& account, const std::string& password, bool needCreateAccount) {
    // A sign-in started without the form, as the auto-play's, names its account too: a member id remembered without
    // its account would make the next Play clear the device.
    _account = account;
    _clientLogin->ZQLogin(
        account, password, needCreateAccount,
        [this](int32_t code, std::shared_ptr<LoginProcess> process) { OnLoginFinish(code, std::move(process)); },
        [] { ZQInputConstraint::Lock(); }, [] { ZQInputConstraint::Unlock(); });
}

void UILogin::QuickLogin() {
    // No name or password is passed here. _account stays as it was, and it is the name
    // OnLoginFinish saves if the sign-in succeeds.
    _clientLogin->ThirdPartyLogin(
        Net::LoginWay::ZQLogin,
        [this](int32_t code, std::shared_ptr<LoginProcess> process) { OnLoginFinish(code, std::move(process)); },
        [] { ZQInputConstraint::Lock(); }, [] { ZQInputConstraint::Unlock(); });
}

void UILogin::OnLoginFinish(int32_t code, std::shared_ptr<LoginProcess> process) {
    ZQInputConstraint::Unlock();
    // Each finished sign-in starts the count anew, so that checks used up by an earlier one don't
    // shorten the wait.
    _connectCheckCount = 0;
    const auto result = static_cast<AuthResult>(code);
    if (code == 0) {
        Engine::Preferences& preferences = Engine::Preferences::Get();
        preferences.SetString(CustomLoginAccount, _account);
        preferences.SetString(CustomLoginPlayerID, std::to_string(process ? process->PlayerId : 0));
        preferences.Save();
        // The account name in the login info goes before the typed one, which serves when the
        // former is missing or empty.
        const std::string sent = process ? process->LoginInfo.Account.value_or("") : "";
        if (const Ref<ZQLobbySystem> lobby = ZQLobbySystem::Instance())
            lobby->PlayerName = sent.empty() ? _account : sent;
        ServicesContainer* container = ServicesContainer::Instance();
        if (!container)
            return;
        container->InitZQConnection(process ? process->PlayerId : 0);
        // The wallet follows the new login before its services open: every service that pays or gives pushes the
        // changed counts at once, also before the lobby has loaded.
        if (const auto wallet = BillingSystem::Instance())
            wallet->Follow();
        // The friends too: a friend's sign-in or sign-out is pushed whichever screen the player is on.
        if (const auto friends = FriendSystem::Instance())
            friends->Follow();
        container->EnterLobby();
        container->EnterGlobal();
        // The unlock at the top ended the request's lock. This one covers the wait for the
        // services, and CheckConnections lifts it only when it gives up.
        ZQInputConstraint::Lock();
        // A check still pending from an earlier sign-in is stopped first, since two running side
        // by side would both raise _connectCheckCount and halve the wait.
        DelayDoHelper::StopDelayDo(_connectCheck);
        _connectCheck = DelayDoHelper::DelayDoAction({this, &UILogin::CheckConnections}, kConnectCheckSeconds);
        return;
    }
    if (result == AuthResult::ZQAccountNotFound) {
        // The player confirms the password to make the account.
        SetActive(_accountInputGroup.Get(), true);
        // The question opens over the form, and the method returns without ForgetAccount because
        // ConfirmPassword still needs the account name and the first password. Only the
        // confirmation starts empty.
        SetActive(_newAccountInputGroup.Get(), true);
        if (_confirmPasswordText)
            _confirmPasswordText->SetValue("", Engine::Notify::No);
        return;
    }
    std::string message;
    // Three refusals have a text of their own; the rest share a general one that has the code's
    // number put into it.
    if (result == AuthResult::ZQIncorrectPassword)
        message = Text(_passwordWrongLocalizeKey);
    else if (result == AuthResult::IOKeyError)
        message = Text(_quickLoginFailLocalizeKey);
    else if (result == AuthResult::Duplicate)
        message = Text(_accountInUseLocalizeKey);
    else
        message = UI::LocalizeUtility::GetLocalize(_loginFailInfoLocalizeKey, {std::to_string(code)});
    ShowFailure(message);
    // The device's saved sign-in stays for the next Play unless the account itself was refused; a typed one starts the
    // screen over.
    const bool saved = !_account.empty() && _account == Engine::Preferences::Get().GetString(CustomLoginAccount);
    // With A stored, a ConnectError for A keeps the name, so Enter can try again.
    // ZQIncorrectPassword for A forgets it, and so does a ConnectError for a typed B, which was
    // never saved.
    if (!saved || !PassesWithTime(result))
        ForgetAccount();
}

bool UILogin::IsAskingToMakeAccount() const {
    return _newAccountInputGroup && _newAccountInputGroup->IsActive();
}

void UILogin::CheckConnections() {
    ServicesContainer* container = ServicesContainer::Existing();
    // Without a container both services count as down, and the checks go on as for any other
    // missing connection.
    const bool globalUp = container && IsUp(container->GlobalServicePeer());
    const bool lobbyUp = container && IsUp(container->LobbyServicePeer());
    if (globalUp && lobbyUp) {
        // The input stays locked while the flow moves on.
        if (AnimStateMachine* flow = GameFlow::Controller())
            flow->SetTrigger(GameFlow::IsFinished);
        return;
    }
    // The count is raised before it is compared: the first four failed checks make it 1 to 4 and
    // plan another, and the fifth makes it 5 and falls through to the message. That is about five
    // seconds after the services were entered.
    if (++_connectCheckCount < kConnectChecks) {
        _connectCheck = DelayDoHelper::DelayDoAction({this, &UILogin::CheckConnections}, kConnectCheckSeconds);
        return;
    }
    // Unlocked before the message appears, so that its button can be pressed.
    ZQInputConstraint::Unlock();
    std::string lines;
    if (!globalUp)
        lines = Text(kGlobalDownKey);
    // The line break is added only when the global service's line is already there, so a single
    // missing service gives a single line.
    if (!lobbyUp)
        lines += (lines.empty() ? "" : "\n") + Text(kLobbyDownKey);
    ShowSingleButtonPopup(Text(kConnectFailTitleKey), lines, [] {
        // This runs when the popup calls back, so the container is looked up again rather than
        // captured. The services are left before the relogin is fired, and the relogin goes ahead
        // even when there is no container.
        if (ServicesContainer* current = ServicesContainer::Existing()) {
            current->LeaveRoom();
            current->LeaveGlobal();
            current->LeaveLobby();
        }
        FireRelogin();
    });
}

} // namespace Dravik::ZQ::LoginSystem
