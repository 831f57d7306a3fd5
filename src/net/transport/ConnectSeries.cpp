/*
 * Drives a connect or reconnect series as a state machine that is polled through Step and never
 * blocks. Each call runs through as many stages as it can, then returns false to be called again
 * or true once the series has succeeded or failed. An attempt goes from Begin through Resolving
 * and Opening to AwaitResponse; WaitRest uses up the time of one that failed early. The host
 * lookup runs on the network thread and reports back through a shared Resolution, while the
 * outcome of the handshake is read from the owner's ConnectState.
 */
#include "net/transport/ConnectSeries.h"

#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "net/transport/NetworkContext.h"

#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include <atomic>
#include <exception>
#include <string>

namespace Dravik::Net {

/// The host's addresses, looked up on the network thread and read by the steps once Done is set.
struct SocketConnector::ConnectSeries::Resolution {
    Resolution() : Resolver(NetworkContext()) {}

    asio::ip::tcp::resolver Resolver;
    std::atomic<bool> Done = false;
    // Written before Done.
    asio::error_code Error;
    std::vector<asio::ip::address> Addresses;
};

bool SocketConnector::ConnectSeries::Step() {
    try {
        return Advance();
    } catch (const std::exception& error) {
        // A socket that cannot be made or set up counts as a socket error of this attempt.
        FuncWarn(error.what());
        SocketError();
        return false;
    }
}

bool SocketConnector::ConnectSeries::Advance() {
    while (true) {
        switch (_stage) {
        case Stage::Begin:
            // Attempts count from 1: with a MaxRetryCount of 3, attempts 1 to 3 run and the fourth
            // pass ends the series. With 0 it fails at the first step.
            if (_attemptNumber > Owner.MaxRetryCount) {
                Owner.FailSeries(_state);
                return true;
            }
            BeginAttempt();
            return false;
        case Stage::Resolving:
            if (!_resolution->Done) {
                if (HasTimeLeft())
                    return false;
            } else if (!_resolution->Error && !_resolution->Addresses.empty()) {
                // If this throws, the stage is still Resolving, and Step's handler turns the
                // failure into WaitRest.
                BeginOpen(_resolution->Addresses);
                FuncInfo("Begin {0} Times : {1}, IPPort : {2}:{3}", EnumToString(_state), _attemptNumber, Owner.Host,
                         Owner.Port);
                _stage = Stage::Opening;
                continue;
            }
            if (_resolution->Error)
                FuncWarn("{0} {1}", _resolution->Error.message(), Owner.Host);
            Warn("Can't resolve host name.");
            // After a failed lookup this waits out the attempt; after a lookup that ran out of
            // time, WaitRest moves on at once.
            _stage = Stage::WaitRest;
            continue;
        case Stage::Opening:
            switch (ContinueOpen()) {
            case Opening::Pending: return false;
            case Opening::Open:
                SendHandshake();
                _stage = Stage::AwaitResponse;
                continue;
            case Opening::ConnectTimeout:
                Warn("Connect Timeout.");
                Owner.ReleaseCurrent();
                NextAttempt();
                continue;
            case Opening::SocketError: SocketError(); continue;
            case Opening::NoResponse: return EndAttempt();
            }
            continue;
        case Stage::WaitRest:
            if (HasTimeLeft())
                return false;
            Owner.ReleaseCurrent();
            NextAttempt();
            continue;
        case Stage::AwaitResponse: {
            // The wait ends only when ConnectState leaves the two connecting states; the attempt's
            // own time is not consulted here.
            const State state = Owner.ConnectState;
            if (state == State::Connect || state == State::Reconnect)
                return false;
            return EndAttempt();
        }
        }
    }
}

void SocketConnector::ConnectSeries::BeginAttempt() {
    // Must be set anew for each attempt, or AwaitResponse would take the state left by the last
    // one for an answer.
    Owner.ConnectState = _state;
    _startTime = TimeX::Elapsed();
    _attemptSeconds = Owner.AttemptSeconds(_state);
    _resolution = std::make_shared<Resolution>();
    // The lambdas hold copies and a share of this Resolution, so a lookup that outlives its
    // attempt writes to its own object and not to the next attempt's.
    asio::post(NetworkContext(), [resolution = _resolution, host = Owner.Host, port = Owner.Port] {
        resolution->Resolver.async_resolve(host, std::to_string(port),
                                           [resolution](const asio::error_code& error, const auto& results) {
                                               resolution->Error = error;
                                               for (const auto& entry : results)
                                                   resolution->Addresses.push_back(entry.endpoint().address());
                                               // Set last: a step that sees it true also sees the
                                               // error and the complete address list.
                                               resolution->Done = true;
                                           });
    });
    _stage = Stage::Resolving;
}

bool SocketConnector::ConnectSeries::EndAttempt() {
    if (Owner.ConnectState == State::Online) {
        FuncInfo("IPPort : {0}:{1} is {2}ed", Owner.Host, Owner.Port, EnumToString(_state));
        return true;
    }
    Warn("Can't Get Response.");
    Owner.ReleaseCurrent();
    NextAttempt();
    // The stage is now Begin, which returns in either branch, so this call nests no deeper. It
    // starts the next attempt or fails the series without waiting for another step.
    return Advance();
}

void SocketConnector::ConnectSeries::SendHandshake() {
    const auto socket = Owner.Socket();
    if (!socket)
        return;
    try {
        if (_state == State::Connect) {
            socket->Send(PacketCode::Connect);
            return;
        }
        FuncInfo("{0} reconnect ReceiveNumber : {1}", Owner.ToString(), Owner.ReceiveNumber.load());
        socket->Send(PacketCode::Reconnect, Owner.SerialNumber.load(), Owner.RandomNumber.load(),
                     Owner.ReceiveNumber.load());
    } catch (const std::exception& error) {
        FuncWarn(error.what());
        Owner.ReleaseCurrent();
    }
}

// Gives up the socket but keeps the attempt's clock running, so a host that refuses at once is not
// retried in a tight loop. If an attempt has 5 seconds and fails after 1, the next begins about 4
// seconds later.
void SocketConnector::ConnectSeries::SocketError() {
    Owner.ReleaseCurrent();
    Abandon();
    Warn("Socket Error.");
    _stage = Stage::WaitRest;
}

// Abandon may run twice for one attempt, here and in SocketError, and also when BeginOpen was
// never called, so implementations have to allow for both.
void SocketConnector::ConnectSeries::NextAttempt() {
    Abandon();
    ++_attemptNumber;
    _stage = Stage::Begin;
}

// Lookup and opening share one allowance, counted from BeginAttempt.
bool SocketConnector::ConnectSeries::HasTimeLeft() const {
    return (TimeX::Elapsed() - _startTime).TotalSeconds() < _attemptSeconds;
}

void SocketConnector::ConnectSeries::Warn(std::string_view what) const {
    FuncWarn("{0} Times : {1}, IPPort : {2}:{3} {4}", EnumToString(_state), _attemptNumber, Owner.Host, Owner.Port,
             what);
}

} // namespace Dravik::Net
