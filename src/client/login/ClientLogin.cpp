/*
 * Turns each way of signing in into a LoginInfo and runs it through one LoginProcess. The public
 * entry points build an Attempt and a list of steps, and StartLogin starts the process on a
 * routine. OnFinish receives the result: a refused key goes to OnIOKeyError, which may switch to a
 * provider's sign-in and so back to StartLogin, while other codes end the attempt. The step list
 * and the Attempt travel through the whole chain, so a fallback runs the same steps and answers
 * the same callback. Late callbacks reach this object only through the shared cell _self.
 */
#include "client/login/ClientLogin.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/host/EngineTaskScheduler.h"
#include "client/host/Singleton.h"
#include "client/login/Geolocation.h"
#include "client/login/PirnLoginHelper.h"
#include "client/login/PlatformHelper.h"
#include "client/login/PlatformSignIn.h"
#include "client/login/VornUtility.h"
#include "client/services/ServicesContainer.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LoginService.h"

namespace Dravik::ZQ {
namespace {

using Net::AuthResult;
using Net::LoginWay;

// Finish codes are plain integers with 0 for success, so these two results are converted once for
// comparing and reporting.
constexpr int32_t kIOKeyError = static_cast<int32_t>(AuthResult::IOKeyError);
constexpr int32_t kThirdPartyFailure = static_cast<int32_t>(AuthResult::ThirdPartyFailure);

// The aliasing constructor pairs an empty owner with a real address: the pointer tests as
// non-null, yet releasing its last copy deletes nothing.
std::shared_ptr<ISequentTaskScheduler> MainThreadScheduler() {
    // The engine's scheduler lives as long as the process: nothing owns it.
    return {std::shared_ptr<void>(), &EngineTaskScheduler::Default()};
}

std::string Name(LoginWay way) {
    return EnumToString(way);
}

} // namespace

// _self is a shared cell that holds this address. Callbacks copy the cell instead of capturing
// `this`, so they can still read it after the object has gone.
ClientLogin::ClientLogin() : _self(std::make_shared<ClientLogin*>(this)) {
    // The country is asked for early, so that it is there by the time the player signs in.
    Geolocation::Intialize();
}

ClientLogin::~ClientLogin() {
    *_self = nullptr;
}

// The login step has to come before the caller's steps. PirnLogin inserts its own instead, because
// its step carries a handler for extra data.
ClientLogin::States ClientLogin::WithLoginStep(States states) {
    states.insert(states.begin(), std::make_shared<LoginServiceState>());
    return states;
}

void ClientLogin::ZQLogin(const std::string& account, const std::string& password, bool needCreateAccount,
                          FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states) {
    Net::LoginInfo info;
    info.LoginWay = LoginWay::ZQLogin;
    info.Account = account;
    info.Token = CryptoHelper::GetSHA384(password);
    info.NeedCreateAccount = needCreateAccount;
    StartLogin(std::move(info), {std::move(onFinish), std::move(lockUI), std::move(unlockUI)},
               WithLoginStep(std::move(states)));
}

bool ClientLogin::CanAutoLogin() {
    const LoginWay way = VornUtility::LastLoginWay();
    // Relies on the order of LoginWay's values: TestAccount and the values below it never sign in
    // automatically. AutoLogin makes the same test, so the two have to change together.
    return way > LoginWay::TestAccount && !VornUtility::GetIOKey(way).empty();
}

void ClientLogin::AutoLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states) {
    const LoginWay way = VornUtility::LastLoginWay();
    const std::string key = way > LoginWay::TestAccount ? VornUtility::GetIOKey(way) : "";
    // Answers before AutoLogin returns and without touching the UI lock. Code 0 comes with a null
    // process here, so a caller has to check the process before it takes 0 for a sign-in.
    if (key.empty()) {
        VornUtility::SetLastLoginWay(LoginWay::None);
        onFinish(0, nullptr);
        return;
    }
    Net::LoginInfo info;
    info.LoginWay = way;
    info.IOKey = key;
    StartLogin(std::move(info), {std::move(onFinish), std::move(lockUI), std::move(unlockUI)},
               WithLoginStep(std::move(states)));
}

void ClientLogin::TestLogin(const std::string& account, FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                            States states) {
    Net::LoginInfo info;
    info.LoginWay = LoginWay::TestAccount;
    info.Account = account;
    StartLogin(std::move(info), {std::move(onFinish), std::move(lockUI), std::move(unlockUI)},
               WithLoginStep(std::move(states)));
}

void ClientLogin::InstantPlayLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states) {
    Net::LoginInfo info;
    info.LoginWay = LoginWay::InstantPlay;
    // An empty key is sent on as it is, unlike in LoginWithIOKey. After a refused key OnFinish
    // clears the stored one, so the next call here asks for a guest account.
    info.IOKey = VornUtility::GetIOKey(LoginWay::InstantPlay);
    StartLogin(std::move(info), {std::move(onFinish), std::move(lockUI), std::move(unlockUI)},
               WithLoginStep(std::move(states)));
}

void ClientLogin::ThirdPartyLogin(LoginWay way, FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                                  States states) {
    LoginWithIOKey(way, {std::move(onFinish), std::move(lockUI), std::move(unlockUI)},
                   WithLoginStep(std::move(states)));
}

void ClientLogin::PirnLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                            std::function<void(const std::string&)> openQRCode, States states) {
    // unlockUI is copied into the step because the parameter itself is moved into the Attempt
    // below. The handler lives in the step list, so it is still there when a refused key leads to
    // OnPirnLogin.
    states.insert(states.begin(), std::make_shared<LoginServiceState>(
                                      [unlockUI, openQRCode = std::move(openQRCode)](const Net::Payload& payload) {
                                          PirnLoginHelper::OnAuthExtraData(payload, unlockUI, openQRCode);
                                      }));
    LoginWithIOKey(LoginWay::Pirn, {std::move(onFinish), std::move(lockUI), std::move(unlockUI)}, std::move(states));
}

// A missing key is treated like a refused one, without asking the server first.
void ClientLogin::LoginWithIOKey(LoginWay way, const Attempt& attempt, States steps) {
    const std::string key = VornUtility::GetIOKey(way);
    if (key.empty())
        return OnIOKeyError(way, attempt, std::move(steps));
    Net::LoginInfo info;
    info.LoginWay = way;
    info.IOKey = key;
    StartLogin(std::move(info), attempt, std::move(steps));
}

// Reached with no stored key or after the server refused it. The steps already begin with the
// login step, so nothing here may add it again. For example, a refused Google key leads to
// OnGoogleSignIn, while a refused InstantPlay key matches no row and finishes with IOKeyError.
void ClientLogin::OnIOKeyError(LoginWay way, const Attempt& attempt, States steps) {
    // The ways that fall back to a sign-in of their own when their key is refused or missing.
    struct ThirdPartyAttribute {
        LoginWay Way;
        const char* Name;
        void (ClientLogin::*Operation)(const Attempt&, States);
    };
    static const ThirdPartyAttribute kFallbacks[] = {
        {LoginWay::Google, "OnGoogleSignIn", &ClientLogin::OnGoogleSignIn},
        {LoginWay::Pirn, "OnPirnLogin", &ClientLogin::OnPirnLogin},
        {LoginWay::Apple, "OnSignInWithApple", &ClientLogin::OnSignInWithApple},
    };
    for (const ThirdPartyAttribute& fallback : kFallbacks) {
        if (fallback.Way == way) {
            FuncInfo("{0} use {1} to login.", Name(way), fallback.Name);
            (this->*fallback.Operation)(attempt, std::move(steps));
            return;
        }
    }
    attempt.OnFinish(kIOKeyError, nullptr);
}

// The UI is unlocked before the provider takes over, since a cancelled sign-in never answers and
// would leave it locked. LoginWithToken locks it again once a token comes.
void ClientLogin::OnGoogleSignIn(const Attempt& attempt, States steps) {
    if (attempt.UnlockUI)
        attempt.UnlockUI();
    IPlatformSignIn& google = PlatformSignIns::Google();
    google.SignOut();
    // The answer may come after this method has returned, so the callback holds its own copies of
    // the attempt and the steps.
    google.SignIn([self = _self, attempt, steps](const std::string& token) {
        if (*self)
            (*self)->LoginWithToken(LoginWay::Google, token, attempt, steps);
    });
}

void ClientLogin::OnSignInWithApple(const Attempt& attempt, States steps) {
    if (attempt.UnlockUI)
        attempt.UnlockUI();
    PlatformSignIns::Apple().SignIn([self = _self, attempt, steps](const std::string& token) {
        if (*self)
            (*self)->LoginWithToken(LoginWay::Apple, token, attempt, steps);
    });
}

// Needs no provider prompt: the token is already at hand, so the UI lock stays as it is. The token
// goes to the server unchecked, even when empty, whereas LoginWithToken turns an empty one into
// ThirdPartyFailure.
void ClientLogin::OnPirnLogin(const Attempt& attempt, States steps) {
    Net::LoginInfo info;
    info.LoginWay = LoginWay::Pirn;
    info.Token = PirnLoginHelper::GetToken();
    StartLogin(std::move(info), attempt, std::move(steps));
}

void ClientLogin::LoginWithToken(LoginWay way, const std::string& token, const Attempt& attempt, States steps) {
    // Tested before LockUI, so a failed provider sign-in leaves the UI unlocked.
    if (token.empty()) {
        attempt.OnFinish(kThirdPartyFailure, nullptr);
        return;
    }
    if (attempt.LockUI)
        attempt.LockUI();
    FuncInfo("Login with {0}", Name(way));
    Net::LoginInfo info;
    info.LoginWay = way;
    info.Token = token;
    StartLogin(std::move(info), attempt, std::move(steps));
}

// Every attempt that reaches the server passes through here. The caller fills in the way and its
// credentials, and the fields about the device and the client are added here.
void ClientLogin::StartLogin(Net::LoginInfo loginInfo, const Attempt& attempt, States steps) {
    loginInfo.Platform = PlatformHelper::GetPlatform();
    loginInfo.Version = std::string(WebConfigSetting::Version());
    loginInfo.CodeVersionNumber = 0;
    loginInfo.DeviceName = VornUtility::DeviceName();
    // Missing, not empty, while the lookup has not answered.
    if (const std::string& country = Geolocation::Current().Country; !country.empty())
        loginInfo.Country = country;

    auto process = std::make_shared<LoginProcess>();
    process->LoginInfo = std::move(loginInfo);
    process->TaskScheduler = MainThreadScheduler();
    if (const WebConfigSetting* setting = WebConfigSetting::Instance(); setting && setting->RuntimeConfig())
        process->WebConfig = setting->RuntimeConfig()->WebConfig;
    process->OnFinish.Add([self = _self, attempt](int32_t code, LoginProcess& finished) {
        if (*self)
            (*self)->OnFinish(code, finished, attempt);
        else if (code != 0)
            finished.CloseLink();
    });

    // A game that signs in again, as the flow's "Relogin" has it do, first leaves the services of its last sign-in, as
    // the connection alerts do, and logs its link out: the server then sees that link gone before the new sign-in
    // comes, rather than another game on the account that the new sign-in takes it over from.
    if (ServicesContainer* previous = ServicesContainer::Existing()) {
        previous->LeaveRoom();
        previous->LeaveGlobal();
        previous->LeaveLobby();
        previous->Dispose();
    }
    // Read from the process because loginInfo was moved into it above. The way is remembered at
    // the start, so a failed attempt also becomes the last way.
    const LoginWay way = process->LoginInfo.LoginWay;
    VornUtility::SetLastLoginWay(way);
    MessageManager::Broadcast(MessageEventType::ClientLoginStart);
    // The log tells only whether a key is used, never the key itself.
    FuncInfo("Start Login : {0}(UseIOKey : {1})", Name(way),
             process->LoginInfo.IOKey.value_or("").empty() ? "False" : "True");
    if (const auto host = Singleton<>::Helper())
        _routine = host->StartRoutine(process->Start(std::move(steps)));
}

void ClientLogin::OnFinish(int32_t code, LoginProcess& process, const Attempt& attempt) {
    // Holds the process while its own callback runs, as dropping the routine below could release
    // the last other reference. It is also what the finish callback receives.
    const auto keep = process.shared_from_this();
    const LoginWay way = process.LoginInfo.LoginWay;
    if (code == kIOKeyError) {
        FuncWarn("{0} Login {1}", Name(way), "IOKeyError");
        // The refused key is cleared first, so that the next attempt goes straight to the
        // fallback.
        VornUtility::SetIOKey(way, "");
        // The steps are copied before Dispose. The routine is reset before OnIOKeyError, because a
        // fallback such as OnPirnLogin starts a new one at once and a later reset would drop its
        // handle.
        const States steps = process.States();
        process.Dispose();
        _routine = {};
        OnIOKeyError(way, attempt, steps);
        return;
    }
    if (code != 0) {
        // A step that failed with an error has not closed the link it opened.
        process.CloseLink();
        const auto result = static_cast<AuthResult>(code);
        // An unknown account is how a new player's sign-in begins: the screen asks for the password again.
        if (result == AuthResult::ZQAccountNotFound)
            FuncInfo("{0} Login {1}", Name(way), EnumToString(result));
        else
            FuncError("{0} Login {1}", Name(way), EnumToString(result));
        MessageManager::Broadcast(MessageKey<AuthResult>{MessageEventType::ClientLoginFailure}, result);
        attempt.OnFinish(code, keep);
    } else {
        // Writes only a key that is new. A sign-in by token had no key, so the one received is
        // stored; the same key again writes nothing, and an empty one leaves the stored key alone.
        if (!process.IOKey.empty() && process.IOKey != process.LoginInfo.IOKey.value_or(""))
            VornUtility::SetIOKey(way, process.IOKey);
        // The container is created before the broadcast, so listeners to ClientLoginSuccess find
        // it in place, and before Dispose, while the process still holds its link.
        ServicesContainer::Create(process.GatewayServicePeerManager, process.LoginService);
        MessageManager::Broadcast(MessageEventType::ClientLoginSuccess, process.PlayerId);
        attempt.OnFinish(0, keep);
    }
    process.Dispose();
    _routine = {};
}

// The object stays usable: a later entry point starts a new routine, since only the destructor
// clears _self.
void ClientLogin::Dispose() {
    _routine.Stop();
    _routine = {};
}

} // namespace Dravik::ZQ
