#pragma once

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ {

/// The texts and constants of the party and friend features. The ids are rows of the UI text table.
struct FriendSystemKeys {
    /// The hand-off entry of the last party update, which the party room reads when it opens.
    static constexpr std::string_view TeamDataKey = "teamData";
    /// Seconds before a decision window closes by itself.
    static constexpr int32_t CloseDownTime = 10;

    static constexpr int32_t JoinTeamReqKey = 89910032;
    static constexpr int32_t InviteTeamReqKey = 89910033;
    static constexpr int32_t AcceptInviteButTeamFullKey = 89910057;
    static constexpr int32_t LeaveTeamKey = 89910017;
    static constexpr int32_t KickedTeamKey = 89910020;
    static constexpr int32_t InviteSuccessKey = 89910006;
    static constexpr int32_t InviteTeamFullKey = 89910026;
    static constexpr int32_t CantReadyByTooMuchPlayerMatchSingleRoom = 89910059;
    static constexpr int32_t JoinTeamSingleModeKey = 89910024;
    static constexpr int32_t JoinTeamFullKey = 89910030;
    static constexpr int32_t JoinTeamDenyKey = 89910031;
    static constexpr int32_t JoinTeamNoRespondKey = 89910028;
    static constexpr int32_t InviteNoRespondKey = 89910027;
    static constexpr int32_t InviteDenyKey = 89910012;
    static constexpr int32_t JoinTeamSuccessKey = 89910016;
    static constexpr int32_t SomeoneJoinTeamKey = 89910054;
    static constexpr int32_t SomeoneLeaveTeamKey = 89910055;
    static constexpr int32_t ChangeLeaderOtherKey = 89910034;
    static constexpr int32_t SelfJoinSomeoneTeamKey = 89910052;
    static constexpr int32_t SelfLeaveSomeoneTeamKey = 89910053;
    static constexpr int32_t SelfLeaveTeamKey = 89910056;
};

} // namespace Dravik::ZQ
