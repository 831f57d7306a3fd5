#include "net/transport/UDPConnector.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "net/transport/ConnectSeries.h"
#include "net/transport/DatagramChannel.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/SocketErrors.h"
#include "net/transport/UDPSocket.h"

#include <asio/ip/address.hpp>

#include <array>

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

class UDPConnector::UdpSeries final : public ConnectSeries {
public:
    UdpSeries(UDPConnector& owner, State state) : ConnectSeries(owner, state), _owner(owner) {}

private:
    void BeginOpen(const std::vector<asio::ip::address>& addresses) override {
        _socket = _owner.Open(AddressText(addresses.front()), static_cast<uint16_t>(_owner.Port));
    }

    /// The connect datagram goes out at every step until the server answers it with a serial number.
    Opening ContinueOpen() override {
        _socket->DirectSend(kConnectDatagram);
        if (_socket->IsConnected())
            return Opening::Open;
        return HasTimeLeft() ? Opening::Pending : Opening::ConnectTimeout;
    }

    void Abandon() override { _socket.reset(); }

    static constexpr std::array<uint8_t, 1> kConnectDatagram{static_cast<uint8_t>(UDPHeader::Connect)};

    UDPConnector& _owner;
    std::shared_ptr<ServerSocket> _socket;
};

UDPConnector::UDPConnector(const std::shared_ptr<DirectServicePeer>& peer,
                           std::shared_ptr<ISequentTaskScheduler> scheduler, float livingSeconds, int32_t maxRetryCount,
                           int32_t connectTimeoutSeconds, int32_t socketBufferSize)
    : SocketConnector(peer, std::move(scheduler), livingSeconds, maxRetryCount, connectTimeoutSeconds),
      _socketBufferSize(socketBufferSize) {}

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
    SetSocket(socket);
    return socket;
}

} // namespace Dravik::Net
