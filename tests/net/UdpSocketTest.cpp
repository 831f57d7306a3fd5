#include "net/transport/UDPSocket.h"
#include "foundation/time/ManualClock.h"
#include "foundation/time/TimeX.h"
#include "net/transport/Packet.h"
#include "tests/support/foundation/Eventually.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <random>
#include <thread>

namespace Dravik::Net {
namespace {

using Testing::Eventually;

/// A socket whose datagrams are kept instead of sent, and whose deliveries are kept too.
class Loose {
public:
    explicit Loose(uint32_t serial = 7)
        : Socket(std::make_shared<UDPSocket>(
              [this](std::span<const uint8_t> datagram) {
                  const std::lock_guard lock(_mutex);
                  _sent.emplace_back(datagram.begin(), datagram.end());
                  return true;
              },
              "127.0.0.1", serial, true,
              [this](UDPSocket&, Bytes& body) {
                  if (WhileReading)
                      WhileReading();
                  const std::lock_guard lock(_mutex);
                  _received.push_back(body);
              },
              [this](UDPSocket&) { ++Disconnected; })) {
        Socket->Start();
    }

    /// The close still reaches this object, so it is awaited.
    ~Loose() {
        Socket->Dispose();
        EXPECT_TRUE(Eventually([&] { return Disconnected > 0; }));
    }

    std::vector<Bytes> Sent() const {
        const std::lock_guard lock(_mutex);
        return _sent;
    }
    std::vector<Bytes> Received() const {
        const std::lock_guard lock(_mutex);
        return _received;
    }
    std::vector<Bytes> AwaitSent(size_t count) const {
        EXPECT_TRUE(Eventually([&] { return Sent().size() >= count; }));
        return Sent();
    }
    void Clear() {
        const std::lock_guard lock(_mutex);
        _sent.clear();
    }

    std::shared_ptr<UDPSocket> Socket;
    std::atomic<int> Disconnected = 0;
    /// Runs on the socket's scheduler before each delivery; set it before the first datagram arrives.
    std::function<void()> WhileReading;

private:
    mutable std::mutex _mutex;
    std::vector<Bytes> _sent;
    std::vector<Bytes> _received;
};

SharedPayload Pattern(size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i);
    return std::make_shared<const Bytes>(std::move(bytes));
}

Bytes Head(uint8_t header, int64_t number) {
    Bytes bytes{header, 7, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(number >> (8 * i)));
    return bytes;
}

TEST(UdpSocket, CutsReliableFramesIntoNumberedDatagrams) {
    Loose socket;
    socket.Socket->Send(PacketCode::Connect);
    socket.Socket->Send(PacketCode::Packet, 5, 20, 1, Pattern(1000, 0));
    const auto sent = socket.AwaitSent(4);

    Bytes control = Head(0, 1);
    control.insert(control.end(), {0x00, 0x00, 0x01, 0x70});
    EXPECT_EQ(sent[0], control);

    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].size(), 508u);
    EXPECT_EQ(sent[2].size(), 508u);
    EXPECT_EQ(sent[3].size(), 33u);
    EXPECT_EQ(Bytes(sent[1].begin(), sent[1].begin() + 13), Head(0, 2));
    EXPECT_EQ(Bytes(sent[1].begin() + 13, sent[1].begin() + 16), (Bytes{0x00, 0x03, 0xEF}));
    EXPECT_EQ(Bytes(sent[3].begin(), sent[3].begin() + 13), Head(0, 4));
    EXPECT_EQ(Bytes(sent[3].end() - 7, sent[3].end()), (Bytes{0x05, 0x00, 0x14, 0x01, 0x00, 0xFF, 0x1E}));
}

TEST(UdpSocket, SendsUnorderedCommandsAsFragmentedMessages) {
    Loose socket;
    socket.Socket->Send(PacketCode::NoOrderPacket, 0, 20, 1, nullptr);
    socket.Socket->Send(PacketCode::NoOrderPacket, 0, 20, 1, Pattern(1200, 3));
    const auto sent = socket.AwaitSent(4);

    EXPECT_EQ(sent[0],
              (Bytes{0x04, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x05, 0x14, 0x01, 0x00, 0x00, 0x1F}));
    ASSERT_EQ(sent.size(), 4u);
    for (uint8_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Bytes(sent[1 + index].begin(), sent[1 + index].begin() + 13),
                  (Bytes{0x04, 7, 0, 0, 0, 2, 0, 0, 0, index, 0, 1, 0}));
    }
    EXPECT_EQ(sent[3].size(), 13u + 213u + 5u);

    // Fragments 2, 0, 1 make one delivery, with the two number bytes of the ordered trailer put in.
    Loose receiver;
    for (const size_t i : {3, 1, 2})
        receiver.Socket->Accept(sent[i]);
    ASSERT_TRUE(Eventually([&] { return receiver.Received().size() == 1; }));
    Bytes body = receiver.Received().front();
    uint8_t category = 0;
    int16_t command = 0;
    Payload payload;
    Packet::ReceiveCommand(body, category, command, payload);
    EXPECT_EQ(category, 20);
    ASSERT_TRUE(payload);
    const auto expected = Pattern(1200, 3);
    EXPECT_TRUE(std::equal(expected->begin(), expected->end(), payload->begin()));
}

// A message still incomplete 5 s after its first fragment is dropped, and its late fragments make no delivery.
TEST(UdpSocket, DropsAMessageThatIsIncompleteAfterFiveSeconds) {
    Dravik::ManualClock clock;
    Loose sender;
    sender.Socket->Send(PacketCode::NoOrderPacket, 0, 20, 1, Pattern(1200, 3));
    const auto fragments = sender.AwaitSent(3);

    Loose receiver;
    receiver.Socket->Accept(fragments[0]);
    clock.Advance(5000);
    // The socket's scheduler has run the expiry once it has sent what was queued after it.
    receiver.Socket->Send(PacketCode::Connect);
    receiver.AwaitSent(1);
    receiver.Socket->Accept(fragments[2]);
    receiver.Socket->Accept(fragments[1]);
    receiver.Socket->Send(PacketCode::Connect);
    receiver.AwaitSent(2);
    EXPECT_TRUE(receiver.Received().empty());
}

// Frames sent from two threads at once keep their datagrams together, so the receiver reads whole frames.
TEST(UdpSocket, KeepsTheDatagramsOfAFrameTogether) {
    Loose sender;
    std::vector<std::thread> threads;
    for (uint8_t seed : {uint8_t{1}, uint8_t{101}}) {
        threads.emplace_back([&, seed] {
            for (int i = 0; i < 100; ++i)
                sender.Socket->Send(PacketCode::Packet, 1, 20, 1, Pattern(1000, seed));
        });
    }
    for (auto& thread : threads)
        thread.join();
    auto sent = sender.AwaitSent(600);

    Loose receiver;
    std::mt19937 random(5);
    std::shuffle(sent.begin(), sent.end(), random);
    for (const auto& datagram : sent)
        receiver.Socket->Accept(datagram);
    ASSERT_TRUE(Eventually([&] { return receiver.Received().size() == 200; }));
    for (const auto& body : receiver.Received()) {
        ASSERT_EQ(body.size(), 1007u);
        const uint8_t seed = body[0];
        EXPECT_TRUE(std::equal(body.begin(), body.begin() + 1000, Pattern(1000, seed)->begin()));
    }
}

// Nothing is read past a datagram's end, an acknowledgement of a number never sent changes nothing, and random
// datagrams cost no more than a log line or the connection.
TEST(UdpSocket, DropsShortBogusAndRandomDatagrams) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Loose socket;
    Bytes cut = Head(0, 1);
    cut.pop_back();
    const std::vector<Bytes> shortOnes{cut, Bytes{1, 7, 0, 0, 0}, Bytes{2, 9}, Bytes{4, 7, 0, 0, 0, 1, 0}};
    for (const auto& datagram : shortOnes)
        socket.Socket->Accept(datagram);

    socket.Socket->Send(PacketCode::Connect);
    socket.AwaitSent(1);
    socket.Socket->Accept(Head(1, int64_t{1} << 62));
    clock.Advance(200);
    socket.Clear();
    socket.Socket->Accept(Head(1, 0));
    // Still kept, so resent: the bogus number released nothing.
    EXPECT_EQ(socket.AwaitSent(1).front().size(), 17u);

    std::mt19937 random(9);
    for (int i = 0; i < 3000; ++i) {
        Bytes datagram(std::uniform_int_distribution<size_t>(1, 508)(random));
        for (auto& byte : datagram)
            byte = static_cast<uint8_t>(random());
        datagram[0] = static_cast<uint8_t>(datagram[0] % 6);
        if (datagram[0] != static_cast<uint8_t>(UDPHeader::Disonnect))
            socket.Socket->Accept(datagram);
    }
    // A stream that no longer reads as frames ends the socket; anything else is only logged.
    EXPECT_FALSE(log.Errors().empty());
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

// A gap that fills before the timer has counted down leaves the keep-alive free to acknowledge.
TEST(UdpSocket, AcknowledgesOnTheReplacedClock) {
    Dravik::ManualClock clock;
    Loose socket;
    Bytes datagram = Head(0, 1);
    datagram.insert(datagram.end(), {0x00, 0x00, 0x01, 0x70});
    const auto numbered = [&](int64_t number) {
        Bytes copy = datagram;
        for (int i = 0; i < 8; ++i)
            copy[5 + i] = static_cast<uint8_t>(number >> (8 * i));
        return copy;
    };
    socket.Socket->Accept(numbered(1));
    socket.Socket->Accept(numbered(3));
    socket.Socket->Accept(numbered(2));
    ASSERT_TRUE(Eventually([&] { return socket.Received().size() == 3; }));

    const auto acknowledgements = [&] {
        const auto sent = socket.Sent();
        return std::ranges::count_if(sent, [](const Bytes& each) { return each[0] == 1; });
    };
    clock.Advance(100);
    ASSERT_TRUE(Eventually([&] { return acknowledgements() == 1; }));
    EXPECT_EQ(socket.Sent().back(), Head(1, 3));
    clock.Advance(4900);
    ASSERT_TRUE(Eventually([&] { return acknowledgements() == 2; }));

    // Fifteen seconds of silence end the socket at a keep-alive check.
    const TimeSpan start = TimeX::Elapsed();
    ASSERT_TRUE(AdvanceUntil(clock, [&] { return socket.Disconnected == 1; }));
    EXPECT_GE((TimeX::Elapsed() - start).TotalSeconds(), 10);
}

// A datagram unacknowledged for 15 s ends the socket at the next acknowledgement, with one warning however many
// acknowledgements arrive before the close.
TEST(UdpSocket, TimesOutAnUnacknowledgedDatagramOnce) {
    Testing::LogCapture log;
    Dravik::ManualClock clock;
    Loose socket;
    socket.Socket->Send(PacketCode::Connect);
    socket.AwaitSent(1);
    // The peer stays heard from, so only an acknowledgement can end the socket.
    const Bytes heard{2, 7, 0, 0, 0};
    for (int step = 0; step < 4; ++step) {
        socket.Socket->Accept(heard);
        clock.Advance(4000);
    }
    ASSERT_EQ(socket.Disconnected, 0);

    // A delivery in progress holds the close back on the socket's scheduler.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> reading = false;
    socket.WhileReading = [&] {
        reading = true;
        released.wait();
    };
    Bytes frame = Head(0, 1);
    frame.insert(frame.end(), {0x00, 0x00, 0x01, 0x70});
    socket.Socket->Accept(frame);
    ASSERT_TRUE(Eventually([&] { return reading.load(); }));
    socket.Clear();
    for (int i = 0; i < 50; ++i)
        socket.Socket->Accept(Head(1, 0));
    EXPECT_EQ(log.Count("is packet timeout"), 1u);
    EXPECT_TRUE(std::ranges::none_of(socket.Sent(), [](const Bytes& each) { return each[0] == 0; }));
    release.set_value();
    EXPECT_TRUE(Eventually([&] { return socket.Disconnected == 1; }));
}

} // namespace
} // namespace Dravik::Net
