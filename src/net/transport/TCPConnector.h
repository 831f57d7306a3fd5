#pragma once

#include "net/transport/SocketConnector.h"

#include <atomic>
#include <memory>

namespace Dravik::Net {

class TCPSocket;

/// Connects over a framed TCP stream. The server's first frame on every new connection only says that it is ready:
/// it is swallowed, and only then is the Connect or Reconnect handshake sent.
class TCPConnector final : public SocketConnector {
public:
    TCPConnector(const std::shared_ptr<DirectServicePeer>& peer, std::shared_ptr<ISequentTaskScheduler> scheduler,
                 float livingSeconds, int32_t maxRetryCount, int32_t retryIntervalSeconds, bool noDelay,
                 int32_t socketBufferSize);

private:
    class TcpSeries;

    std::shared_ptr<Series> Connect(State state) override;
    void OnReceived(TCPSocket& socket, Bytes& data);
    /// Wraps a connected OS socket and makes it current, with the first-frame gate in place.
    void Adopt(int nativeHandle);
    bool IsAwaitingFirstFrame() const { return _awaitingFirstFrame; }

    const bool _noDelay;
    const int32_t _socketBufferSize;
    std::atomic<bool> _awaitingFirstFrame = false;
};

} // namespace Dravik::Net
