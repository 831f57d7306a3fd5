/*
 * Steers one link through its connection states: BeginConnect asks the subclass for a series and
 * steps it on the scheduler, OnReceived routes frames by their last byte, and OnDisconnected
 * chooses between a reconnect and the end of the link. ConnectState ties these paths together, so
 * it is changed before the call whose consequences depend on it. Received commands pass through
 * HandOn, which counts what still waits; outgoing ones pass through the packet queue, whose
 * callbacks take the socket lock. Code holding _socketMutex must therefore not call the queue.
 */
#include "net/transport/SocketConnector.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "net/services/DirectServicePeer.h"

#include <random>
#include <string_view>

namespace Dravik::Net {
namespace {

using ByteArrayExtension::ReadLittleEndian;

constexpr int64_t kStepMilliseconds = 100;
constexpr uint16_t kAcknowledgeEvery = 100;
/// Commands, and their bytes, from the server waiting for the scheduler beyond which the server floods the link: the
/// game takes what waits once a frame, so no room that means well comes near either, even while a scene loads.
constexpr size_t kMostWaitingTasks = 65536;
constexpr size_t kMostWaitingBytes = 64 * 1024 * 1024;

/// The shortest body that each code can be read from, the code included; zero for codes that read nothing.
size_t ShortestBody(PacketCode code) {
    switch (code) {
    case PacketCode::Packet:
    case PacketCode::NoOrderPacket:
    case PacketCode::NoOrderPacketImmediately: return SocketConstants::CommandTrailerSize;
    // Two 32-bit numbers and the code make 4 + 4 + 1 = 9; the codes below carry one 16-bit number,
    // 2 + 1 = 3.
    case PacketCode::Connect: return 9;
    case PacketCode::Reconnect:
    case PacketCode::Discard: return 3;
    default: return 0;
    }
}

// The generator is per thread because it has no locking of its own; it is seeded at a thread's
// first call. The result is at least 0 and below 1.
double NextUnitDouble() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// Text after a second colon is ignored: "game:7000:2" gives "game" and 7000. Without a colon the
// whole text is the host and the port is 0.
std::pair<std::string, int32_t> SplitAddress(const std::string& ipPort) {
    const size_t colon = ipPort.find(':');
    if (colon == std::string::npos)
        return {ipPort, 0};
    const size_t end = ipPort.find(':', colon + 1);
    const std::string port = ipPort.substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
    // std::stoi throws for text that does not start with a number and for one too large for an
    // int; both give port 0 and keep the host.
    try {
        return {ipPort.substr(0, colon), std::stoi(port)};
    } catch (const std::exception&) {
        return {ipPort.substr(0, colon), 0};
    }
}

} // namespace

// The peer must not be null, since its address is read here; afterwards it is held weakly. Living
// time becomes ticks of 100 ns, so 30 seconds are 300,000,000.
SocketConnector::SocketConnector(const std::shared_ptr<DirectServicePeer>& peer,
                                 std::shared_ptr<ISequentTaskScheduler> scheduler, float livingSeconds,
                                 int32_t maxRetryCount, int32_t retryIntervalSeconds)
    : RetryIntervalSeconds(retryIntervalSeconds), TaskScheduler(std::move(scheduler)), MaxRetryCount(maxRetryCount),
      Host(SplitAddress(peer->IPPort()).first), Port(SplitAddress(peer->IPPort()).second), _servicePeer(peer),
      _livingTicks(static_cast<int64_t>(livingSeconds * 10'000'000.0f)) {}

SocketConnector::~SocketConnector() = default;

std::string SocketConnector::ToString() const {
    return fmt::format("SocketConnctor<{0}>", SerialNumber.load());
}

void SocketConnector::Connect() {
    BeginConnect(State::Connect);
}

// The state is set before the series exists, so an answer on its first socket already meets the
// state that OnReceived checks for. OnDisconnected calls this too, hence the lock around the
// series and its task.
void SocketConnector::BeginConnect(State state) {
    ConnectState = state;
    auto series = Connect(state);
    const std::lock_guard lock(_connectMutex);
    _connector = std::move(series);
    // One step task at a time, or a series would be stepped twice as often.
    _connectTask.Dispose();
    _connectTask = TaskScheduler->ScheduleOnInterval({weak_from_this(), [this] { Update(); }}, kStepMilliseconds,
                                                     kStepMilliseconds);
}

// Steps a copy of the series outside the lock, because a step may lead back into methods that take
// _connectMutex.
void SocketConnector::Update() {
    std::shared_ptr<Series> series;
    {
        const std::lock_guard lock(_connectMutex);
        series = _connector;
        // Disconnect clears the series but leaves the task, which is cancelled here on its next
        // run.
        if (!series) {
            std::exchange(_connectTask, {}).Dispose();
            return;
        }
    }
    // Keeps the connector alive should the step release the last other reference to it.
    const auto self = shared_from_this();
    if (!series->Step())
        return;
    const std::lock_guard lock(_connectMutex);
    // Another series may have been started during the step; that one and its task must stay.
    if (_connector == series) {
        _connector.reset();
        std::exchange(_connectTask, {}).Dispose();
    }
}

// With an interval of 4 seconds a reconnect attempt lasts from 2 to just under 6, so clients that
// lost their links together do not retry in step.
double SocketConnector::AttemptSeconds(State state) const {
    if (state == State::Reconnect)
        return RetryIntervalSeconds * (NextUnitDouble() + 0.5);
    return RetryIntervalSeconds;
}

// The failed state comes as an argument because ConnectState is already Offline when the line is
// logged.
void SocketConnector::FailSeries(State state) {
    ConnectState = State::Offline;
    FuncInfo("IPPort : {0}:{1} {2} Failed.", Host, Port, EnumToString(state));
    if (const auto peer = ServicePeer())
        peer->OnStop(StopReason::ConnectFailure);
}

// Returns a shared copy, so the caller's socket stays alive even if another becomes current
// meanwhile.
SocketPtr SocketConnector::Socket() const {
    const std::lock_guard lock(_socketMutex);
    return _socket;
}

void SocketConnector::SetSocket(SocketPtr socket) {
    const std::lock_guard lock(_socketMutex);
    _socket = std::move(socket);
}

void SocketConnector::ReleaseCurrent() {
    SocketPtr socket;
    {
        const std::lock_guard lock(_socketMutex);
        // Forgotten before it is disposed, so that OnDisconnected no longer recognises it and this
        // deliberate close starts no reconnect.
        socket = std::exchange(_socket, nullptr);
    }
    ReleaseSocket(socket);
}

bool SocketConnector::GivenUp(const ISocket& socket) const {
    const std::lock_guard lock(_socketMutex);
    return _givenUp.get() == &socket;
}

void SocketConnector::GiveUp(const ISocket& socket) {
    SocketPtr given;
    {
        const std::lock_guard lock(_socketMutex);
        if (_socket.get() != &socket)
            return;
        // It also stays the current socket: OnDisconnected ignores others, so clearing _socket
        // here would lose the reconnect.
        given = _givenUp = _socket;
    }
    TaskScheduler->Enqueue([given = std::move(given)] { given->Dispose(); });
}

bool SocketConnector::IsConnected() const {
    const auto socket = Socket();
    // A socket can be connected while its handshake is still open; the state keeps commands back
    // until that is done.
    return socket && socket->IsConnected() && ConnectState == State::Online;
}

void SocketConnector::SendCommand(uint8_t category, int16_t command, Payload payload) {
    // Queue and socket share one immutable buffer, so a later resend needs no copy. An absent
    // payload stays null, distinct from an empty one.
    auto shared = payload ? std::make_shared<const Bytes>(std::move(*payload)) : SharedPayload();
    _packetQueue.Send(category, command, std::move(shared), [this](const Packet& packet) { OnSend(packet); });
}

void SocketConnector::OnSend(const Packet& packet) {
    if (!IsConnected())
        return;
    if (const auto socket = Socket())
        socket->Send(PacketCode::Packet, packet.Number, packet.Category, packet.Command, packet.Payload);
}

void SocketConnector::SendNoOrderCommand(uint8_t category, int16_t command, Payload payload) {
    if (!IsConnected())
        return;
    auto shared = payload ? std::make_shared<const Bytes>(std::move(*payload)) : SharedPayload();
    if (const auto socket = Socket())
        socket->Send(PacketCode::NoOrderPacket, 0, category, command, shared);
}

void SocketConnector::OnReceived(ISocket& socket, Bytes& data) {
    // The emptiness check must precede data.back(), which is undefined on an empty body.
    if (ConnectState == State::Offline || data.empty() || GivenUp(socket))
        return;
    const auto code = static_cast<PacketCode>(data.back());
    // Dropped before anything is read, so that a short body changes nothing.
    if (data.size() < ShortestBody(code)) {
        FuncError("{0} {1}:{2} receive {3} bytes, too short for packet code {4}", ToString(), Host, Port, data.size(),
                  EnumToString(code));
        return;
    }

    switch (code) {
    case PacketCode::Packet: {
        // Works on a local copy that is stored back after success. With 41 accepted last, 42
        // passes, while a repeated 41 or a 43 gives up the socket and leaves ReceiveNumber at 41.
        uint16_t receiveNumber = ReceiveNumber;
        uint16_t packetNumber = 0;
        uint8_t category = 0;
        int16_t command = 0;
        Payload payload;
        if (!Packet::ReceiveCommand(data, receiveNumber, packetNumber, category, command, payload)) {
            if (const auto held = _wrongNumberLine.Take()) {
                const std::string message =
                    fmt::format("{0} IPPort : {1}:{2} send wrong packet number {3} against {4}{5}", ToString(), Host,
                                Port, packetNumber, receiveNumber, RepeatedLine::HeldSuffix(*held));
                FuncException(message, Error(message));
            }
            // Happens whether or not the line above was logged.
            GiveUp(socket);
            return;
        }
        ReceiveNumber = receiveNumber;
        Execute(socket, category, command, std::move(payload));
        // Acknowledges 100, 200 and so on. After 65535 the number wraps to 0, also a multiple, so
        // the acknowledgement after 65500 comes 36 commands later. It confirms that a command was
        // accepted, not that it has run.
        if (receiveNumber % kAcknowledgeEvery == 0)
            socket.Send(PacketCode::Discard, receiveNumber);
        return;
    }
    case PacketCode::NoOrderPacket:
    case PacketCode::NoOrderPacketImmediately: {
        uint8_t category = 0;
        int16_t command = 0;
        Payload payload;
        Packet::ReceiveCommand(data, category, command, payload);
        // The immediate kind calls the peer on this thread and bypasses the count of waiting
        // tasks.
        if (code == PacketCode::NoOrderPacket) {
            Execute(socket, category, command, std::move(payload));
        } else if (const auto peer = ServicePeer()) {
            peer->OnReceiveCommand(static_cast<SubsystemCategory>(category), command, payload);
        }
        return;
    }
    // Counts as one waiting task of zero bytes, and is dropped like the commands once the link has
    // flooded.
    case PacketCode::Disconnect: HandOn(socket, 0, [self = shared_from_this()] { self->Disconnect(); }); return;
    case PacketCode::Connect:
        if (ConnectState != State::Connect)
            return;
        {
            uint32_t serial = 0;
            uint32_t random = 0;
            ReadLittleEndian(data, 0, serial);
            ReadLittleEndian(data, 4, random);
            SerialNumber = serial;
            RandomNumber = random;
        }
        // Set after both numbers, so a thread that sees Online also sees them.
        ConnectState = State::Online;
        if (!OnConnected.IsEmpty())
            TaskScheduler->Enqueue([self = shared_from_this()] { self->OnConnected(); });
        return;
    case PacketCode::Reconnect:
        if (ConnectState != State::Reconnect)
            return;
        {
            uint16_t number = 0;
            ReadLittleEndian(data, 0, number);
            // If the server has 120 and 123 was sent last, 121 to 123 go out again. OnResend,
            // called under the queue's lock, sets the state to Online.
            _packetQueue.Resend(number,
                                [this](uint16_t next, std::span<const Packet> packets) { OnResend(next, packets); });
        }
        return;
    case PacketCode::PingPong:
        if (const auto peer = ServicePeer())
            peer->ReceivePingPong(Bytes(data.begin(), data.end() - 1));
        return;
    case PacketCode::Discard: {
        uint16_t number = 0;
        ReadLittleEndian(data, 0, number);
        _packetQueue.Remove(number);
        return;
    }
    default:
        if (const auto held = _unknownCodeLine.Take())
            FuncWarn("{0} {1}:{2} receive undefine packet code : {3} on {4}{5}", ToString(), Host, Port,
                     EnumToString(code), EnumToString(ConnectState.load()), RepeatedLine::HeldSuffix(*held));
    }
}

void SocketConnector::Execute(ISocket& socket, uint8_t category, int16_t command, Payload payload) {
    const auto peer = ServicePeer();
    if (!peer)
        return;
    // Read before the payload moves into the task. The task owns a reference to the peer, which
    // thus lives until the command has run.
    const size_t bytes = payload ? payload->size() : 0;
    HandOn(socket, bytes, [peer, category, command, payload = std::move(payload)] {
        peer->OnReceiveCommand(static_cast<SubsystemCategory>(category), command, payload);
    });
}

void SocketConnector::HandOn(ISocket& socket, size_t bytes, std::function<void()> work) {
    bool floods = false;
    {
        const std::lock_guard lock(_waiting->Mutex);
        if (_waiting->Flooded)
            return;
        // The task count is tested before this one is added, so 65536 may wait and the next
        // floods. The bytes include this payload, so exactly 67,108,864 still pass.
        floods = _waiting->Flooded =
            _waiting->Tasks >= kMostWaitingTasks || _waiting->Bytes + bytes > kMostWaitingBytes;
        if (!floods) {
            ++_waiting->Tasks;
            _waiting->Bytes += bytes;
        }
    }
    // Only the first frame past the bound gets here: the flag is set once, and the socket delivers nothing after.
    if (floods) {
        EndFlooded(socket);
        return;
    }
    // The task shares the counters rather than the connector, so it can count down even after the
    // connector is gone.
    TaskScheduler->Enqueue([waiting = _waiting, bytes, work = std::move(work)] {
        {
            const std::lock_guard lock(waiting->Mutex);
            --waiting->Tasks;
            waiting->Bytes -= bytes;
            if (waiting->Flooded)
                return;
        }
        // Runs outside the lock, so a slow command does not block the socket's thread in HandOn.
        work();
    });
}

void SocketConnector::EndFlooded(ISocket& socket) {
    FuncWarn("{0} {1}:{2} floods the link with more than {3} commands or {4} bytes waiting; its connection is closed.",
             ToString(), Host, Port, kMostWaitingTasks, kMostWaitingBytes);
    // Offline first, so that the socket's close starts no reconnect and what it still delivers is dropped unread.
    ConnectState = State::Offline;
    socket.Dispose();
    // Enqueued directly, because HandOn refuses everything once the flag is set.
    if (const auto peer = ServicePeer())
        TaskScheduler->Enqueue([peer] { peer->Stop(StopReason::ConnectFailure); });
}

void SocketConnector::OnResend(uint16_t next, std::span<const Packet> packets) {
    const auto socket = Socket();
    if (!socket)
        return;
    FuncInfo("{0} Next Number : {1}, Count : {2}", ToString(), next, packets.size());
    for (const auto& packet : packets)
        socket->Send(PacketCode::Packet, packet.Number, packet.Category, packet.Command, packet.Payload);
    // Set after the last resend while the queue is still locked: a command sent meanwhile waits,
    // then finds the link online and follows in order. This also happens when nothing had to be
    // resent.
    ConnectState = State::Online;
    if (const auto peer = ServicePeer())
        TaskScheduler->Enqueue([peer] { peer->OnResume(); });
}

void SocketConnector::OnDisconnected(ISocket& socket) {
    const auto current = Socket();
    if (current.get() != &socket)
        return;
    if (ConnectState != State::Online) {
        ConnectState = State::Offline;
        return;
    }
    // With a living time of 30 seconds, a socket idle for 31 ends the link; at exactly 30 it still
    // reconnects.
    if (socket.IdleTime().Ticks > _livingTicks) {
        TaskScheduler->Enqueue([self = shared_from_this()] { self->OverReconnectTime(); });
        return;
    }
    if (SerialNumber == 0)
        return;
    // Queued before the series is scheduled, so the pause is enqueued ahead of the OnResume that a
    // successful reconnect brings.
    if (const auto peer = ServicePeer())
        TaskScheduler->Enqueue([peer] { peer->OnPause(); });
    BeginConnect(State::Reconnect);
}

void SocketConnector::OverReconnectTime() {
    ConnectState = State::Offline;
    if (const auto peer = ServicePeer())
        peer->Stop(StopReason::OverReconnectTime);
}

void SocketConnector::Disconnect() {
    {
        const std::lock_guard lock(_connectMutex);
        _connector.reset();
    }
    ConnectState = State::Offline;
    if (const auto peer = ServicePeer())
        peer->OnStop(StopReason::Disconnect);
    FuncWarn("{0} IPPort : {1}:{2} kick connection.", ToString(), Host, Port);
}

// A step already running finishes on its own copy of the series; Update then finds that _connector
// has changed and leaves it alone.
void SocketConnector::StopConnecting() {
    const std::lock_guard lock(_connectMutex);
    _connector.reset();
    std::exchange(_connectTask, {}).Dispose();
}

void SocketConnector::Dispose() {
    // Offline comes first, so the close below is not taken for a lost connection.
    ConnectState = State::Offline;
    StopConnecting();
    if (const auto socket = Socket()) {
        socket->Send(PacketCode::Disconnect);
        ReleaseSocket(socket);
    }
    {
        const std::lock_guard lock(_socketMutex);
        _givenUp.reset();
    }
    SerialNumber = 0;
}

void SocketConnector::ReleaseSocket(const SocketPtr& socket) {
    if (!socket)
        return;
    // A throwing close must not keep Dispose from clearing the given-up socket and the serial
    // number.
    try {
        socket->Dispose();
    } catch (...) {
    }
}

} // namespace Dravik::Net
