#pragma once

#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"
#include "net/gateway/CConnectManager.h"
#include "net/services/ServicePeerManager.h"
#include "net/transport/LogLimits.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Net::Gateway {

class GatewayServicePeer;

/// Why the gateway link went down for good.
enum class DisconnectReason : int32_t {
    Unknown,
    NoSocketConnection,
    NoServiceInfo,
    ReconnectTimeout,
    IdleTimeout,
    NoLiveService,
    MainServiceDisconnected,
    GatewayDisconnected,
};
ZQ_ENUM_NAMES(DisconnectReason, Unknown, NoSocketConnection, NoServiceInfo, ReconnectTimeout, IdleTimeout,
              NoLiveService, MainServiceDisconnected, GatewayDisconnected);

/// The reason behind one of the link's texts; Unknown, logged, for any other.
DisconnectReason DisconnectReasonOf(const std::string& text);

/// Runs peers over the gateway link: it joins and leaves their services as they start and stop, sends their commands
/// as gateway messages, hands each received message to its peer and turns the link's ups and downs into pauses,
/// resumes and stops. Everything runs on the task scheduler's thread, which pumps Update once a frame. Create it with
/// `std::make_shared`.
class GatewayServicePeerManager final : public ServicePeerManager {
public:
    Event<DisconnectReason> OnDisconnected;

    /// Throws ArgumentError without a scheduler, and FormatError for a gateway address with a bad port.
    GatewayServicePeerManager(int32_t mainServiceId, const std::vector<std::string>& gatewayList,
                              std::shared_ptr<ISequentTaskScheduler> taskSchduler, float livingSeconds,
                              int32_t maxRetryTimes, int32_t retryIntervalSeconds);
    ~GatewayServicePeerManager() override;

    /// Starts the link; peers start once it is up.
    void Connect();
    /// One step of the link and every frame that has arrived.
    void Update();

    std::shared_ptr<ServicePeer> CreateServicePeer() override;
    void StartServicePeer(int32_t serviceId, const std::shared_ptr<GatewayServicePeer>& servicePeer);
    void StopServicePeer(ServicePeer& servicePeer, StopReason reason) override;
    void SendCommand(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload) override;
    void SendNoOrderCommand(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload) override;
    /// Leaves every service, logs out and ends the link.
    void Dispose() override;

    /// From the link's first coming up until it goes down for good or the manager is disposed.
    bool IsConnected() const { return _isConnected; }
    CConnectManager& ConnectManager() { return _connectManager; }

private:
    void StartServicePeers();
    void Send(ServicePeer& peer, SubsystemCategory category, int16_t command, Payload payload, bool isOrder);
    void DisconnectServicePeer(int32_t id, const std::string& msg);
    void OnReceiveCommand(int32_t serviceId, ByteArray& message);
    void OnFinishReconnect();
    void OnSystemMessage(const std::string& msg);
    void OnDisconnect(const std::string& msg);
    std::shared_ptr<GatewayServicePeer> Find(int32_t id) const;
    /// A copy: stopping a peer changes the map, and its handlers may stop others.
    std::vector<std::shared_ptr<GatewayServicePeer>> Peers() const;

    CConnectManager _connectManager;
    mutable std::recursive_mutex _mutex;
    OrderedMap<int32_t, std::shared_ptr<GatewayServicePeer>> _servicePeers;
    std::atomic<bool> _isConnected = false;
    TaskHandle _startTask;
    bool _isDisposed = false;
    RepeatedLine _unknownCodeLine;
};

} // namespace Dravik::Net::Gateway
