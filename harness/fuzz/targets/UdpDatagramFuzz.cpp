// What reaches a client's UDP socket: datagrams of every kind, in any order, duplicated or cut short. The frames that
// it delivers, sent again by another socket, arrive at a third one as the same frames.
#include "foundation/bytes/ByteArrayExtension.h"
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "net/transport/UDPSocket.h"

#include <future>
#include <mutex>

namespace {

using namespace Dravik;
using namespace Dravik::Net;

/// A socket whose deliveries and writes are collected. `Finish` waits until it has handled all it was given. What the
/// socket calls back into is shared with it, since its tasks may outlive the endpoint.
class Endpoint {
public:
    Endpoint(uint32_t serialNumber, bool connected)
        : _seen(std::make_shared<Seen>()), _socket(std::make_shared<UDPSocket>(
                                               [seen = _seen](std::span<const uint8_t> datagram) {
                                                   const std::lock_guard lock(seen->Mutex);
                                                   seen->Written.emplace_back(datagram.begin(), datagram.end());
                                                   return true;
                                               },
                                               "fuzz", serialNumber, connected,
                                               [seen = _seen](UDPSocket&, Bytes& body) {
                                                   const std::lock_guard lock(seen->Mutex);
                                                   seen->Delivered.push_back(body);
                                               },
                                               [seen = _seen](UDPSocket&) { seen->Closed.set_value(); })) {}

    UDPSocket& Socket() { return *_socket; }

    /// The disconnect datagram ends the socket after everything that came before it, and the close is the last task.
    void Finish() {
        std::array<uint8_t, 5> disconnect{static_cast<uint8_t>(UDPHeader::Disonnect)};
        ByteArrayExtension::WriteLittleEndian(disconnect, 1, _socket->SerialNumber());
        _socket->Accept(disconnect);
        _seen->Closed.get_future().wait();
    }

    std::vector<Bytes> Delivered() {
        const std::lock_guard lock(_seen->Mutex);
        return _seen->Delivered;
    }
    /// What it wrote, but for its own disconnect datagram.
    std::vector<Bytes> Written() {
        const std::lock_guard lock(_seen->Mutex);
        std::vector<Bytes> written;
        for (const Bytes& datagram : _seen->Written) {
            if (datagram.empty() || datagram[0] != static_cast<uint8_t>(UDPHeader::Disonnect))
                written.push_back(datagram);
        }
        return written;
    }

private:
    struct Seen {
        std::mutex Mutex;
        std::vector<Bytes> Delivered;
        std::vector<Bytes> Written;
        std::promise<void> Closed;
    };

    std::shared_ptr<Seen> _seen;
    std::shared_ptr<UDPSocket> _socket;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    Fuzz::FuzzInput input(data, size);
    const bool connected = input.Byte() % 2 == 1;

    Endpoint client(connected ? 5 : 0, connected);
    while (!input.Empty()) {
        const auto datagram = input.Bytes(input.UInt16() % (UDPSocket::MaxDatagramSize + 1));
        // A disconnect only ends the socket; the check below ends it last.
        if (!datagram.empty() && datagram[0] == static_cast<uint8_t>(UDPHeader::Disonnect))
            continue;
        client.Socket().Accept(datagram);
    }
    client.Finish();
    const std::vector<Bytes> delivered = client.Delivered();
    if (delivered.empty())
        return 0;

    Endpoint sender(9, true);
    for (const Bytes& body : delivered)
        sender.Socket().Send(std::make_shared<const Bytes>(body));
    sender.Finish();
    Endpoint receiver(9, true);
    for (const Bytes& datagram : sender.Written())
        receiver.Socket().Accept(datagram);
    receiver.Finish();
    Fuzz::Require(receiver.Delivered() == delivered, "frames sent again arrive as they were sent");
    return 0;
}

void WriteFuzzSeeds(const std::filesystem::path& folder) {
    // What a server socket writes: ordered frames, unordered commands whole and in fragments, acknowledgements.
    Endpoint server(5, true);
    const auto small = std::make_shared<const Bytes>(Bytes{1, 2, 3, 4});
    const auto large = std::make_shared<const Bytes>(Bytes(1200, 7));
    server.Socket().Send(PacketCode::Packet, 1, 20, 3, small);
    server.Socket().Send(PacketCode::Packet, 2, 6, 1, large);
    server.Socket().Send(PacketCode::NoOrderPacket, 0, 6, 2, small);
    server.Socket().Send(PacketCode::NoOrderPacketImmediately, 0, 6, 4, large);
    server.Socket().Send(PacketCode::Connect, 5, 77, 0);
    server.Socket().Send(PacketCode::Discard, 2);
    server.Finish();
    std::vector<Bytes> datagrams = server.Written();
    std::array<uint8_t, UDPSocket::HeaderSize> acknowledgement{
        static_cast<uint8_t>(UDPHeader::ReliableAcknowledgement)};
    ByteArrayExtension::WriteLittleEndian(acknowledgement, 1, 5u);
    ByteArrayExtension::WriteLittleEndian(acknowledgement, 5, int64_t{1});
    datagrams.emplace_back(acknowledgement.begin(), acknowledgement.end());
    std::array<uint8_t, 5> connect{static_cast<uint8_t>(UDPHeader::Connect)};
    ByteArrayExtension::WriteLittleEndian(connect, 1, 5u);
    datagrams.emplace(datagrams.begin(), connect.begin(), connect.end());

    const auto seedOf = [](bool connected, std::span<const Bytes> chosen) {
        Bytes seed{static_cast<uint8_t>(connected)};
        for (const Bytes& datagram : chosen) {
            seed.push_back(static_cast<uint8_t>(datagram.size()));
            seed.push_back(static_cast<uint8_t>(datagram.size() >> 8));
            seed.insert(seed.end(), datagram.begin(), datagram.end());
        }
        return seed;
    };
    size_t index = 0;
    Fuzz::WriteSeed(folder, index++, seedOf(false, datagrams));
    Fuzz::WriteSeed(folder, index++, seedOf(true, std::span(datagrams).subspan(1)));
    std::vector<Bytes> reversed(datagrams.rbegin(), datagrams.rend());
    Fuzz::WriteSeed(folder, index++, seedOf(true, reversed));
    for (const Bytes& datagram : datagrams)
        Fuzz::WriteSeed(folder, index++, seedOf(true, std::span(&datagram, 1)));
}
