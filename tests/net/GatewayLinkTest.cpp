#include "foundation/scheduling/ManualTaskScheduler.h"
#include "foundation/time/ManualClock.h"
#include "foundation/time/TimeX.h"
#include "net/gateway/GatewayServicePeer.h"
#include "net/gateway/GatewayServicePeerManager.h"
#include "net/transport/PacketCode.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Dravik::Net::Gateway {
namespace {

using Testing::Eventually;

/// A gateway on loopback that serves, refuses, resets or ignores each connection as the test says, or floods it, on a
/// thread of its own.
class HostileGateway {
public:
    /// Crawl keeps the connections that are open and holds new ones, and on each `Drip` sends every one of them the
    /// next byte of a frame that never ends.
    enum class Mode { Serve, Refuse, Reset, Silent, Flood, Crawl };
    enum class FloodEnd { Running, ClosedByClient, AllSent };

    /// `flood` is repeated on each connection in Flood mode, after its first frame, up to `floodBytes` bytes.
    explicit HostileGateway(Mode mode, Bytes flood = {}, size_t floodBytes = 0)
        : _mode(mode), _flood(std::move(flood)), _floodBytes(floodBytes) {
        _listener = BoundSocket(0);
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        if (mode != Mode::Refuse)
            ::listen(_listener, 8);
        _thread = std::thread([this] { Run(); });
    }

    ~HostileGateway() {
        _stop = true;
        _thread.join();
        for (const int connection : _connections)
            ::close(connection);
        ::close(_listener);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

    /// From now on; the connections open until then are reset, as by a gateway that goes away.
    void SetMode(Mode mode) {
        {
            const std::lock_guard lock(_modeMutex);
            _nextMode = mode;
        }
        EXPECT_TRUE(Eventually([&] {
            const std::lock_guard lock(_modeMutex);
            return !_nextMode;
        }));
    }

    size_t Accepted() const { return _accepted; }
    /// Sends a keep-alive on each connection, as a gateway with nothing else to say does, and returns once it has gone.
    void SendLive() {
        const size_t asked = ++_livesAsked;
        EXPECT_TRUE(Eventually([&] { return _livesDone >= asked; }));
    }
    /// Sends one byte on each connection, and returns once it has gone.
    void Drip() {
        const size_t asked = ++_dripsAsked;
        EXPECT_TRUE(Eventually([&] { return _dripsDone >= asked; }));
    }
    /// Connections kept in Silent mode, and those of them on which the client has sent anything.
    size_t Held() const { return _held; }
    size_t HeldHeard() const { return _heldHeard; }
    FloodEnd Flooded() const { return _floodEnd; }
    size_t FloodSent() const { return _floodSent; }

private:
    static int BoundSocket(uint16_t port) {
        const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(handle, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        return handle;
    }

    static void Reset(int connection) {
        const linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        ::close(connection);
    }

    static void SendFrame(int connection, const Bytes& body) {
        Bytes frame = {static_cast<uint8_t>(body.size() >> 16), static_cast<uint8_t>(body.size() >> 8),
                       static_cast<uint8_t>(body.size())};
        frame.insert(frame.end(), body.begin(), body.end());
        ::send(connection, frame.data(), frame.size(), MSG_NOSIGNAL);
    }

    void ApplyMode() {
        const std::lock_guard lock(_modeMutex);
        if (!_nextMode)
            return;
        const Mode next = *std::exchange(_nextMode, std::nullopt);
        if (next == Mode::Crawl) {
            _mode = next;
            return;
        }
        for (const int connection : _connections)
            Reset(connection);
        _connections.clear();
        _buffers.clear();
        if (next == Mode::Refuse && _mode != Mode::Refuse) {
            // A socket that holds the port without listening refuses, and no other socket can take the port meanwhile.
            const int holder = BoundSocket(_port);
            ::close(std::exchange(_listener, holder));
        } else if (next != Mode::Refuse && _mode == Mode::Refuse) {
            ::listen(_listener, 8);
        }
        _mode = next;
    }

    void Run() {
        while (!_stop) {
            ApplyMode();
            if (_livesDone < _livesAsked) {
                for (const int connection : _connections)
                    SendFrame(connection, {255});
                ++_livesDone;
            }
            if (_dripsDone < _dripsAsked) {
                for (const int connection : _connections)
                    DripOn(connection);
                ++_dripsDone;
            }
            // A socket that does not listen reports a hang-up at once, every time.
            std::vector<pollfd> waits{{_mode == Mode::Refuse ? -1 : _listener, POLLIN, 0}};
            for (const int connection : _connections)
                waits.push_back({connection, POLLIN, 0});
            if (::poll(waits.data(), waits.size(), 5) <= 0)
                continue;
            if (_mode != Mode::Refuse && (waits[0].revents & POLLIN))
                Accept();
            for (size_t i = 1; i < waits.size(); ++i) {
                if (waits[i].revents != 0)
                    Read(waits[i].fd);
            }
        }
    }

    void Accept() {
        const int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        if (_mode == Mode::Reset) {
            Reset(connection);
        } else {
            _connections.push_back(connection);
            _buffers[connection];
            if (Treats(connection) == Mode::Silent || Treats(connection) == Mode::Crawl)
                ++_held;
        }
        ++_accepted;
    }

    /// A flood goes to the first connection only; those after it are held.
    Mode Treats(int connection) const {
        if (_mode == Mode::Flood && connection != _flooded && _flooded >= 0)
            return Mode::Silent;
        return _mode;
    }

    void Read(int connection) {
        uint8_t chunk[4096];
        const auto count = ::recv(connection, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (count <= 0) {
            std::erase(_connections, connection);
            _buffers.erase(connection);
            ::close(connection);
            return;
        }
        const Mode treats = Treats(connection);
        Bytes& buffer = _buffers[connection];
        if (treats == Mode::Silent || treats == Mode::Crawl) {
            if (buffer.empty())
                ++_heldHeard;
            buffer.push_back(0);
            return;
        }
        buffer.insert(buffer.end(), chunk, chunk + count);
        while (buffer.size() >= 3) {
            const size_t length = size_t{buffer[0]} << 16 | size_t{buffer[1]} << 8 | buffer[2];
            if (buffer.size() < 3 + length)
                break;
            const Bytes body(buffer.begin() + 3, buffer.begin() + 3 + static_cast<ptrdiff_t>(length));
            buffer.erase(buffer.begin(), buffer.begin() + 3 + static_cast<ptrdiff_t>(length));
            if (treats == Mode::Flood) {
                _flooded = connection;
                Flood(connection);
                return;
            }
            Answer(connection, body);
        }
    }

    /// The next byte of a frame of the largest length, which never ends.
    void DripOn(int connection) {
        const size_t at = _dripped[connection]++;
        const uint8_t next = at < 3 ? 0xFF : 0;
        ::send(connection, &next, 1, MSG_NOSIGNAL);
    }

    /// Handshake, reconnect and rejoin, and the keep-alive back. What a service is asked goes unanswered.
    static void Answer(int connection, const Bytes& body) {
        switch (body.empty() ? 0 : body[0]) {
        case 112: SendFrame(connection, {112, 0, 0, 0, 1, 9, 8, 7, 6}); return;
        case 113: SendFrame(connection, {113}); return;
        case 31: SendFrame(connection, {34, body[1], body[2], 0, 1}); return;
        case 255: SendFrame(connection, {255}); return;
        default: return;
        }
    }

    void Flood(int connection) {
        Bytes batch;
        while (batch.size() < 64 * 1024)
            batch.insert(batch.end(), _flood.begin(), _flood.end());
        const timeval wait{0, 100'000};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
        _floodEnd = FloodEnd::Running;
        // A client that stops reading for good stalls the sends; the deadline only turns that into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (_floodSent < _floodBytes && !_stop && std::chrono::steady_clock::now() < deadline) {
            const auto sent = ::send(connection, batch.data(), batch.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                _floodSent += static_cast<size_t>(sent);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                _floodEnd = FloodEnd::ClosedByClient;
                return;
            }
        }
        _floodEnd = FloodEnd::AllSent;
    }

    int _listener = -1;
    uint16_t _port = 0;
    Mode _mode;
    std::mutex _modeMutex;
    std::optional<Mode> _nextMode;
    const Bytes _flood;
    const size_t _floodBytes;
    std::atomic<bool> _stop = false;
    std::atomic<size_t> _accepted = 0;
    std::atomic<size_t> _held = 0;
    std::atomic<size_t> _heldHeard = 0;
    std::atomic<FloodEnd> _floodEnd = FloodEnd::Running;
    std::atomic<size_t> _floodSent = 0;
    std::atomic<size_t> _livesAsked = 0;
    std::atomic<size_t> _livesDone = 0;
    std::atomic<size_t> _dripsAsked = 0;
    std::atomic<size_t> _dripsDone = 0;
    // The gateway's thread alone touches these.
    std::vector<int> _connections;
    std::map<int, Bytes> _buffers;
    std::map<int, size_t> _dripped;
    int _flooded = -1;
    std::thread _thread;
};

constexpr int32_t kMain = 1000;
constexpr float kLiveSeconds = 60;
constexpr int32_t kAttempts = 5;
constexpr int32_t kRetrySeconds = 5;

/// A gateway link as the client runs it: one step and the frames that have come each time it is pumped.
struct Link {
    explicit Link(const std::string& address)
        : Manager(std::make_shared<GatewayServicePeerManager>(kMain, std::vector{address}, Scheduler, kLiveSeconds,
                                                              kAttempts, kRetrySeconds)) {
        Manager->OnDisconnected.Add([this](DisconnectReason reason) { Down.push_back(reason); });
    }
    ~Link() { Manager->Dispose(); }

    void Pump() {
        Manager->Update();
        Scheduler->Update();
    }
    CConnectManager::State State() { return Manager->ConnectManager().getState(); }

    std::shared_ptr<ManualTaskScheduler> Scheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<GatewayServicePeerManager> Manager;
    std::vector<DisconnectReason> Down;
};

/// Pumps the link until `condition` holds; the clock stands still.
bool PumpUntil(Link& link, const std::function<bool()>& condition) {
    return Eventually(
        [&] {
            link.Pump();
            return condition();
        },
        std::chrono::seconds(20));
}

/// Connects the link to a gateway that serves, and pumps it until it is up.
bool SignsIn(Link& link) {
    link.Manager->Connect();
    return PumpUntil(link, [&] { return link.State() == CConnectManager::State::ONLINE; });
}

/// Moves the clock past what the link waits for in its state, then pumps it until it is up, for a gateway that serves.
bool ComesBackUp(Dravik::ManualClock& clock, Link& link) {
    using State = CConnectManager::State;
    switch (link.State()) {
    case State::CONNECT_WAIT_CONNECT:
    case State::RECONNECT_WAIT_CONNECT: clock.Advance(kRetrySeconds * 1000 + 1); break;
    case State::CONNECT_WAIT_SUCCESS: clock.Advance(6001); break;
    case State::RECONNECT_WAIT_SUCCESS: clock.Advance(12001); break;
    default: break;
    }
    return PumpUntil(link, [&] { return link.State() == State::ONLINE; });
}

// A gateway that floods the link is cut off when what waits for the link reaches its bound, whether or not the link
// takes its frames meanwhile; one that sends only empty frames fills nothing, is heard of in a few lines, and is closed
// at once when the link moves on. Either way the link then goes on as after any lost connection.
TEST(GatewayLink, ClosesAFloodingConnectionAndTriesAgain) {
    const struct {
        const char* Why;
        Bytes Frame;
        bool ClosedUnpumped;
    } cases[] = {
        {"one-byte frames of a code the link ignores", {0x00, 0x00, 0x01, 0x07}, true},
        {"empty frames", {0x00, 0x00, 0x00}, false},
    };
    for (const auto& [why, frame, closedUnpumped] : cases) {
        SCOPED_TRACE(why);
        Dravik::ManualClock clock;
        Testing::LogCapture log;
        // Far more than the link holds, and little enough to be sent soon if nothing stops it.
        constexpr size_t kFloodBytes = 16 * 1024 * 1024;
        HostileGateway gateway(HostileGateway::Mode::Flood, frame, kFloodBytes);
        Link link(gateway.Address());
        link.Manager->Connect();
        // Up to the handshake, after which the gateway floods.
        ASSERT_TRUE(PumpUntil(link, [&] { return link.State() == CConnectManager::State::CONNECT_WAIT_SUCCESS; }));

        const auto floodEnded = [&] { return gateway.Flooded() != HostileGateway::FloodEnd::Running; };
        if (closedUnpumped) {
            // As when the game's thread is busy: nothing takes the frames.
            ASSERT_TRUE(Eventually(floodEnded, std::chrono::seconds(60)));
            EXPECT_EQ(gateway.Flooded(), HostileGateway::FloodEnd::ClosedByClient) << gateway.FloodSent();
            EXPECT_EQ(log.Count("floods the link"), 1u);
        } else {
            ASSERT_TRUE(PumpUntil(link, [&] { return log.Contains("without a body") || floodEnded(); }));
            EXPECT_FALSE(floodEnded());
        }

        // The handshake goes unanswered: the next attempt closes what is left and connects again.
        clock.Advance(6001);
        ASSERT_TRUE(PumpUntil(link, [&] { return gateway.Accepted() == 2; }));
        ASSERT_TRUE(Eventually(floodEnded, std::chrono::seconds(60)));
        EXPECT_EQ(gateway.Flooded(), HostileGateway::FloodEnd::ClosedByClient) << gateway.FloodSent();
        EXPECT_TRUE(link.Down.empty());
        // Of the empty frames, one line for each second of the clock at most, and at the close the number unwritten.
        EXPECT_LE(log.Count("without a body"), closedUnpumped ? 0u : 8u);
        EXPECT_EQ(log.Contains("without a body"), !closedUnpumped);
    }
}

// A connection that the gateway accepts and at once resets leaves the first connect free to try again after the
// retry interval, and a gateway back by then is signed in to.
TEST(GatewayLink, TriesAgainAfterAConnectionResetAtOnce) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    HostileGateway gateway(HostileGateway::Mode::Reset);
    Link link(gateway.Address());
    link.Manager->Connect();
    // One step starts the connect; none follows until the reset has reached the client, so the link never sees it up.
    // The reset reaches the connect's end or the socket's first read, whichever comes later.
    link.Pump();
    ASSERT_TRUE(Eventually([&] { return gateway.Accepted() == 1 && log.Contains("Connection reset by peer"); },
                           std::chrono::seconds(20)));
    gateway.SetMode(HostileGateway::Mode::Serve);

    EXPECT_EQ(link.State(), CConnectManager::State::CONNECT_WAIT_CONNECT);
    ASSERT_TRUE(ComesBackUp(clock, link));
    EXPECT_EQ(gateway.Accepted(), 2u);
    EXPECT_GE(TimeX::Elapsed().TotalSeconds(), kRetrySeconds);
    EXPECT_TRUE(link.Down.empty());
}

// Lost in the lobby, the link keeps trying whatever the gateway does with its attempts, and a gateway back within the
// live time is rejoined. Once the gateway has been gone for the live time, counted from what the link last heard, the
// link goes down for good, and its peers hear of it.
TEST(GatewayLink, GivesUpOnALostGatewayAfterTheLiveTime) {
    const struct {
        const char* Why;
        HostileGateway::Mode Outage;
    } cases[] = {
        {"a gateway that refuses", HostileGateway::Mode::Refuse},
        {"one that accepts and resets", HostileGateway::Mode::Reset},
        {"one that accepts and says nothing", HostileGateway::Mode::Silent},
    };
    for (const auto& [why, outage] : cases) {
        SCOPED_TRACE(why);
        Dravik::ManualClock clock;
        Testing::LogCapture log;
        HostileGateway gateway(HostileGateway::Mode::Serve);
        Link link(gateway.Address());
        ASSERT_TRUE(SignsIn(link));
        const auto attempts = [&] { return log.Count("Begin Connect"); };
        // Every attempt begun has met the gateway, and the link has seen what the gateway did with it: before that,
        // the clock would run ahead of the network. A reset reaches the connect's end, or the socket, which closes.
        const auto resetsSeen = [&] {
            return log.Count("[CSocket.connect] Connection reset by peer") + log.Count("> has closed");
        };
        const auto settled = [&] {
            return attempts() <= gateway.Accepted() + log.Count("Connection refused") &&
                   (outage != HostileGateway::Mode::Reset || resetsSeen() >= gateway.Accepted()) &&
                   gateway.HeldHeard() >= gateway.Held();
        };
        const auto runFor = [&](double seconds) {
            const TimeSpan end = TimeX::Elapsed() + TimeSpan::FromSeconds(seconds);
            while (TimeX::Elapsed() < end && link.Down.empty()) {
                if (!PumpUntil(link, settled))
                    return false;
                clock.Advance(250);
            }
            return true;
        };

        const auto lost = [&] { return link.State() != CConnectManager::State::ONLINE; };
        gateway.SetMode(outage);
        ASSERT_TRUE(PumpUntil(link, lost));
        ASSERT_TRUE(runFor(30));
        EXPECT_TRUE(link.Down.empty());
        EXPECT_GE(attempts(), 4u) << "the first, and one at least after each of its waits";
        gateway.SetMode(HostileGateway::Mode::Serve);
        ASSERT_TRUE(ComesBackUp(clock, link));
        EXPECT_TRUE(link.Down.empty());

        // Gone for good. The gateway answered the link's keep-alive at most 5 s before it went.
        gateway.SetMode(outage);
        const TimeSpan gone = TimeX::Elapsed();
        ASSERT_TRUE(PumpUntil(link, lost));
        ASSERT_TRUE(runFor(120));
        ASSERT_EQ(link.Down, std::vector{DisconnectReason::NoSocketConnection});
        const double after = (TimeX::Elapsed() - gone).TotalSeconds();
        EXPECT_GE(after, kLiveSeconds - 5);
        // The live time, then at most a rejoin's wait for its answer and a retry interval.
        EXPECT_LE(after, kLiveSeconds + 12 + kRetrySeconds + 1);
    }
}

// A gateway that goes on sending a byte a second, but never a whole frame, is as good as gone: the connection counts as
// lost after the time that finds a silent one dead, and the link, whose attempts crawl as well, goes down once the live
// time has passed since the last whole frame, as for a gateway that has gone.
TEST(GatewayLink, ALinkThatBringsNoWholeFrameIsLostAsADeadOne) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    HostileGateway gateway(HostileGateway::Mode::Serve);
    Link link(gateway.Address());
    ASSERT_TRUE(SignsIn(link));
    const auto settled = [&] {
        return log.Count("Begin Connect") <= gateway.Accepted() && gateway.HeldHeard() >= gateway.Held();
    };

    gateway.SetMode(HostileGateway::Mode::Crawl);
    const TimeSpan crawling = TimeX::Elapsed();
    std::optional<double> lostAfter;
    const auto seconds = [&] { return (TimeX::Elapsed() - crawling).TotalSeconds(); };
    while (link.Down.empty() && seconds() < 150) {
        gateway.Drip();
        for (int quarter = 0; quarter < 4 && link.Down.empty(); ++quarter) {
            ASSERT_TRUE(PumpUntil(link, settled));
            if (!lostAfter && link.State() != CConnectManager::State::ONLINE)
                lostAfter = seconds();
            clock.Advance(250);
        }
    }
    ASSERT_TRUE(lostAfter.has_value()) << "the crawling link was never found lost";
    // A socket silent for its idle limit is closed at the next keep-alive check, one live interval later at most.
    constexpr double kIdleLimit = static_cast<double>(SocketConstants::IdleLimitTicks) / 1e7;
    constexpr double kLiveInterval = static_cast<double>(SocketConstants::LiveIntervalMilliseconds) / 1e3;
    EXPECT_GE(*lostAfter, kIdleLimit);
    EXPECT_LE(*lostAfter, kIdleLimit + kLiveInterval + 1);
    ASSERT_EQ(link.Down, std::vector{DisconnectReason::NoSocketConnection});
    EXPECT_LE(seconds(), kLiveSeconds + 12 + kRetrySeconds + 1);
    EXPECT_GE(log.Count("is not lived in"), 1u);
}

} // namespace
} // namespace Dravik::Net::Gateway

namespace Dravik::Net::Gateway {
namespace {

/// Runs the link for up to `seconds` of the clock, or until `done`, on a gateway whose keep-alive comes at each of its
/// checks, every 5 s, and that answers nothing else.
bool RunOnKeepAlives(Dravik::ManualClock& clock, HostileGateway& gateway, Link& link, Testing::LogCapture& log,
                     const std::function<bool()>& done, double seconds) {
    const auto settled = [&] { return log.Count("Begin Connect") <= gateway.Accepted(); };
    const TimeSpan end = TimeX::Elapsed() + TimeSpan::FromSeconds(seconds);
    for (int64_t step = 1; !done() && TimeX::Elapsed() < end; ++step) {
        if (!PumpUntil(link, settled))
            return false;
        clock.Advance(250);
        if (step % (SocketConstants::LiveIntervalMilliseconds / 250) == 0)
            gateway.SendLive();
    }
    return true;
}

// A gateway that answers the link's keep-alives but nothing that the game asks, as one does whose side of the line
// crawls: a quiet link, asked nothing, stays up on keep-alives alone. Once a request has waited as long as a silent
// connection takes to be found dead, the connection counts as lost; the rejoins, which bring no answer either, are
// given up once the live time has passed since the request, and the link goes down as for a gateway that has gone.
TEST(GatewayLink, ARequestAnsweredByKeepAlivesAloneLosesTheLink) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    HostileGateway gateway(HostileGateway::Mode::Serve);
    Link link(gateway.Address());
    ASSERT_TRUE(SignsIn(link));
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        return RunOnKeepAlives(clock, gateway, link, log, done, seconds);
    };

    ASSERT_TRUE(runUntil([] { return false; }, 60));
    EXPECT_EQ(link.State(), CConnectManager::State::ONLINE);
    EXPECT_EQ(gateway.Accepted(), 1u) << "a quiet link is kept";

    ByteArray request;
    request.writeByte(7);
    ASSERT_TRUE(link.Manager->ConnectManager().send(kMain, request, true, true));
    const TimeSpan asked = TimeX::Elapsed();
    const auto since = [&] { return (TimeX::Elapsed() - asked).TotalSeconds(); };
    ASSERT_TRUE(runUntil([&] { return link.State() != CConnectManager::State::ONLINE; }, 30));
    constexpr double kDeadSeconds = static_cast<double>(SocketConstants::IdleLimitTicks) / 1e7;
    EXPECT_GE(since(), kDeadSeconds);
    EXPECT_LE(since(), kDeadSeconds + 0.5);
    EXPECT_TRUE(log.Contains("the connection counts as lost"));

    ASSERT_TRUE(runUntil([&] { return !link.Down.empty(); }, 150));
    ASSERT_EQ(link.Down, std::vector{DisconnectReason::NoSocketConnection});
    EXPECT_GE(since(), kLiveSeconds);
    // The last try's wait for the rejoin's answer, and the step after it.
    EXPECT_LE(since(), kLiveSeconds + 12 + 1);
    EXPECT_GE(gateway.Accepted(), 2u) << "the lost connection was tried again";
}

// Only a request that its service answers waits for an answer: what only tells a service something, sent on a quiet
// link, never counts the link lost, however long the keep-alives alone come; a request left unanswered does.
TEST(GatewayLink, OnlyARequestThatItsServiceAnswersWaitsForAnAnswer) {
    const struct {
        const char* Why;
        SubsystemCategory Category;
        int16_t Command;
        bool Answered;
    } cases[] = {
        {"the salon's position update", SubsystemCategory::SalonSystem, 4, false},
        {"the player's own activity flag for friends", SubsystemCategory::FriendSubsystem, 7, false},
        {"a developer's grant of battle score", SubsystemCategory::RankScoreSubsystem, 4, false},
        {"a line of the remote log", SubsystemCategory::ServiceSystem, static_cast<int16_t>(ServiceCommand::Log),
         false},
        {"joining the salon", SubsystemCategory::SalonSystem, 0, true},
        {"a party member's ready", SubsystemCategory::TeamSubsystem, 9, true},
        {"the closet", SubsystemCategory::OutfitManager, 6, true},
    };
    constexpr double kDeadSeconds = static_cast<double>(SocketConstants::IdleLimitTicks) / 1e7;
    for (const auto& [why, category, command, answered] : cases) {
        SCOPED_TRACE(why);
        Dravik::ManualClock clock;
        Testing::LogCapture log;
        HostileGateway gateway(HostileGateway::Mode::Serve);
        Link link(gateway.Address());
        ASSERT_TRUE(SignsIn(link));
        const auto peer = std::static_pointer_cast<GatewayServicePeer>(link.Manager->CreateServicePeer());
        peer->SetId(kMain);

        peer->SendCommand(category, command, Bytes{1, 2, 3});
        const auto lost = [&] { return link.State() != CConnectManager::State::ONLINE; };
        ASSERT_TRUE(RunOnKeepAlives(clock, gateway, link, log, lost, kDeadSeconds * 3));
        EXPECT_EQ(lost(), answered);
        EXPECT_EQ(log.Contains("the connection counts as lost"), answered);
        if (!answered) {
            EXPECT_EQ(gateway.Accepted(), 1u);
        }
        peer->SetId(0);
    }
}

} // namespace
} // namespace Dravik::Net::Gateway
