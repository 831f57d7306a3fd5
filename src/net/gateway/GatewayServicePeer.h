#pragma once

#include "net/gateway/ByteArray.h"
#include "net/services/ServicePeer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Dravik::Net::Gateway {

class GatewayServicePeerManager;

/// The peer of one service joined over the gateway link.
class GatewayServicePeer final : public ServicePeer {
public:
    explicit GatewayServicePeer(const std::shared_ptr<GatewayServicePeerManager>& manager);

    /// Authenticates with the bytes, followed by 250, as the service's first ordered message once the link is up.
    void Start(int32_t id, const Payload& authInfo);
    /// Offers the authentication message to the link; it is forgotten once the link takes it.
    void StartAuthentication();

    /// The gateway service id it is started on; 0 while it is not.
    int32_t Id() const { return _id; }
    void SetId(int32_t id) { _id = id; }

    /// "GatewayService<id>"
    std::string ToString() const override;

private:
    std::atomic<int32_t> _id = 0;
    std::mutex _authMutex;
    std::optional<ByteArray> _authInfo;
};

} // namespace Dravik::Net::Gateway
