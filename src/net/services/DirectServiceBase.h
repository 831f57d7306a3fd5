#pragma once

#include "net/services/BaseService.h"
#include "net/services/ConnectionMode.h"
#include "net/services/DirectServicePeer.h"

#include <memory>
#include <string>

namespace Dravik::Net {

class DirectServicePeerManager;

/// A service whose peer connects straight to an address. Its one peer serves every connection: Connect after a stop
/// starts the same peer again, and the service still hears of it.
class DirectServiceBase : public BaseService {
public:
    std::shared_ptr<Net::ServicePeer> ServicePeer() const override { return _servicePeer; }
    uint16_t ServiceId() const { return _serviceId; }

    /// The address is host:port. Throws ArgumentError "Illegl IPAdress : " and the address, starting nothing, when the
    /// port is not a 16-bit unsigned number.
    void Connect(const std::string& ipPort, Payload authInfo);

protected:
    DirectServiceBase(DirectServicePeerManager& manager, ConnectionMode connectionMode);

private:
    uint16_t _serviceId = 0;
    const ConnectionMode _connectionMode;
    std::shared_ptr<DirectServicePeer> _servicePeer;
};

/// The direct service of a battle room. The room server is shown the room's token.
class RoomService final : public DirectServiceBase {
public:
    RoomService(DirectServicePeerManager& manager, ConnectionMode connectionMode)
        : DirectServiceBase(manager, connectionMode) {}

    void Connect(const std::string& ipPort, const WireString& token);
};

} // namespace Dravik::Net
