#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/TeamRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::ZQ::Team {

namespace Records = Net::Team;

/// Speaks the party protocol on the global peer: each request goes out as an ordered command of the party category,
/// and each answer is decoded, whether anyone listens or not, and handed to the subscribers of its event. An answer
/// that says no record is passed on as an empty one. The agent keeps nothing and never answers by itself.
class TeamAgent final : public Net::ServiceCommandAgent {
public:
    template <typename Record>
    using Answer = Event<const Net::Wire<Record>&>;

    Answer<Records::CreateTeamResp> OnCreateTeamRespAction;
    Answer<Records::JoinTeamResp> OnJoinTeamRespAction;
    Answer<Records::LeaveTeamResp> OnLeaveTeamRespAction;
    Answer<Records::KickedTeamResp> OnKickedTeamRespAction;
    Answer<Records::KickPlayerResp> OnKickPlayerRespAction;
    Answer<Records::InviteFriendResp> OnInviteFriendRespAction;
    Answer<Records::JoinFriendTeamResp> OnJoinFriendTeamRespAction;
    Answer<Records::ReplyJoinFriendTeamResp> OnReplyJoinFriendTeamRespAction;
    Answer<Records::ChangeCharacterResp> OnChangeCharacterRespAction;
    Answer<Records::SetStatusResp> OnSetStatusRespAction;
    Answer<Records::UpdateCustomDataResp> OnUpdateCustomDataRespAction;
    Answer<Records::ChangeToFriendTeamNotify> OnChangeToFriendTeamNotifyAction;
    Answer<Records::UpdateTeamNotify> OnUpdateTeamNotifyAction;
    Answer<Records::InviteFriendNotify> OnInviteFriendNotifyAction;
    Answer<Records::InviteesPostBackNotify> OnInviteesPostBackNotifyAction;
    Answer<Records::JoinFriendNotify> OnJoinFriendNotifyAction;
    Answer<Records::UpdateTeammateStatusNotify> OnUpdateTeammateStatusNotifyAction;

    explicit TeamAgent(std::shared_ptr<Net::IServicePeer> servicePeer);

    void OnCreateTeamReq(int32_t presetID);
    void OnJoinTeamReq(int64_t inviteMePlayerID, int64_t teamUID, Records::TeamResult respondType);
    void OnLeaveTeamReq();
    void OnKickPlayer(int64_t playerID);
    void OnInviteFriendReq(int64_t playerID);
    void OnJoinFriendTeamReq(int64_t playerID);
    void OnReplyJoinFriendTeamReq(Records::TeamResult respondType, int64_t playerID);
    void OnChangeCharacter(int32_t characterId, int32_t outfitID, Net::WireArray<int32_t> dyeIDs);
    void OnChangeGameMode(int32_t gameMode);
    void OnSetReadyReq();
    void OnSetReadyCancelReq();
    void OnSetCompleteLoadingReq();
    void OnUpdatePlayerCustomDataReq(Net::PlayerCustomData data);

private:
    void OnCreateTeamResp(const Net::Payload& payload);
    void OnJoinTeamResp(const Net::Payload& payload);
    void OnLeaveTeamResp(const Net::Payload& payload);
    void OnKickedTeamResp(const Net::Payload& payload);
    void OnKickPlayerResp(const Net::Payload& payload);
    void OnInviteFriendResp(const Net::Payload& payload);
    void OnJoinFriendTeamResp(const Net::Payload& payload);
    void OnReplyJoinFriendTeamResp(const Net::Payload& payload);
    void OnChangeCharacterResp(const Net::Payload& payload);
    void OnChangeGameModeResp(const Net::Payload& payload);
    void OnSetStatusResp(const Net::Payload& payload);
    void OnUpdateCustomDataResp(const Net::Payload& payload);
    void OnChangeToFriendTeamNotify(const Net::Payload& payload);
    void OnUpdateTeamNotify(const Net::Payload& payload);
    void OnInviteFriendNotify(const Net::Payload& payload);
    void OnInviteesPostBackNotify(const Net::Payload& payload);
    void OnJoinFriendNotify(const Net::Payload& payload);
    void OnUpdateTeammateStatusNotify(const Net::Payload& payload);

    /// Nobody subscribes to the answer of a preset change: the next party update says what changed.
    Answer<Records::ChangeGameModeResp> OnChangeGameModeRespAction;
};

} // namespace Dravik::ZQ::Team
