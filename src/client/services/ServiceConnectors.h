#pragma once

#include "net/records/ServiceRecords.h"
#include "net/services/ConnectionMode.h"
#include "net/services/IServicePeer.h"

#include <functional>
#include <memory>
#include <string>

namespace Dravik::Net {
class BaseService;
class DirectServicePeerManager;
class DispatchAgent;
class RoomInfoAgent;
class RoomService;
class ServicePeer;
class VirtualServicePeer;
namespace Gateway {
class GatewayService;
class GatewayServicePeerManager;
} // namespace Gateway
} // namespace Dravik::Net

namespace Dravik::ZQ {

/// Finds a service, connects it and gives callers a peer that they may use at once.
class IServiceConnector {
public:
    virtual ~IServiceConnector() = default;
    virtual std::shared_ptr<Net::VirtualServicePeer> ServicePeer() const = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void Dispose() = 0;
};

/// A service joined on the login's gateway link, found through the dispatch agent. Its peer queues ordered commands
/// until the service has authenticated, and stays bound to the real peer after a stop. Every failure reaches the
/// handler as one text: a result's or a stop reason's name, or "No Global Service" / "No Lobby Service".
class GatewayServiceConnector : public IServiceConnector {
public:
    using ErrorHandler = std::function<void(const std::string& reason)>;

    ~GatewayServiceConnector() override;

    std::shared_ptr<Net::VirtualServicePeer> ServicePeer() const override { return _servicePeer; }
    /// Nothing while the service is connected; otherwise asks the dispatch agent again.
    void Connect() override;
    void Disconnect() override;
    void Dispose() override;

protected:
    struct Names {
        Net::ServiceType Type;
        const char* Label;
        const char* NoService;
    };

    GatewayServiceConnector(Names names, Net::Gateway::GatewayServicePeerManager& manager,
                            std::shared_ptr<Net::DispatchAgent> dispatchAgent, ErrorHandler onConnectError);

private:
    void OnServiceId(Net::ServiceType type, uint16_t serviceId);
    void OnConnected(Net::BaseService& service, Net::AuthResult result, int64_t id, const Net::WireString& key);
    void OnDisconnected(Net::BaseService& service, Net::StopReason reason);

    Names _names;
    std::shared_ptr<Net::VirtualServicePeer> _servicePeer;
    std::unique_ptr<Net::Gateway::GatewayService> _service;
    std::shared_ptr<Net::DispatchAgent> _dispatchAgent;
    ErrorHandler _onConnectError;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The global service: match-making, party, friends, broadcast and rank score.
class GlobalConnector final : public GatewayServiceConnector {
public:
    GlobalConnector(Net::Gateway::GatewayServicePeerManager& manager, std::shared_ptr<Net::DispatchAgent> dispatchAgent,
                    ErrorHandler onConnectError);
};

/// The lobby service: cosmetics, shop, charge, lucky bags, battle items, feature unlocks and the salon.
class LobbyConnector final : public GatewayServiceConnector {
public:
    LobbyConnector(Net::Gateway::GatewayServicePeerManager& manager, std::shared_ptr<Net::DispatchAgent> dispatchAgent,
                   ErrorHandler onConnectError);
};

/// The battle room: a direct connection to the room server, made when the server pushes the room's address on the
/// global peer. Nothing is asked for; Connect only waits for the next push. Failures reach the handler as a result's or
/// a stop reason's name, or "No Connection" when the room offers no port for the connector's mode.
class RoomConnector final : public IServiceConnector {
public:
    using ErrorHandler = std::function<void(const std::string& reason)>;
    using Handler = std::function<void()>;

    RoomConnector(Net::DirectServicePeerManager& manager, std::shared_ptr<Net::IServicePeer> globalPeer,
                  ErrorHandler onConnectErrorHandler, Handler onPauseHandler, Handler onResumeHandler);
    ~RoomConnector() override;

    std::shared_ptr<Net::VirtualServicePeer> ServicePeer() const override { return _servicePeer; }
    /// Nothing while the room is connected; otherwise waits for the room's address, replacing an earlier wait.
    void Connect() override;
    /// The client's own leave: PrepareLeaveRoom is set before the room is disconnected.
    void Disconnect() override;
    void Dispose() override;
    bool IsConnected() const;
    /// Stops the room's peer as one whose reconnects have run out.
    void Lose();
    /// Set by the client's own Disconnect, cleared when a room connection has authenticated.
    bool PrepareLeaveRoom() const { return _prepareLeaveRoom; }

private:
    void OnRoomInfo(const std::optional<Net::RoomConnectionInfo>& info);
    void ConnectTo(const Net::RoomConnectionInfo& info);
    void OnConnected(Net::BaseService& service, Net::AuthResult result, int64_t id, const Net::WireString& key);
    void OnDisconnected(Net::BaseService& service, Net::StopReason reason);
    void OnPaused(Net::ServicePeer& peer);
    void OnResumed(Net::ServicePeer& peer);

    const Net::ConnectionMode _connectionMode = Net::ConnectionMode::TCP;
    std::shared_ptr<Net::VirtualServicePeer> _servicePeer;
    std::unique_ptr<Net::RoomService> _roomService;
    std::unique_ptr<Net::RoomInfoAgent> _roomInfoAgent;
    ErrorHandler _onConnectErrorHandler;
    Handler _onPauseHandler;
    Handler _onResumeHandler;
    bool _prepareLeaveRoom = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Dravik::ZQ
