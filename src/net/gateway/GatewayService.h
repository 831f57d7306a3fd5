#pragma once

#include "net/services/BaseService.h"

#include <cstdint>
#include <memory>

namespace Dravik::Net::Gateway {

class GatewayServicePeer;
class GatewayServicePeerManager;

/// A service joined over the gateway link without authentication data of its own.
class GatewayService final : public BaseService {
public:
    explicit GatewayService(GatewayServicePeerManager& manager);

    std::shared_ptr<Net::ServicePeer> ServicePeer() const override;
    const std::shared_ptr<GatewayServicePeer>& GatewayPeer() const { return _servicePeer; }
    uint16_t ServiceId() const { return _serviceId; }

    /// May be called again after a stop; the service hears of every start.
    void Connect(uint16_t serviceId);

private:
    uint16_t _serviceId = 0;
    std::shared_ptr<GatewayServicePeer> _servicePeer;
};

} // namespace Dravik::Net::Gateway
