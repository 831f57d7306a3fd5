#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/events/Event.h"
#include "foundation/scheduling/ITaskScheduler.h"
#include "net/records/ServiceRecords.h"
#include "net/services/CommandHandlerTable.h"
#include "net/services/IServicePeer.h"

#include <atomic>
#include <memory>

namespace Dravik::Net {

class ServicePeerManager;

/// The client's end of one service: it authenticates, routes received commands to their handlers and reports how the
/// connection fares. Its manager makes it and owns the transport; once the manager is gone, nothing is sent.
///
/// Everything runs on the manager's scheduler, except that any thread may send and ask IsConnected.
class ServicePeer : public IServicePeer, public IDisposable, public std::enable_shared_from_this<ServicePeer> {
public:
    // A stop removes the subscribers of these five.
    Event<ServicePeer&, AuthResult, int64_t, const WireString&> OnAuthed;
    Event<ServicePeer&> OnStarted;
    Event<ServicePeer&, StopReason> OnStoped;
    Event<ServicePeer&> OnResumed;
    Event<ServicePeer&> OnPaused;
    /// Each subscriber is served once.
    Event<const Payload&> OnAuthExtraData;

    void AddCommandHandler(SubsystemCategory category, CommandCode command,
                           const ServiceCommandHandler& handler) override;
    void RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                              const ServiceCommandHandler& handler) override;
    void SendCommand(SubsystemCategory category, CommandCode command, Payload payload) override;
    void SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) override;
    /// Cancels the authentication time-out and removes subscribers. Command handlers stay.
    void Dispose() override;

    /// Authenticated, and neither paused nor stopped.
    bool IsConnected() const { return _isConnected; }
    std::shared_ptr<ServicePeerManager> Manager() const { return _manager.lock(); }
    void Stop(StopReason reason);

    // What the transport tells its peer.
    void OnReceiveCommand(SubsystemCategory category, int16_t command, const Payload& payload);
    void ReceivePingPong(const Bytes& bytes);
    void OnPause();
    void OnResume();
    void OnStop(StopReason reason);

protected:
    explicit ServicePeer(const std::shared_ptr<ServicePeerManager>& manager);

    /// Begins to wait for the result of authentication. The derived peer sends the request.
    void Start();

private:
    void OnStart();
    void OnAuthFinished(const Payload& payload);
    void AuthTimeout();
    void EndAuthentication();
    void CancelTimeout();
    void FailAuthentication(AuthResult result);
    void OnDisonnected(const Payload& payload);
    void AuthExtraData(const Payload& payload);
    void OnGetServiceExcetion(const Payload& payload);

    std::weak_ptr<ServicePeerManager> _manager;
    CommandHandlerTable _commandHandlerTable;
    std::atomic<bool> _isConnected = false;
    std::atomic<bool> _isStopped = false;
    TaskHandle _timeoutTask;
    /// Tells a time-out that was already queued when it was cancelled from the current one.
    uint32_t _timeoutSerial = 0;
    std::mutex _pingPongMutex;
    Delegate<const Bytes&> _onPingPong;
    Delegate<int32_t> _onServiceExceptionCount;
};

} // namespace Dravik::Net
