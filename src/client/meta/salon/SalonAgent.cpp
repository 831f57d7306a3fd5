/*
 * Sends join, leave and member updates for the salon and hands on what the server returns. Join
 * and leave each keep one waiting callback that their answer takes, while the notices go to events
 * and need no request.
 */
#include "client/meta/salon/SalonAgent.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ::Salon {

using Net::Salon::MemberExtension;

Agent::Agent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::SalonSystem) {
    Initialize({{Join, {this, &Agent::OnJoinResp}},
                {JoinNotify, {this, &Agent::OnJoinNotify}},
                {UpdateTransformNotify, {this, &Agent::OnUpdateTransformNotify}},
                {Leave, {this, &Agent::OnLeaveResp}},
                {LeaveNotify, {this, &Agent::OnLeaveNotify}}});
}

void Agent::SendJoin(Callback callback) {
    // A join asked for while another waits is dropped, and its callback with it.
    if (_onJoinRespHandler)
        return;
    _onJoinRespHandler = std::move(callback);
    SendCommand(Join);
}

void Agent::SendLeave(Callback callback) {
    if (_onLeaveRespHandler)
        return;
    _onLeaveRespHandler = std::move(callback);
    SendCommand(Leave);
}

// Keeps no slot, so updates can follow each other without waiting for an answer.
void Agent::SendUpdate(const Net::Salon::Member& member) {
    SendCommand(Update, MemberExtension::GetBytes(member));
}

void Agent::OnJoinResp(const Net::Payload& payload) {
    const bool joined = ByteArrayExtension::GetBoolean(payload);
    // The slot is emptied before the callback runs, so the callback may send another join at once.
    std::exchange(_onJoinRespHandler, nullptr)(joined);
}

void Agent::OnLeaveResp(const Net::Payload& payload) {
    const bool left = ByteArrayExtension::GetBoolean(payload);
    std::exchange(_onLeaveRespHandler, nullptr)(left);
}

void Agent::OnJoinNotify(const Net::Payload& payload) {
    OnJoinNotifyHandler(ByteArrayExtension::GetLong(payload));
}

void Agent::OnLeaveNotify(const Net::Payload& payload) {
    OnLeaveNotifyHandler(ByteArrayExtension::GetLong(payload));
}

void Agent::OnUpdateTransformNotify(const Net::Payload& payload) {
    // With no listener the payload is not even decoded.
    if (!OnUpdateNotifyHandler.IsEmpty())
        OnUpdateNotifyHandler(MemberExtension::GetMember(payload));
}

} // namespace Dravik::ZQ::Salon
