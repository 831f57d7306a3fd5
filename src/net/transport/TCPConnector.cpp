#include "net/transport/TCPConnector.h"

#include "foundation/logging/Log.h"
#include "net/transport/ConnectSeries.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/TCPSocket.h"

#include <asio/connect.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

namespace Dravik::Net {
namespace {

/// One attempt's connect, run on the network thread and watched from the connector's steps.
struct Attempt {
    Attempt() : Socket(NetworkContext()) {}

    asio::ip::tcp::socket Socket;
    std::atomic<bool> Connected = false;
    // Written before the flag that announces them.
    asio::error_code ConnectError;
    int NativeHandle = -1;

    static void Close(const std::shared_ptr<Attempt>& attempt) {
        asio::post(NetworkContext(), [attempt] {
            asio::error_code ignored;
            attempt->Socket.close(ignored);
        });
    }
};

} // namespace

class TCPConnector::TcpSeries final : public ConnectSeries {
public:
    TcpSeries(TCPConnector& owner, State state) : ConnectSeries(owner, state), _owner(owner) {}

private:
    void BeginOpen(const std::vector<asio::ip::address>& addresses) override {
        std::vector<asio::ip::tcp::endpoint> endpoints;
        for (const auto& address : addresses)
            endpoints.emplace_back(address, static_cast<uint16_t>(_owner.Port));
        _attempt = std::make_shared<Attempt>();
        _awaitingConnect = true;
        asio::post(NetworkContext(), [attempt = _attempt, endpoints = std::move(endpoints)] {
            attempt->Socket.open(endpoints.front().protocol());
            asio::async_connect(attempt->Socket, endpoints,
                                [attempt](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                                    attempt->ConnectError = error;
                                    if (!error)
                                        attempt->NativeHandle = attempt->Socket.release();
                                    attempt->Connected = true;
                                });
        });
    }

    Opening ContinueOpen() override {
        if (_awaitingConnect) {
            if (!_attempt->Connected)
                return HasTimeLeft() ? Opening::Pending : Opening::ConnectTimeout;
            if (_attempt->ConnectError) {
                FuncWarn(_attempt->ConnectError.message());
                return Opening::SocketError;
            }
            _awaitingConnect = false;
            _owner.Adopt(_attempt->NativeHandle);
        }
        // The server's first frame says that it is ready.
        if (!_owner.IsAwaitingFirstFrame())
            return Opening::Open;
        return HasTimeLeft() ? Opening::Pending : Opening::NoResponse;
    }

    void Abandon() override {
        if (const auto attempt = std::exchange(_attempt, nullptr))
            Attempt::Close(attempt);
    }

    TCPConnector& _owner;
    std::shared_ptr<Attempt> _attempt;
    bool _awaitingConnect = false;
};

TCPConnector::TCPConnector(const std::shared_ptr<DirectServicePeer>& peer,
                           std::shared_ptr<ISequentTaskScheduler> scheduler, float livingSeconds, int32_t maxRetryCount,
                           int32_t retryIntervalSeconds, bool noDelay, int32_t socketBufferSize)
    : SocketConnector(peer, std::move(scheduler), livingSeconds, maxRetryCount, retryIntervalSeconds),
      _noDelay(noDelay), _socketBufferSize(socketBufferSize) {}

std::shared_ptr<SocketConnector::Series> TCPConnector::Connect(State state) {
    return std::make_shared<TcpSeries>(*this, state);
}

void TCPConnector::Adopt(int nativeHandle) {
    // The gate goes with the socket, not with whichever socket is current: the server's first frame may be delivered
    // before this socket has been made current.
    auto gate = std::make_shared<std::atomic<bool>>(true);
    _firstFrameGate = gate;
    const std::weak_ptr<SocketConnector> weak = weak_from_this();
    const auto receive = [weak, gate](TCPSocket& from, Bytes& data) {
        if (const auto self = std::static_pointer_cast<TCPConnector>(weak.lock()))
            self->OnReceived(gate, from, data);
    };
    // The bookkeeping never waits and hands every command on to the scheduler, so it takes frames on the network
    // thread as soon as they are read: one hand-over fewer for every command that arrives.
    auto socket = TCPSocket::Create(
        nativeHandle, receive,
        [weak](TCPSocket& from) {
            if (const auto self = weak.lock())
                self->OnDisconnected(from);
        },
        _noDelay, _socketBufferSize,
        [receive](TCPSocket& from, Bytes& data) {
            receive(from, data);
            return true;
        });
    SetSocket(std::move(socket));
}

void TCPConnector::OnReceived(const FirstFrameGate& gate, TCPSocket& socket, Bytes& data) {
    if (gate->exchange(false))
        return;
    SocketConnector::OnReceived(socket, data);
}

} // namespace Dravik::Net
