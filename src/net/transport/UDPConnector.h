#pragma once

#include "net/transport/SocketConnector.h"

#include <memory>
#include <mutex>

namespace Dravik::Net {

/// Connects over UDP: the connect datagram is repeated every step until the server assigns a serial number, and only
/// then is the Connect or Reconnect handshake sent on the reliable channel. Each attempt has a socket of its own;
/// the retry interval is its connect time-out.
class UDPConnector final : public SocketConnector {
public:
    UDPConnector(const std::shared_ptr<DirectServicePeer>& peer, std::shared_ptr<ISequentTaskScheduler> scheduler,
                 float livingSeconds, int32_t maxRetryCount, int32_t connectTimeoutSeconds, int32_t socketBufferSize);

private:
    class ServerSocket;
    class UdpSeries;

    std::shared_ptr<Series> Connect(State state) override;
    /// Opens a socket to the address and makes it current. Throws when the socket cannot be made.
    std::shared_ptr<ServerSocket> Open(const std::string& address, uint16_t port);

    const int32_t _socketBufferSize;
};

} // namespace Dravik::Net
