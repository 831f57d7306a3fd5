/*
 * Starts a peer on a connector of its own and authenticates over it. Start stores the address,
 * mode and payload, has the manager make the connector and hooks OnConnected to it, which sends
 * the payload; the base class then waits for the answer. The mutex guards the connector, the
 * address and the payload.
 */
#include "net/services/DirectServicePeer.h"

#include "foundation/logging/Log.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/transport/SocketConnector.h"

#include <utility>

namespace Dravik::Net {

DirectServicePeer::DirectServicePeer(const std::shared_ptr<DirectServicePeerManager>& manager) : ServicePeer(manager) {}

void DirectServicePeer::Start(std::string ipPort, Net::ConnectionMode mode, Payload authInfo) {
    {
        const std::lock_guard lock(_mutex);
        _ipPort = std::move(ipPort);
        _connectionMode = mode;
        _authInfo = std::move(authInfo);
    }
    const auto manager = std::static_pointer_cast<DirectServicePeerManager>(Manager());
    if (!manager)
        return;
    manager->StartServicePeer(IPPort(), mode, std::static_pointer_cast<DirectServicePeer>(shared_from_this()));
    FuncInfo("Start Service Peer {0}", ToString());
    // For an empty address the manager makes no connector, so there may be nothing to hook.
    if (const auto connector = SocketConnector()) {
        _onConnected = {weak_from_this(), [this] { OnConnected(); }};
        connector->OnConnected.Add(_onConnected);
    }
    // Must follow StartServicePeer: a Conflict stop in there sets the stopped flag, which this
    // call clears again.
    ServicePeer::Start();
}

void DirectServicePeer::OnConnected() {
    const auto connector = SocketConnector();
    if (!connector)
        return;
    Payload authInfo;
    {
        const std::lock_guard lock(_mutex);
        // Moves the payload out under the lock and leaves none behind; the send itself runs
        // unlocked.
        authInfo = std::exchange(_authInfo, std::nullopt);
    }
    connector->SendCommand(static_cast<uint8_t>(SubsystemCategory::AuthSystem), kAuthenticateCommand,
                           std::move(authInfo));
    connector->OnConnected.Remove(_onConnected);
}

std::shared_ptr<Net::SocketConnector> DirectServicePeer::SocketConnector() const {
    const std::lock_guard lock(_mutex);
    return _socketConnector;
}

void DirectServicePeer::SetSocketConnector(std::shared_ptr<Net::SocketConnector> connector) {
    const std::lock_guard lock(_mutex);
    _socketConnector = std::move(connector);
}

std::string DirectServicePeer::IPPort() const {
    const std::lock_guard lock(_mutex);
    return _ipPort;
}

std::string DirectServicePeer::ToString() const {
    return "DirectService<" + IPPort() + ">";
}

} // namespace Dravik::Net
