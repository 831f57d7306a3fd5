#pragma once

#include "net/gateway/ByteArray.h"
#include "net/gateway/CDispatcherManager.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Dravik::Net {
class TCPSocket;
} // namespace Dravik::Net

namespace Dravik::Net::Gateway {

/// The gateway link's TCP connection, replaced by every connect, and the frame bodies it has received. A connect
/// completes on the network thread and frames arrive on the transport socket's thread, so the socket and the queue
/// are shared; create it with `std::make_shared`.
///
/// A connection that closes, however it ends, makes the connect's result Failed, so that the link tries again. The
/// queue is bounded: a gateway that sends more than the link takes floods it, and its connection is closed.
class CSocket : public std::enable_shared_from_this<CSocket> {
public:
    enum ConnectResult : int32_t { Pending = -1, Failed = 0, Connected = 1 };

    CSocket();
    ~CSocket();

    /// Starts a connect; its outcome shows in m_RcvConnectResult.
    void connect(const CDispatcherAddr& address);
    /// One transport frame; dropped without a socket.
    void send(const ByteArray& data);
    void closeSocket();
    void release() { closeSocket(); }
    void clearQueue();
    /// The next received frame body, if any.
    std::optional<ByteArray> getQueue();
    size_t queueCount() const;
    bool isConnected() const;
    /// Since the socket last received anything; 0 without a socket.
    double IdlelMilliseconds() const;
    std::string IPPort() const;
    std::string ToString() const { return IPPort(); }

    std::atomic<int32_t> m_RcvConnectResult = Pending;

private:
    void OnConnect(int nativeHandle, uint64_t attempt);
    void OnReceived(TCPSocket& socket, Bytes& data);
    void OnDisconnected(TCPSocket& socket);
    std::shared_ptr<TCPSocket> Current() const;

    mutable std::mutex _lock;
    std::shared_ptr<TCPSocket> _socket;
    std::string _ipPort;
    /// Counts connects, so that a late completion of an older one is not taken for the current one.
    uint64_t _attempt = 0;

    mutable std::mutex _queueMutex;
    std::deque<ByteArray> m_queue;
    size_t _queuedBytes = 0;
};

} // namespace Dravik::Net::Gateway
