#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "net/codec/Payload.h"
#include "net/records/ServiceRecords.h"
#include "net/services/SubsystemCategory.h"

#include <memory>
#include <span>

namespace Dravik::Net {

class ServicePeer;

/// Makes and stops peers, and owns the transport beneath them. Create it with `std::make_shared`.
class ServicePeerManager : public IDisposable, public std::enable_shared_from_this<ServicePeerManager> {
public:
    /// How long a lost connection may have been silent and still be worth restoring.
    const float LivingSeconds;
    const int32_t MaxRetryCount;
    const int32_t RetryIntervalSeconds;
    /// Runs handlers, peer events and time-outs: the main thread, in the game.
    const std::shared_ptr<ISequentTaskScheduler> TaskSchduler;

    virtual std::shared_ptr<ServicePeer> CreateServicePeer() = 0;
    virtual void StopServicePeer(ServicePeer& peer, StopReason reason) = 0;
    virtual void SendCommand(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload) = 0;
    virtual void SendNoOrderCommand(ServicePeer& peer, SubsystemCategory category, int16_t command,
                                    Payload payload) = 0;

protected:
    ServicePeerManager(std::shared_ptr<ISequentTaskScheduler> taskSchduler, float livingSeconds, int32_t maxRetryCount,
                       int32_t retryIntervalSeconds);

    void StopAllServicePeers(std::span<const std::shared_ptr<ServicePeer>> peers);
};

} // namespace Dravik::Net
