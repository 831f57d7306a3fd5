#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/ServicePeer.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/net/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace Dravik::Net {
namespace {

using Testing::Eventually;

/// A room on loopback, on a thread of its own, that takes one connection through its handshake and then, once the
/// client has sent its first command, sends one frame body over and over.
class FloodingRoom {
public:
    enum class End { NotBegun, Running, ClosedByClient, AllSent };

    FloodingRoom(Bytes body, size_t floodBytes) : _body(std::move(body)), _floodBytes(floodBytes) {
        _listener = Testing::BindLoopback(SOCK_STREAM, _port, true);
        _thread = std::thread([this] { Run(); });
    }

    ~FloodingRoom() {
        _stop = true;
        _thread.join();
        if (_connection >= 0)
            ::close(_connection);
        ::close(_listener);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }
    End Flood() const { return _end; }
    size_t Sent() const { return _sent; }

private:
    static Bytes Frame(const Bytes& body) {
        Bytes frame = {static_cast<uint8_t>(body.size() >> 16), static_cast<uint8_t>(body.size() >> 8),
                       static_cast<uint8_t>(body.size())};
        frame.insert(frame.end(), body.begin(), body.end());
        return frame;
    }

    void SendFrame(const Bytes& body) const {
        const Bytes frame = Frame(body);
        ::send(_connection, frame.data(), frame.size(), MSG_NOSIGNAL);
    }

    /// The next frame body from the client, or nothing once the test ends.
    std::optional<Bytes> Receive() {
        while (!_stop) {
            while (_buffer.size() >= 3) {
                const size_t length = size_t{_buffer[0]} << 16 | size_t{_buffer[1]} << 8 | _buffer[2];
                if (_buffer.size() < 3 + length)
                    break;
                Bytes body(_buffer.begin() + 3, _buffer.begin() + 3 + static_cast<ptrdiff_t>(length));
                _buffer.erase(_buffer.begin(), _buffer.begin() + 3 + static_cast<ptrdiff_t>(length));
                return body;
            }
            pollfd wait{_connection, POLLIN, 0};
            if (::poll(&wait, 1, 5) <= 0)
                continue;
            uint8_t chunk[4096];
            const auto count = ::recv(_connection, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (count <= 0)
                return std::nullopt;
            _buffer.insert(_buffer.end(), chunk, chunk + count);
        }
        return std::nullopt;
    }

    void Run() {
        pollfd wait{_listener, POLLIN, 0};
        while (!_stop && ::poll(&wait, 1, 5) <= 0) {
        }
        if (_stop || (_connection = ::accept(_listener, nullptr, nullptr)) < 0)
            return;
        // Ready; then the connect handshake's answer with a serial and a check number.
        SendFrame({0x01});
        std::optional<Bytes> body;
        while ((body = Receive()) && (body->empty() || body->back() != 112)) {
        }
        if (!body)
            return;
        SendFrame({0x07, 0, 0, 0, 0x09, 0, 0, 0, 112});
        // The client's authentication, sent once it is online.
        while ((body = Receive()) && (body->empty() || body->back() != 30)) {
        }
        if (body)
            Send();
    }

    void Send() {
        const Bytes frame = Frame(_body);
        Bytes batch;
        while (batch.size() < 64 * 1024)
            batch.insert(batch.end(), frame.begin(), frame.end());
        const timeval wait{0, 100'000};
        ::setsockopt(_connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
        _end = End::Running;
        // A client that stops reading for good stalls the sends; the deadline only turns that into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (_sent < _floodBytes && !_stop && std::chrono::steady_clock::now() < deadline) {
            const auto sent = ::send(_connection, batch.data(), batch.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                _sent += static_cast<size_t>(sent);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                _end = End::ClosedByClient;
                return;
            }
        }
        _end = End::AllSent;
    }

    const Bytes _body;
    const size_t _floodBytes;
    int _listener = -1;
    int _connection = -1;
    uint16_t _port = 0;
    Bytes _buffer;
    std::atomic<bool> _stop = false;
    std::atomic<End> _end = End::NotBegun;
    std::atomic<size_t> _sent = 0;
    std::thread _thread;
};

/// An unordered command of the room's category with `payloadBytes` bytes of payload.
Bytes UnorderedCommand(size_t payloadBytes) {
    Bytes body(payloadBytes, 0xAB);
    const Bytes trailer = {0x00, 0x00, 0x06, 0x01, 0x00, static_cast<uint8_t>(payloadBytes ? 0xFF : 0x00), 31};
    body.insert(body.end(), trailer.begin(), trailer.end());
    return body;
}

// A room that sends more than the game takes, in many small commands or in a few large ones, has its connection
// closed while the game's thread is busy elsewhere, and then the room link ends as one that cannot be kept: the room
// service hears of it once, and nothing that waited then is handed to the game.
TEST(RoomLink, EndsAFloodingConnection) {
    const struct {
        const char* Why;
        Bytes Body;
        size_t FloodBytes;
    } cases[] = {
        {"commands without a payload", UnorderedCommand(0), 8 * 1024 * 1024},
        {"commands of a megabyte", UnorderedCommand(1024 * 1024), 96 * 1024 * 1024},
    };
    for (const auto& [why, body, floodBytes] : cases) {
        SCOPED_TRACE(why);
        Testing::LogCapture log;
        FloodingRoom room(body, floodBytes);
        const auto scheduler = std::make_shared<ManualTaskScheduler>();
        const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 3, 5, true, 655360);
        RoomService service(*manager, ConnectionMode::TCP);
        std::vector<StopReason> stops;
        service.OnDisconnected.Add([&](BaseService&, StopReason reason) { stops.push_back(reason); });
        std::atomic<int> handled = 0;
        service.ServicePeer()->AddCommandHandler(SubsystemCategory(6), 1, {[&](const Payload&) { ++handled; }});

        service.Connect(room.Address(), "token");
        ASSERT_TRUE(Eventually([&] {
            scheduler->Update();
            return room.Flood() != FloodingRoom::End::NotBegun;
        }));
        const int handledBefore = handled;
        // As when the game's thread is busy: nothing takes the commands.
        ASSERT_TRUE(Eventually([&] { return room.Flood() != FloodingRoom::End::Running; }));
        EXPECT_EQ(room.Flood(), FloodingRoom::End::ClosedByClient) << room.Sent();
        EXPECT_EQ(log.Count("floods the link"), 1u);

        ASSERT_TRUE(Eventually([&] {
            scheduler->Update();
            return !stops.empty();
        }));
        EXPECT_EQ(stops, std::vector{StopReason::ConnectFailure});
        EXPECT_EQ(handled, handledBefore);
        EXPECT_EQ(log.Count("reconnect ReceiveNumber"), 0u);
        service.Dispose();
        manager->Dispose();
        scheduler->Dispose();
    }
}

} // namespace
} // namespace Dravik::Net
