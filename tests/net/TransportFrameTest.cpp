/*
 * Checks the TCP framing and the command queue against literal bytes. A frame is a three-byte
 * big-endian body length followed by the body, and a command body ends in a seven-byte trailer of
 * number, category, command, payload flag and packet code. Frames built through TCPSender are
 * compared with the expected layout, or joined into a stream that TCPFrameReader must split into
 * the same bodies again. The queue tests cover numbering, removal and resending on the sending
 * side, then the sequence check ReceiveCommand makes on the receiving side.
 */
#include "foundation/common/Errors.h"
#include "net/transport/Packet.h"
#include "net/transport/TCPFrameReader.h"
#include "net/transport/TCPSender.h"

#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

Bytes FrameOf(const TCPSender& sender) {
    Bytes frame;
    for (const auto segment : sender.Buffer())
        frame.insert(frame.end(), segment.begin(), segment.end());
    return frame;
}

template <typename... Args>
Bytes Frame(Args... args) {
    TCPSender sender;
    sender.SetData(args...);
    return FrameOf(sender);
}

// Share({}) is a payload of no bytes, while SharedPayload() is no payload at all. The flag byte
// before the packet code tells them apart: 0xFF for the first, 0x00 for the second.
SharedPayload Share(Bytes bytes) {
    return std::make_shared<const Bytes>(std::move(bytes));
}

// Numbers in the body are little-endian, unlike the length: 300 is 0x012C and goes out as 2C 01.
// In the command case the length 8 is one payload byte plus the seven-byte trailer 05 00 14 01 00
// FF 1E. A raw payload gets a length and no code.
TEST(TransportFrame, WritesTheBytesOfTheLayout) {
    const struct {
        const char* Why;
        Bytes Actual;
        Bytes Expected;
    } cases[] = {
        {"control", Frame(PacketCode::Connect), {0x00, 0x00, 0x01, 0x70}},
        {"numbered control", Frame(PacketCode::Discard, uint16_t{300}), {0x00, 0x00, 0x03, 0x2C, 0x01, 0xFA}},
        {"reconnect",
         Frame(PacketCode::Reconnect, 1u, 2u, uint16_t{3}),
         {0x00, 0x00, 0x0B, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x71}},
        {"command",
         Frame(PacketCode::Packet, uint16_t{5}, uint8_t{20}, int16_t{1}, Share({0xAA})),
         {0x00, 0x00, 0x08, 0xAA, 0x05, 0x00, 0x14, 0x01, 0x00, 0xFF, 0x1E}},
        {"command with an empty payload",
         Frame(PacketCode::Packet, uint16_t{5}, uint8_t{20}, int16_t{-2}, Share({})),
         {0x00, 0x00, 0x07, 0x05, 0x00, 0x14, 0xFE, 0xFF, 0xFF, 0x1E}},
        {"command without payload",
         Frame(PacketCode::NoOrderPacket, uint16_t{0}, uint8_t{20}, int16_t{1}, SharedPayload()),
         {0x00, 0x00, 0x07, 0x00, 0x00, 0x14, 0x01, 0x00, 0x00, 0x1F}},
        {"raw", Frame(Share({1, 2})), {0x00, 0x00, 0x02, 1, 2}},
    };
    for (const auto& [why, actual, expected] : cases) {
        SCOPED_TRACE(why);
        EXPECT_EQ(actual, expected);
    }
}

// The seven trailer bytes count towards the limit: a payload of 0xFFFFFF - 6 makes a body one byte
// too long, and 0xFFFFFF - 7 fills it exactly.
TEST(TransportFrame, RefusesABodyBeyondThreeLengthBytes) {
    TCPSender sender;
    const auto payload = Share(Bytes(0xFFFFFF - 6));
    EXPECT_THROW(sender.SetData(PacketCode::Packet, 1, 0, 0, payload), ArgumentError);
    // The same sender is used again, so the refused frame must not add to its size.
    sender.SetData(PacketCode::Packet, 1, 0, 0, Share(Bytes(0xFFFFFF - 7)));
    EXPECT_EQ(sender.Size(), 0xFFFFFF + 3u);
}

// However the stream is cut, the same bodies come out, each once its last byte is in: an empty one at once after its
// length, and a frame cut off at the end stays unfinished.
TEST(TCPFrameReader, ReadsTheSameBodiesWhereverTheStreamIsCut) {
    // 70,000 is 0x011170, so a nonzero value stands in all three length bytes.
    const Bytes large(70'000, 0x5A);
    const std::vector<Bytes> bodies = {{0x1E}, {}, {0xFF}, large, {1, 2, 3, 4, 5, 6, 7}};
    Bytes stream;
    for (const Bytes& body : bodies) {
        const Bytes frame = Frame(Share(body));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const Bytes unfinished = {0x00, 0x00, 0x09, 0x01};
    stream.insert(stream.end(), unfinished.begin(), unfinished.end());

    for (const size_t chunkSize : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{1000}, stream.size()}) {
        SCOPED_TRACE(chunkSize);
        TCPFrameReader reader;
        std::vector<Bytes> read;
        for (size_t offset = 0; offset < stream.size(); offset += chunkSize) {
            const auto chunk = std::span(stream).subspan(offset, std::min(chunkSize, stream.size() - offset));
            reader.Read(chunk, [&](Bytes& body) { read.push_back(body); });
            const size_t end = offset + chunk.size();
            // The empty body's length ends at byte 7: from then on it has been read.
            if (end >= 7 && end < stream.size() - unfinished.size()) {
                EXPECT_GE(read.size(), 2u) << "after " << end << " bytes";
            }
        }
        EXPECT_EQ(read, bodies);
        // The tail announces nine body bytes and brings one, so the reader must still be waiting.
        EXPECT_TRUE(reader.InFrame());
    }
}

TEST(PacketQueue, NumbersFromOneAndWrapsAfter65535) {
    Packet::Queue queue;
    std::vector<uint16_t> sent;
    for (int i = 0; i < 65537; ++i)
        queue.Send(20, 1, nullptr, [&](const Packet& packet) { sent.push_back(packet.Number); });
    // Index i holds number i + 1 up to 65535; the next send gets 0 and the one after it 1.
    EXPECT_EQ(sent.front(), 1);
    EXPECT_EQ(sent[65534], 65535);
    EXPECT_EQ(sent[65535], 0);
    EXPECT_EQ(sent.back(), 1);
}

TEST(PacketQueue, RemovesAndResendsFromThePeersPosition) {
    const auto queueHolding = [](int count) {
        auto queue = std::make_unique<Packet::Queue>();
        for (int i = 0; i < count; ++i)
            queue->Send(0, 0, nullptr, [](const Packet&) {});
        return queue;
    };
    // The first entry is the next number Resend reports; the numbers of the packets to resend
    // follow it.
    const auto numbers = [](Packet::Queue& queue, uint16_t from) {
        std::vector<uint16_t> result;
        queue.Resend(from, [&](uint16_t next, std::span<const Packet> packets) {
            result.push_back(next);
            for (const auto& packet : packets)
                result.push_back(packet.Number);
        });
        return result;
    };

    auto queue = queueHolding(6);
    queue->Remove(2);
    EXPECT_EQ(numbers(*queue, 4), (std::vector<uint16_t>{5, 5, 6}));
    queue->Remove(4);
    EXPECT_EQ(queue->Count(), 2u);
    // 9 lies beyond the last number sent, 6, and still empties the queue.
    queue->Remove(9);
    EXPECT_EQ(queue->Count(), 0u);
    // A peer at 6 lacks nothing and is told 7 comes next. A peer at 5 would need packet 6, which
    // is gone, so Resend throws.
    EXPECT_EQ(numbers(*queue, 6), (std::vector<uint16_t>{7}));
    EXPECT_THROW(numbers(*queue, 5), Error);
}

TEST(PacketQueue, ReadsOrderedCommandsOnlyInSequence) {
    Bytes body{0xAA, 0xBB, 0x05, 0x00, 0x14, 0x01, 0x00, 0xFF, 0x1E};
    // This is the last number accepted. After 3 only 4 may follow, so command 5 is refused: the
    // number stays at 3, and the old category and payload are cleared.
    uint16_t receiveNumber = 3;
    uint16_t number = 0;
    uint8_t category = 9;
    int16_t command = 9;
    Payload payload = Bytes{1};
    EXPECT_FALSE(Packet::ReceiveCommand(body, receiveNumber, number, category, command, payload));
    EXPECT_EQ(receiveNumber, 3);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(payload, std::nullopt);

    receiveNumber = 4;
    ASSERT_TRUE(Packet::ReceiveCommand(body, receiveNumber, number, category, command, payload));
    EXPECT_EQ(receiveNumber, 5);
    EXPECT_EQ(category, 20);
    EXPECT_EQ(command, 1);
    // The payload keeps the nine-byte length of the body, with the seven trailer bytes zeroed.
    EXPECT_EQ(payload, (Bytes{0xAA, 0xBB, 0, 0, 0, 0, 0, 0, 0}));

    // With a body that is only the trailer, flag 0xFF gives an empty payload and 0x00 gives none.
    for (const auto& [present, expected] : {std::pair{uint8_t{0xFF}, Payload(Bytes())}, {uint8_t{0x00}, Payload()}}) {
        Bytes bare{0, 0, 0x14, 0x01, 0x00, present, 0x1F};
        Packet::ReceiveCommand(bare, category, command, payload);
        EXPECT_EQ(payload, expected);
    }
    Bytes tooShort{0x1E};
    EXPECT_THROW(Packet::ReceiveCommand(tooShort, category, command, payload), ArgumentError);
}

} // namespace
} // namespace Dravik::Net
