/*
 * Checks the settings shared by peer managers and stops peers in bulk through StopServicePeer,
 * which a derived class supplies.
 */
#include "net/services/ServicePeerManager.h"

#include "foundation/common/Errors.h"

#include <utility>

namespace Dravik::Net {

ServicePeerManager::ServicePeerManager(std::shared_ptr<ISequentTaskScheduler> taskSchduler, float livingSeconds,
                                       int32_t maxRetryCount, int32_t retryIntervalSeconds)
    : LivingSeconds(livingSeconds), MaxRetryCount(maxRetryCount), RetryIntervalSeconds(retryIntervalSeconds),
      TaskSchduler(std::move(taskSchduler)) {
    // Tests the member, because the parameter has already been moved from.
    if (!TaskSchduler)
        throw ArgumentError("taskSchduler");
}

void ServicePeerManager::StopAllServicePeers(std::span<const std::shared_ptr<ServicePeer>> peers) {
    // The span only views the caller's list, so StopServicePeer must not change that list during
    // the loop.
    for (const auto& peer : peers)
        StopServicePeer(*peer, StopReason::ByClient);
}

} // namespace Dravik::Net
