#pragma once

#include "client/services/ServiceConnectors.h"
#include "foundation/events/Event.h"
#include "net/records/ServiceRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dravik::Net {
class BaseService;
class DirectServicePeerManager;
class DispatchAgent;
class LoginService;
class VirtualServicePeer;
namespace Gateway {
class GatewayServicePeerManager;
}
} // namespace Dravik::Net

namespace Dravik::ZQ {

/// Every server connection of one login: the gateway link with its login service, the dispatch agent, the global and
/// lobby connectors and the direct-connection manager of rooms. Systems take their peers from the current container
/// and never open connections themselves. It pumps the gateway link once a frame on the host until it is disposed.
class ServicesContainer final : public Trackable {
public:
    Event<const std::string&> LobbyConnectErrorNotify;
    Event<const std::string&> GlobalConnectErrorNotify;
    Event<const std::string&> RoomConnectErrorNotify;
    Event<> RoomConnectPauseNotify;
    Event<> RoomConnectResumeNotify;
    /// Raised by SafeLeaveRoom; the battle session asks the room server to let the player go.
    Event<> SendLeaveRoom;
    Event<Net::BaseService&, Net::StopReason> OnLoginDisconnected;

    /// Replaces the current container, which is disposed, and starts pumping.
    static std::shared_ptr<ServicesContainer> Create(std::shared_ptr<Net::Gateway::GatewayServicePeerManager> manager,
                                                     std::shared_ptr<Net::LoginService> loginService);
    /// Null, after logging "Not Awake!!", before the first login.
    static ServicesContainer* Instance();
    /// The current one without a word when there is none.
    static ServicesContainer* Existing();
    /// Drops the current container and everything it built; for the end of the run and for tests.
    static void Shutdown();

    ~ServicesContainer();

    int64_t PlayerID() const { return _playerId; }
    void InitZQConnection(int64_t playerID);
    void EnterGlobal();
    void EnterLobby();
    void LeaveGlobal();
    void LeaveLobby();
    /// Makes the room connector on first use; the same one serves every later room of this container.
    void EnterRoom();
    void LeaveRoom();
    /// Ends a room line that no longer answers as a lost one: RoomConnectErrorNotify tells why.
    void LoseRoom();
    /// Raises SendLeaveRoom while a room is connected; otherwise nothing.
    void SafeLeaveRoom();
    /// True from the client's own leave until the next room has authenticated; false before the first room.
    bool PrepareLeaveRoom() const;

    /// Null before InitZQConnection.
    std::shared_ptr<Net::VirtualServicePeer> GlobalServicePeer() const;
    std::shared_ptr<Net::VirtualServicePeer> LobbyServicePeer() const;
    /// Null before the first EnterRoom.
    std::shared_ptr<Net::VirtualServicePeer> RoomServicePeer() const;
    const std::shared_ptr<Net::Gateway::GatewayServicePeerManager>& GatewayServicePeerManager() const {
        return _gatewayServicePeerManager;
    }
    const std::shared_ptr<Net::LoginService>& LoginService() const { return _loginService; }

    void Update();
    /// Releases what InitZQConnection built.
    void DisposeZQ();
    /// Leaves every gateway service, logs out and ends the link.
    void Dispose();

private:
    ServicesContainer(std::shared_ptr<Net::Gateway::GatewayServicePeerManager> manager,
                      std::shared_ptr<Net::LoginService> loginService);
    void LoginServiceOnDisconnected(Net::BaseService& service, Net::StopReason reason);

    int64_t _playerId = 0;
    std::shared_ptr<Net::Gateway::GatewayServicePeerManager> _gatewayServicePeerManager;
    std::shared_ptr<Net::LoginService> _loginService;
    std::shared_ptr<Net::DirectServicePeerManager> _directServicePeerManager;
    std::shared_ptr<Net::DispatchAgent> _dispatchAgent;
    std::unique_ptr<GlobalConnector> _globalConnector;
    std::unique_ptr<LobbyConnector> _lobbyConnector;
    std::unique_ptr<RoomConnector> _roomConnector;
    bool _isDisposed = false;
};

/// Gives the account binding the login service's peer through a stand-by peer that outlives every container.
class AgenetContainer {
public:
    AgenetContainer() = delete;
    static const std::shared_ptr<Net::VirtualServicePeer>& LoginServicePeer();
};

} // namespace Dravik::ZQ
