#pragma once

#include "client/login/ClientLogin.h"
#include "client/ui/scenes/UIScene.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Dravik::ZQ::LoginSystem {

/// The sign-in screen of the publisher's accounts: an account name and a password, making an account, and a quick
/// sign-in with the stored key. After a sign-in it enters the global and lobby services and moves the flow on once
/// both are up; when they are not up within five checks a second apart it says which is missing and starts over.
class UILogin final : public UI::UIScene {
public:
    static constexpr const char* CustomLoginAccount = "Kelmar.Login.Account";
    static constexpr const char* CustomLoginPlayerID = "Kelmar.Login.PlayerID";

    /// Signs in as the account, which the device remembers by name once the sign-in succeeds, however it was typed.
    void StartLogin(const std::string& account, const std::string& password, bool needCreateAccount);
    void QuickLogin();
    void ConfirmPassword();
    void HidePassword(Engine::Toggle& toggle);
    /// "123456789" reads "123-456-789"; ids shorter than nine characters stay as they are.
    static std::string GetFormatMemberID(const std::string& memberId);
    /// Half the sum of the UTF-16 units and the UTF-8 bytes: an ASCII character counts 1, a three-byte one 2.
    static int32_t AccountLength(const std::string& account);
    void ClearAll();
    void OnAccountInput();
    void OnLoginFinish(int32_t code, std::shared_ptr<LoginProcess> process);
    /// Whether the screen asks to confirm the password of an account that does not exist yet.
    bool IsAskingToMakeAccount() const;
    /// What a click of the button does, beside what it did.
    static void AddButtonOnClickEvent(Engine::Button* button, std::function<void()> action);
    /// Takes every click listener off the button.
    static void RemoveButtonOnClickEvent(Engine::Button* button);
    /// Of the account-login, enter and clear buttons.
    void RemoveAllButtonOnClickEvent();

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void Refresh();
    /// The screen forgets whom it signs in; what the device stores stays.
    void ForgetAccount();
    /// Once, at the end of the scene change that brought the screen.
    void PlayLoginArt();
    void OnAccountLoginClick();
    void OnEnterClick();
    void OnNewAccountLoginClick();
    void OnCancelNewAccountClick();
    void CloseAccountInput();
    void CheckConnections();
    void ShowHint(int32_t contentKey);
    void ShowFailure(const std::string& message);
    Engine::Ref<Engine::Button> _accountLoginButton;
    Engine::Ref<Engine::Button> _enterButton;
    Engine::Ref<Engine::Button> _clearButton;
    Engine::Ref<Engine::Text> _memberIdText;
    /// Names the remembered account over its member id, so that a returning player sees whom Enter signs in as.
    Engine::Ref<Engine::Text> _accountNameText;
    Engine::Ref<Engine::SceneObject> _accountInputGroup;
    Engine::Ref<Engine::TextField> _accountText;
    Engine::Ref<Engine::TextField> _passwordText;
    Engine::Ref<Engine::Toggle> _hidePasswordToggle;
    Engine::Ref<Engine::SceneObject> _newAccountInputGroup;
    Engine::Ref<Engine::TextField> _confirmPasswordText;
    Engine::Ref<Engine::Button> _newAccountLoginButton;
    Engine::Ref<Engine::Button> _cancelNewAccountButton;
    Engine::Ref<Engine::Toggle> _hideConfirmPasswordToggle;
    Engine::Ref<Engine::Button> _accountInputBtn;
    Engine::Ref<Engine::Button> _closeAccountInputButton;
    int32_t _accountTextMaxLength = 0;
    /// Played once, when the scene change that brought the screen ends.
    Engine::Ref<Engine::SequencePlayer> _loginArtAnimation;

    int32_t _loginFailTitleLocalizeKey = 89921010;
    int32_t _loginFailInfoLocalizeKey = 89921012;
    int32_t _hintMessageTitleLocalizeKey = 89900001;
    int32_t _loginNameTooLengthyLocalizeKey = 89926006;
    int32_t _passwordWrongLocalizeKey = 89926008;
    int32_t _inputfieldEmptyLocalizeKey = 89926009;
    int32_t _quickLoginFailLocalizeKey = 89926010;
    int32_t _passwordConfirmFailLocalizeKey = 89926014;
    /// The refusal of an account that is in use says so, rather than a bare code.
    int32_t _accountInUseLocalizeKey = 89926016;

    std::string _account;
    std::unique_ptr<ClientLogin> _clientLogin;
    int32_t _connectCheckCount = 0;
    RoutineHandle _connectCheck;
};

} // namespace Dravik::ZQ::LoginSystem
