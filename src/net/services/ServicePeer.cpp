/*
 * Runs the life of a peer from authentication to stop. Start arms a time-out and a handler for the
 * answer; whichever comes first ends the wait and raises OnAuthed, and success leads on to
 * OnStarted. Stop only asks the manager, which closes the transport and calls back OnStop, where
 * the state changes and subscribers are told. Received commands are looked up by category and
 * command in one table, which also holds the peer's own handlers.
 */
#include "net/services/ServicePeer.h"

#include "foundation/logging/Log.h"
#include "net/services/ServicePeerManager.h"

#include <utility>

namespace Dravik::Net {
namespace {

constexpr int64_t kAuthTimeoutMilliseconds = 60000;
constexpr auto kSystem = SubsystemCategory::ServiceSystem;

} // namespace

ServicePeer::ServicePeer(const std::shared_ptr<ServicePeerManager>& manager) : _manager(manager) {
    // Writes to the table directly, because AddCommandHandler calls ToString, which is still pure
    // virtual while this constructor runs. These handlers stay in place across stops and restarts.
    const auto builtIn = [this](CommandCode command, const ServiceCommandHandler& handler) {
        _commandHandlerTable.Set(RoutingKey(kSystem, command), handler);
    };
    builtIn(ServiceCommand::Disconnected, {this, &ServicePeer::OnDisonnected});
    builtIn(ServiceCommand::AuthExtraData, {this, &ServicePeer::AuthExtraData});
    builtIn(ServiceCommand::ServiceExceptionCount, {this, &ServicePeer::OnGetServiceExcetion});
}

void ServicePeer::AddCommandHandler(SubsystemCategory category, CommandCode command,
                                    const ServiceCommandHandler& handler) {
    _commandHandlerTable.Add(category, command, handler, ToString(), " ", std::source_location::current());
}

void ServicePeer::RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                                       const ServiceCommandHandler& handler) {
    _commandHandlerTable.Remove(category, command, handler, ToString(), " ", std::source_location::current());
}

void ServicePeer::SendCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    // The manager is held weakly; once it is gone the command is dropped.
    if (const auto manager = Manager())
        manager->SendCommand(*this, category, command, std::move(payload));
}

void ServicePeer::SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) {
    if (const auto manager = Manager())
        manager->SendNoOrderCommand(*this, category, command, std::move(payload));
}

void ServicePeer::Dispose() {
    CancelTimeout();
    OnAuthed.Clear();
    OnStarted.Clear();
    OnStoped.Clear();
    OnResumed.Clear();
    OnPaused.Clear();
}

void ServicePeer::Stop(StopReason reason) {
    // The manager may let go of the last other reference while it stops the peer, so this one
    // keeps it alive until the call returns.
    const auto self = shared_from_this();
    if (const auto manager = Manager())
        manager->StopServicePeer(*this, reason);
}

void ServicePeer::OnReceiveCommand(SubsystemCategory category, int16_t command, const Payload& payload) {
    // A command that the socket handed over just before the stop is not delivered to handlers that are gone.
    if (_isStopped)
        return;
    const auto self = shared_from_this();
    // A local handler, so that one which removes itself from the table while running, as
    // OnAuthFinished does, stays valid. The pointer above does the same for the peer.
    const auto handler = _commandHandlerTable.Find(RoutingKey(category, command));
    if (!handler && _commandHandlerTable.WasRemoved(RoutingKey(category, command))) {
        // An answer or notice that came after the screen or system that listened for it closed.
        FuncDebug("{0} Late payload dropped : Category = {1}, Command = {2}", ToString(), EnumToString(category),
                  command);
        return;
    }
    if (!handler) {
        FuncWarn("{0} Unhandle Payload : Category = {1}, Command = {2}", ToString(), EnumToString(category), command);
        return;
    }
    try {
        // Whatever a handler throws is logged and ends here, so one bad payload does not unwind
        // into the transport.
        handler(*this, command, payload);
    } catch (...) {
        FuncCurrentException(
            fmt::format("{0} Method : {1}, Target : {2}", ToString(), handler.Method(), handler.Target()));
    }
}

void ServicePeer::ReceivePingPong(const Bytes& bytes) {
    std::unique_lock lock(_pingPongMutex);
    const auto callback = std::exchange(_onPingPong, nullptr);
    lock.unlock();
    callback(bytes);
}

void ServicePeer::OnPause() {
    // Set before the event, so that subscribers who ask IsConnected see the new state. Handlers
    // and the stopped flag are left alone.
    _isConnected = false;
    FuncInfo(ToString());
    OnPaused(*this);
}

void ServicePeer::OnResume() {
    _isConnected = true;
    FuncInfo(ToString());
    OnResumed(*this);
}

void ServicePeer::OnStop(StopReason reason) {
    _isConnected = false;
    // The exchange lets just the first of several stops through; Start opens the way for the next.
    if (_isStopped.exchange(true))
        return;
    FuncInfo("{0} Reason : {1}", ToString(), EnumToString(reason));

    // The stop is complete before anyone hears of it, so that a subscriber may stop or start this peer again.
    const auto self = shared_from_this();
    // Copied because Dispose empties OnStoped.
    const auto subscribers = OnStoped;
    Dispose();
    subscribers(*this, reason);
}

void ServicePeer::Start() {
    const auto manager = Manager();
    if (!manager)
        return;
    // From here on OnReceiveCommand delivers again, which the answer to the authentication needs.
    _isStopped = false;
    _isConnected = false;
    AddCommandHandler(kSystem, ServiceCommand::AuthFinished, {this, &ServicePeer::OnAuthFinished});

    CancelTimeout();
    // The serial is captured after CancelTimeout has raised it. If that made it 5, the task holds
    // 5; a later cancel makes it 6, and a task already queued sees 5 against 6 and does nothing.
    const auto onTimeout = [this, serial = _timeoutSerial] {
        if (serial == _timeoutSerial)
            AuthTimeout();
    };
    _timeoutTask = manager->TaskSchduler->Schedule({weak_from_this(), onTimeout}, kAuthTimeoutMilliseconds);
    FuncInfo("{0} Start Authentication.", ToString());
}

void ServicePeer::OnStart() {
    _isConnected = true;
    OnStarted(*this);
}

void ServicePeer::OnAuthFinished(const Payload& payload) {
    // Decoded first: after a malformed answer the time-out must still end the wait.
    const AuthResponse response = AuthResponseExtension::GetAuthResponse(payload);
    EndAuthentication();
    // A subscriber may stop the peer from here. The check of the stopped flag below then keeps
    // OnStart from marking it connected.
    OnAuthed(*this, response.AuthResult, response.Id, response.IOKey);
    if (response.AuthResult != AuthResult::Success)
        FailAuthentication(response.AuthResult);
    else if (!_isStopped)
        OnStart();
    FuncInfo("{0} Result : {1}.", ToString(), EnumToString(response.AuthResult));
}

void ServicePeer::AuthTimeout() {
    // Also removes the answer's handler, so an answer that arrives later is dropped as a late
    // payload and cannot start the peer.
    EndAuthentication();
    OnAuthed(*this, AuthResult::ClientTimeout, 0, std::nullopt);
    FailAuthentication(AuthResult::ClientTimeout);
}

void ServicePeer::EndAuthentication() {
    CancelTimeout();
    // The handler built here equals the one added in Start, because handlers compare by their
    // delegates, not by origin.
    RemoveCommandHandler(kSystem, ServiceCommand::AuthFinished, {this, &ServicePeer::OnAuthFinished});
}

void ServicePeer::CancelTimeout() {
    std::exchange(_timeoutTask, {}).Dispose();
    ++_timeoutSerial;
}

void ServicePeer::FailAuthentication(AuthResult result) {
    FuncWarn("{0} Authentication Failure : {1}", ToString(), EnumToString(result));
    Stop(StopReason::AuthFailure);
}

void ServicePeer::OnDisonnected(const Payload& payload) {
    // A notice without a payload counts as a stop by the service.
    const StopReason reason = payload ? StopReasonExtension::GetStopReason(payload) : StopReason::ByService;
    FuncInfo("{0} Disconnected because of {1}.", ToString(), EnumToString(reason));
    Stop(reason);
}

void ServicePeer::AuthExtraData(const Payload& payload) {
    OnAuthExtraData(payload);
    // Clearing after the call is what limits each subscriber to one delivery.
    OnAuthExtraData.Clear();
}

void ServicePeer::OnGetServiceExcetion(const Payload& payload) {
    _onServiceExceptionCount(ByteArrayExtension::GetInt(payload));
}

} // namespace Dravik::Net
