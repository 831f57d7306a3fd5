#include "net/gateway/GatewayService.h"

#include "foundation/logging/Log.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"

namespace Dravik::Net::Gateway {

GatewayService::GatewayService(GatewayServicePeerManager& manager)
    : _servicePeer(std::static_pointer_cast<GatewayServicePeer>(manager.CreateServicePeer())) {
    SubscribeToPeer();
}

std::shared_ptr<ServicePeer> GatewayService::ServicePeer() const {
    return _servicePeer;
}

void GatewayService::Connect(uint16_t serviceId) {
    _serviceId = serviceId;
    _servicePeer->Start(serviceId, Bytes{});
    // The last stop removed this service from the peer's events.
    SubscribeToPeer();
    FuncInfo("[{0}] {1}", ServiceName(), _servicePeer->ToString());
}

} // namespace Dravik::Net::Gateway
