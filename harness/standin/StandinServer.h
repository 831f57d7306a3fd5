#pragma once

#include "harness/standin/FaultInjector.h"
#include "net/codec/Payload.h"
#include "net/services/SubsystemCategory.h"
#include "net/transport/ISocket.h"
#include "net/transport/Packet.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace Dravik::Net {
class DatagramChannel;
class UDPSocket;
} // namespace Dravik::Net

namespace Dravik::Standin {

class StandinServer;
class TcpListener;

/// One client as the server knows it, from its Connect to its Disconnect, across any number of reconnects. Its ordered
/// commands are numbered from 1 and kept until the client acknowledges them.
class Session {
public:
    const uint32_t SerialNumber;
    const uint32_t RandomNumber;

    /// Ordered: kept, and resent after a reconnect.
    void SendCommand(Net::SubsystemCategory category, Net::CommandCode command, Net::Payload payload);
    void SendNoOrderCommand(Net::SubsystemCategory category, Net::CommandCode command, Net::Payload payload);
    /// The last ordered command received from the client.
    uint16_t ReceiveNumber() const { return _receiveNumber; }

private:
    friend class StandinServer;

    Session(StandinServer& server, uint32_t serialNumber, uint32_t randomNumber)
        : SerialNumber(serialNumber), RandomNumber(randomNumber), _server(server) {}

    void Write(const Net::Packet& packet);

    StandinServer& _server;
    Net::Packet::Queue _queue;
    uint16_t _receiveNumber = 0;
    std::mutex _socketMutex;
    Net::SocketPtr _socket;
    /// When its last connection ended; unset while it has one.
    std::chrono::steady_clock::time_point _lostAt{};
};

/// The server end of a command: the session it came from, its code and its payload (trailer bytes zeroed behind it).
using ServiceHandler = std::function<void(Session& session, int16_t command, const Net::Payload& payload)>;

/// The smallest honest server: TCP and UDP on loopback ports chosen by the system, the connect and reconnect
/// handshakes, ordered delivery with acknowledgements, and a table of services by category that grows service by
/// service. Authentication (category AuthSystem) accepts everyone unless a service replaces it. All handling runs
/// under one lock, on the thread that brings it: a TCP frame is handled on the network thread as soon as it is read
/// when the lock is free, and otherwise waits for it on its socket's scheduler.
class StandinServer {
public:
    explicit StandinServer(uint64_t seed = 1);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    uint16_t TcpPort() const;
    uint16_t UdpPort() const;
    /// "127.0.0.1:port"
    std::string TcpAddress() const;
    std::string UdpAddress() const;

    /// Every command of `category` goes to `handler`; a later registration replaces an earlier one.
    void Register(Net::SubsystemCategory category, ServiceHandler handler);

    /// Acts on the frames the server writes over TCP.
    FaultInjector& TcpFaults() { return _tcpFaults; }
    /// Acts on every datagram, both ways, except the disconnect datagram.
    FaultInjector& UdpFaults() { return *_udpFaults; }

    /// Resets every connection at once, as a lost network would.
    void CutConnections();
    size_t SessionCount() const;
    /// The session of a serial number while the client has not disconnected; call it only while handling.
    Session* FindSession(uint32_t serialNumber);
    /// How long the session of a serial number has been without a connection: zero while it has one, and the longest
    /// duration once the client has disconnected or the session was ended; call it only while handling.
    std::chrono::steady_clock::duration TimeWithoutConnection(uint32_t serialNumber);
    /// Ends a session as the client's own disconnect would: a reconnect to it is refused.
    void EndSession(uint32_t serialNumber);
    /// Runs `action` while no other handling runs.
    void Run(const std::function<void()>& action);

private:
    friend class Session;
    struct Connection;

    void Accept(int nativeHandle);
    void Enqueue(std::function<void()> task);
    void Handle(const std::shared_ptr<Connection>& connection, Net::Bytes& body);
    void OnConnect(const std::shared_ptr<Connection>& connection);
    void OnReconnect(const std::shared_ptr<Connection>& connection, const Net::Bytes& body);
    void OnCommand(Session& session, Net::PacketCode code, Net::Bytes& body, const Net::SocketPtr& socket);
    void Dispatch(Session& session, uint8_t category, int16_t command, const Net::Payload& payload);
    void Bind(Session& session, const std::shared_ptr<Connection>& connection);
    void Forget(const std::shared_ptr<Connection>& connection);
    void Authenticate(Session& session, int16_t command, const Net::Payload& payload);
    void OnDatagram(std::span<const uint8_t> datagram, const std::string& from);
    void AcceptDatagram(std::span<const uint8_t> datagram, const std::string& from);

    /// Lets callbacks of the sockets reach this server only while it exists; they share it, the server does not.
    struct Gate;

    std::shared_ptr<Gate> _gate;
    /// All handling holds it, on whatever thread brings the work.
    std::recursive_mutex _handleMutex;
    FaultInjector _tcpFaults;
    /// Shared with the sockets' senders, which run under the sockets' own locks and so must not need the server.
    std::shared_ptr<FaultInjector> _udpFaults;
    std::mt19937 _random;
    uint32_t _nextSerial;

    mutable std::mutex _mutex;
    std::map<uint8_t, ServiceHandler> _services;
    std::map<uint32_t, std::unique_ptr<Session>> _sessions;
    std::map<Connection*, std::shared_ptr<Connection>> _connections;

    std::unique_ptr<TcpListener> _tcpListener;
    std::shared_ptr<Net::DatagramChannel> _udpChannel;
    std::mutex _udpMutex;
    uint32_t _nextUdpSerial;
    std::map<uint32_t, std::shared_ptr<Net::UDPSocket>> _udpBySerial;
    std::map<std::string, uint32_t> _udpByAddress;
};

} // namespace Dravik::Standin
