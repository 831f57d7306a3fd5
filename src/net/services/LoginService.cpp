/*
 * Logs in by starting the gateway service's peer with the encoded login information as its
 * authentication payload; peer and name both come from that inner service.
 */
#include "net/services/LoginService.h"

#include "foundation/logging/Log.h"
#include "net/gateway/GatewayService.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/services/LogDBHelper.h"

namespace Dravik::Net {

LoginService::LoginService(Gateway::GatewayServicePeerManager& manager, uint16_t serviceId)
    : _serviceId(serviceId), _service(std::make_unique<Gateway::GatewayService>(manager)) {
    SubscribeToPeer();
}

// Defined here, where GatewayService is a complete type, as the unique_ptr needs to delete it.
LoginService::~LoginService() = default;

std::shared_ptr<ServicePeer> LoginService::ServicePeer() const {
    return _service->ServicePeer();
}

std::string LoginService::ToString() const {
    return ServicePeer()->ToString();
}

void LoginService::Login(const LoginInfo& loginInfo, bool needLogException) {
    // The request holds the password token and the keys: it goes on the wire and nowhere else.
    _service->GatewayPeer()->Start(_serviceId, LoginInfoExtension::GetBytes(loginInfo));
    // A stop clears the peer's subscribers, so each login subscribes again.
    SubscribeToPeer();
    FuncInfo("{0}", ToString());
    if (needLogException)
        LogDBHelper::SetService(this);
}

} // namespace Dravik::Net
