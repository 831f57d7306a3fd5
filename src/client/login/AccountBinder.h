#pragma once

#include "foundation/events/Event.h"
#include "net/records/LoginRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Net {
class BindAgent;
class VirtualServicePeer;
} // namespace Dravik::Net

namespace Dravik::ZQ {

/// Binds further ways to sign in to the signed-in account, and unbinds them, over the login service's connection.
/// Each answer reaches the action of its request once; a new request of a kind replaces the action waiting for it.
class AccountBinder {
public:
    using BindHandler = std::function<void(const Net::BindResult& result)>;
    using UIAction = std::function<void()>;

    /// The ways that the account has.
    Event<const std::vector<Net::LoginWay>&> OnGetBindInfo;

    explicit AccountBinder(std::shared_ptr<Net::VirtualServicePeer> peer);
    ~AccountBinder();

    void GetBindInfo();
    /// Through the way's own sign-in; a way without one binds nothing and reports nothing.
    void Bind(Net::LoginWay way, BindHandler onBind, UIAction lockUI, UIAction unlockUI);
    void BindGoogleSignin(BindHandler onBind, UIAction lockUI, UIAction unlockUI);
    void BindSigninWithApple(BindHandler onBind, UIAction lockUI, UIAction unlockUI);
    /// With the messaging app's last token; the server's extra data hands the binding over to the app.
    void BindPirnLogin(BindHandler onBind, UIAction lockUI, UIAction unlockUI,
                       std::function<void(const std::string&)> openQRCode);
    /// An empty token answers at once with ThirdPartyFailure and sends nothing.
    void ThirdPartyBind(Net::LoginWay way, const std::string& token, BindHandler onBind, UIAction lockUI);
    void Bind(const Net::LoginInfo& loginInfo, BindHandler onBind);
    void Unbind(Net::LoginWay way, BindHandler onUnbind);
    /// Its command handlers leave the peer.
    void Dispose();

private:
    std::shared_ptr<Net::VirtualServicePeer> _peer;
    std::unique_ptr<Net::BindAgent> _agent;
    /// Cleared when this object goes, so that a provider's late answer sends nothing.
    std::shared_ptr<AccountBinder*> _self;
};

} // namespace Dravik::ZQ
