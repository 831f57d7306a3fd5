#pragma once

#include "battle/state/input/InputEvent.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "foundation/events/Event.h"
#include "foundation/time/TimeSpan.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/BattleRecords.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace Dravik::Net {

enum class ZQRoomCommand : int16_t {
    InputEvent = 0,
    LeaveRoom = 2,
    PlayerSystemCommand = 3,
    Ping = 4,
    Sync = 5,
    ReadyToStart = 6,
    StartSync = 7,
    PeriodicSignal = 9,
    SyncState = 10,
    WinnerAnnounce = 11,
    EndGame = 12,
    DiscardInput = 13,
    AckInput = 14,
    SyncNotify = 15,
    CheckState = 16,
};

/// The in-battle conversation with the room: it only encodes what the session sends and raises what the room says.
///
/// Handlers run where the peer delivers a command, which for an immediate packet is the socket's own thread. Dispose
/// removes them and then waits for one that is still running, so whoever listens may go once it returns.
class ZQRoomAgent final : public ServiceCommandAgent {
public:
    using Inputs = std::span<const ZQ::GameCore::InputEvent>;
    using Commands = std::span<const ZQ::GameCore::PlayerSystemCommand>;

    explicit ZQRoomAgent(std::shared_ptr<IServicePeer> peer);
    ~ZQRoomAgent() override;

    Event<int32_t, int32_t> OnReadyToStartEvent;
    Event<const GameInitParameter&> OnStartSyncEvent;
    Event<int64_t, int64_t> OnPeriodicSignalEvent;
    /// The view lasts until the next list arrives: listeners copy what they keep.
    Event<Inputs> OnReceiveInputEvent;
    Event<Commands> OnReceivePlayerSystemCommand;
    Event<const InputDiscardInfo&> OnDiscardInputEvent;
    Event<int64_t> OnAckInputEvent;
    Event<int32_t, TimeSpan> OnPingEvent;
    Event<int64_t, int32_t> OnCheckStateEvent;
    Event<std::span<const uint8_t>> OnSyncEvent;
    Event<int64_t, int32_t> OnWinnerAnnounceEvent;
    Event<int64_t> OnEndGameEvent;
    Event<int64_t> OnLeaveRoomEvent;

    void SendInputEvent(std::span<const ZQ::GameCore::InputEvent> inputs);
    void SendPlayerSystemCommand(std::span<const ZQ::GameCore::PlayerSystemCommand> commands);
    void SendLeaveRoom();
    void SendSync(int64_t frame, SyncReasonCode syncReason);
    void Ping(uint8_t pingNumber);
    /// The time since the room's last command of any kind, or since the agent was made.
    TimeSpan SinceHeard() const;

    void Dispose() override;

    /// The input list of command 0, as both sides write it.
    static Bytes WriteInputs(std::span<const ZQ::GameCore::InputEvent> inputs);
    static Bytes WriteCommands(std::span<const ZQ::GameCore::PlayerSystemCommand> commands);
    /// The ready-to-start integers of command 6.
    static Bytes WriteReadyToStart(int32_t roomID, int32_t remainSeconds);

private:
    void OnTransmitInputEventRPC(const Payload& payload);
    void OnLeaveRoomRPC(const Payload& payload);
    void OnTransmitPlayerSystemCommand(const Payload& payload);
    void OnPing(const Payload& payload);
    void OnReadyToStartNotify(const Payload& payload);
    void OnStartSyncNotify(const Payload& payload);
    void OnPeriodicSignalNotify(const Payload& payload);
    void OnSyncStateNotify(const Payload& payload);
    void OnWinnerAnnounceNotify(const Payload& payload);
    void OnEndGameNotify(const Payload& payload);
    void OnDiscardInputNotify(const Payload& payload);
    void OnAckInputNotify(const Payload& payload);
    void OnSyncNotify(const Payload& payload);
    void OnCheckStateNotify(const Payload& payload);

    /// Reused for every list received, and they only ever grow. Each agent has its own: agents of one process read on
    /// their own network threads, and a list raised from a shared buffer could be overwritten while it is heard.
    std::vector<ZQ::GameCore::InputEvent> _receiveBuffer;
    std::vector<ZQ::GameCore::PlayerSystemCommand> _receivePlayerSystemCommandBuffer;

    /// Held by every handler while it runs, and by Dispose; the same thread may take it again.
    std::recursive_mutex _handlerMutex;
    bool _disposed = false;
    std::atomic<int64_t> _lastHeardTicks;
};

} // namespace Dravik::Net
