#pragma once

#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/services/VirtualServicePeer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dravik::Net {
class DispatchAgent;
class LoginService;
namespace Gateway {
class GatewayServicePeerManager;
}
} // namespace Dravik::Net

namespace Dravik::ZQ {
class GlobalConnector;
class LobbyConnector;
} // namespace Dravik::ZQ

namespace Dravik::Testing {

/// A second player without a window: signed in on a gateway link of its own, an account made if it is new. Once signed
/// in it joins the global or lobby service, on whose peers the test puts the agents it wants; nothing runs until the
/// test pumps it. The owner disposes its agents before the player goes, which logs the player out.
class GatewayPlayer {
public:
    /// `create` false signs in to an account made before, as a player who comes back.
    GatewayPlayer(int gatewayPort, const std::string& account, const std::string& password, bool create = true);
    ~GatewayPlayer();
    GatewayPlayer(const GatewayPlayer&) = delete;
    GatewayPlayer& operator=(const GatewayPlayer&) = delete;

    /// Once signed in (`PlayerID` is known).
    void EnterGlobal();
    void EnterLobby();
    /// Empty before the service is entered.
    std::shared_ptr<Net::VirtualServicePeer> GlobalPeer() const;
    std::shared_ptr<Net::VirtualServicePeer> LobbyPeer() const;
    bool IsOnGlobal() const;
    bool IsInLobby() const;

    void Pump();

    int64_t PlayerID = 0;
    /// The key that the sign-in issued, with which a device signs in next time.
    std::string Key;

private:
    void Dispatch();

    std::shared_ptr<ManualTaskScheduler> _scheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<Net::Gateway::GatewayServicePeerManager> _manager;
    std::unique_ptr<Net::LoginService> _login;
    std::shared_ptr<Net::DispatchAgent> _dispatch;
    std::unique_ptr<ZQ::GlobalConnector> _global;
    std::unique_ptr<ZQ::LobbyConnector> _lobby;
};

} // namespace Dravik::Testing
