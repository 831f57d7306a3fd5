/*
 * Wraps a UDP socket whose receiving and closing run on the network thread while sends go straight
 * out on the caller's thread. Start sets off a chain of receives in which each completion begins
 * the next. That chain shares ownership of Impl, so Impl can outlive the channel until Close
 * breaks the chain. A mutex keeps sends and the close apart.
 */
#include "net/transport/DatagramChannel.h"

#include "foundation/logging/Log.h"
#include "net/transport/NetworkContext.h"
#include "net/transport/SocketErrors.h"

#include <asio/ip/udp.hpp>
#include <asio/ip/unicast.hpp>
#include <asio/post.hpp>

#include <array>
#include <future>
#include <mutex>

namespace Dravik::Net {
namespace {

// Sizes the receive buffer only; the length of an outgoing datagram is not checked against it.
constexpr size_t kLargestDatagram = 508;

std::string EndpointText(const asio::ip::udp::endpoint& endpoint) {
    return AddressText(endpoint.address()) + ":" + std::to_string(endpoint.port());
}

// Splits at the last colon, since an IPv6 address has colons of its own: "::1:8000" gives ::1 and
// port 8000. Text with no colon or with an unreadable address gives nothing, which SendTo reports
// as false.
std::optional<asio::ip::udp::endpoint> ParseEndpoint(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    asio::error_code error;
    const auto address = asio::ip::make_address(text.substr(0, colon), error);
    if (error)
        return std::nullopt;
    return asio::ip::udp::endpoint(address, static_cast<uint16_t>(std::stoi(text.substr(colon + 1))));
}

} // namespace

struct DatagramChannel::Impl : std::enable_shared_from_this<Impl> {
    Impl() : Socket(NetworkContext()) {}

    // Needs an open socket. The options are best effort: a refused buffer size leaves the system's
    // own in place.
    void Configure(int32_t bufferSize) {
        asio::error_code ignored;
        Socket.set_option(asio::socket_base::receive_buffer_size(bufferSize), ignored);
        Socket.set_option(asio::socket_base::send_buffer_size(bufferSize), ignored);
        Socket.set_option(asio::ip::unicast::hops(255), ignored);
        // Sends come from any thread and never wait; the network thread does the receiving.
        Socket.non_blocking(true, ignored);
    }

    void Receive() {
        Socket.async_receive_from(
            asio::buffer(Buffer), From, [self = shared_from_this()](const asio::error_code& error, size_t count) {
                // A closed socket ends the chain and lets go of Impl. Other errors fall through to
                // the next receive, so one failure does not silence the channel.
                if (error == asio::error::operation_aborted || !self->Socket.is_open())
                    return;
                if (!error && count > 0)
                    RunLogged(
                        [&] { self->OnReceived(std::span(self->Buffer).first(count), EndpointText(self->From)); });
                // Begun only after the callback has returned, because Buffer and From are reused.
                // The span passed to the callback is therefore valid only during the call.
                self->Receive();
            });
    }

    /// Sends from other threads and the close do not overlap.
    std::mutex SendMutex;
    asio::ip::udp::socket Socket;
    std::array<uint8_t, kLargestDatagram> Buffer{};
    asio::ip::udp::endpoint From;
    Received OnReceived;
};

std::shared_ptr<DatagramChannel> DatagramChannel::BindLoopback(int32_t bufferSize) {
    auto impl = std::make_shared<Impl>();
    impl->Socket.open(asio::ip::udp::v4());
    // Port 0 lets the system pick a free port, which LocalPort then tells. The socket has no fixed
    // peer, so replies go through SendTo.
    impl->Socket.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
    impl->Configure(bufferSize);
    return std::shared_ptr<DatagramChannel>(new DatagramChannel(std::move(impl)));
}

std::shared_ptr<DatagramChannel> DatagramChannel::Connect(const std::string& address, uint16_t port,
                                                          int32_t bufferSize) {
    auto impl = std::make_shared<Impl>();
    const asio::ip::udp::endpoint remote(asio::ip::make_address(address), port);
    impl->Socket.open(remote.protocol());
    impl->Configure(bufferSize);
    // Connecting a UDP socket sends nothing; it fixes the destination and filters out other
    // sources. Success does not show that anyone is listening.
    impl->Socket.connect(remote);
    return std::shared_ptr<DatagramChannel>(new DatagramChannel(std::move(impl)));
}

DatagramChannel::~DatagramChannel() {
    Close();
}

// The callback is stored before the post, so the first receive finds it. It should not own the
// channel, or the two would keep each other alive.
void DatagramChannel::Start(Received onReceived) {
    _impl->OnReceived = std::move(onReceived);
    asio::post(NetworkContext(), [impl = _impl] { impl->Receive(); });
}

bool DatagramChannel::Send(std::span<const uint8_t> datagram) {
    asio::error_code error;
    const std::lock_guard lock(_impl->SendMutex);
    _impl->Socket.send(asio::buffer(datagram.data(), datagram.size()), 0, error);
    return !error;
}

bool DatagramChannel::SendTo(std::span<const uint8_t> datagram, const std::string& to) {
    const auto endpoint = ParseEndpoint(to);
    if (!endpoint)
        return false;
    asio::error_code error;
    const std::lock_guard lock(_impl->SendMutex);
    _impl->Socket.send_to(asio::buffer(datagram.data(), datagram.size()), *endpoint, 0, error);
    return !error;
}

// Gives 0 when the socket has no local endpoint to report.
uint16_t DatagramChannel::LocalPort() const {
    asio::error_code error;
    return _impl->Socket.local_endpoint(error).port();
}

// Closing on the network thread means no callback is running at that moment, and none follows.
// Call it from another thread, since the wait would hold up the very thread that has to do the
// closing. A second call, such as the destructor's, does no harm.
void DatagramChannel::Close() {
    // Shared with the posted task, which may still run after the wait has given up.
    const auto closed = std::make_shared<std::promise<void>>();
    auto done = closed->get_future();
    asio::post(NetworkContext(), [impl = _impl, closed] {
        asio::error_code ignored;
        const std::lock_guard lock(impl->SendMutex);
        impl->Socket.close(ignored);
        closed->set_value();
    });
    // Bounded, because a network thread that has stopped would never run the task.
    done.wait_for(std::chrono::seconds(5));
}

} // namespace Dravik::Net
