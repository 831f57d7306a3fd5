#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Dravik::Net {

/// One operating-system UDP socket. Datagrams arrive on the network thread, one at a time, with their source written
/// as "address:port"; any thread may send. A datagram that cannot be sent now is lost, as on any network.
class DatagramChannel {
public:
    using Received = std::function<void(std::span<const uint8_t> datagram, const std::string& from)>;

    /// Listens on a loopback port that the system chooses.
    static std::shared_ptr<DatagramChannel> BindLoopback(int32_t bufferSize);
    /// Sends to and receives from one address only. Throws asio's system_error when the socket cannot be made.
    static std::shared_ptr<DatagramChannel> Connect(const std::string& address, uint16_t port, int32_t bufferSize);
    ~DatagramChannel();

    void Start(Received onReceived);
    /// To the connected address. Returns false when the datagram was not sent.
    bool Send(std::span<const uint8_t> datagram);
    bool SendTo(std::span<const uint8_t> datagram, const std::string& to);
    uint16_t LocalPort() const;
    void Close();

private:
    struct Impl;
    explicit DatagramChannel(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}

    std::shared_ptr<Impl> _impl;
};

} // namespace Dravik::Net
