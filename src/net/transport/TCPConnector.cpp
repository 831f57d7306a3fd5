#include "net/transport/TCPConnector.h"

#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/TCPSocket.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

namespace Dravik::Net {
namespace {

/// One attempt's resolution and connect, run on the network thread and watched from the connector's steps.
struct Attempt {
    Attempt() : Resolver(NetworkContext()), Socket(NetworkContext()) {}

    asio::ip::tcp::resolver Resolver;
    asio::ip::tcp::socket Socket;
    std::atomic<bool> Resolved = false;
    std::atomic<bool> Connected = false;
    // Written before the flag that announces them.
    asio::error_code ResolveError;
    asio::ip::tcp::resolver::results_type Addresses;
    asio::error_code ConnectError;
    int NativeHandle = -1;

    static void Close(const std::shared_ptr<Attempt>& attempt) {
        asio::post(NetworkContext(), [attempt] {
            asio::error_code ignored;
            attempt->Resolver.cancel();
            attempt->Socket.close(ignored);
        });
    }
};

} // namespace

class TCPConnector::TcpSeries final : public Series {
public:
    TcpSeries(TCPConnector& owner, State state) : _owner(owner), _state(state) {}

    bool Step() override {
        try {
            return Advance();
        } catch (const std::exception& error) {
            // A socket that cannot be made or set up counts as a socket error of this attempt.
            FuncWarn(error.what());
            return SocketError();
        }
    }

private:
    enum class Stage { Begin, Resolving, Connecting, WaitRest, AwaitFirstFrame, AwaitResponse };

    bool Advance() {
        while (true) {
            switch (_stage) {
            case Stage::Begin:
                if (_attemptNumber > _owner.MaxRetryCount) {
                    _owner.FailSeries(_state);
                    return true;
                }
                BeginAttempt();
                return false;
            case Stage::Resolving:
                if (!_attempt->Resolved) {
                    if (HasTimeLeft())
                        return false;
                } else if (!_attempt->ResolveError && !_attempt->Addresses.empty()) {
                    BeginConnect();
                    continue;
                }
                if (_attempt->ResolveError)
                    FuncWarn("{0} {1}", _attempt->ResolveError.message(), _owner.Host);
                Warn("Can't resolve host name.");
                _stage = Stage::WaitRest;
                continue;
            case Stage::Connecting:
                if (!_attempt->Connected) {
                    if (HasTimeLeft())
                        return false;
                    Warn("Connect Timeout.");
                    Attempt::Close(_attempt);
                    _owner.ReleaseCurrent();
                    NextAttempt();
                    continue;
                }
                if (_attempt->ConnectError) {
                    FuncWarn(_attempt->ConnectError.message());
                    return SocketError();
                }
                _owner.Adopt(_attempt->NativeHandle);
                _stage = Stage::AwaitFirstFrame;
                continue;
            case Stage::WaitRest:
                if (HasTimeLeft())
                    return false;
                _owner.ReleaseCurrent();
                NextAttempt();
                continue;
            case Stage::AwaitFirstFrame:
                if (_owner.IsAwaitingFirstFrame() && HasTimeLeft())
                    return false;
                if (_owner.IsAwaitingFirstFrame())
                    return EndAttempt();
                SendHandshake();
                _stage = Stage::AwaitResponse;
                continue;
            case Stage::AwaitResponse: {
                const State state = _owner.ConnectState;
                if (state == State::Connect || state == State::Reconnect)
                    return false;
                return EndAttempt();
            }
            }
        }
    }

    void BeginAttempt() {
        _owner.ConnectState = _state;
        _startTime = TimeX::Elapsed();
        _attemptSeconds = _owner.AttemptSeconds(_state);
        _attempt = std::make_shared<Attempt>();
        asio::post(NetworkContext(), [attempt = _attempt, host = _owner.Host, port = _owner.Port] {
            attempt->Resolver.async_resolve(host, std::to_string(port),
                                            [attempt](const asio::error_code& error, auto results) {
                                                attempt->ResolveError = error;
                                                attempt->Addresses = std::move(results);
                                                attempt->Resolved = true;
                                            });
        });
        _stage = Stage::Resolving;
    }

    void BeginConnect() {
        asio::post(NetworkContext(), [attempt = _attempt] {
            const auto first = attempt->Addresses.begin()->endpoint();
            attempt->Socket.open(first.protocol());
            asio::async_connect(attempt->Socket, attempt->Addresses,
                                [attempt](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                                    attempt->ConnectError = error;
                                    if (!error)
                                        attempt->NativeHandle = attempt->Socket.release();
                                    attempt->Connected = true;
                                });
        });
        FuncInfo("Begin {0} Times : {1}, IPPort : {2}:{3}", EnumToString(_state), _attemptNumber, _owner.Host,
                 _owner.Port);
        _stage = Stage::Connecting;
    }

    void SendHandshake() {
        const auto socket = _owner.Socket();
        if (!socket)
            return;
        if (_state == State::Connect) {
            socket->Send(PacketCode::Connect);
            return;
        }
        FuncInfo("{0} reconnect ReceiveNumber : {1}", _owner.ToString(), _owner.ReceiveNumber.load());
        socket->Send(PacketCode::Reconnect, _owner.SerialNumber.load(), _owner.RandomNumber.load(),
                     _owner.ReceiveNumber.load());
    }

    bool SocketError() {
        _owner.ReleaseCurrent();
        if (_attempt)
            Attempt::Close(_attempt);
        Warn("Socket Error.");
        _stage = Stage::WaitRest;
        return Advance();
    }

    bool EndAttempt() {
        if (_owner.ConnectState == State::Online) {
            FuncInfo("IPPort : {0}:{1} is {2}ed", _owner.Host, _owner.Port, EnumToString(_state));
            return true;
        }
        Warn("Can't Get Response.");
        _owner.ReleaseCurrent();
        NextAttempt();
        return Advance();
    }

    void NextAttempt() {
        ++_attemptNumber;
        _stage = Stage::Begin;
    }

    bool HasTimeLeft() const { return (TimeX::Elapsed() - _startTime).TotalSeconds() < _attemptSeconds; }

    void Warn(std::string_view what) const {
        FuncWarn("{0} Times : {1}, IPPort : {2}:{3} {4}", EnumToString(_state), _attemptNumber, _owner.Host,
                 _owner.Port, what);
    }

    TCPConnector& _owner;
    const State _state;
    Stage _stage = Stage::Begin;
    int32_t _attemptNumber = 1;
    TimeSpan _startTime;
    double _attemptSeconds = 0;
    std::shared_ptr<Attempt> _attempt;
};

TCPConnector::TCPConnector(const std::shared_ptr<DirectServicePeer>& peer,
                           std::shared_ptr<ISequentTaskScheduler> scheduler, float livingSeconds, int32_t maxRetryCount,
                           int32_t retryIntervalSeconds, bool noDelay, int32_t socketBufferSize)
    : SocketConnector(peer, std::move(scheduler), livingSeconds, maxRetryCount, retryIntervalSeconds),
      _noDelay(noDelay), _socketBufferSize(socketBufferSize) {}

SocketPtr TCPConnector::Socket() const {
    const std::lock_guard lock(_socketMutex);
    return _tcpSocket;
}

std::shared_ptr<SocketConnector::Series> TCPConnector::Connect(State state) {
    return std::make_shared<TcpSeries>(*this, state);
}

void TCPConnector::Adopt(int nativeHandle) {
    _awaitingFirstFrame = true;
    const std::weak_ptr<SocketConnector> weak = weak_from_this();
    auto socket = TCPSocket::Create(
        nativeHandle,
        [weak](TCPSocket& from, Bytes& data) {
            if (const auto self = std::static_pointer_cast<TCPConnector>(weak.lock()))
                self->OnReceived(from, data);
        },
        [weak](TCPSocket& from) {
            if (const auto self = weak.lock())
                self->OnDisconnected(from);
        },
        _noDelay, _socketBufferSize);
    const std::lock_guard lock(_socketMutex);
    _tcpSocket = std::move(socket);
}

void TCPConnector::ReleaseCurrent() {
    std::shared_ptr<TCPSocket> socket;
    {
        const std::lock_guard lock(_socketMutex);
        socket = std::exchange(_tcpSocket, nullptr);
    }
    ReleaseSocket(socket);
}

void TCPConnector::OnReceived(TCPSocket& socket, Bytes& data) {
    if (Socket().get() == &socket && _awaitingFirstFrame.exchange(false))
        return;
    SocketConnector::OnReceived(socket, data);
}

} // namespace Dravik::Net
