/*
 * Carries friend traffic between typed calls and the wire: requests are encoded and sent as
 * commands, and incoming commands are routed to handlers that decode them and raise the matching
 * event. All handlers but the one for new requests go through Relay, which takes the record type
 * and its decoder as template arguments. The agent keeps no friend data of its own.
 */
#include "client/meta/friend/FriendAgent.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ::Friend {

using namespace Net::Friend;

FriendAgent::FriendAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::FriendSubsystem) {
    // Pairs each incoming command with its handler. A new kind of answer needs an entry here
    // besides its handler and its event.
    Initialize({{FindFriendListResp, {this, &FriendAgent::OnFindFriendListResp}},
                {FindRecentListResp, {this, &FriendAgent::OnFindRecentListResp}},
                {FriendAcceptListResp, {this, &FriendAgent::OnFriendAcceptListResp}},
                {FriendQueryResp, {this, &FriendAgent::OnFriendQueryResp}},
                {FriendAddResp, {this, &FriendAgent::OnFriendAddResp}},
                {FriendAddReplyResp, {this, &FriendAgent::OnFriendAddReplyResp}},
                {FriendRemoveResp, {this, &FriendAgent::OnFriendRemoveResp}},
                {FriendStatusNotify, {this, &FriendAgent::OnFriendStatusNotify}},
                {FriendNewRequestNotify, {this, &FriendAgent::OnFriendNewRequestNotify}}});
}

void FriendAgent::OnFriendQueryReq(const Net::WireString& playerName) {
    SendCommand(FriendQuery, FriendQueryReqExtension::GetBytes(FriendQueryReq{playerName}));
}

void FriendAgent::OnFriendAddReq(int64_t playerID) {
    // The payload is the bare player id, with no record around it, as in a removal.
    SendCommand(FriendAdd, ByteArrayExtension::GetBytes(playerID));
}

void FriendAgent::OnFriendAddReplyReq(int64_t playerID, bool allowOrDeny) {
    SendCommand(FriendAddReply, FriendAddReplyReqExtension::GetBytes(FriendAddReplyReq{playerID, allowOrDeny}));
}

void FriendAgent::OnFriendRemoveReq(int64_t playerID) {
    SendCommand(FriendRemove, ByteArrayExtension::GetBytes(playerID));
}

void FriendAgent::OnFriendUpdataStatusReq(FriendActiveStatus status, bool isAdd) {
    // The record takes the flag before the status, the reverse of the parameters' order.
    SendCommand(FriendUpdataStatus, FriendUpdataStatusReqExtension::GetBytes(FriendUpdataStatusReq{isAdd, status}));
}

template <typename Record, auto Decode>
void FriendAgent::Relay(const Event<const Record&>& event, const Net::Payload& payload) {
    // Checked first, so that nothing is decoded when nobody listens.
    if (event.IsEmpty())
        return;
    // A record that is missing as a whole reaches nobody; the system reads every answer as a record.
    if (const auto record = Decode(payload))
        event(*record);
}

void FriendAgent::OnFindFriendListResp(const Net::Payload& payload) {
    // The four list answers share one record type and decoder, so only the event passed here tells
    // them apart; the compiler would accept the wrong one.
    Relay<FriendListResp, FriendListRespExtension::GetFriendListResp>(OnFindFriendListRespAction, payload);
}

void FriendAgent::OnFindRecentListResp(const Net::Payload& payload) {
    Relay<FriendListResp, FriendListRespExtension::GetFriendListResp>(OnFindRecentListRespAction, payload);
}

void FriendAgent::OnFriendAcceptListResp(const Net::Payload& payload) {
    Relay<FriendListResp, FriendListRespExtension::GetFriendListResp>(OnFriendAcceptListRespAction, payload);
}

void FriendAgent::OnFriendQueryResp(const Net::Payload& payload) {
    Relay<FriendListResp, FriendListRespExtension::GetFriendListResp>(OnFriendQueryRespAction, payload);
}

void FriendAgent::OnFriendAddResp(const Net::Payload& payload) {
    // The record's name is written in full because inside this class the short name FriendAddResp
    // means the command, as in the table of the constructor.
    Relay<Net::Friend::FriendAddResp, FriendAddRespExtension::GetFriendAddResp>(OnFriendAddRespAction, payload);
}

void FriendAgent::OnFriendAddReplyResp(const Net::Payload& payload) {
    Relay<FriendDataResp, FriendDataRespExtension::GetFriendDataResp>(OnFriendAddReplyRespAction, payload);
}

void FriendAgent::OnFriendRemoveResp(const Net::Payload& payload) {
    Relay<FriendDataResp, FriendDataRespExtension::GetFriendDataResp>(OnFriendRemoveRespAction, payload);
}

void FriendAgent::OnFriendStatusNotify(const Net::Payload& payload) {
    Relay<Net::Friend::FriendStatusNotify, FriendStatusNotifyExtension::GetFriendStatusNotify>(
        OnFriendStatusNotifyAction, payload);
}

void FriendAgent::OnFriendNewRequestNotify(const Net::Payload& payload) {
    // The payload is a single boolean, not a record, so there is no missing-record case and Relay
    // is not used.
    if (!OnFriendNewRequestNotifyAction.IsEmpty())
        OnFriendNewRequestNotifyAction(ByteArrayExtension::GetBoolean(payload));
}

} // namespace Dravik::ZQ::Friend
