#include "foundation/common/Errors.h"
#include "foundation/time/ManualClock.h"
#include "foundation/time/TimeX.h"
#include "tests/harness/standin/LoopbackPair.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <random>

namespace Dravik::Net {
namespace {

using Testing::Eventually;

class Bodies {
public:
    void Add(const Bytes& body) {
        const std::lock_guard lock(_mutex);
        _bodies.push_back(body);
    }
    std::vector<Bytes> Get() const {
        const std::lock_guard lock(_mutex);
        return _bodies;
    }
    size_t Count() const { return Get().size(); }

private:
    mutable std::mutex _mutex;
    std::vector<Bytes> _bodies;
};

TEST(TcpSocket, ParsesFramesAcrossAndWithinChunks) {
    Testing::LogCapture log;
    Bodies bodies;
    Testing::LoopbackPair pair(
        [&](TCPSocket&, Bytes& body) {
            bodies.Add(body);
            if (body.front() == 0xEE)
                throw Error("a handler that fails");
        },
        nullptr);

    const Bytes stream{
        0x00, 0x00, 0x03, 0xAA, 0xBB, 0xCC, // split after every byte below
        0x00, 0x00, 0x01, 0xFF,             // keep-alive: never delivered
        0x00, 0x00, 0x01, 0x70,             // a lone code is a body
        0x00, 0x00, 0x00,                   // empty: logged and dropped
        0x00, 0x00, 0x02, 0xEE, 0x01,       // its handler throws
        0x00, 0x00, 0x02, 0xDD, 0xEE,
    };
    for (size_t i = 0; i < 8; ++i) {
        pair.Write(std::span(stream).subspan(i, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pair.Write(std::span(stream).subspan(8));

    ASSERT_TRUE(Eventually([&] { return bodies.Count() == 4; }));
    EXPECT_EQ(bodies.Get(), (std::vector<Bytes>{{0xAA, 0xBB, 0xCC}, {0x70}, {0xEE, 0x01}, {0xDD, 0xEE}}));
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(pair.Socket->IsConnected());
}

// The immediate handler takes frames on the reading thread; one that it refuses, and every frame after it, reach the
// scheduler's handler instead, and no frame overtakes another either way.
TEST(TcpSocket, HandsFramesOverAtOnceUntilOneIsRefusedAndKeepsTheirOrder) {
    Testing::LogCapture log;
    Bodies bodies;
    std::atomic<int> immediate = 0;
    std::atomic<int> queued = 0;
    std::mutex turns;
    const auto take = [&](const Bytes& body) {
        // Both handlers are turns of one sequence: they never overlap.
        const std::unique_lock lock(turns, std::try_to_lock);
        EXPECT_TRUE(lock.owns_lock());
        bodies.Add(body);
    };
    Testing::LoopbackPair pair(
        [&](TCPSocket&, Bytes& body) {
            ++queued;
            take(body);
        },
        nullptr,
        [&](TCPSocket&, Bytes& body) {
            if (body[0] % 5 == 0)
                return false;
            ++immediate;
            take(body);
            return true;
        });

    constexpr int kFrames = 2000;
    Bytes stream;
    std::vector<Bytes> expected;
    for (int i = 1; i <= kFrames; ++i) {
        const Bytes body{static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i / 251)};
        stream.insert(stream.end(), {0x00, 0x00, 0x02});
        stream.insert(stream.end(), body.begin(), body.end());
        expected.push_back(body);
    }
    // Small writes, some of them apart, so that both handlers get their share.
    for (size_t at = 0; at < stream.size(); at += 50) {
        pair.Write(std::span(stream).subspan(at, std::min<size_t>(50, stream.size() - at)));
        if (at % 1000 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ASSERT_TRUE(Eventually([&] { return bodies.Count() == kFrames; }));
    EXPECT_EQ(bodies.Get(), expected);
    EXPECT_GT(immediate, 0);
    EXPECT_GT(queued, 0);
    EXPECT_TRUE(log.Errors().empty());
}

// A body grows as its bytes arrive, so a random length costs nothing, and nothing that arrives ends the process.
TEST(TcpSocket, SurvivesRandomAndTruncatedFrames) {
    Testing::LogCapture log;
    Bodies bodies;
    Testing::LoopbackPair pair([&](TCPSocket&, Bytes& body) { bodies.Add(body); }, nullptr);

    std::mt19937 random(3);
    for (int i = 0; i < 200; ++i) {
        Bytes garbage(std::uniform_int_distribution<size_t>(1, 300)(random));
        for (auto& byte : garbage)
            byte = static_cast<uint8_t>(random());
        pair.Write(garbage);
    }
    // However far out of step the parser now is, the socket is alive and still writes.
    pair.Socket->Send(PacketCode::Connect);
    EXPECT_EQ(pair.Read(4), (Bytes{0x00, 0x00, 0x01, 0x70}));
    EXPECT_TRUE(pair.Socket->IsConnected());
}

// While the owner does not take its frames, the socket stops reading, and the peer's bytes wait in the system's
// buffers instead of in memory without end; once the owner takes them again, every frame arrives, in order.
TEST(TcpSocket, StopsReadingWhileItsOwnerIsBehind) {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    Bodies bodies;
    Testing::LoopbackPair pair(
        [&](TCPSocket&, Bytes& body) {
            released.wait();
            bodies.Add(body);
        },
        nullptr);

    constexpr size_t kFrames = 32 * 1024;
    Bytes stream;
    for (size_t i = 0; i < kFrames; ++i) {
        stream.insert(stream.end(), {0x00, 0x03, 0xE8});
        Bytes body(1000, static_cast<uint8_t>(i));
        body[0] = static_cast<uint8_t>(i >> 8);
        stream.insert(stream.end(), body.begin(), body.end());
    }
    // The peer writes until nothing more is taken for half a second.
    const int raw = pair.RawHandle();
    size_t written = 0;
    while (written < stream.size()) {
        const auto sent = ::send(raw, stream.data() + written, stream.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            written += static_cast<size_t>(sent);
            continue;
        }
        pollfd wait{raw, POLLOUT, 0};
        if (::poll(&wait, 1, 500) == 0)
            break;
    }
    EXPECT_LT(written, stream.size() / 2) << "the socket read on into memory";

    release.set_value();
    pair.Write(std::span(stream).subspan(written));
    ASSERT_TRUE(Eventually([&] { return bodies.Count() == kFrames; }));
    const auto got = bodies.Get();
    for (size_t i = 0; i < kFrames; ++i) {
        ASSERT_EQ(got[i].size(), 1000u);
        ASSERT_EQ(got[i][0], static_cast<uint8_t>(i >> 8)) << i;
        ASSERT_EQ(got[i][1], static_cast<uint8_t>(i)) << i;
    }
}

// Frames without a body say nothing but keep the socket heard from: a peer that sends nothing else is closed after
// 65,536 of them in a row, and one whose empty frames come between real ones is not.
TEST(TcpSocket, ClosesAPeerThatSendsOnlyEmptyFrames) {
    Testing::LogCapture log;
    Bodies bodies;
    std::atomic<bool> closed = false;
    Testing::LoopbackPair pair([&](TCPSocket&, Bytes& body) { bodies.Add(body); }, [&](TCPSocket&) { closed = true; });
    const Bytes frame{0x00, 0x00, 0x01, 0x42};
    Bytes empties;
    for (int i = 0; i < 60000; ++i)
        empties.insert(empties.end(), {0x00, 0x00, 0x00});
    pair.Write(empties);
    pair.Write(frame);
    pair.Write(empties);
    pair.Write(frame);
    ASSERT_TRUE(Eventually([&] { return bodies.Count() == 2; }));
    EXPECT_FALSE(closed);

    pair.Write(empties);
    pair.Write(empties);
    ASSERT_TRUE(Eventually([&] { return closed.load(); }));
    pair.Write(frame);
    EXPECT_EQ(bodies.Count(), 2u);
    EXPECT_EQ(log.Count("frames without a body in a row"), 1u);
}

/// Moves the clock on in steps of 100 ms until `condition` holds. The socket plans each check on its own thread, so
/// a check may come a step late, never early.
template <typename Condition>
bool AdvanceUntil(Dravik::ManualClock& clock, Condition condition) {
    return Eventually([&] {
        if (condition())
            return true;
        clock.Advance(100);
        return false;
    });
}

TEST(TcpSocket, KeepsAliveAndDropsASilentPeerOnTheReplacedClock) {
    Dravik::ManualClock clock;
    Testing::LogCapture log;
    Bodies bodies;
    std::atomic<int> disconnected = 0;
    Testing::LoopbackPair pair([&](TCPSocket&, Bytes& body) { bodies.Add(body); }, [&](TCPSocket&) { ++disconnected; });
    const Bytes live(SocketConstants::LivePacket.begin(), SocketConstants::LivePacket.end());
    const TimeSpan start = TimeX::Elapsed();
    const auto nextLiveFrame = [&](double seconds) {
        ASSERT_TRUE(AdvanceUntil(clock, [&] { return pair.IsReadable(); }));
        EXPECT_GE((TimeX::Elapsed() - start).TotalSeconds(), seconds);
        EXPECT_EQ(pair.Read(4), live);
    };

    nextLiveFrame(5);
    pair.Write(Bytes{0x00, 0x00, 0x01, 0x70});
    ASSERT_TRUE(Eventually([&] { return bodies.Count() == 1; }));
    // Received at 5 s: the checks at 10 s and 15 s only write keep-alive frames, the one at 20 s drops the peer.
    nextLiveFrame(10);
    nextLiveFrame(15);
    EXPECT_TRUE(pair.Socket->IsConnected());

    ASSERT_TRUE(AdvanceUntil(clock, [&] { return disconnected == 1; }));
    EXPECT_GE((TimeX::Elapsed() - start).TotalSeconds(), 20);
    EXPECT_FALSE(pair.Socket->IsConnected());
    EXPECT_EQ(log.Count("is not lived in"), 1u);
    pair.Socket->Dispose();
    EXPECT_EQ(disconnected, 1);
}

TEST(TcpSocket, WritesFramesQueuedBeforeDisposeAndClosesOnce) {
    std::atomic<int> disconnected = 0;
    Testing::LoopbackPair pair(nullptr, [&](TCPSocket&) { ++disconnected; });
    pair.Socket->Send(PacketCode::Connect);
    pair.Socket->Send(PacketCode::Disconnect);
    std::thread other([&] { pair.Socket->Dispose(); });
    pair.Socket->Dispose();
    other.join();

    EXPECT_EQ(pair.Read(8), (Bytes{0x00, 0x00, 0x01, 0x70, 0x00, 0x00, 0x01, 0x21}));
    ASSERT_TRUE(Eventually([&] { return disconnected == 1; }));
    EXPECT_TRUE(pair.Read(1).empty());
    EXPECT_FALSE(pair.Socket->IsConnected());
}

// A frame larger than the system's buffers is taken in part at first, and frames sent behind it wait: all leave whole
// and in order once the other end reads.
TEST(TcpSocket, WritesFramesWholeAndInOrderWhenTheSystemTakesThemInPart) {
    Testing::LoopbackPair pair(nullptr, nullptr);
    Bytes expected;
    for (uint16_t i = 0; i < 100; ++i) {
        Bytes payload(i == 0 ? 2'000'000 : 1000);
        for (size_t k = 0; k < payload.size(); ++k)
            payload[k] = static_cast<uint8_t>(i + k);
        pair.Socket->Send(PacketCode::Packet, i, 20, 1, std::make_shared<const Bytes>(payload));
        const size_t length = payload.size() + SocketConstants::CommandTrailerSize;
        const Bytes head{static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                         static_cast<uint8_t>(length)};
        const Bytes trailer{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 20, 1, 0, 0xFF, 0x1E};
        expected.insert(expected.end(), head.begin(), head.end());
        expected.insert(expected.end(), payload.begin(), payload.end());
        expected.insert(expected.end(), trailer.begin(), trailer.end());
    }
    EXPECT_TRUE(pair.Read(expected.size()) == expected);
    EXPECT_TRUE(pair.Socket->IsConnected());
}

/// What the descriptor refers to, as "socket:[inode]". It is read through /proc rather than by fstat, which would
/// count as a use of the descriptor racing with its close on the network thread.
std::string DescriptorTarget(int handle) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(handle), error).string();
}

/// Whether any descriptor of this process still refers to this target.
bool IsSocketOpen(const std::string& target) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored).string() == target)
            return true;
    }
    return false;
}

// Neither a disconnect handler that throws nor a peer that has reset the connection, which makes the shutdown fail,
// keeps the operating-system socket open.
TEST(TcpSocket, ClosesTheSystemSocketHoweverTheCloseGoes) {
    const struct {
        const char* Why;
        bool HandlerThrows;
        bool PeerResets;
    } cases[] = {
        {"a disconnect handler that throws", true, false},
        {"a peer that has reset the connection", false, true},
    };
    for (const auto& [why, handlerThrows, peerResets] : cases) {
        SCOPED_TRACE(why);
        Testing::LogCapture log;
        std::atomic<int> disconnected = 0;
        Testing::LoopbackPair pair(nullptr, [&, throws = handlerThrows](TCPSocket&) {
            ++disconnected;
            if (throws)
                throw Error("a handler that fails");
        });
        const std::string target = DescriptorTarget(pair.AcceptedHandle());
        ASSERT_TRUE(target.starts_with("socket:[")) << target;
        ASSERT_TRUE(IsSocketOpen(target));

        if (peerResets) {
            pair.Reset();
            // The reset reaches the socket's reader, which ends the socket by itself.
            EXPECT_TRUE(Eventually([&] { return !pair.Socket->IsConnected(); }));
        }
        pair.Socket->Dispose();
        ASSERT_TRUE(Eventually([&] { return disconnected == 1; }));
        EXPECT_TRUE(Eventually([&] { return !IsSocketOpen(target); }, std::chrono::seconds(10)));
        EXPECT_EQ(log.Count("a handler that fails"), handlerThrows ? 1u : 0u);
    }
}

} // namespace
} // namespace Dravik::Net
