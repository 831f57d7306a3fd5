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

    /// Each socket's own gate: set until its first frame has come.
    using FirstFrameGate = std::shared_ptr<std::atomic<bool>>;

    std::shared_ptr<Series> Connect(State state) override;
    void OnReceived(const FirstFrameGate& gate, TCPSocket& socket, Bytes& data);
    /// Wraps a connected OS socket and makes it current, with a first-frame gate of its own in place.
    void Adopt(int nativeHandle);
    /// Of the socket adopted last; read by the steps, which also adopt.
    bool IsAwaitingFirstFrame() const { return _firstFrameGate && *_firstFrameGate; }

    const bool _noDelay;
    const int32_t _socketBufferSize;
    FirstFrameGate _firstFrameGate;
};

} // namespace Dravik::Net
