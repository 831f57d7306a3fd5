// What a server writes on a direct TCP connection, in chunks of any size: frames cut out of the stream, then read by a
// client's connector as it reads them in the state that the first byte picks.
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/common/Errors.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "net/services/DirectServicePeer.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/transport/Packet.h"
#include "net/transport/TCPConnector.h"
#include "net/transport/TCPFrameReader.h"
#include "net/transport/TCPSender.h"

namespace {

using namespace Dravik;
using namespace Dravik::Net;

/// Takes whatever the connector answers.
class QuietSocket final : public ISocket {
public:
    // The connector is told that the link is up, with no idle time, whatever the input holds.
    bool IsConnected() const override { return true; }
    TimeSpan IdleTime() const override { return {}; }
    // Answers are dropped, so the stream under test consists of input bytes alone.
    void Send(const SharedPayload&) override {}
    void Send(PacketCode) override {}
    void Send(PacketCode, uint16_t) override {}
    void Send(PacketCode, uint32_t, uint32_t, uint16_t) override {}
    void Send(PacketCode, uint16_t, uint8_t, int16_t, const SharedPayload&) override {}
    void Dispose() override {}
    std::string ToString() const override { return "QuietSocket"; }
};

// The sender keeps a frame as separate segments; this copies them in order into one run of bytes,
// which stays valid after the sender is gone.
Bytes Joined(const TCPSender& sender) {
    Bytes frame;
    for (const auto segment : sender.Buffer())
        frame.insert(frame.end(), segment.begin(), segment.end());
    return frame;
}

Bytes Frame(const SharedPayload& body) {
    TCPSender sender;
    sender.SetData(body);
    return Joined(sender);
}

// What a command's trailer and payload decode to, kept together so that two decodings can be
// compared whole.
struct Command {
    uint16_t Number = 0;
    uint8_t Category = 0;
    int16_t Command = 0;
    Payload Body;

    // The member named Command hides the type's name in here, so the parameter has to say struct.
    // The comparison covers Body too.
    bool operator==(const struct Command&) const = default;
};

// The body must be at least a trailer long: the offset is an unsigned subtraction and would wrap
// around on a shorter one. It is taken by value, so the caller's bytes stay as they were.
Command Decode(Bytes body) {
    Command command;
    ByteArrayExtension::ReadLittleEndian(body, body.size() - SocketConstants::CommandTrailerSize, command.Number);
    // Read as the next command expected, whatever its number.
    auto receiveNumber = static_cast<uint16_t>(command.Number - 1);
    // The number is read beforehand only to set up the expected one: for 0 that is 65535, as the
    // subtraction wraps at 16 bits.
    Packet::ReceiveCommand(body, receiveNumber, command.Number, command.Category, command.Command, command.Body);
    return command;
}

/// An ordered command's trailer decodes, encodes with the sender and decodes to the same command. The present byte of
/// a command with a payload is not read, so only the second decoding must repeat the first.
void CheckCommandTrailer(const Bytes& body) {
    // An ordered command is known by its last byte. The size is tested first, so that Decode has a
    // whole trailer to read.
    if (body.size() < SocketConstants::CommandTrailerSize || body.back() != static_cast<uint8_t>(PacketCode::Packet))
        return;
    const Command decoded = Decode(body);
    // A decoded payload still has the trailer's room at its end. That is cut off, since the sender
    // adds a trailer of its own and the payload would otherwise grow. The minimum keeps the end
    // from passing the beginning when the payload is shorter than a trailer, which leaves a
    // present but empty one.
    Payload sent;
    if (decoded.Body)
        sent = Bytes(decoded.Body->begin(),
                     decoded.Body->end() -
                         static_cast<ptrdiff_t>(std::min(decoded.Body->size(), SocketConstants::CommandTrailerSize)));
    TCPSender sender;
    // An absent payload goes in as a null pointer, not as empty bytes, so that absence itself is
    // part of what must survive.
    sender.SetData(PacketCode::Packet, decoded.Number, decoded.Category, decoded.Command,
                   sent ? std::make_shared<const Bytes>(*sent) : SharedPayload());
    Bytes encoded = Joined(sender);
    // The sender's output is a whole frame. Its first three bytes come before the body, and Decode
    // expects the body alone.
    encoded.erase(encoded.begin(), encoded.begin() + 3);
    Fuzz::Require(Decode(encoded) == decoded, "an ordered command encodes to one that decodes the same");
}

} // namespace

// The scheduler, manager, peer and connector are built anew for each input, so a failure can be
// repeated from its one input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    Fuzz::FuzzInput input(data, size);
    constexpr SocketConnector::State kStates[] = {SocketConnector::State::Connect, SocketConnector::State::Reconnect,
                                                  SocketConnector::State::Online};
    // Byte 0 gives Connect, 1 Reconnect and 2 Online, and larger ones wrap: 5 gives Online.
    const auto state = kStates[input.Byte() % std::size(kStates)];

    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 1, 1, true, 65536);
    const auto peer = std::static_pointer_cast<DirectServicePeer>(manager->CreateServicePeer());
    const auto connector = std::make_shared<TCPConnector>(peer, scheduler, 30.0f, 1, 1, true, 65536);
    // Set directly, with no handshake, so that the first frame already meets the chosen state.
    connector->ConnectState = state;
    QuietSocket socket;

    Bytes stream;
    Bytes reframed;
    TCPFrameReader reader;
    while (!input.Empty()) {
        // A chunk is asked for with 1 to 64 bytes: a length byte of 4 means 5, and 255 means 64.
        const auto chunk = input.Bytes(input.Byte() % 64 + 1);
        stream.insert(stream.end(), chunk.begin(), chunk.end());
        // Called for each body the reader completes. Framing it again and checking the trailer
        // come before the connector, which gets the body by a mutable reference.
        reader.Read(chunk, [&](Bytes& body) {
            const Bytes frame = Frame(std::make_shared<const Bytes>(body));
            reframed.insert(reframed.end(), frame.begin(), frame.end());
            CheckCommandTrailer(body);
            // The socket drops the keep-alive and empty bodies before the connector sees them.
            if (body.empty() || (body.size() == 1 && body[0] == static_cast<uint8_t>(PacketCode::Live)))
                return;
            // And like the socket, the connector's reading takes a broken body's error.
            try {
                static_cast<SocketConnector&>(*connector).OnReceived(socket, body);
            } catch (const Error&) {
            }
        });
    }
    // The size test comes first, as the comparison would otherwise read past the end of a shorter
    // stream.
    Fuzz::Require(reframed.size() <= stream.size() && std::equal(reframed.begin(), reframed.end(), stream.begin()),
                  "the frames read, framed again, are the stream that they came from");
    // With 20 bytes fed and one frame of 12 cut out, 8 are left and the reader must be inside a
    // frame. With all 20 cut out it must not be.
    Fuzz::Require(reader.InFrame() == (reframed.size() < stream.size()), "only an unfinished frame is left over");
    // Tasks that the frames left on the scheduler run here, while the connector is not yet
    // disposed.
    scheduler->Update();
    connector->Dispose();
    return 0;
}

void WriteFuzzSeeds(const std::filesystem::path& folder) {
    const auto payload = std::make_shared<const Bytes>(Bytes{1, 0, 0, 0, 'z', 'q', 0, 0, 0, 0});
    // Arguments pass on with their exact types, which select the SetData overload; hence the typed
    // literals below.
    const auto frame = [](auto... arguments) {
        TCPSender sender;
        sender.SetData(arguments...);
        return Joined(sender);
    };
    const Bytes frames[] = {
        frame(PacketCode::Packet, uint16_t{1}, uint8_t{20}, int16_t{3}, payload),
        frame(PacketCode::Packet, uint16_t{1}, uint8_t{6}, int16_t{1}, SharedPayload()),
        frame(PacketCode::NoOrderPacket, uint16_t{0}, uint8_t{5}, int16_t{-2}, payload),
        frame(PacketCode::NoOrderPacketImmediately, uint16_t{0}, uint8_t{5}, int16_t{7}, payload),
        frame(PacketCode::Connect, 77u, 99u, uint16_t{0}),
        frame(PacketCode::Reconnect, uint16_t{0}),
        frame(PacketCode::Discard, uint16_t{1}),
        frame(PacketCode::PingPong),
        frame(PacketCode::Disconnect),
        Bytes(SocketConstants::LivePacket.begin(), SocketConstants::LivePacket.end()),
    };
    size_t index = 0;
    for (uint8_t state = 0; state < 3; ++state) {
        // Each frame alone, then all of them in one stream; cut into chunks of 64, and one of 5.
        for (size_t first = 0; first <= std::size(frames); ++first) {
            Bytes stream;
            for (size_t other = 0; other < std::size(frames); ++other) {
                if (first == std::size(frames) || other == first)
                    stream.insert(stream.end(), frames[other].begin(), frames[other].end());
            }
            // Single frames are written for state 0 only, and the other two states get just the
            // joined stream. With ten frames that makes 11 + 1 + 1 = 13 seeds.
            if (state > 0 && first < std::size(frames))
                continue;
            Bytes seed{state};
            for (size_t offset = 0; offset < stream.size();) {
                // A first chunk of 5 cuts any longer frame in two, so the reader has to carry it
                // over. A stream of 150 bytes is cut into 5, 64, 64 and 17.
                const size_t chunk = std::min<size_t>(offset == 0 ? 5 : 64, stream.size() - offset);
                // The inverse of the target's length rule: 64 is stored as 63, which it reads as
                // 63 % 64 + 1.
                seed.push_back(static_cast<uint8_t>(chunk - 1));
                seed.insert(seed.end(), stream.begin() + static_cast<ptrdiff_t>(offset),
                            stream.begin() + static_cast<ptrdiff_t>(offset + chunk));
                offset += chunk;
            }
            Fuzz::WriteSeed(folder, index++, seed);
        }
    }
}
