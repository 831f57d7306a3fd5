#pragma once

#include "harness/standin/TcpListener.h"
#include "net/transport/TCPSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace Dravik::Testing {

/// A TCPSocket on one end of a loopback connection, and plain bytes on the other.
class LoopbackPair {
public:
    LoopbackPair(Net::TCPSocket::ReceivedHandler onReceived, Net::TCPSocket::DisconnectedHandler onDisconnected,
                 Net::TCPSocket::ImmediateHandler onImmediate = nullptr)
        : _listener([this](int handle) { _accepted = handle; }) {
        _raw = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(_listener.Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(_raw, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        while (_accepted < 0)
            std::this_thread::yield();
        Socket = Net::TCPSocket::Create(_accepted, std::move(onReceived), std::move(onDisconnected), true, 65536,
                                        std::move(onImmediate));
    }

    ~LoopbackPair() {
        Socket->Dispose();
        if (_raw >= 0)
            ::close(_raw);
    }

    /// The operating-system socket that Socket took over.
    int AcceptedHandle() const { return _accepted; }

    /// Ends the plain side with a reset instead of an orderly close.
    void Reset() {
        const linger abort{1, 0};
        ::setsockopt(_raw, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        ::close(std::exchange(_raw, -1));
    }

    void Write(std::span<const uint8_t> bytes) const { ::send(_raw, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// The plain side, for writes of the test's own.
    int RawHandle() const { return _raw; }

    bool IsReadable() const {
        pollfd wait{_raw, POLLIN, 0};
        return ::poll(&wait, 1, 0) > 0;
    }

    /// Exactly `count` bytes, or fewer if they do not come within a few seconds.
    Net::Bytes Read(size_t count) const {
        Net::Bytes bytes(count);
        size_t done = 0;
        while (done < count) {
            pollfd wait{_raw, POLLIN, 0};
            if (::poll(&wait, 1, 10000) <= 0)
                break;
            const auto n = ::recv(_raw, bytes.data() + done, count - done, 0);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
        return bytes;
    }

    std::shared_ptr<Net::TCPSocket> Socket;

private:
    std::atomic<int> _accepted = -1;
    Standin::TcpListener _listener;
    int _raw = -1;
};

} // namespace Dravik::Testing
