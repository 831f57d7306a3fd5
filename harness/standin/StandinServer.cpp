/*
 * Accepts TCP and UDP connections, binds them to sessions and passes their commands to the handler
 * registered for the category. A frame enters by a socket callback, passes the gate and runs under
 * _handleMutex through Handle, OnCommand and Dispatch; ordered answers leave through the session's
 * queue and Write. A session outlives a lost connection: OnReconnect binds a new one to it and
 * resends what the client lacks. Changes to _connections are made under both _handleMutex and
 * _mutex, so holding either is enough to read it.
 */
#include "harness/standin/StandinServer.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/logging/Log.h"
#include "harness/standin/TcpListener.h"
#include "net/records/ServiceRecords.h"
#include "net/transport/DatagramChannel.h"
#include "net/transport/TCPSender.h"
#include "net/transport/TCPSocket.h"
#include "net/transport/UDPSocket.h"

#include <sys/socket.h>

#include <future>
#include <shared_mutex>
#include <utility>

namespace Dravik::Standin {

using namespace Net;
using ByteArrayExtension::ReadLittleEndian;
using ByteArrayExtension::WriteLittleEndian;

namespace {

// Counted in ordered packets received: at 100, 200 and so on, OnCommand tells the client how far
// the server has got.
constexpr uint16_t kAcknowledgeEvery = 100;
// Room for the bursts of resends that a lossy line brings.
constexpr int32_t kSocketBufferSize = 4 << 20;

// The result is true even when the injector dropped the datagram or a send failed, so to the
// socket an injected loss looks like a datagram sent and lost on the way.
bool SendDatagram(DatagramChannel& channel, FaultInjector& faults, std::span<const uint8_t> datagram,
                  const std::string& to) {
    // The disconnect datagram always arrives, so that a cut is noticed at once.
    if (!datagram.empty() && datagram[0] == static_cast<uint8_t>(UDPHeader::Disonnect))
        return channel.SendTo(datagram, to);
    for (const auto& unit : faults.Pass(datagram, 0, "to " + to))
        channel.SendTo(unit, to);
    return true;
}

} // namespace

// Socket callbacks hold this by shared pointer, so it outlives the server and can still tell a
// late callback that the server is gone.
struct StandinServer::Gate {
    /// Runs `action` unless the server is gone; the server waits for a running one before it goes.
    template <typename Action>
    auto Through(Action&& action) {
        // Shared, so callbacks of several sockets can be inside at once; it guards the server's
        // lifetime only, and _handleMutex puts the handling in sequence.
        const std::shared_lock lock(Mutex);
        if constexpr (std::is_void_v<decltype(action())>) {
            if (IsOpen)
                action();
        } else {
            // Once shut, the caller gets a value-initialised result, which is false for the
            // callback that reports whether it handled a frame.
            return IsOpen ? action() : decltype(action()){};
        }
    }

    void Shut() {
        // The exclusive lock waits until the callbacks already inside have left, so the server
        // must not be destroyed from inside one.
        const std::unique_lock lock(Mutex);
        IsOpen = false;
    }

    std::shared_mutex Mutex;
    bool IsOpen = true;
};

struct StandinServer::Connection {
    SocketPtr Socket;
    /// For resetting a TCP connection; -1 otherwise.
    int NativeHandle = -1;
    // Not owned, and null until a handshake binds it. Whoever erases the session must clear this
    // first, or the next frame would use a dead session.
    Session* BoundSession = nullptr;
};

// The command is numbered and passes through the queue even while no socket is bound: Write then
// sends nothing, and OnReconnect can still resend it from the queue.
void Session::SendCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    auto shared = payload ? std::make_shared<const Bytes>(std::move(*payload)) : SharedPayload();
    _queue.Send(static_cast<uint8_t>(category), command, std::move(shared),
                [this](const Packet& packet) { Write(packet); });
}

// Bypasses the queue, so the command has no usable number and is never resent: without a socket it
// is lost.
void Session::SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    auto shared = payload ? std::make_shared<const Bytes>(std::move(*payload)) : SharedPayload();
    const std::lock_guard lock(_socketMutex);
    if (_socket)
        _socket->Send(PacketCode::NoOrderPacket, 0, static_cast<uint8_t>(category), command, shared);
}

void Session::Write(const Packet& packet) {
    SocketPtr socket;
    {
        // The copy keeps the socket alive if Bind replaces it meanwhile, and lets the sending
        // below run without the lock.
        const std::lock_guard lock(_socketMutex);
        socket = _socket;
    }
    if (!socket)
        return;
    const FaultPlan plan = _server._tcpFaults.Plan();
    auto* tcp = dynamic_cast<TCPSocket*>(socket.get());
    const bool faultless =
        plan.Drop == 0 && plan.Duplicate == 0 && plan.Corrupt == 0 && plan.Reorder == 0 && plan.DelayMilliseconds == 0;
    // A UDP socket takes the plain way even under a fault plan, since SendDatagram applies faults
    // to its datagrams.
    if (faultless || !tcp) {
        socket->Send(PacketCode::Packet, packet.Number, packet.Category, packet.Command, packet.Payload);
        return;
    }
    // The faults work on bytes, so the whole frame is first put together here as the sender would
    // write it.
    TCPSender sender;
    sender.SetData(PacketCode::Packet, packet.Number, packet.Category, packet.Command, packet.Payload);
    Bytes frame;
    for (const auto segment : sender.Buffer())
        frame.insert(frame.end(), segment.begin(), segment.end());
    // The length and the packet code stay whole: a flipped code can read as a valid discard or disconnect, which no
    // receiver could tell from a real one.
    for (auto& out : _server._tcpFaults.Pass(frame, 3, {}, 1))
        tcp->Send(std::make_shared<const Bytes>(out.begin() + 3, out.end()));
}

// The UDP injector gets seed + 1, so the two transports don't draw the same faults. The first TCP
// serial lies between 0x1001 and 0x11000, because the counter is raised before use; the first UDP
// serial lies between 0x2001 and 0x12000.
StandinServer::StandinServer(uint64_t seed)
    : _gate(std::make_shared<Gate>()), _tcpFaults(seed), _udpFaults(std::make_shared<FaultInjector>(seed + 1)),
      _random(static_cast<uint32_t>(seed)), _nextSerial(0x1000 + (_random() & 0xFFFF)),
      _nextUdpSerial(0x2000 + (_random() & 0xFFFF)) {
    Register(SubsystemCategory::AuthSystem, [this](Session& session, int16_t command, const Payload& payload) {
        Authenticate(session, command, payload);
    });
    _tcpListener = std::make_unique<TcpListener>([this](int handle) { Accept(handle); });
    _udpChannel = DatagramChannel::BindLoopback(kSocketBufferSize);
    _udpChannel->Start(
        [this](std::span<const uint8_t> datagram, const std::string& from) { OnDatagram(datagram, from); });
}

// The order matters: first the listener and the channel stop bringing in new work, then Shut waits
// for running callbacks and turns later ones away, and only then are the connections and sessions
// taken down. Close reports caused by the Dispose calls find the gate shut and do nothing.
StandinServer::~StandinServer() {
    _tcpListener->Close();
    _udpChannel->Close();
    _gate->Shut();
    Run([this] {
        for (const auto& [key, connection] : _connections)
            connection->Socket->Dispose();
        _connections.clear();
        _sessions.clear();
    });
}

uint16_t StandinServer::TcpPort() const {
    return _tcpListener->Port();
}

uint16_t StandinServer::UdpPort() const {
    return _udpChannel->LocalPort();
}

std::string StandinServer::UdpAddress() const {
    return "127.0.0.1:" + std::to_string(UdpPort());
}

std::string StandinServer::TcpAddress() const {
    return "127.0.0.1:" + std::to_string(TcpPort());
}

// A second handler for the same category replaces the first, including the authentication handler
// that the constructor registers.
void StandinServer::Register(SubsystemCategory category, ServiceHandler handler) {
    const std::lock_guard lock(_mutex);
    _services[static_cast<uint8_t>(category)] = std::move(handler);
}

void StandinServer::Enqueue(std::function<void()> task) {
    // On the thread that brings the work: a hop to a thread of the server's own would only add to every round trip.
    const std::lock_guard lock(_handleMutex);
    task();
}

// Returns only when the action is done. The action has the handling lock, so no frame is handled
// while it runs.
void StandinServer::Run(const std::function<void()>& action) {
    Enqueue(action);
}

size_t StandinServer::SessionCount() const {
    const std::lock_guard lock(_mutex);
    return _sessions.size();
}

void StandinServer::Accept(int nativeHandle) {
    auto connection = std::make_shared<Connection>();
    connection->NativeHandle = nativeHandle;
    // The connection owns the socket and the socket owns its callbacks; a strong pointer in them
    // would be a cycle that keeps both alive.
    const std::weak_ptr<Connection> weak = connection;
    // Sockets report on their own threads, even after the server is gone: the gate lets them in only while it lives.
    connection->Socket = TCPSocket::Create(
        nativeHandle,
        [this, weak, gate = _gate](TCPSocket&, Bytes& body) {
            gate->Through([&] {
                Enqueue([&] {
                    if (const auto connection = weak.lock())
                        Handle(connection, body);
                });
            });
        },
        [this, weak, gate = _gate](TCPSocket&) {
            gate->Through([&] {
                Enqueue([&] {
                    if (const auto connection = weak.lock())
                        Forget(connection);
                });
            });
        },
        true, kSocketBufferSize,
        // Handled on the network thread when no other handling holds the server; otherwise the frame waits for the
        // lock on the socket's scheduler, as it would without this. A delaying fault plan sleeps in the answer's
        // write, which the network thread must not.
        [this, weak, gate = _gate](TCPSocket&, Bytes& body) {
            return gate->Through([&] {
                // False hands the frame back to the socket, which brings it again through the
                // first callback.
                if (_tcpFaults.Plan().DelayMilliseconds > 0)
                    return false;
                const std::unique_lock lock(_handleMutex, std::try_to_lock);
                if (!lock)
                    return false;
                if (const auto connection = weak.lock())
                    Handle(connection, body);
                // True even if the connection is already gone: the frame then counts as handled
                // and is dropped.
                return true;
            });
        });
    // The client reads nothing into this frame: it only says that the server is ready.
    connection->Socket->Send(PacketCode::None);
    // From here on the map keeps the connection alive. Until then the local pointer does, so the
    // callbacks can already lock their weak one.
    Enqueue([this, connection] {
        const std::lock_guard lock(_mutex);
        _connections[connection.get()] = connection;
    });
}

void StandinServer::Handle(const std::shared_ptr<Connection>& connection, Bytes& body) {
    if (body.empty())
        return;
    // The packet code is the last byte of a body. The two handshakes are checked before the
    // session, because they are what binds one.
    const auto code = static_cast<PacketCode>(body.back());
    if (code == PacketCode::Connect) {
        OnConnect(connection);
        return;
    }
    if (code == PacketCode::Reconnect) {
        OnReconnect(connection, body);
        return;
    }
    if (!connection->BoundSession) {
        FuncWarn("{0} sends {1} before any handshake", connection->Socket->ToString(), EnumToString(code));
        return;
    }
    OnCommand(*connection->BoundSession, code, body, connection->Socket);
}

void StandinServer::OnConnect(const std::shared_ptr<Connection>& connection) {
    // Zero would tell the client that it may never reconnect.
    uint32_t serial = ++_nextSerial;
    if (serial == 0)
        serial = ++_nextSerial;
    auto session = std::unique_ptr<Session>(new Session(*this, serial, _random()));
    Session& bound = *session;
    {
        // Stored before the answer goes out, so that a client that knows its serial can be found
        // by it.
        const std::lock_guard lock(_mutex);
        _sessions[serial] = std::move(session);
    }
    Bind(bound, connection);

    // Nine bytes: the serial at 0, the check number at 4 and the packet code at 8, little-endian.
    // Serial 0x1234 goes out as 34 12 00 00.
    Bytes answer(9);
    WriteLittleEndian(answer, 0, bound.SerialNumber);
    WriteLittleEndian(answer, 4, bound.RandomNumber);
    answer[8] = static_cast<uint8_t>(PacketCode::Connect);
    connection->Socket->Send(std::make_shared<const Bytes>(std::move(answer)));
}

void StandinServer::OnReconnect(const std::shared_ptr<Connection>& connection, const Bytes& body) {
    const auto refuse = [&](std::string_view why) {
        FuncWarn("{0} cannot reconnect: {1}", connection->Socket->ToString(), why);
        connection->Socket->Send(PacketCode::Disconnect);
    };
    // Four bytes of serial, four of check number, two for the last packet number the client has,
    // and the packet code make 11.
    if (body.size() < 11)
        return refuse("the frame is too short");
    uint32_t serial = 0;
    uint32_t random = 0;
    uint16_t clientHas = 0;
    ReadLittleEndian(body, 0, serial);
    ReadLittleEndian(body, 4, random);
    ReadLittleEndian(body, 8, clientHas);

    Session* session = nullptr;
    {
        const std::lock_guard lock(_mutex);
        const auto found = _sessions.find(serial);
        if (found != _sessions.end())
            session = found->second.get();
    }
    // The serial alone is not enough: the check number must be the one that OnConnect gave out
    // with it.
    if (!session || session->RandomNumber != random)
        return refuse("unknown serial or check number");

    // Bound first, because the resent packets go out through the session's socket. The answer,
    // with the server's own receive number, is sent before them. If the resend throws, the client
    // is refused with that error as the reason.
    Bind(*session, connection);
    connection->Socket->Send(PacketCode::Reconnect, session->_receiveNumber);
    try {
        session->_queue.Resend(clientHas, [&](uint16_t, std::span<const Packet> packets) {
            for (const auto& packet : packets)
                session->Write(packet);
        });
    } catch (const std::exception& error) {
        refuse(error.what());
    }
}

// Makes this connection's socket the session's only one and clears the time of loss. A repeated
// handshake on the same socket keeps it open.
void StandinServer::Bind(Session& session, const std::shared_ptr<Connection>& connection) {
    SocketPtr previous;
    {
        const std::lock_guard lock(session._socketMutex);
        previous = std::exchange(session._socket, connection->Socket);
        session._lostAt = {};
    }
    connection->BoundSession = &session;
    // Disposed after the lock is released, since the report of its close ends in Forget, which
    // takes the same lock. Forget then sees another socket in the session and doesn't mark it as
    // lost.
    if (previous && previous != connection->Socket)
        previous->Dispose();
}

void StandinServer::OnCommand(Session& session, PacketCode code, Bytes& body, const SocketPtr& socket) {
    uint8_t category = 0;
    int16_t command = 0;
    Payload payload;
    switch (code) {
    case PacketCode::Packet: {
        if (body.size() < SocketConstants::CommandTrailerSize)
            return;
        uint16_t number = 0;
        // A number out of sequence costs the client its connection but not its session: after a
        // reconnect, the answer tells it which number the server has reached.
        if (!Packet::ReceiveCommand(body, session._receiveNumber, number, category, command, payload)) {
            FuncWarn("{0} sends ordered command {1} after {2}", socket->ToString(), number, session._receiveNumber);
            socket->Dispose();
            return;
        }
        Dispatch(session, category, command, payload);
        // Sent after the command was dispatched, so it covers only packets whose handling has
        // ended.
        if (session._receiveNumber % kAcknowledgeEvery == 0)
            socket->Send(PacketCode::Discard, session._receiveNumber);
        return;
    }
    case PacketCode::NoOrderPacket:
    case PacketCode::NoOrderPacketImmediately:
        if (body.size() < SocketConstants::CommandTrailerSize)
            return;
        Packet::ReceiveCommand(body, category, command, payload);
        Dispatch(session, category, command, payload);
        return;
    case PacketCode::Discard:
        // Two bytes of number and the packet code. The queue can then let go of packets that the
        // client has.
        if (body.size() >= 3) {
            uint16_t number = 0;
            ReadLittleEndian(body, 0, number);
            session._queue.Remove(number);
        }
        return;
    case PacketCode::Disconnect: {
        // Copied because the erase below destroys the session. The socket lock has its own scope
        // for the same reason: its mutex is part of the session and must be free by then.
        const uint32_t serial = session.SerialNumber;
        {
            const std::lock_guard lock(session._socketMutex);
            session._socket.reset();
        }
        // A connection may stay open after its session ends. With the pointer cleared, its next
        // command gets the handshake warning, and a new Connect can bind it again.
        for (const auto& [key, connection] : _connections) {
            if (connection->BoundSession == &session)
                connection->BoundSession = nullptr;
        }
        const std::lock_guard lock(_mutex);
        _sessions.erase(serial);
        return;
    }
    default: FuncWarn("{0} sends packet code {1}", socket->ToString(), EnumToString(code));
    }
}

// The pointer is good only until the session is erased by a disconnect or by EndSession, so use it
// while holding the handling lock.
Session* StandinServer::FindSession(uint32_t serialNumber) {
    const std::lock_guard lock(_mutex);
    const auto found = _sessions.find(serialNumber);
    return found == _sessions.end() ? nullptr : found->second.get();
}

// An unknown or ended session gives the longest duration, so that a check against a limit counts
// it as gone. A connected one, or one that never lost its socket, gives zero; one lost at second
// 10 gives 15 seconds at second 25.
std::chrono::steady_clock::duration StandinServer::TimeWithoutConnection(uint32_t serialNumber) {
    Session* session = FindSession(serialNumber);
    if (!session)
        return std::chrono::steady_clock::duration::max();
    const std::lock_guard lock(session->_socketMutex);
    if (session->_socket || session->_lostAt == std::chrono::steady_clock::time_point{})
        return {};
    return std::chrono::steady_clock::now() - session->_lostAt;
}

// Ends the session from the server's side; an unknown serial does nothing. It walks _connections
// without a lock of its own, so call it from a handler or inside Run.
void StandinServer::EndSession(uint32_t serialNumber) {
    Session* session = FindSession(serialNumber);
    if (!session)
        return;
    SocketPtr socket;
    {
        const std::lock_guard lock(session->_socketMutex);
        // Taken out of the session first, so that nothing more is written through it before the
        // Disconnect below.
        socket = std::exchange(session->_socket, nullptr);
    }
    if (socket)
        socket->Send(PacketCode::Disconnect);
    for (const auto& [key, connection] : _connections) {
        if (connection->BoundSession == session)
            connection->BoundSession = nullptr;
    }
    const std::lock_guard lock(_mutex);
    _sessions.erase(serialNumber);
}

void StandinServer::Dispatch(Session& session, uint8_t category, int16_t command, const Payload& payload) {
    // Copied out so that the handler runs without _mutex, which FindSession, Register and
    // SessionCount take as well.
    ServiceHandler handler;
    {
        const std::lock_guard lock(_mutex);
        const auto found = _services.find(category);
        if (found != _services.end())
            handler = found->second;
    }
    if (!handler) {
        FuncWarn("No service for category {0}, command {1}", EnumToString(static_cast<SubsystemCategory>(category)),
                 command);
        return;
    }
    RunLogged([&] { handler(session, command, payload); });
}

// Answers success without reading the request. Session 4097 gets the text "standin-4097".
void StandinServer::Authenticate(Session& session, int16_t, const Payload&) {
    const AuthResponse response{AuthResult::Success, session.SerialNumber,
                                "standin-" + std::to_string(session.SerialNumber)};
    session.SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::AuthFinished,
                        AuthResponseExtension::GetBytes(response));
}

void StandinServer::Forget(const std::shared_ptr<Connection>& connection) {
    if (Session* session = connection->BoundSession) {
        const std::lock_guard lock(session->_socketMutex);
        // After a reconnect the session already has a newer socket; the late end of the old one
        // must not clear that or start the time of loss.
        if (session->_socket == connection->Socket) {
            session->_socket.reset();
            session->_lostAt = std::chrono::steady_clock::now();
        }
    }
    const std::lock_guard lock(_mutex);
    // Only the connection goes. The session stays in _sessions, waiting for a reconnect.
    _connections.erase(connection.get());
}

void StandinServer::OnDatagram(std::span<const uint8_t> datagram, const std::string& from) {
    // The injector may turn one datagram into none or several, so what follows has to cope with
    // repeats, the Connect request included.
    for (const auto& unit : _udpFaults->Pass(datagram, 0, "from " + from))
        AcceptDatagram(unit, from);
}

void StandinServer::AcceptDatagram(std::span<const uint8_t> datagram, const std::string& from) {
    if (datagram.empty())
        return;
    if (datagram[0] == static_cast<uint8_t>(UDPHeader::Connect)) {
        // The client repeats its request until it is answered: every answer names the same serial.
        std::shared_ptr<UDPSocket> socket;
        {
            // A known address gets its existing socket and so the same serial again; a second
            // socket would split the client's traffic.
            const std::lock_guard lock(_udpMutex);
            if (const auto known = _udpByAddress.find(from); known != _udpByAddress.end())
                socket = _udpBySerial[known->second];
        }
        if (!socket) {
            auto connection = std::make_shared<Connection>();
            const std::weak_ptr<Connection> weak = connection;
            uint32_t serial = 0;
            {
                const std::lock_guard lock(_udpMutex);
                serial = ++_nextUdpSerial;
            }
            socket = std::make_shared<UDPSocket>(
                [channel = _udpChannel, faults = _udpFaults, from](std::span<const uint8_t> out) {
                    return SendDatagram(*channel, *faults, out, from);
                },
                from, serial, true,
                [this, weak, gate = _gate](UDPSocket&, Bytes& body) {
                    gate->Through([&] {
                        Enqueue([this, weak, body = std::move(body)]() mutable {
                            if (const auto connection = weak.lock())
                                Handle(connection, body);
                        });
                    });
                },
                [this, weak, serial, from, gate = _gate](UDPSocket&) {
                    gate->Through([&] {
                        {
                            // Both entries go before the connection is forgotten, so a later
                            // Connect from this address starts with a new socket and serial.
                            const std::lock_guard lock(_udpMutex);
                            _udpBySerial.erase(serial);
                            _udpByAddress.erase(from);
                        }
                        Enqueue([this, weak] {
                            if (const auto connection = weak.lock())
                                Forget(connection);
                        });
                    });
                });
            socket->Start();
            connection->Socket = socket;
            {
                // Entered before the answer is sent, so that the client's first datagram under the
                // new serial finds its socket.
                const std::lock_guard lock(_udpMutex);
                _udpBySerial[serial] = socket;
                _udpByAddress[from] = serial;
            }
            Enqueue([this, connection] {
                const std::lock_guard lock(_mutex);
                _connections[connection.get()] = connection;
            });
        }
        // The header byte and then the serial, little-endian: 0x2001 follows the header as 01 20
        // 00 00.
        std::array<uint8_t, 5> answer{static_cast<uint8_t>(UDPHeader::Connect)};
        WriteLittleEndian(answer, 1, socket->SerialNumber());
        socket->DirectSend(answer);
        return;
    }
    // Past the Connect request a datagram needs the header byte and four bytes of serial; a
    // shorter one is dropped, as is one with an unknown serial.
    if (datagram.size() < 5)
        return;
    uint32_t serial = 0;
    ReadLittleEndian(datagram, 1, serial);
    std::shared_ptr<UDPSocket> socket;
    {
        const std::lock_guard lock(_udpMutex);
        if (const auto found = _udpBySerial.find(serial); found != _udpBySerial.end())
            socket = found->second;
    }
    // Called outside _udpMutex, because the socket's close callback takes that lock too.
    if (socket)
        socket->Accept(datagram);
}

// Cuts the lines but erases no session, so clients can still reconnect with their serials. UDP
// connections have no native handle and are just disposed.
void StandinServer::CutConnections() {
    Run([this] {
        for (const auto& [key, connection] : _connections) {
            if (connection->NativeHandle >= 0) {
                // A reset rather than an orderly end, so that the client's next read fails at once.
                const linger reset{1, 0};
                ::setsockopt(connection->NativeHandle, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
            }
            connection->Socket->Dispose();
        }
    });
}

} // namespace Dravik::Standin
