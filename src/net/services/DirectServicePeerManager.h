#pragma once

#include "net/services/ConnectionMode.h"
#include "net/services/ServicePeerManager.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Dravik::Net {

class DirectServicePeer;

/// Gives every peer a connection of its own: a TCP or a UDP connector, made when the peer starts and disposed when it
/// stops. The game builds it with the main-thread scheduler, a retry interval of 5 s, no-delay on and socket buffers
/// of 655,360 bytes.
class DirectServicePeerManager final : public ServicePeerManager {
public:
    DirectServicePeerManager(std::shared_ptr<ISequentTaskScheduler> taskSchduler, float livingSeconds,
                             int32_t maxRetryCount, int32_t retryIntervalSeconds, bool noDelay,
                             int32_t socketBufferSize);

    std::shared_ptr<ServicePeer> CreateServicePeer() override;
    /// An empty address does nothing; a peer that is already started is stopped with Conflict first.
    void StartServicePeer(const std::string& ipPort, ConnectionMode mode,
                          const std::shared_ptr<DirectServicePeer>& peer);
    void StopServicePeer(ServicePeer& peer, StopReason reason) override;
    void SendCommand(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload) override;
    void SendNoOrderCommand(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload) override;
    /// Stops every peer with ByClient.
    void Dispose() override;

private:
    bool Contains(const ServicePeer& peer) const;

    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<DirectServicePeer>> _servicePeers;
    const bool _noDelay;
    const int32_t _socketBufferSize;
};

} // namespace Dravik::Net
