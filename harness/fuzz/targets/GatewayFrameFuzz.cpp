// Frame bodies from the gateway link: service data, refusals, removals, rejoin answers, handshakes and the gateway
// addresses it announces, as the link's manager takes them from its socket.
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "net/gateway/ByteArray.h"
#include "net/gateway/CConnectManager.h"
#include "net/gateway/CService.h"
#include "net/gateway/GatewayFrame.h"

namespace {

using namespace Dravik;
using namespace Dravik::Net;
using namespace Dravik::Net::Gateway;

constexpr int32_t kMainService = 1000;
// The services that the link joins for every input. The seeds below use the same ids, so their
// frames concern services the link knows.
constexpr int32_t kServices[] = {kMainService, 2000, 3000};

// What a command message parses to. The defaulted comparison covers all three fields, which is
// what the round-trip check relies on.
struct Message {
    uint8_t Category = 0;
    int16_t Command = 0;
    Payload Body;

    bool operator==(const Message&) const = default;
};

Message Parse(ByteArray message) {
    Message parsed;
    ByteArrayHelper::ParsePacket(message, parsed.Category, parsed.Command, parsed.Body);
    return parsed;
}

/// A command message parses, is created again from what was parsed, and parses the same. The present byte of a message
/// with a payload is not read, so the first parse need not give the bytes back.
void CheckCommandMessage(const ByteArray& message) {
    // The kind of a message is its last byte. The size test comes first, so back() is never called
    // on an empty message.
    if (message.size() < 5 || message.bytes().back() != ByteArrayHelper::kCommandMessage)
        return;
    const Message parsed = Parse(message);
    Payload sent = parsed.Body;
    // A parsed body with content is five bytes longer than the one given to CreatePacket, so those
    // five come off before it is encoded again: a body of 3 bytes parses to 8, and 8 is cut back
    // to 3.
    if (sent && !sent->empty())
        sent->resize(sent->size() - 5);
    Fuzz::Require(Parse(ByteArrayHelper::CreatePacket(parsed.Category, parsed.Command, sent)) == parsed,
                  "a command message created from what it parses to parses the same");
}

} // namespace

// Treats the input as a series of frames, each behind a 16-bit length, and hands them in order to
// one link, so earlier frames can shape the state that later ones meet. The link is built anew for
// each input, so its state does not carry over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    CConnectManager link({"127.0.0.1:1"}, kMainService, 30.0f, 1, 1);
    for (const int32_t service : kServices)
        link.joinService(service);
    // Registered before the first frame is handed over, so that no delivered message goes
    // unchecked.
    link.m_funRev.Add([](int32_t, ByteArray& message) { CheckCommandMessage(message); });

    Fuzz::FuzzInput input(data, size);
    // Ends for any input, since reading the length takes at least one byte. A length beyond the
    // end is cut to what is left: the bytes 2, 0, 170 give a frame of one byte. A length of zero
    // hands over an empty frame.
    while (!input.Empty()) {
        ByteArray frame(input.Piece());
        link.handPacket(frame);
    }
    link.release();
    return 0;
}

// Writes one seed with all the frames in sequence, then one seed for each frame alone: twelve
// frames make seed-00 to seed-12.
void WriteFuzzSeeds(const std::filesystem::path& folder) {
    const auto bytesOf = [](std::initializer_list<ByteArray> parts) {
        ByteArray frame;
        for (const ByteArray& part : parts)
            frame.writeBytes(part);
        return frame.bytes();
    };
    const auto code = [](uint8_t value) { return ByteArray::writeInt(value, 1); };
    const auto number = [](int32_t value) { return ByteArray::writeInt(value, 2); };
    // The text "no" in two-byte characters, low byte first.
    const auto reason = ByteArray(Bytes{'n', 0, 'o', 0});

    CService main(kMainService);
    CService lobby(3000);
    // A braced list is evaluated in order, so the main service encodes command 3 before command 4.
    const std::vector<Bytes> frames = {
        main.addPacket(ByteArrayHelper::CreatePacket(20, 3, Bytes{1, 2, 3})).bytes(),
        main.addPacket(ByteArrayHelper::CreatePacket(20, 4, std::nullopt)).bytes(),
        lobby.getNoOrderPacket(ByteArrayHelper::CreatePacket(11, -1, Bytes{})).bytes(),
        lobby.addPacket(ByteArray(Bytes{9, 9, ByteArrayHelper::kPingPongMessage})).bytes(),
        bytesOf({code(GatewayFrame::JoinService), number(2000), reason}),
        bytesOf({code(GatewayFrame::Logout), number(3000)}),
        bytesOf({code(GatewayFrame::RejoinAccepted), number(kMainService), number(1)}),
        bytesOf({code(GatewayFrame::Handshake), ByteArray::writeInt(77, 4), ByteArray::writeInt(99, 4)}),
        bytesOf({code(GatewayFrame::Reconnect)}),
        bytesOf({code(GatewayFrame::AddressAdded), ByteArray(Bytes{127, 0, 0, 1}), number(13200)}),
        bytesOf({code(GatewayFrame::AddressRemoved), ByteArray(Bytes{127, 0, 0, 1}), number(13200)}),
        bytesOf({code(GatewayFrame::EndLink)}),
    };
    // Puts the length before each frame, low byte first, as FuzzInput::Piece reads it: 300 bytes
    // are announced as 44, 1. A frame must therefore stay below 65,536 bytes.
    const auto seedOf = [](std::span<const Bytes> chosen) {
        Bytes seed;
        for (const Bytes& frame : chosen) {
            seed.push_back(static_cast<uint8_t>(frame.size()));
            seed.push_back(static_cast<uint8_t>(frame.size() >> 8));
            seed.insert(seed.end(), frame.begin(), frame.end());
        }
        return seed;
    };
    size_t index = 0;
    Fuzz::WriteSeed(folder, index++, seedOf(frames));
    for (const Bytes& frame : frames)
        Fuzz::WriteSeed(folder, index++, seedOf(std::span(&frame, 1)));
}
