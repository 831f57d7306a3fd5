#pragma once

#include "foundation/time/TimeSpan.h"
#include "net/transport/SocketConnector.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace asio::ip {
class address;
} // namespace asio::ip

namespace Dravik::Net {

/// One connect or reconnect series as every transport runs it: up to MaxRetryCount attempts, each of which resolves
/// the host, opens a socket, sends the Connect or Reconnect handshake on it and waits for the server's reply. The
/// transport only opens its socket; everything else, the waits and the log lines included, happens here.
class SocketConnector::ConnectSeries : public SocketConnector::Series {
public:
    bool Step() final;

protected:
    /// How far the opening of an attempt's socket has come.
    enum class Opening {
        Pending,
        /// The socket is the connector's and ready for the handshake.
        Open,
        /// Not open within the attempt: the next attempt begins at once.
        ConnectTimeout,
        /// Failed: the next attempt begins when this one's time is up.
        SocketError,
        /// Open, but the server did not say that it is ready.
        NoResponse,
    };

    ConnectSeries(SocketConnector& owner, State state) : Owner(owner), _state(state) {}

    /// Begins to open a socket to the resolved addresses, which are never empty.
    virtual void BeginOpen(const std::vector<asio::ip::address>& addresses) = 0;
    /// Called at every step until it answers other than Pending.
    virtual Opening ContinueOpen() = 0;
    /// Forgets whatever the attempt holds that is not the connector's socket.
    virtual void Abandon() = 0;

    bool HasTimeLeft() const;

    SocketConnector& Owner;

private:
    struct Resolution;
    enum class Stage { Begin, Resolving, Opening, WaitRest, AwaitResponse };

    bool Advance();
    void BeginAttempt();
    /// After the handshake: the reply has come, or the connection has ended.
    bool EndAttempt();
    void SendHandshake();
    void SocketError();
    void NextAttempt();
    void Warn(std::string_view what) const;

    const State _state;
    Stage _stage = Stage::Begin;
    int32_t _attemptNumber = 1;
    TimeSpan _startTime;
    double _attemptSeconds = 0;
    std::shared_ptr<Resolution> _resolution;
};

} // namespace Dravik::Net
