#include "net/transport/UDPConnector.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "net/transport/DatagramChannel.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/SocketErrors.h"
#include "net/transport/UDPSocket.h"

#include <asio/ip/udp.hpp>
#include <asio/post.hpp>

namespace Dravik::Net {

/// The client's socket to one server: datagrams of another serial are dropped once the server has assigned one.
class UDPConnector::ServerSocket final : public UDPSocket {
public:
    ServerSocket(std::shared_ptr<DatagramChannel> channel, std::string ip, ReceivedHandler onReceived,
                 DisconnectedHandler onDisconnected)
        : UDPSocket([channel](std::span<const uint8_t> datagram) { return channel->Send(datagram); }, std::move(ip), 0,
                    false, std::move(onReceived), std::move(onDisconnected)),
          _udpReceiver(std::move(channel)) {}

    void StartReceiving() {
        Start();
        _udpReceiver->Start([weak = std::weak_ptr<UDPSocket>(shared_from_this())](std::span<const uint8_t> datagram,
                                                                                  const std::string&) {
            if (const auto self = std::static_pointer_cast<ServerSocket>(weak.lock()))
                self->Process(datagram);
        });
    }

private:
    void Process(std::span<const uint8_t> datagram) {
        if (IsConnected()) {
            uint32_t serial = 0;
            if (datagram.size() < 5)
                return;
            ByteArrayExtension::ReadLittleEndian(datagram, 1, serial);
            if (serial != SerialNumber())
                return;
        }
        Accept(datagram);
    }

    void OnDispose() override {
        UDPSocket::OnDispose();
        try {
            _udpReceiver->Close();
        } catch (...) {
        }
    }

    std::shared_ptr<DatagramChannel> _udpReceiver;
};

namespace {

struct Resolution {
    explicit Resolution() : Resolver(NetworkContext()) {}

    asio::ip::udp::resolver Resolver;
    std::atomic<bool> Done = false;
    asio::error_code Error;
    std::string Address;
};

} // namespace

class UDPConnector::UdpSeries final : public Series {
public:
    UdpSeries(UDPConnector& owner, State state) : _owner(owner), _state(state) {}

    bool Step() override {
        try {
            return Advance();
        } catch (const std::exception& error) {
            // A socket that cannot be made or set up counts as a failed attempt: the next one comes after the wait.
            FuncWarn(error.what());
            _owner.ReleaseCurrent();
            Warn("Socket Error.");
            _stage = Stage::WaitRest;
            return false;
        }
    }

private:
    enum class Stage { Begin, Resolving, Connecting, WaitRest, AwaitResponse };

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
                if (!_resolution->Done) {
                    if (HasTimeLeft())
                        return false;
                } else if (!_resolution->Error && !_resolution->Address.empty()) {
                    _socket = _owner.Open(_resolution->Address, static_cast<uint16_t>(_owner.Port));
                    FuncInfo("Begin {0} Times : {1}, IPPort : {2}:{3}", EnumToString(_state), _attemptNumber,
                             _owner.Host, _owner.Port);
                    _stage = Stage::Connecting;
                    continue;
                }
                if (_resolution->Error)
                    FuncWarn("{0} {1}", _resolution->Error.message(), _owner.Host);
                Warn("Can't resolve host name.");
                _stage = Stage::WaitRest;
                continue;
            case Stage::Connecting:
                _socket->DirectSend(kConnectDatagram);
                if (!_socket->IsConnected()) {
                    if (HasTimeLeft())
                        return false;
                    Warn("Connect Timeout.");
                    _owner.ReleaseCurrent();
                    NextAttempt();
                    continue;
                }
                SendHandshake();
                _stage = Stage::AwaitResponse;
                continue;
            case Stage::WaitRest:
                if (HasTimeLeft())
                    return false;
                _owner.ReleaseCurrent();
                NextAttempt();
                continue;
            case Stage::AwaitResponse: {
                const State state = _owner.ConnectState;
                if (state == State::Connect || state == State::Reconnect)
                    return false;
                if (state == State::Online) {
                    FuncInfo("IPPort : {0}:{1} is {2}ed", _owner.Host, _owner.Port, EnumToString(_state));
                    return true;
                }
                Warn("Can't Get Response.");
                _owner.ReleaseCurrent();
                NextAttempt();
                continue;
            }
            }
        }
    }

    void BeginAttempt() {
        _owner.ConnectState = _state;
        _startTime = TimeX::Elapsed();
        _attemptSeconds = _owner.AttemptSeconds(_state);
        _resolution = std::make_shared<Resolution>();
        asio::post(NetworkContext(), [resolution = _resolution, host = _owner.Host, port = _owner.Port] {
            resolution->Resolver.async_resolve(
                host, std::to_string(port), [resolution](const asio::error_code& error, auto results) {
                    resolution->Error = error;
                    if (!error && !results.empty())
                        resolution->Address = AddressText(results.begin()->endpoint().address());
                    resolution->Done = true;
                });
        });
        _stage = Stage::Resolving;
    }

    void SendHandshake() {
        try {
            if (_state == State::Connect) {
                _socket->Send(PacketCode::Connect);
                return;
            }
            FuncInfo("{0} reconnect ReceiveNumber : {1}", _owner.ToString(), _owner.ReceiveNumber.load());
            _socket->Send(PacketCode::Reconnect, _owner.SerialNumber.load(), _owner.RandomNumber.load(),
                          _owner.ReceiveNumber.load());
        } catch (const std::exception& error) {
            FuncWarn(error.what());
            _owner.ReleaseCurrent();
        }
    }

    void NextAttempt() {
        ++_attemptNumber;
        _socket.reset();
        _stage = Stage::Begin;
    }

    bool HasTimeLeft() const { return (TimeX::Elapsed() - _startTime).TotalSeconds() < _attemptSeconds; }

    void Warn(std::string_view what) const {
        FuncWarn("{0} Times : {1}, IPPort : {2}:{3} {4}", EnumToString(_state), _attemptNumber, _owner.Host,
                 _owner.Port, what);
    }

    static constexpr std::array<uint8_t, 1> kConnectDatagram{static_cast<uint8_t>(UDPHeader::Connect)};

    UDPConnector& _owner;
    const State _state;
    Stage _stage = Stage::Begin;
    int32_t _attemptNumber = 1;
    TimeSpan _startTime;
    double _attemptSeconds = 0;
    std::shared_ptr<Resolution> _resolution;
    std::shared_ptr<ServerSocket> _socket;
};

UDPConnector::UDPConnector(const std::shared_ptr<DirectServicePeer>& peer,
                           std::shared_ptr<ISequentTaskScheduler> scheduler, float livingSeconds, int32_t maxRetryCount,
                           int32_t connectTimeoutSeconds, int32_t socketBufferSize)
    : SocketConnector(peer, std::move(scheduler), livingSeconds, maxRetryCount, connectTimeoutSeconds),
      _socketBufferSize(socketBufferSize) {}

SocketPtr UDPConnector::Socket() const {
    const std::lock_guard lock(_socketMutex);
    return _udpSocket;
}

std::shared_ptr<SocketConnector::Series> UDPConnector::Connect(State state) {
    return std::make_shared<UdpSeries>(*this, state);
}

std::shared_ptr<UDPConnector::ServerSocket> UDPConnector::Open(const std::string& address, uint16_t port) {
    const std::weak_ptr<SocketConnector> weak = weak_from_this();
    auto socket = std::make_shared<ServerSocket>(
        DatagramChannel::Connect(address, port, _socketBufferSize), address,
        [weak](UDPSocket& from, Bytes& data) {
            if (const auto self = weak.lock())
                self->OnReceived(from, data);
        },
        [weak](UDPSocket& from) {
            if (const auto self = weak.lock())
                self->OnDisconnected(from);
        });
    socket->StartReceiving();
    const std::lock_guard lock(_socketMutex);
    _udpSocket = socket;
    return socket;
}

void UDPConnector::ReleaseCurrent() {
    std::shared_ptr<ServerSocket> socket;
    {
        const std::lock_guard lock(_socketMutex);
        socket = std::exchange(_udpSocket, nullptr);
    }
    ReleaseSocket(socket);
}

} // namespace Dravik::Net
