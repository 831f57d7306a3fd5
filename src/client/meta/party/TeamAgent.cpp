/*
 * Translates between party commands on the wire and events: a request method packs its arguments
 * into a record and sends it, and a handler decodes a payload and raises the event of its own
 * name. Nothing is kept between the two directions, so requests may overlap and an answer is not
 * tied to the call that caused it. NewTeam::TeamAgent speaks on the same category, and the command
 * codes keep the two protocols apart.
 */
#include "client/meta/party/TeamAgent.h"

#include <utility>

namespace Dravik::ZQ::Team {
namespace {

using namespace Records;

/// Decodes first, then raises the event if anyone listens.
template <typename Decoder, typename Action>
void Relay(const Decoder& decode, const Net::Payload& payload, const Action& action) {
    // Decoding does not depend on listeners, unlike in MatchAgent, so an arriving payload passes
    // through its decoder even when nobody hears the event.
    const auto record = decode(payload);
    // The record is local to this call, so a listener must copy what it needs later and keep no
    // reference to it.
    if (!action.IsEmpty())
        action(record);
}

} // namespace

TeamAgent::TeamAgent(std::shared_ptr<Net::IServicePeer> servicePeer)
    : ServiceCommandAgent(std::move(servicePeer), Net::SubsystemCategory::TeamSubsystem) {
    // Twelve answers and six notifications share this table. A handler added to the class is
    // reached only once its code has an entry here.
    Initialize({
        {TeamCommands::CreateTeamResp, {this, &TeamAgent::OnCreateTeamResp}},
        {TeamCommands::JoinTeamResp, {this, &TeamAgent::OnJoinTeamResp}},
        {TeamCommands::LeaveTeamResp, {this, &TeamAgent::OnLeaveTeamResp}},
        {TeamCommands::KickedTeamResp, {this, &TeamAgent::OnKickedTeamResp}},
        {TeamCommands::KickPlayerResp, {this, &TeamAgent::OnKickPlayerResp}},
        {TeamCommands::InviteFriendResp, {this, &TeamAgent::OnInviteFriendResp}},
        {TeamCommands::JoinFriendTeamResp, {this, &TeamAgent::OnJoinFriendTeamResp}},
        {TeamCommands::ReplyJoinFriendTeamResp, {this, &TeamAgent::OnReplyJoinFriendTeamResp}},
        {TeamCommands::ChangeCharacterResp, {this, &TeamAgent::OnChangeCharacterResp}},
        {TeamCommands::ChangeGameModeResp, {this, &TeamAgent::OnChangeGameModeResp}},
        {TeamCommands::SetStatusResp, {this, &TeamAgent::OnSetStatusResp}},
        {TeamCommands::UpdateCustomDataResp, {this, &TeamAgent::OnUpdateCustomDataResp}},
        {TeamCommands::ChangeToFriendTeamNotify, {this, &TeamAgent::OnChangeToFriendTeamNotify}},
        {TeamCommands::UpdateTeamNotify, {this, &TeamAgent::OnUpdateTeamNotify}},
        {TeamCommands::InviteFriendNotify, {this, &TeamAgent::OnInviteFriendNotify}},
        {TeamCommands::InviteesPostBackNotify, {this, &TeamAgent::OnInviteesPostBackNotify}},
        {TeamCommands::JoinFriendNotify, {this, &TeamAgent::OnJoinFriendNotify}},
        {TeamCommands::UpdateTeammateStatusNotify, {this, &TeamAgent::OnUpdateTeammateStatusNotify}},
    });
}

void TeamAgent::OnCreateTeamReq(int32_t presetID) {
    // The one request without a command field: its code is fixed.
    SendCommand(TeamCommands::CreateTeamReq, CreateTeamReqExtension::GetBytes(CreateTeamReq{presetID}));
}

// The inviter, the party and the reply travel together, so this agent need not remember the
// invitation that is being answered.
void TeamAgent::OnJoinTeamReq(int64_t inviteMePlayerID, int64_t teamUID, TeamResult respondType) {
    JoinTeamReq request;
    request.InviteMePlayerID = inviteMePlayerID;
    request.TeamUID = teamUID;
    request.RespondType = respondType;
    // The code comes from the record's Command field, which is left at its default, so code and
    // payload come from the same type. The other requests that fill in such a record follow this
    // pattern.
    SendCommand(request.Command, JoinTeamReqExtension::GetBytes(request));
}

void TeamAgent::OnLeaveTeamReq() {
    // The code alone is the request; no party id goes with it.
    SendCommand(TeamCommands::LeaveTeamReq);
}

void TeamAgent::OnKickPlayer(int64_t playerID) {
    KickPlayerReq request;
    request.PlayerID = playerID;
    SendCommand(request.Command, KickPlayerReqExtension::GetBytes(request));
}

void TeamAgent::OnInviteFriendReq(int64_t playerID) {
    InviteFriendReq request;
    request.PlayerID = playerID;
    SendCommand(request.Command, InviteFriendReqExtension::GetBytes(request));
}

// Names the friend and not the party: the caller needs no party id, unlike in OnJoinTeamReq.
void TeamAgent::OnJoinFriendTeamReq(int64_t playerID) {
    JoinFriendTeamReq request;
    request.PlayerID = playerID;
    SendCommand(request.Command, JoinFriendTeamReqExtension::GetBytes(request));
}

// The result comes first here but last in OnJoinTeamReq; mind the order when moving between the
// two.
void TeamAgent::OnReplyJoinFriendTeamReq(TeamResult respondType, int64_t playerID) {
    ReplyJoinFriendTeamReq request;
    request.PlayerID = playerID;
    request.RespondType = respondType;
    SendCommand(request.Command, ReplyJoinFriendTeamReqExtension::GetBytes(request));
}

// The dye list is taken by value and then moved into the request, so a caller that is done with
// its own list can move it in and save a copy.
void TeamAgent::OnChangeCharacter(int32_t characterId, int32_t outfitID, Net::WireArray<int32_t> dyeIDs) {
    ChangeCharacterReq request;
    request.CharacterID = characterId;
    request.OutfitID = outfitID;
    request.DyeIDs = std::move(dyeIDs);
    SendCommand(request.Command, ChangeCharacterReqExtension::GetBytes(request));
}

void TeamAgent::OnChangeGameMode(int32_t gameMode) {
    ChangeGameModeReq request;
    request.GameMode = gameMode;
    SendCommand(request.Command, ChangeGameModeReqExtension::GetBytes(request));
}

// Ready, ready-cancel and complete-loading differ only in their code. No payload goes with them,
// so choosing the right command constant is all that tells them apart.
void TeamAgent::OnSetReadyReq() {
    SendCommand(TeamCommands::SetReadyReq);
}

void TeamAgent::OnSetReadyCancelReq() {
    SendCommand(TeamCommands::SetReadyCancelReq);
}

void TeamAgent::OnSetCompleteLoadingReq() {
    SendCommand(TeamCommands::SetCompleteLoadingReq);
}

void TeamAgent::OnUpdatePlayerCustomDataReq(Net::PlayerCustomData data) {
    // A value record: no presence byte before it.
    SendCommand(TeamCommands::UpdateCustomDataReq, Net::PayloadExtension<Net::PlayerCustomData>::GetBytes(data));
}

// This handler and those below differ only in the decoder and event they give to Relay. The two
// must belong to the same record, and the command in the constructor's table must be the one that
// carries it.
void TeamAgent::OnCreateTeamResp(const Net::Payload& payload) {
    Relay(CreateTeamRespExtension::GetCreateTeamResp, payload, OnCreateTeamRespAction);
}

void TeamAgent::OnJoinTeamResp(const Net::Payload& payload) {
    Relay(JoinTeamRespExtension::GetJoinTeamResp, payload, OnJoinTeamRespAction);
}

void TeamAgent::OnLeaveTeamResp(const Net::Payload& payload) {
    Relay(LeaveTeamRespExtension::GetLeaveTeamResp, payload, OnLeaveTeamRespAction);
}

// Separate from OnKickPlayerResp below: the two have their own codes, records and events, and a
// listener for one does not hear the other.
void TeamAgent::OnKickedTeamResp(const Net::Payload& payload) {
    Relay(KickedTeamRespExtension::GetKickedTeamResp, payload, OnKickedTeamRespAction);
}

void TeamAgent::OnKickPlayerResp(const Net::Payload& payload) {
    Relay(KickPlayerRespExtension::GetKickPlayerResp, payload, OnKickPlayerRespAction);
}

void TeamAgent::OnInviteFriendResp(const Net::Payload& payload) {
    Relay(InviteFriendRespExtension::GetInviteFriendResp, payload, OnInviteFriendRespAction);
}

void TeamAgent::OnJoinFriendTeamResp(const Net::Payload& payload) {
    Relay(JoinFriendTeamRespExtension::GetJoinFriendTeamResp, payload, OnJoinFriendTeamRespAction);
}

void TeamAgent::OnReplyJoinFriendTeamResp(const Net::Payload& payload) {
    Relay(ReplyJoinFriendTeamRespExtension::GetReplyJoinFriendTeamResp, payload, OnReplyJoinFriendTeamRespAction);
}

void TeamAgent::OnChangeCharacterResp(const Net::Payload& payload) {
    Relay(ChangeCharacterRespExtension::GetChangeCharacterResp, payload, OnChangeCharacterRespAction);
}

void TeamAgent::OnChangeGameModeResp(const Net::Payload& payload) {
    Relay(ChangeGameModeRespExtension::GetChangeGameModeResp, payload, OnChangeGameModeRespAction);
}

// No request above shares this answer's name; the ready and loading requests go out under codes of
// their own.
void TeamAgent::OnSetStatusResp(const Net::Payload& payload) {
    Relay(SetStatusRespExtension::GetSetStatusResp, payload, OnSetStatusRespAction);
}

void TeamAgent::OnUpdateCustomDataResp(const Net::Payload& payload) {
    Relay(UpdateCustomDataRespExtension::GetUpdateCustomDataResp, payload, OnUpdateCustomDataRespAction);
}

// The notifications start here. They take the same route as the answers, but a listener must not
// assume that a request of its own came before.
void TeamAgent::OnChangeToFriendTeamNotify(const Net::Payload& payload) {
    Relay(ChangeToFriendTeamNotifyExtension::GetChangeToFriendTeamNotify, payload, OnChangeToFriendTeamNotifyAction);
}

// Independent of the UpdateNotify that NewTeam::TeamAgent handles: a listener here hears nothing
// of that one, and the record is a different type.
void TeamAgent::OnUpdateTeamNotify(const Net::Payload& payload) {
    Relay(UpdateTeamNotifyExtension::GetUpdateTeamNotify, payload, OnUpdateTeamNotifyAction);
}

void TeamAgent::OnInviteFriendNotify(const Net::Payload& payload) {
    Relay(InviteFriendNotifyExtension::GetInviteFriendNotify, payload, OnInviteFriendNotifyAction);
}

void TeamAgent::OnInviteesPostBackNotify(const Net::Payload& payload) {
    Relay(InviteesPostBackNotifyExtension::GetInviteesPostBackNotify, payload, OnInviteesPostBackNotifyAction);
}

void TeamAgent::OnJoinFriendNotify(const Net::Payload& payload) {
    Relay(JoinFriendNotifyExtension::GetJoinFriendNotify, payload, OnJoinFriendNotifyAction);
}

// Raised apart from OnUpdateTeamNotifyAction, so a listener that wants both kinds of update has to
// subscribe to both events.
void TeamAgent::OnUpdateTeammateStatusNotify(const Net::Payload& payload) {
    Relay(UpdateTeammateStatusNotifyExtension::GetUpdateTeammateStatusNotify, payload,
          OnUpdateTeammateStatusNotifyAction);
}

} // namespace Dravik::ZQ::Team
