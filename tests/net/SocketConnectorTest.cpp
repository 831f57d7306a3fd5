#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/services/DirectServicePeer.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/transport/TCPConnector.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>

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

/// Keeps what the connector sends on it.
class RecordingSocket final : public ISocket {
public:
    struct Frame {
        PacketCode Code;
        uint16_t Number;

        bool operator==(const Frame&) const = default;
    };

    bool IsConnected() const override { return true; }
    TimeSpan IdleTime() const override { return {}; }
    void Send(const SharedPayload&) override {}
    void Send(PacketCode code) override { Sent.push_back({code, 0}); }
    void Send(PacketCode code, uint16_t number) override { Sent.push_back({code, number}); }
    void Send(PacketCode code, uint32_t, uint32_t, uint16_t number) override { Sent.push_back({code, number}); }
    void Send(PacketCode code, uint16_t number, uint8_t, int16_t, const SharedPayload&) override {
        Sent.push_back({code, number});
    }
    void Dispose() override { ++Disposed; }
    std::string ToString() const override { return "RecordingSocket"; }

    std::vector<Frame> Sent;
    int Disposed = 0;
};

/// A connector whose socket the test hands it; it makes no attempts of its own.
class HandConnector final : public SocketConnector {
public:
    HandConnector(const std::shared_ptr<DirectServicePeer>& peer, std::shared_ptr<ISequentTaskScheduler> scheduler)
        : SocketConnector(peer, std::move(scheduler), 30.0f, 1, 1) {}

    using SocketConnector::SetSocket;

private:
    std::shared_ptr<Series> Connect(State) override { return nullptr; }
};

/// An ordered command body from the server: one payload byte, then the trailer.
Bytes OrderedBody(uint16_t number) {
    return {0xAB, static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8), 20, 0x01, 0x00, 0xFF, 0x1E};
}

struct ConnectorFixture {
    ConnectorFixture()
        : Scheduler(std::make_shared<ManualTaskScheduler>()),
          Manager(std::make_shared<DirectServicePeerManager>(Scheduler, 30.0f, 1, 1, true, 65536)),
          Peer(std::static_pointer_cast<DirectServicePeer>(Manager->CreateServicePeer())),
          Connector(std::make_shared<HandConnector>(Peer, Scheduler)), Socket(std::make_shared<RecordingSocket>()) {
        Connector->SetSocket(Socket);
        Connector->ConnectState = SocketConnector::State::Online;
        Peer->AddCommandHandler(SubsystemCategory::TeamSubsystem, 1, {[this](const Payload&) { ++Handled; }});
    }

    void Receive(Bytes body) {
        static_cast<SocketConnector&>(*Connector).OnReceived(*Socket, body);
        Scheduler->Update();
    }

    std::vector<RecordingSocket::Frame> Acknowledgements() const {
        std::vector<RecordingSocket::Frame> found;
        std::ranges::copy_if(Socket->Sent, std::back_inserter(found),
                             [](const auto& frame) { return frame.Code == PacketCode::Discard; });
        return found;
    }

    std::shared_ptr<ManualTaskScheduler> Scheduler;
    std::shared_ptr<DirectServicePeerManager> Manager;
    std::shared_ptr<DirectServicePeer> Peer;
    std::shared_ptr<HandConnector> Connector;
    std::shared_ptr<RecordingSocket> Socket;
    int Handled = 0;
};

// Every hundredth ordered command is acknowledged, 0 after 65,535 included; one out of sequence is not handed on, and
// its connection is dropped so that the reconnect can tell the server where the client stands.
TEST(SocketConnector, AcknowledgesEveryHundredthAndDropsAConnectionOutOfSequence) {
    Testing::LogCapture log;
    ConnectorFixture fixture;
    for (uint16_t number = 1; number <= 99; ++number)
        fixture.Receive(OrderedBody(number));
    EXPECT_TRUE(fixture.Acknowledgements().empty());
    fixture.Receive(OrderedBody(100));
    EXPECT_EQ(fixture.Acknowledgements(), (std::vector<RecordingSocket::Frame>{{PacketCode::Discard, 100}}));
    EXPECT_EQ(fixture.Handled, 100);

    fixture.Receive(OrderedBody(102));
    EXPECT_EQ(fixture.Handled, 100);
    EXPECT_EQ(fixture.Connector->ReceiveNumber, 100);
    EXPECT_EQ(fixture.Socket->Disposed, 1);
    EXPECT_EQ(log.Count("send wrong packet number 102 against 100"), 1u);

    // A socket given up reads nothing more, though the rest of a reordered burst is still on its way: neither the
    // command that was missing nor those after it are handed on, logged or acknowledged, and it is disposed once.
    fixture.Socket->Sent.clear();
    for (uint16_t number = 400; number >= 101; --number)
        fixture.Receive(OrderedBody(number));
    EXPECT_EQ(fixture.Handled, 100);
    EXPECT_EQ(fixture.Connector->ReceiveNumber, 100);
    EXPECT_EQ(fixture.Socket->Disposed, 1);
    EXPECT_TRUE(fixture.Socket->Sent.empty());
    EXPECT_EQ(log.Count("send wrong packet number"), 1u);

    // The reconnect's socket is read again.
    fixture.Socket = std::make_shared<RecordingSocket>();
    fixture.Connector->SetSocket(fixture.Socket);
    fixture.Receive(OrderedBody(101));
    EXPECT_EQ(fixture.Handled, 101);

    fixture.Connector->ReceiveNumber = 65535;
    fixture.Receive(OrderedBody(0));
    EXPECT_EQ(fixture.Handled, 102);
    EXPECT_EQ(fixture.Acknowledgements().back(), (RecordingSocket::Frame{PacketCode::Discard, 0}));
}

// After a reconnect the server names the last command it has; the ones after it go again, in order, and the peer
// resumes. A late connect answer changes nothing.
TEST(SocketConnector, ResendsWhatTheServerLacksAfterAReconnect) {
    ConnectorFixture fixture;
    for (int i = 0; i < 3; ++i)
        fixture.Connector->SendCommand(20, 1, Bytes{0x01});
    fixture.Connector->ConnectState = SocketConnector::State::Reconnect;
    fixture.Socket->Sent.clear();

    fixture.Receive(Bytes{0x05, 0, 0, 0, 0x06, 0, 0, 0, 0x70});
    EXPECT_EQ(fixture.Connector->SerialNumber, 0u);
    EXPECT_EQ(fixture.Connector->ConnectState, SocketConnector::State::Reconnect);

    std::atomic<int> resumed = 0;
    fixture.Peer->OnResumed.Add([&](ServicePeer&) { ++resumed; });
    fixture.Receive(Bytes{0x01, 0x00, 0x71});
    EXPECT_EQ(fixture.Socket->Sent,
              (std::vector<RecordingSocket::Frame>{{PacketCode::Packet, 2}, {PacketCode::Packet, 3}}));
    EXPECT_EQ(fixture.Connector->ConnectState, SocketConnector::State::Online);
    EXPECT_EQ(resumed, 1);

    // What the server acknowledges is never sent again.
    fixture.Receive(Bytes{0x03, 0x00, 0xFA});
    fixture.Socket->Sent.clear();
    fixture.Connector->ConnectState = SocketConnector::State::Reconnect;
    fixture.Receive(Bytes{0x03, 0x00, 0x71});
    EXPECT_TRUE(fixture.Socket->Sent.empty());
}

} // namespace
} // namespace Dravik::Net
