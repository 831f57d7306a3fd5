/*
 * Binds login ways to an account and unbinds them, with the bind agent carrying each request over
 * the peer. Google and Apple run a platform sign-in first, and its token returns through
 * ThirdPartyBind; Pirn gets its token from its helper at once. All three then meet in the private
 * step that hands a LoginInfo to the agent. A sign-in may finish late, so its callback reaches the
 * binder through a shared cell that the destructor clears.
 */
#include "client/login/AccountBinder.h"

#include "client/login/PirnLoginHelper.h"
#include "client/login/PlatformSignIn.h"
#include "client/login/VornUtility.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"
#include "net/agents/BindAgent.h"
#include "net/services/ServicePeer.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ {

using Net::LoginWay;

// The agent is built from the member, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so the peer must stay declared before the agent.
AccountBinder::AccountBinder(std::shared_ptr<Net::VirtualServicePeer> peer)
    : _peer(std::move(peer)), _agent(std::make_unique<Net::BindAgent>(_peer)),
      _self(std::make_shared<AccountBinder*>(this)) {
    // Wire values may be absent: a missing key is stored as empty text, and a missing list is
    // passed on as no ways.
    _agent->OnIOKey.Add(
        [](const Net::WireString& key) { VornUtility::SetIOKey(LoginWay::InstantPlay, key.value_or("")); });
    _agent->OnBindInfo.Add(
        [this](const Net::WireArray<LoginWay>& ways) { OnGetBindInfo(ways.value_or(std::vector<LoginWay>{})); });
}

// Each pending callback shares ownership of the cell, so the cell outlives this object and reads
// null instead of a dangling pointer.
AccountBinder::~AccountBinder() {
    *_self = nullptr;
}

void AccountBinder::GetBindInfo() {
    _agent->GetInfo();
}

void AccountBinder::Bind(LoginWay way, BindHandler onBind, UIAction lockUI, UIAction unlockUI) {
    // The ways that bind through a sign-in of their own.
    struct ThirdPartyAttribute {
        LoginWay Way;
        const char* Name;
        void (AccountBinder::*Operation)(BindHandler, UIAction, UIAction);
    };
    // A way without an entry starts nothing. Pirn cannot be listed, because its function takes a
    // fourth parameter and does not fit the member pointer.
    static const ThirdPartyAttribute kOperations[] = {
        {LoginWay::Google, "BindGoogleSignin", &AccountBinder::BindGoogleSignin},
        {LoginWay::Apple, "BindSigninWithApple", &AccountBinder::BindSigninWithApple},
    };
    for (const ThirdPartyAttribute& operation : kOperations) {
        if (operation.Way == way) {
            FuncInfo("{0}", operation.Name);
            (this->*operation.Operation)(std::move(onBind), std::move(lockUI), std::move(unlockUI));
            // Returning at the first match also means that the handlers moved above are not used
            // again by a later pass.
            return;
        }
    }
}

void AccountBinder::BindGoogleSignin(BindHandler onBind, UIAction lockUI, UIAction unlockUI) {
    // The UI is free during the platform's sign-in; ThirdPartyBind locks it again once there is a
    // token to send.
    if (unlockUI)
        unlockUI();
    IPlatformSignIn& google = PlatformSignIns::Google();
    // Signing out first keeps an earlier Google session from being carried into this bind.
    google.SignOut();
    google.SignIn([self = _self, onBind = std::move(onBind), lockUI = std::move(lockUI)](const std::string& token) {
        if (*self)
            (*self)->ThirdPartyBind(LoginWay::Google, token, onBind, lockUI);
    });
}

void AccountBinder::BindSigninWithApple(BindHandler onBind, UIAction lockUI, UIAction unlockUI) {
    if (unlockUI)
        unlockUI();
    PlatformSignIns::Apple().SignIn(
        [self = _self, onBind = std::move(onBind), lockUI = std::move(lockUI)](const std::string& token) {
            if (*self)
                (*self)->ThirdPartyBind(LoginWay::Apple, token, onBind, lockUI);
        });
}

void AccountBinder::BindPirnLogin(BindHandler onBind, UIAction lockUI, UIAction unlockUI,
                                  std::function<void(const std::string&)> openQRCode) {
    // The real peer delivers its extra data once and then lets its handlers go.
    if (auto* real = dynamic_cast<Net::ServicePeer*>(_peer->ServicePeer().get())) {
        // The handler is added before the bind request goes out, so extra data that answers the
        // request finds it in place. For another kind of peer the cast gives null and the bind
        // goes on without it.
        real->OnAuthExtraData.Add([unlockUI, openQRCode = std::move(openQRCode)](const Net::Payload& payload) {
            PirnLoginHelper::OnAuthExtraData(payload, unlockUI, openQRCode);
        });
    }
    if (lockUI)
        lockUI();
    Net::LoginInfo info;
    info.LoginWay = LoginWay::Pirn;
    info.Token = PirnLoginHelper::GetToken();
    Bind(info, std::move(onBind));
}

void AccountBinder::ThirdPartyBind(LoginWay way, const std::string& token, BindHandler onBind, UIAction lockUI) {
    // An empty token counts as a failed sign-in: the caller hears of it at once, the UI is not
    // locked and nothing is sent.
    if (token.empty()) {
        if (onBind)
            onBind({.LoginWay = way, .AuthResult = Net::AuthResult::ThirdPartyFailure});
        return;
    }
    if (lockUI)
        lockUI();
    FuncInfo("Bind {0}", EnumToString(way));
    Net::LoginInfo info;
    info.LoginWay = way;
    info.Token = token;
    Bind(info, std::move(onBind));
}

void AccountBinder::Bind(const Net::LoginInfo& loginInfo, BindHandler onBind) {
    // The agent gets a wrapper, so callers may pass an empty handler.
    _agent->Bind(loginInfo, [onBind = std::move(onBind)](const Net::BindResult& result) {
        if (onBind)
            onBind(result);
    });
}

// No token is needed here; the way alone names the binding to drop.
void AccountBinder::Unbind(LoginWay way, BindHandler onUnbind) {
    _agent->Unbind(way, [onUnbind = std::move(onUnbind)](const Net::BindResult& result) {
        if (onUnbind)
            onUnbind(result);
    });
}

void AccountBinder::Dispose() {
    _agent->Dispose();
}

} // namespace Dravik::ZQ
