#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/events/Event.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "foundation/text/EnumNames.h"
#include "net/codec/Payload.h"
#include "net/transport/ISocket.h"
#include "net/transport/LogLimits.h"
#include "net/transport/Packet.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Dravik::Net {

class DirectServicePeer;
class ServicePeer;

/// The client end of one direct connection to a game server. It runs the connect and reconnect series of its
/// subclass, numbers the ordered commands it sends and keeps them until the server has them, checks that the server's
/// ordered commands arrive unbroken, acknowledges every hundredth, resends what the server missed after a reconnect,
/// and hands each command to its peer on the peer manager's scheduler.
///
/// Frames arrive on the socket's thread, where the bookkeeping happens; commands, peer state changes and the connect
/// steps run on the scheduler. Create it with `std::make_shared`.
///
/// What waits for the scheduler is bounded: a server that sends more than the game takes floods the link, and the
/// link ends as any that cannot be kept, with the peer stopped.
class SocketConnector : public IDisposable, public std::enable_shared_from_this<SocketConnector> {
public:
    enum class State : int32_t { Offline, Connect, Reconnect, Online };

    /// Raised on the scheduler when the first handshake succeeds.
    Event<> OnConnected;

    const int32_t RetryIntervalSeconds;
    std::atomic<State> ConnectState = State::Offline;
    const std::shared_ptr<ISequentTaskScheduler> TaskScheduler;
    const int32_t MaxRetryCount;
    /// What the server assigned to this connection in the first handshake; 0 is none.
    std::atomic<uint32_t> SerialNumber = 0;
    std::atomic<uint32_t> RandomNumber = 0;
    /// The last ordered command accepted from the server.
    std::atomic<uint16_t> ReceiveNumber = 0;
    const std::string Host;
    const int32_t Port;

    ~SocketConnector() override;

    void Connect();
    /// A socket that reports itself connected, and the state Online.
    bool IsConnected() const;
    /// Numbered and kept; transmitted now only while connected, otherwise after the next reconnect.
    void SendCommand(uint8_t category, int16_t command, Payload payload);
    /// Lost unless connected.
    void SendNoOrderCommand(uint8_t category, int16_t command, Payload payload);

    void OnReceived(ISocket& socket, Bytes& data);
    void OnDisconnected(ISocket& socket);
    /// Sends the server a Disconnect frame, closes the socket and forgets the serial number.
    void Dispose() override;

    /// The socket of the current attempt or connection, if any.
    SocketPtr Socket() const;
    std::shared_ptr<Net::ServicePeer> ServicePeer() const { return _servicePeer.lock(); }
    uint16_t LastSendNumber() const { return _packetQueue.LastSendNumber(); }
    /// "SocketConnctor<serial number>"
    std::string ToString() const;

    /// Disposes a socket and swallows what that throws.
    static void ReleaseSocket(const SocketPtr& socket);

protected:
    /// One connect or reconnect series, stepped every 100 ms on the scheduler.
    class Series {
    public:
        virtual ~Series() = default;
        /// Returns true once the series has ended.
        virtual bool Step() = 0;
    };
    /// The attempts that every transport makes in the same way; ConnectSeries.h.
    class ConnectSeries;

    SocketConnector(const std::shared_ptr<DirectServicePeer>& peer, std::shared_ptr<ISequentTaskScheduler> scheduler,
                    float livingSeconds, int32_t maxRetryCount, int32_t retryIntervalSeconds);

    virtual std::shared_ptr<Series> Connect(State state) = 0;
    void BeginConnect(State state);
    /// The length of attempt: the interval for a connect, 0.5 to 1.5 times it for a reconnect.
    double AttemptSeconds(State state) const;
    /// The end of a series whose attempts have run out.
    void FailSeries(State state);
    /// Makes a socket the current one. The one it replaces is not disposed.
    void SetSocket(SocketPtr socket);
    /// Disposes the current socket and forgets it.
    void ReleaseCurrent();

private:
    void Update();
    void OnSend(const Packet& packet);
    void OnResend(uint16_t next, std::span<const Packet> packets);
    /// Hands a command to the peer on the scheduler.
    void Execute(ISocket& socket, uint8_t category, int16_t command, Payload payload);
    /// Runs `work` on the scheduler unless what already waits there from the server reaches the bound, in which case
    /// the link is ended as flooded.
    void HandOn(ISocket& socket, size_t bytes, std::function<void()> work);
    /// Closes the socket that flooded the link, drops what of it still waits, and stops the peer on the scheduler.
    void EndFlooded(ISocket& socket);
    void OverReconnectTime();
    void Disconnect();
    void StopConnecting();
    /// Whether the socket was given up for a command out of sequence: what it still delivers is dropped unread.
    bool GivenUp(const ISocket& socket) const;
    /// Gives up the socket a command out of sequence came on, if it is the current one, and disposes it on the
    /// scheduler, whose disconnect starts the reconnect.
    void GiveUp(const ISocket& socket);

    std::weak_ptr<Net::ServicePeer> _servicePeer;
    Packet::Queue _packetQueue;
    const int64_t _livingTicks;

    std::mutex _connectMutex;
    std::shared_ptr<Series> _connector;
    TaskHandle _connectTask;

    mutable std::mutex _socketMutex;
    SocketPtr _socket;
    /// Held until another is given up, so that no new socket can take its address.
    SocketPtr _givenUp;

    /// The tasks handed on from the server's frames and not yet run, shared with those tasks.
    struct Waiting {
        std::mutex Mutex;
        size_t Tasks = 0;
        size_t Bytes = 0;
        /// Set once the link has flooded: what still waits is dropped, and nothing more is handed on.
        bool Flooded = false;
    };
    const std::shared_ptr<Waiting> _waiting = std::make_shared<Waiting>();

    RepeatedLine _wrongNumberLine;
    RepeatedLine _unknownCodeLine;
};

ZQ_ENUM_NAMES(SocketConnector::State, Offline, Connect, Reconnect, Online);

} // namespace Dravik::Net
