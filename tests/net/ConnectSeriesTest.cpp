#include "foundation/scheduling/SequentialTaskScheduler.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/net/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace Dravik::Net {
namespace {

/// A loopback socket that takes connections or datagrams and never answers; or, closed, a port bound without a
/// listener: a connect to it is refused, and while the test runs no other socket of the machine gets the port, as a
/// port let go would be taken by another listener or by a connect's own end, which would then meet itself.
class SilentServer {
public:
    enum class Kind { Closed, Listening, Datagrams };

    explicit SilentServer(Kind kind) {
        _handle =
            Testing::BindLoopback(kind == Kind::Datagrams ? SOCK_DGRAM : SOCK_STREAM, _port, kind == Kind::Listening);
    }
    ~SilentServer() { Close(); }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    void Close() {
        if (_handle >= 0)
            ::close(std::exchange(_handle, -1));
    }

    int _handle = -1;
    uint16_t _port = 0;
};

struct Case {
    const char* Why;
    ConnectionMode Mode;
    int32_t Attempts;
    std::string Address;
    const char* Warning;
    /// Whether each attempt gets as far as a socket.
    bool Opens;
};

// Every way an attempt can fail ends the same way after the last attempt: Offline, the peer stopped with
// ConnectFailure, and one warning for each attempt that was made.
TEST(ConnectSeries, EndsWithConnectFailureAfterTheLastAttempt) {
    const SilentServer closed(SilentServer::Kind::Closed);
    const SilentServer listening(SilentServer::Kind::Listening);
    const SilentServer datagrams(SilentServer::Kind::Datagrams);
    const Case cases[] = {
        {"no attempt at all", ConnectionMode::TCP, 0, listening.Address(), nullptr, false},
        {"no attempt at all, UDP", ConnectionMode::UDP, 0, datagrams.Address(), nullptr, false},
        {"an unknown host", ConnectionMode::TCP, 2, "host.invalid:7001", "Can't resolve host name.", false},
        {"an unknown host, UDP", ConnectionMode::UDP, 2, "host.invalid:7001", "Can't resolve host name.", false},
        {"nobody listens", ConnectionMode::TCP, 2, closed.Address(), "Socket Error.", true},
        {"a server that never says it is ready", ConnectionMode::TCP, 2, listening.Address(), "Can't Get Response.",
         true},
        {"a server that never answers the connect datagram", ConnectionMode::UDP, 2, datagrams.Address(),
         "Connect Timeout.", true},
        {"a socket that cannot be set up", ConnectionMode::UDP, 2, "255.255.255.255:7001", "Socket Error.", false},
    };
    for (const auto& [why, mode, attempts, address, warning, opens] : cases) {
        SCOPED_TRACE(why);
        Testing::LogCapture log;
        const auto scheduler = std::make_shared<SequentialTaskScheduler>("Peers");
        const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, attempts, 1, true, 65536);
        RoomService room(*manager, mode);
        std::atomic<int> stops = 0;
        std::atomic<StopReason> reason = StopReason::ByClient;
        room.OnDisconnected.Add([&](BaseService&, StopReason why) {
            reason = why;
            ++stops;
        });

        room.Connect(address, "token");
        const auto port = address.substr(address.find(':') + 1);
        const auto failed = fmt::format("IPPort : {}:{} Connect Failed.", address.substr(0, address.find(':')), port);
        EXPECT_TRUE(Testing::Eventually([&] { return stops == 1; }, std::chrono::seconds(30)));
        EXPECT_EQ(reason, StopReason::ConnectFailure);
        EXPECT_EQ(log.Count(failed), 1u);
        EXPECT_EQ(log.Count("Begin Connect Times"), opens ? static_cast<size_t>(attempts) : 0u);
        if (warning) {
            EXPECT_EQ(log.Count(fmt::format("Connect Times : 1, IPPort : {} {}", address, warning)), 1u);
            EXPECT_EQ(log.Count(fmt::format("Connect Times : 2, IPPort : {} {}", address, warning)), 1u);
        }
        room.Dispose();
        manager->Dispose();
        scheduler->Dispose();
    }
}

} // namespace
} // namespace Dravik::Net
