/*
 * Keeps the list of started peers and links each to a TCP or UDP connector. Starting a peer makes
 * the connector, hands it to the peer, lists the peer and connects; stopping undoes this and then
 * tells the peer. Sends go to whatever connector the peer holds at that moment. The mutex guards
 * the list alone and is released before any call into a peer or connector, since such calls may
 * come back here.
 */
#include "net/services/DirectServicePeerManager.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "net/services/DirectServicePeer.h"
#include "net/transport/TCPConnector.h"
#include "net/transport/UDPConnector.h"

#include <algorithm>

namespace Dravik::Net {

DirectServicePeerManager::DirectServicePeerManager(std::shared_ptr<ISequentTaskScheduler> taskSchduler,
                                                   float livingSeconds, int32_t maxRetryCount,
                                                   int32_t retryIntervalSeconds, bool noDelay, int32_t socketBufferSize)
    : ServicePeerManager(std::move(taskSchduler), livingSeconds, maxRetryCount, retryIntervalSeconds),
      _noDelay(noDelay), _socketBufferSize(socketBufferSize) {}

std::shared_ptr<ServicePeer> DirectServicePeerManager::CreateServicePeer() {
    return std::make_shared<DirectServicePeer>(std::static_pointer_cast<DirectServicePeerManager>(shared_from_this()));
}

// Compares by identity, not by address text. The lock is gone on return, so the caller may go on
// to Stop, which takes it again.
bool DirectServicePeerManager::Contains(const ServicePeer& peer) const {
    const std::lock_guard lock(_mutex);
    return std::ranges::any_of(_servicePeers, [&](const auto& each) { return each.get() == &peer; });
}

void DirectServicePeerManager::StartServicePeer(const std::string& ipPort, ConnectionMode mode,
                                                const std::shared_ptr<DirectServicePeer>& peer) {
    if (ipPort.empty())
        return;
    if (Contains(*peer)) {
        FuncWarn(ipPort + " is conflicted.");
        // Unlists the peer, disposes its old connector and raises OnStoped before the new
        // connector is made. Without this the peer would be listed twice.
        peer->Stop(StopReason::Conflict);
    }

    std::shared_ptr<SocketConnector> connector;
    if (mode == ConnectionMode::TCP)
        connector = std::make_shared<TCPConnector>(peer, TaskSchduler, LivingSeconds, MaxRetryCount,
                                                   RetryIntervalSeconds, _noDelay, _socketBufferSize);
    else if (mode == ConnectionMode::UDP)
        connector = std::make_shared<UDPConnector>(peer, TaskSchduler, LivingSeconds, MaxRetryCount,
                                                   RetryIntervalSeconds, _socketBufferSize);
    else
        throw NotSupportedError(std::string(EnumToString(mode)));

    // The peer gets its connector before Connect runs, so that a command sent from then on finds
    // it.
    peer->SetSocketConnector(connector);
    {
        const std::lock_guard lock(_mutex);
        _servicePeers.push_back(peer);
    }
    FuncInfo(peer->ToString());
    connector->Connect();
}

void DirectServicePeerManager::StopServicePeer(ServicePeer& peer, StopReason reason) {
    FuncInfo(peer.ToString());
    // Keeps the peer alive once it is erased from the list. A second stop of the same peer finds
    // no entry and returns without telling it again.
    std::shared_ptr<DirectServicePeer> removed;
    {
        const std::lock_guard lock(_mutex);
        const auto found = std::ranges::find_if(_servicePeers, [&](const auto& each) { return each.get() == &peer; });
        if (found == _servicePeers.end())
            return;
        removed = *found;
        _servicePeers.erase(found);
    }
    if (const auto connector = removed->SocketConnector())
        connector->Dispose();
    removed->SetSocketConnector(nullptr);
    // Comes last because a subscriber may start the peer again from here; clearing the connector
    // afterwards would wipe the new one.
    removed->OnStop(reason);
}

void DirectServicePeerManager::SendCommand(ServicePeer& peer, SubsystemCategory category, int16_t command,
                                           Payload payload) {
    const auto* direct = dynamic_cast<DirectServicePeer*>(&peer);
    // Without a connector, before a start or after a stop, the command is dropped silently.
    if (const auto connector = direct ? direct->SocketConnector() : nullptr)
        connector->SendCommand(static_cast<uint8_t>(category), command, std::move(payload));
}

void DirectServicePeerManager::SendNoOrderCommand(ServicePeer& peer, SubsystemCategory category, int16_t command,
                                                  Payload payload) {
    const auto* direct = dynamic_cast<DirectServicePeer*>(&peer);
    if (const auto connector = direct ? direct->SocketConnector() : nullptr)
        connector->SendNoOrderCommand(static_cast<uint8_t>(category), command, std::move(payload));
}

void DirectServicePeerManager::Dispose() {
    FuncInfo(std::string_view());
    std::vector<std::shared_ptr<DirectServicePeer>> peers;
    {
        const std::lock_guard lock(_mutex);
        // Works on a copy, because StopServicePeer takes the same non-recursive mutex and erases
        // from the list.
        peers = _servicePeers;
    }
    for (const auto& peer : peers)
        StopServicePeer(*peer, StopReason::ByClient);
}

} // namespace Dravik::Net
