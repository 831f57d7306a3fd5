#pragma once

#include "net/services/ConnectionMode.h"
#include "net/services/ServicePeer.h"

#include <memory>
#include <mutex>
#include <string>

namespace Dravik::Net {

class DirectServicePeerManager;
class SocketConnector;

/// A peer with a connection of its own to one server address. It authenticates once, on the first handshake of its
/// connector; a reconnect does not authenticate again.
class DirectServicePeer final : public ServicePeer {
public:
    explicit DirectServicePeer(const std::shared_ptr<DirectServicePeerManager>& manager);

    /// Starts anew, also after a stop. The request is sent once the connector is connected.
    void Start(std::string ipPort, ConnectionMode mode, Payload authInfo);

    std::shared_ptr<Net::SocketConnector> SocketConnector() const;
    void SetSocketConnector(std::shared_ptr<Net::SocketConnector> connector);
    std::string IPPort() const;
    Net::ConnectionMode ConnectionMode() const { return _connectionMode; }

    /// "DirectService<address>"
    std::string ToString() const override;

private:
    void OnConnected();

    mutable std::mutex _mutex;
    std::shared_ptr<Net::SocketConnector> _socketConnector;
    std::string _ipPort;
    Net::ConnectionMode _connectionMode = Net::ConnectionMode::TCP;
    Payload _authInfo;
    Delegate<> _onConnected;
};

} // namespace Dravik::Net
