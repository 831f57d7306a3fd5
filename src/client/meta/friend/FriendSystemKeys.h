/*
 * Gathers the text ids, sprite names, sound events and invitation limits of the friend and party
 * screens as compile-time constants, so that none of them has to be made or loaded before use.
 * Beside them, MessageKindOf sorts a message's text id into success, refusal or plain notice, and
 * a caller needs nothing but the id to pick the icon. The constants and that switch belong
 * together: a new message counts as a notice until its id is listed there.
 */
#pragma once

#include "client/ui/popups/MessageKind.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Dravik::ZQ {

/// What the friend and party screens share: text ids, sprite and sound names, the party's hand-off key and the limits
/// of invitations.
struct FriendSystemKeys {
    /// Seconds after which a timed invitation or join request closes by itself.
    static constexpr int32_t CloseDownTime = 10;
    /// Invitations to one friend after which inviting is blocked, and for how many seconds.
    static constexpr int32_t InvitePlayerCountLimit = 3;
    // In seconds, so 300 makes the block last five minutes, thirty times the CloseDownTime of a
    // single request.
    static constexpr int32_t InvitePlayerTimeLimit = 300;
    /// The text of each rank group 0 to 14.
    static constexpr std::array<int32_t, 15> RankText = {89929023, 89929024, 89929025, 89929026, 89929027,
                                                         89929028, 89929029, 89929030, 89929031, 89929032,
                                                         89929033, 89929034, 89929035, 89929036, 89929037};

    // The two sprite names differ in both colour and number, so one cannot be made from the other
    // by swapping a word.
    static constexpr std::string_view PlayerUnitEnableSpriteKey = "Common_Btn_Blue_02";
    static constexpr std::string_view PlayerUnitDisableSpriteKey = "Common_Btn_Gray_01";
    static constexpr std::string_view StartMatchEventKey = "event:/UI/StartMatch";
    static constexpr std::string_view StopMatchEventKey = "event:/UI/StopMatch";
    static constexpr std::string_view TeamDataKey = "teamData";

    // The ids below follow no numeric order and come from several ranges, such as 89910040 and
    // then 89928009, so none may be worked out from its neighbour.
    static constexpr int32_t FriendPanelNoFriendKey = 89910040;
    static constexpr int32_t FriendPanelNoRecentKey = 89928009;
    static constexpr int32_t FriendPanelNoPlayerKey = 89928011;
    static constexpr int32_t FriendPanelNoRequestKey = 89928027;
    static constexpr int32_t FriendPanelFriendCountKey = 89928017;
    static constexpr int32_t FriendPanelRequestCountKey = 89928018;
    static constexpr int32_t FriendPanelFriendRequestKey = 89928012;
    static constexpr int32_t FriendPanelAlreadyFriendKey = 89928030;
    static constexpr int32_t FriendPanelAlreadyFriendRequestKey = 89928031;
    // Not the same text as FriendRequestDeclinedKey: MessageKindOf does not list this id and
    // answers Notice, while the other one is a Refusal.
    static constexpr int32_t FriendPanelRequestDeclinedKey = 89928032;
    static constexpr int32_t UITeamInviteToTeamKey = 89910049;
    static constexpr int32_t UITeamAlreadyInvitedKey = 89910050;
    static constexpr int32_t UITeamTooManyInvitationKey = 89910051;
    // From here to TargetFriendRequestFullKey all seven ids are listed as refusals in
    // MessageKindOf.
    static constexpr int32_t InviteLimitBlockKey = 89910021;
    static constexpr int32_t InviteBusyKey = 89910025;
    static constexpr int32_t InviteInGameKey = 89910041;
    static constexpr int32_t InviteOfflineKey = 89910038;
    static constexpr int32_t SelfFriendFullKey = 89928013;
    static constexpr int32_t TargetFriendFullKey = 89928015;
    static constexpr int32_t TargetFriendRequestFullKey = 89928014;

    static constexpr int32_t ChangeTeamNotLeaderKey = 89910047;
    static constexpr int32_t UITeamCancelKey = 89910011;
    static constexpr int32_t UITeamStartKey = 89910009;
    static constexpr int32_t UITeamPreparedKey = 89910010;
    static constexpr int32_t RankDefaultKey = 89910037;
    static constexpr int32_t RankKey = 89910022;
    static constexpr int32_t CommonTitleKey = 89900001;
    static constexpr int32_t PresetTeamCountKey = 89904001;
    static constexpr int32_t PresetPlayerCountKey = 89904002;
    static constexpr int32_t PresetAllPlayerCountKey = 89904003;
    static constexpr int32_t JoinTeamReqKey = 89910032;
    static constexpr int32_t JoinTeamSuccessKey = 89910016;
    static constexpr int32_t JoinTeamDenyKey = 89910031;
    static constexpr int32_t JoinTeamFullKey = 89910030;
    /// The player's request to join a friend's party reached it, and waits for the friend's answer.
    static constexpr int32_t JoinTeamWaitKey = 89910070;
    /// The join button of a friend whose party the player asked to join, while the answer waits.
    static constexpr int32_t JoinTeamAskedKey = 89910071;
    static constexpr int32_t JoinTeamButtonKey = 89928060;
    // An unanswered request is only news: this id and InviteNoRespondKey are not listed in
    // MessageKindOf and come out as Notice, unlike the deny ids.
    static constexpr int32_t JoinTeamNoRespondKey = 89910028;
    static constexpr int32_t JoinTeamSingleModeKey = 89910024;
    static constexpr int32_t InviteTeamReqKey = 89910033;
    static constexpr int32_t InviteSuccessKey = 89910006;
    static constexpr int32_t InviteDenyKey = 89910012;
    static constexpr int32_t InviteTeamFullKey = 89910026;
    static constexpr int32_t InviteNoRespondKey = 89910027;
    static constexpr int32_t InviteSingleModeKey = 89910023;
    // MessageKindOf takes this id as a Refusal but SelfLeaveTeamKey as a Notice, so exchanging the
    // two also changes the icon.
    static constexpr int32_t LeaveTeamKey = 89910017;
    static constexpr int32_t KickConfirmKey = 89910014;
    static constexpr int32_t KickedTeamKey = 89910020;
    static constexpr int32_t ChangeLeaderSelfKey = 89910019;
    static constexpr int32_t ChangeLeaderOtherKey = 89910034;
    static constexpr int32_t SelfJoinSomeoneTeamKey = 89910052;
    static constexpr int32_t SelfLeaveSomeoneTeamKey = 89910053;
    static constexpr int32_t SomeoneJoinTeamKey = 89910054;
    static constexpr int32_t SomeoneLeaveTeamKey = 89910055;
    static constexpr int32_t SelfLeaveTeamKey = 89910056;
    static constexpr int32_t AcceptInviteButTeamFullKey = 89910057;
    static constexpr int32_t LeavePartyButtonKey = 89910060;
    static constexpr int32_t LeaveFriendPartyConfirmKey = 89910061;
    static constexpr int32_t LeaveOwnPartyConfirmKey = 89910062;
    // This id and the two that follow are plain news to MessageKindOf, so a declined invitation
    // gets the Notice kind here and the Refusal kind through InviteDenyKey.
    static constexpr int32_t InviteDeclinedSelfKey = 89910063;
    static constexpr int32_t InviteRanOutSelfKey = 89910064;
    static constexpr int32_t JoinRequestRanOutSelfKey = 89910065;
    static constexpr int32_t FriendRequestAcceptedKey = 89910066;
    static constexpr int32_t FriendRequestDeclinedKey = 89910069;
    static constexpr int32_t CantChangeStage = 89910058;
    static constexpr int32_t CantReadyByTooMuchPlayerMatchSingleRoom = 89910059;

    /// The kind of a friend or party message, for its icon: what was wished for came about, was refused or could not
    /// be, or is only news.
    static constexpr UI::MessageKind MessageKindOf(int32_t textID) {
        // The case labels must all be different, so giving two listed keys the same number stops
        // the build instead of mixing up their kinds. InviteSuccessKey, 89910006, meets the first
        // label and gives Success; KickConfirmKey, 89910014, meets none and gives Notice.
        switch (textID) {
        case InviteSuccessKey:
        case JoinTeamSuccessKey:
        case SelfJoinSomeoneTeamKey:
        case SomeoneJoinTeamKey:
        case FriendRequestAcceptedKey: return UI::MessageKind::Success;
        case InviteDenyKey:
        case JoinTeamDenyKey:
        case FriendRequestDeclinedKey:
        case KickedTeamKey:
        case LeaveTeamKey:
        case InviteTeamFullKey:
        case JoinTeamFullKey:
        case JoinTeamSingleModeKey:
        case InviteSingleModeKey:
        case AcceptInviteButTeamFullKey:
        case CantChangeStage:
        case CantReadyByTooMuchPlayerMatchSingleRoom:
        case InviteLimitBlockKey:
        case InviteBusyKey:
        case InviteInGameKey:
        case InviteOfflineKey:
        case SelfFriendFullKey:
        case TargetFriendFullKey:
        case TargetFriendRequestFullKey: return UI::MessageKind::Refusal;
        // Also taken by ids that this struct does not define, so the call has an answer for every
        // number, zero and negative ones included.
        default: return UI::MessageKind::Notice;
        }
    }
};

} // namespace Dravik::ZQ
