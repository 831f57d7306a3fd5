/*
 * Speaks for the player in a battle room: it encodes inputs, commands and pings for sending, and
 * decodes the room's messages into events. Handlers that raise events share one lock with Dispose,
 * so they run one at a time and none raises after disposal. They also stamp the time the room was
 * last heard, from which SinceHeard measures silence. Inputs, player commands and pings go out
 * without order, while leaving and sync requests are sent in order.
 */
#include "net/agents/ZQRoomAgent.h"

#include "battle/state/ArrayHelper.h"
#include "foundation/common/Errors.h"
#include "foundation/time/TimeX.h"
#include "net/codec/Serializer.h"
#include "net/codec/SingleValuePayload.h"

#include <array>
#include <utility>

namespace Dravik::Net {

using ZQ::GameCore::InputEvent;
using ZQ::GameCore::PlayerSystemCommand;

// The last-heard time starts at construction, so SinceHeard counts from there until the first
// message. It is set before Initialize registers the handlers that overwrite it.
ZQRoomAgent::ZQRoomAgent(std::shared_ptr<IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), SubsystemCategory::ZQRoomSystem), _lastHeardTicks(TimeX::Elapsed().Ticks) {
    Initialize({
        {ZQRoomCommand::ReadyToStart, {this, &ZQRoomAgent::OnReadyToStartNotify}},
        {ZQRoomCommand::PeriodicSignal, {this, &ZQRoomAgent::OnPeriodicSignalNotify}},
        {ZQRoomCommand::StartSync, {this, &ZQRoomAgent::OnStartSyncNotify}},
        {ZQRoomCommand::SyncState, {this, &ZQRoomAgent::OnSyncStateNotify}},
        {ZQRoomCommand::LeaveRoom, {this, &ZQRoomAgent::OnLeaveRoomRPC}},
        {ZQRoomCommand::InputEvent, {this, &ZQRoomAgent::OnTransmitInputEventRPC}},
        {ZQRoomCommand::PlayerSystemCommand, {this, &ZQRoomAgent::OnTransmitPlayerSystemCommand}},
        {ZQRoomCommand::WinnerAnnounce, {this, &ZQRoomAgent::OnWinnerAnnounceNotify}},
        {ZQRoomCommand::EndGame, {this, &ZQRoomAgent::OnEndGameNotify}},
        {ZQRoomCommand::DiscardInput, {this, &ZQRoomAgent::OnDiscardInputNotify}},
        {ZQRoomCommand::Ping, {this, &ZQRoomAgent::OnPing}},
        {ZQRoomCommand::AckInput, {this, &ZQRoomAgent::OnAckInputNotify}},
        {ZQRoomCommand::SyncNotify, {this, &ZQRoomAgent::OnSyncNotify}},
        {ZQRoomCommand::CheckState, {this, &ZQRoomAgent::OnCheckStateNotify}},
    });
}

// Must run here and not be left to the base destructor: by then the lock, buffers and events of
// this class are gone, and only the base Dispose would run.
ZQRoomAgent::~ZQRoomAgent() {
    ZQRoomAgent::Dispose();
}

void ZQRoomAgent::Dispose() {
    // Removing the handlers comes first, so that new messages stop arriving. The flag then covers
    // a handler that had already started and was waiting for the lock: it gets the lock after this
    // method and returns.
    ServiceCommandAgent::Dispose();
    // A handler already running on the socket's thread finishes before the listeners may go.
    const std::lock_guard lock(_handlerMutex);
    _disposed = true;
}

// Reads the atomic time without the handler lock, so a slow listener cannot hold up the caller.
TimeSpan ZQRoomAgent::SinceHeard() const {
    return TimeSpan{TimeX::Elapsed().Ticks - _lastHeardTicks.load()};
}

Bytes ZQRoomAgent::WriteInputs(std::span<const InputEvent> inputs) {
    return ZQ::GameCore::ArrayHelper::WriteBinary(inputs);
}

Bytes ZQRoomAgent::WriteCommands(std::span<const PlayerSystemCommand> commands) {
    return ZQ::GameCore::ArrayHelper::WriteBinary(commands);
}

Bytes ZQRoomAgent::WriteReadyToStart(int32_t roomID, int32_t remainSeconds) {
    // The order is fixed by OnReadyToStartNotify, which reads the room id first and the seconds
    // second.
    const std::array<int32_t, 2> values{roomID, remainSeconds};
    return ByteArrayExtension::GetBytes(std::span<const int32_t>(values));
}

void ZQRoomAgent::SendInputEvent(std::span<const InputEvent> inputs) {
    SendNoOrderCommand(ZQRoomCommand::InputEvent, WriteInputs(inputs));
}

void ZQRoomAgent::SendPlayerSystemCommand(std::span<const PlayerSystemCommand> commands) {
    SendNoOrderCommand(ZQRoomCommand::PlayerSystemCommand, WriteCommands(commands));
}

void ZQRoomAgent::SendLeaveRoom() {
    SendCommand(ZQRoomCommand::LeaveRoom, std::nullopt);
}

void ZQRoomAgent::SendSync(int64_t frame, SyncReasonCode syncReason) {
    SendCommand(ZQRoomCommand::Sync, SyncRPCPayloadHelper::GetBytes(SyncRPCPayload{frame, syncReason}));
}

void ZQRoomAgent::Ping(uint8_t pingNumber) {
    // The room returns the time unchanged and only this game compares it: the steady clock's, which no step of the wall
    // clock moves.
    SendNoOrderCommand(ZQRoomCommand::Ping, PingInfoExtension::GetBytes(PingInfo{pingNumber, TimeX::Elapsed().Ticks}));
}

// Each handler notes that the room was heard, holds the lock while it decodes and raises, and does nothing once the
// agent is disposed.
#define ZQ_ROOM_HANDLER_GUARD                                                                                          \
    _lastHeardTicks = TimeX::Elapsed().Ticks;                                                                          \
    const std::lock_guard lock(_handlerMutex);                                                                         \
    if (_disposed)                                                                                                     \
    return

void ZQRoomAgent::OnTransmitInputEventRPC(const Payload& payload) {
    // The guard has to stand directly in the handler's body, because its lock is a local that must
    // live until the listeners return. A slow listener therefore delays the other handlers and
    // Dispose. The time is stamped before anything can fail, so even a malformed message counts as
    // hearing the room.
    ZQ_ROOM_HANDLER_GUARD;
    // The count is checked against the payload before the buffer grows, and every element is read from zero.
    const auto inputs = ZQ::GameCore::ArrayHelper::ReadBinary(Serializer::RequirePayload(payload), _receiveBuffer);
    OnReceiveInputEvent(inputs);
}

void ZQRoomAgent::OnTransmitPlayerSystemCommand(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    // This buffer is reused from message to message, which the lock makes possible; inputs have
    // their own.
    const auto commands =
        ZQ::GameCore::ArrayHelper::ReadBinary(Serializer::RequirePayload(payload), _receivePlayerSystemCommandBuffer);
    OnReceivePlayerSystemCommand(commands);
}

void ZQRoomAgent::OnLeaveRoomRPC(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    OnLeaveRoomEvent(ByteArrayExtension::GetLong(payload));
}

void ZQRoomAgent::OnPing(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const PingInfo info = PingInfoExtension::GetPingInfo(payload);
    // The sending time travels inside the ping, so no list of open pings is needed here. One sent
    // at tick 5000 and heard at tick 5300 gives 300 ticks for the round trip.
    OnPingEvent(info.PingNumber, TimeSpan{TimeX::Elapsed().Ticks - info.PingTicks});
}

void ZQRoomAgent::OnReadyToStartNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const auto values = ByteArrayExtension::GetInts(payload);
    // Both values are indexed below, so a missing or shorter array must be refused first. The
    // values {7, 30} raise room 7 with 30 seconds left, and anything after the second is ignored.
    if (!values || values->size() < 2)
        throw FormatError("The ready-to-start notice needs a room id and the seconds left.");
    OnReadyToStartEvent((*values)[0], (*values)[1]);
}

void ZQRoomAgent::OnStartSyncNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const GameInitParameter parameter = StartGameNotifyPayloadHelper::GetGameInitParameter(payload);
    OnStartSyncEvent(parameter);
}

void ZQRoomAgent::OnPeriodicSignalNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const auto signal = PeriodicSignalPayloadHelper::GetPeriodicSignalPayload(payload);
    OnPeriodicSignalEvent(signal.CurretnFrame, signal.CurretnFraction);
}

void ZQRoomAgent::OnSyncStateNotify(const Payload&) {}

void ZQRoomAgent::OnWinnerAnnounceNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const auto winner = WinnerAnnounceDataPayloadHelper::GetWinnerAnnounceData(payload);
    OnWinnerAnnounceEvent(winner.Frame, winner.WinnerTeam);
}

void ZQRoomAgent::OnEndGameNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    OnEndGameEvent(ByteArrayExtension::GetLong(payload));
}

void ZQRoomAgent::OnDiscardInputNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const InputDiscardInfo info = InputDiscardInfoExtension::GetInputDiscardInfo(payload);
    OnDiscardInputEvent(info);
}

void ZQRoomAgent::OnAckInputNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    OnAckInputEvent(ByteArrayExtension::GetLong(payload));
}

void ZQRoomAgent::OnSyncNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    // Passes the payload on without decoding it into a record, so its format is the listeners'
    // concern.
    OnSyncEvent(Serializer::RequirePayload(payload));
}

void ZQRoomAgent::OnCheckStateNotify(const Payload& payload) {
    ZQ_ROOM_HANDLER_GUARD;
    const auto check = CheckStateNotifyPayloadHelper::GetCheckStateNotifyPayload(payload);
    // No comparison happens here: listeners get the frame together with the hash, so they can
    // match it with their own state of that frame.
    OnCheckStateEvent(check.Frame, check.HashCode);
}

#undef ZQ_ROOM_HANDLER_GUARD

} // namespace Dravik::Net
