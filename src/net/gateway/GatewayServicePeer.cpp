#include "net/gateway/GatewayServicePeer.h"

#include "foundation/logging/Log.h"
#include "net/gateway/GatewayServicePeerManager.h"

namespace Dravik::Net::Gateway {

GatewayServicePeer::GatewayServicePeer(const std::shared_ptr<GatewayServicePeerManager>& manager)
    : ServicePeer(manager) {}

void GatewayServicePeer::Start(int32_t id, const Payload& authInfo) {
    ByteArray message;
    if (authInfo)
        message.writeBytes(*authInfo);
    message.writeByte(ByteArrayHelper::kAuthenticationMessage);
    {
        const std::lock_guard lock(_authMutex);
        _authInfo = std::move(message);
    }
    // Registered first: a peer that was started on another service is stopped there, and that stop must not end the
    // authentication wait of this start.
    if (const auto manager = std::dynamic_pointer_cast<GatewayServicePeerManager>(Manager()))
        manager->StartServicePeer(id, std::static_pointer_cast<GatewayServicePeer>(shared_from_this()));
    ServicePeer::Start();
    FuncInfo("Start Service Peer {0}", ToString());
}

void GatewayServicePeer::StartAuthentication() {
    const auto manager = std::dynamic_pointer_cast<GatewayServicePeerManager>(Manager());
    if (!manager)
        return;
    const std::lock_guard lock(_authMutex);
    if (_authInfo && manager->ConnectManager().send(_id, *_authInfo, true))
        _authInfo.reset();
}

std::string GatewayServicePeer::ToString() const {
    return fmt::format("GatewayService<{0}>", _id.load());
}

} // namespace Dravik::Net::Gateway
