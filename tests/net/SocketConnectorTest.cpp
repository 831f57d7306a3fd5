#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/services/DirectServicePeer.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/transport/TCPConnector.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

/// Takes whatever the connector sends and sends nothing on.
class QuietSocket final : public ISocket {
public:
    bool IsConnected() const override { return true; }
    TimeSpan IdleTime() const override { return {}; }
    void Send(const SharedPayload&) override { ++Sent; }
    void Send(PacketCode) override { ++Sent; }
    void Send(PacketCode, uint16_t) override { ++Sent; }
    void Send(PacketCode, uint32_t, uint32_t, uint16_t) override { ++Sent; }
    void Send(PacketCode, uint16_t, uint8_t, int16_t, const SharedPayload&) override { ++Sent; }
    void Dispose() override {}
    std::string ToString() const override { return "QuietSocket"; }

    int Sent = 0;
};

// Nothing is read from a body too short for its code: it is logged and dropped, and no state moves.
TEST(SocketConnector, DropsBodiesTooShortForTheirCode) {
    Testing::LogCapture log;
    const auto scheduler = std::make_shared<ManualTaskScheduler>();
    const auto manager = std::make_shared<DirectServicePeerManager>(scheduler, 30.0f, 1, 1, true, 65536);
    const auto peer = std::static_pointer_cast<DirectServicePeer>(manager->CreateServicePeer());
    const auto connector = std::make_shared<TCPConnector>(peer, scheduler, 30.0f, 1, 1, true, 65536);
    connector->ConnectState = SocketConnector::State::Connect;

    const Bytes bodies[] = {
        {0x01, 0x00, 0x14, 0x01, 0x00, 0x1E},       // an ordered command without room for its number
        {0x14, 0x01, 0x1F},                         // an unordered one
        {0x20},                                     // an immediate one
        {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x70}, // a connect answer without its check number
        {0x05, 0x71},                               // a reconnect answer without its number
        {0xFA},                                     // an acknowledgement without its number
    };
    QuietSocket socket;
    for (Bytes body : bodies)
        static_cast<SocketConnector&>(*connector).OnReceived(socket, body);
    scheduler->Update();

    EXPECT_EQ(log.Count("too short for packet code"), std::size(bodies));
    EXPECT_EQ(connector->ConnectState, SocketConnector::State::Connect);
    EXPECT_EQ(connector->ReceiveNumber, 0);
    EXPECT_EQ(connector->SerialNumber, 0u);
    EXPECT_EQ(socket.Sent, 0);
    EXPECT_EQ(log.Count("Unhandle"), 0u);
}

} // namespace
} // namespace Dravik::Net
