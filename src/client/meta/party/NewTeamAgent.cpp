/*
 * Sends party requests with a callback parked in a slot, and hands the server's result to that
 * callback when the answer arrives. A filled slot marks a request in flight, so each slot serves
 * one request at a time. An answer finds its slot by command code alone. The party notification
 * uses no slot and goes out as an event.
 */
#include "client/meta/party/NewTeamAgent.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ::NewTeam {

using namespace Net::TeamSystem;

TeamAgent::TeamAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::TeamSubsystem) {
    Initialize({{CreateRpc, {this, &TeamAgent::HandleCreate}},
                {UpdatePresetRpc, {this, &TeamAgent::HandleUpdatePreset}},
                {UpdateCustomDataRpc, {this, &TeamAgent::HandleUpdateCustomData}},
                {UpdateStatusRpc, {this, &TeamAgent::HandleUpdateStatus}},
                {JoinRpc, {this, &TeamAgent::HandleJoin}},
                {LeaveRpc, {this, &TeamAgent::HandleLeave}},
                {KickRpc, {this, &TeamAgent::HandleKick}},
                {UpdateNotify, {this, &TeamAgent::UpdateTeamHandler}}});
}

// Returns false, with nothing sent, while the slot is taken. For example, SendUpdate(5, a)
// followed at once by SendUpdate(Status::Idle, b) sends only the preset, because both use
// _onUpdateRespHandler; b is discarded.
bool TeamAgent::Send(Callback& slot, Callback callback, Command command, Net::Payload payload) {
    if (slot)
        return false;
    // Stored before the send, so the callback is already in place whenever the answer comes.
    slot = std::move(callback);
    SendCommand(command, std::move(payload));
    return true;
}

void TeamAgent::SendCreate(int32_t presetID, const Member& member, Callback callback) {
    Send(_onCreateRespHandler, std::move(callback), CreateRpc,
         UpdateTeamCommandExtension::GetBytes(UpdateTeamCommand{presetID, member}));
}

void TeamAgent::SendUpdate(int32_t presetID, Callback callback) {
    Send(_onUpdateRespHandler, std::move(callback), UpdatePresetRpc, ByteArrayExtension::GetBytes(presetID));
}

void TeamAgent::SendUpdate(const Net::PlayerCustomData& customData, Callback callback) {
    Send(_onUpdateRespHandler, std::move(callback), UpdateCustomDataRpc,
         Net::PlayerCustomDataExtension::GetBytes(customData));
}

void TeamAgent::SendUpdate(Status status, Callback callback) {
    Send(_onUpdateRespHandler, std::move(callback), UpdateStatusRpc,
         ByteArrayExtension::GetBytes(static_cast<int32_t>(status)));
}

void TeamAgent::SendLeave(Callback callback) {
    Send(_onLeaveRespHandler, std::move(callback), LeaveRpc, std::nullopt);
}

void TeamAgent::CommonHandler(Callback& slot, const Net::Payload& payload) {
    const auto result = static_cast<TeamResult>(ByteArrayExtension::GetInt(payload));
    // Emptied after the call: a request of the same kind made from the callback is dropped.
    slot(result);
    // Frees this kind for its next request; without it Send would refuse every later one.
    slot = nullptr;
}

void TeamAgent::UpdateTeamHandler(const Net::Payload& payload) {
    // The party is decoded only when someone listens.
    if (!OnUpdateTeamHandler.IsEmpty())
        OnUpdateTeamHandler(TeamDataExtension::GetTeamData(payload));
}

} // namespace Dravik::ZQ::NewTeam
