/*
 * Declares party requests, responses and notifications as plain records with their fields named in
 * a macro list. Where a record starts with Command, the default initialiser fills in its code, so
 * a sender sets only the rest. Responses that hold just a result share one template, and those
 * that also name a player have a record of their own. Requests get a plain PayloadExtension alias,
 * while responses and notifications get a derived struct that adds a named decoder.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"
#include "net/records/MatchRecords.h"

#include <cstdint>

/// The first generation of the party protocol. Every message but CreateTeamReq starts with its own command code.
namespace Dravik::Net::Team {

/// The codes from CreateRpc on carry the records of TeamSystem.
enum class TeamCommands : int16_t {
    // The numbers follow from the order: requests are 0 to 12, responses 13 to 24, notifications
    // 25 to 30, and CreateRpc is 31. IsAnsweredRequest compares against these numbers as literals,
    // so a code inserted in the middle would shift the later ones and make it judge the wrong
    // commands.
    CreateTeamReq,
    JoinTeamReq,
    LeaveTeamReq,
    KickPlayerReq,
    InviteFriendReq,
    JoinFriendTeamReq,
    ReplyJoinFriendTeamReq,
    ChangeCharacterReq,
    ChangeGameModeReq,
    SetReadyReq,
    SetReadyCancelReq,
    SetCompleteLoadingReq,
    UpdateCustomDataReq,
    CreateTeamResp,
    JoinTeamResp,
    LeaveTeamResp,
    KickedTeamResp,
    KickPlayerResp,
    InviteFriendResp,
    JoinFriendTeamResp,
    ReplyJoinFriendTeamResp,
    ChangeCharacterResp,
    ChangeGameModeResp,
    // The only response named for a status; SetReadyReq, SetReadyCancelReq and
    // SetCompleteLoadingReq have none under their own names.
    SetStatusResp,
    UpdateCustomDataResp,
    ChangeToFriendTeamNotify,
    UpdateTeamNotify,
    InviteFriendNotify,
    InviteesPostBackNotify,
    JoinFriendNotify,
    UpdateTeammateStatusNotify,
    CreateRpc,
    UpdatePresetRpc,
    UpdateCustomDataRpc,
    UpdateStatusRpc,
    // This is 35, and KickRpc is 37; IsAnsweredRequest leaves both out, while it accepts 31 to 34
    // and 36.
    JoinRpc,
    LeaveRpc,
    KickRpc,
    UpdateNotify,
};
// Repeats the enumerators in the same order, so a new code goes into both lists.
ZQ_ENUM_NAMES(TeamCommands, CreateTeamReq, JoinTeamReq, LeaveTeamReq, KickPlayerReq, InviteFriendReq, JoinFriendTeamReq,
              ReplyJoinFriendTeamReq, ChangeCharacterReq, ChangeGameModeReq, SetReadyReq, SetReadyCancelReq,
              SetCompleteLoadingReq, UpdateCustomDataReq, CreateTeamResp, JoinTeamResp, LeaveTeamResp, KickedTeamResp,
              KickPlayerResp, InviteFriendResp, JoinFriendTeamResp, ReplyJoinFriendTeamResp, ChangeCharacterResp,
              ChangeGameModeResp, SetStatusResp, UpdateCustomDataResp, ChangeToFriendTeamNotify, UpdateTeamNotify,
              InviteFriendNotify, InviteesPostBackNotify, JoinFriendNotify, UpdateTeammateStatusNotify, CreateRpc,
              UpdatePresetRpc, UpdateCustomDataRpc, UpdateStatusRpc, JoinRpc, LeaveRpc, KickRpc, UpdateNotify);

// Not interchangeable with TeamSystem::TeamResult, whose numbers differ: NotHost is 6 here and 5
// there, so a cast from one to the other would change the meaning.
enum class TeamResult : int32_t {
    Success,
    NoPlayer,
    ExistTeam,
    NotExistTeam,
    TeamIsFull,
    Matching,
    NotHost,
    NotSupportGameMode,
    Offline,
    DenyJoin,
    IllegalCharacter,
    SingleRoom,
    UnknownError,
    OutfitError,
    // The values from here on, 14 to 16, tell how an invitation was answered rather than how a
    // request went.
    AcceptTeamInvite,
    DenyTeamInvite,
    NoRespondTeamInvite,
};
ZQ_ENUM_NAMES(TeamResult, Success, NoPlayer, ExistTeam, NotExistTeam, TeamIsFull, Matching, NotHost, NotSupportGameMode,
              Offline, DenyJoin, IllegalCharacter, SingleRoom, UnknownError, OutfitError, AcceptTeamInvite,
              DenyTeamInvite, NoRespondTeamInvite);

/// `Away` is a member whose link is lost and has not come back yet.
enum class PlayerStatus : int32_t { Idle, Ready, CompleteLoading, Away };
// Idle and Ready have the same numbers as in TeamSystem::Status, but 3 is Away here and Battle
// there.
ZQ_ENUM_NAMES(PlayerStatus, Idle, Ready, CompleteLoading, Away);

struct CreateTeamReq {
    // The only field. As no code stands before it, a receiver cannot recognise this message from
    // the record alone.
    int32_t PresetID = 0;

    ZQ_REFERENCE_FIELDS(PresetID);
};

struct JoinTeamReq {
    TeamCommands Command = TeamCommands::JoinTeamReq;
    // This and TeamUID match the InviterPlayerID and TeamUID that an InviteFriendNotify brings.
    int64_t InviteMePlayerID = 0;
    int64_t TeamUID = 0;
    // Starts as Success, the enumerator with value 0, which is not one of the invitation answers,
    // so an answer has to be set explicitly.
    TeamResult RespondType{};

    ZQ_REFERENCE_FIELDS(Command, InviteMePlayerID, TeamUID, RespondType);
};

struct KickPlayerReq {
    TeamCommands Command = TeamCommands::KickPlayerReq;
    // KickPlayerReq, InviteFriendReq and JoinFriendTeamReq have the same fields, so only their
    // codes 3, 4 and 5 tell them apart.
    int64_t PlayerID = 0;

    ZQ_REFERENCE_FIELDS(Command, PlayerID);
};

struct InviteFriendReq {
    TeamCommands Command = TeamCommands::InviteFriendReq;
    int64_t PlayerID = 0;

    ZQ_REFERENCE_FIELDS(Command, PlayerID);
};

struct JoinFriendTeamReq {
    TeamCommands Command = TeamCommands::JoinFriendTeamReq;
    int64_t PlayerID = 0;

    ZQ_REFERENCE_FIELDS(Command, PlayerID);
};

struct ReplyJoinFriendTeamReq {
    TeamCommands Command = TeamCommands::ReplyJoinFriendTeamReq;
    int64_t PlayerID = 0;
    // InviteesPostBackNotify has the same three fields; the code, 6 here and 28 there, is what
    // separates the two.
    TeamResult RespondType{};

    ZQ_REFERENCE_FIELDS(Command, PlayerID, RespondType);
};

struct ChangeCharacterReq {
    TeamCommands Command = TeamCommands::ChangeCharacterReq;
    int32_t CharacterID = 0;
    int32_t OutfitID = 0;
    // One outfit goes with an array of dyes. Salon::Member keeps an array of outfits and a 64-bit
    // CharacterID, so the two records do not map field for field.
    WireArray<int32_t> DyeIDs;

    ZQ_REFERENCE_FIELDS(Command, CharacterID, OutfitID, DyeIDs);
};

struct ChangeGameModeReq {
    TeamCommands Command = TeamCommands::ChangeGameModeReq;
    // A bare number, so the record itself accepts values for which no mode exists;
    // NotSupportGameMode is among the results.
    int32_t GameMode = 0;

    ZQ_REFERENCE_FIELDS(Command, GameMode);
};

/// A response that says no more than how the request went.
template <TeamCommands Code>
struct TeamProtocolRespBase {
    // The code is part of the type, so every alias below is a distinct type although the fields
    // are the same, and each gets a PayloadExtension of its own. It is still an ordinary member
    // that can be overwritten, not a constant.
    TeamCommands Command = Code;
    TeamResult Result{};

    ZQ_REFERENCE_FIELDS(Command, Result);
};

using CreateTeamResp = TeamProtocolRespBase<TeamCommands::CreateTeamResp>;
using JoinTeamResp = TeamProtocolRespBase<TeamCommands::JoinTeamResp>;
using LeaveTeamResp = TeamProtocolRespBase<TeamCommands::LeaveTeamResp>;
using KickedTeamResp = TeamProtocolRespBase<TeamCommands::KickedTeamResp>;
using InviteFriendResp = TeamProtocolRespBase<TeamCommands::InviteFriendResp>;
using JoinFriendTeamResp = TeamProtocolRespBase<TeamCommands::JoinFriendTeamResp>;
using ChangeCharacterResp = TeamProtocolRespBase<TeamCommands::ChangeCharacterResp>;
using ChangeGameModeResp = TeamProtocolRespBase<TeamCommands::ChangeGameModeResp>;
using SetStatusResp = TeamProtocolRespBase<TeamCommands::SetStatusResp>;
using UpdateCustomDataResp = TeamProtocolRespBase<TeamCommands::UpdateCustomDataResp>;

struct KickPlayerResp {
    TeamCommands Command = TeamCommands::KickPlayerResp;
    TeamResult Result{};
    // The reason for a separate record: TeamProtocolRespBase holds only the code and the result.
    WireString PlayerName;

    ZQ_REFERENCE_FIELDS(Command, Result, PlayerName);
};

struct ReplyJoinFriendTeamResp {
    TeamCommands Command = TeamCommands::ReplyJoinFriendTeamResp;
    TeamResult Result{};
    WireString PlayerName;

    ZQ_REFERENCE_FIELDS(Command, Result, PlayerName);
};

struct ChangeToFriendTeamNotify {
    TeamCommands Command = TeamCommands::ChangeToFriendTeamNotify;
    // Comes before the result here, whereas KickPlayerResp and ReplyJoinFriendTeamResp have it
    // after. The macro list follows the same order, so the three layouts must not be merged.
    WireString PlayerName;
    TeamResult Result{};

    ZQ_REFERENCE_FIELDS(Command, PlayerName, Result);
};

struct UpdateTeamNotify {
    TeamCommands Command = TeamCommands::UpdateTeamNotify;
    int64_t TeamID = 0;
    int64_t HostPlayerID = 0;
    int32_t CurrentPresetID = 0;
    // Players and their statuses lie in two separate arrays, and the record does not force them to
    // equal length. Check both sizes before using an index of one in the other.
    WireArray<Match::MatchInfo> TeamPlayersInfo;
    WireArray<PlayerStatus> PlayersStatus;

    ZQ_REFERENCE_FIELDS(Command, TeamID, HostPlayerID, CurrentPresetID, TeamPlayersInfo, PlayersStatus);
};

struct InviteFriendNotify {
    TeamCommands Command = TeamCommands::InviteFriendNotify;
    int64_t InviterPlayerID = 0;
    int64_t TeamUID = 0;
    WireString InviterPlayerName;
    int32_t GamePresetID = 0;

    ZQ_REFERENCE_FIELDS(Command, InviterPlayerID, TeamUID, InviterPlayerName, GamePresetID);
};

struct InviteesPostBackNotify {
    TeamCommands Command = TeamCommands::InviteesPostBackNotify;
    int64_t PlayerID = 0;
    TeamResult RespondType{};

    ZQ_REFERENCE_FIELDS(Command, PlayerID, RespondType);
};

struct JoinFriendNotify {
    TeamCommands Command = TeamCommands::JoinFriendNotify;
    int64_t PlayerID = 0;
    WireString PlayerName;

    ZQ_REFERENCE_FIELDS(Command, PlayerID, PlayerName);
};

struct UpdateTeammateStatusNotify {
    TeamCommands Command = TeamCommands::UpdateTeammateStatusNotify;
    // Says only whether everyone is ready, not who is; the status of single players is in
    // UpdateTeamNotify::PlayersStatus.
    bool IsAllReady = false;

    ZQ_REFERENCE_FIELDS(Command, IsAllReady);
};

using CreateTeamReqExtension = PayloadExtension<CreateTeamReq>;
using JoinTeamReqExtension = PayloadExtension<JoinTeamReq>;
using KickPlayerReqExtension = PayloadExtension<KickPlayerReq>;
using InviteFriendReqExtension = PayloadExtension<InviteFriendReq>;
using JoinFriendTeamReqExtension = PayloadExtension<JoinFriendTeamReq>;
using ReplyJoinFriendTeamReqExtension = PayloadExtension<ReplyJoinFriendTeamReq>;
using ChangeCharacterReqExtension = PayloadExtension<ChangeCharacterReq>;
using ChangeGameModeReqExtension = PayloadExtension<ChangeGameModeReq>;

// An alias cannot add a member, so a message with a named decoder needs a derived struct. The
// decoder is a constexpr object of the base's Decoder type, not a function.
struct CreateTeamRespExtension : PayloadExtension<CreateTeamResp> {
    static constexpr Decoder GetCreateTeamResp{};
};

struct JoinTeamRespExtension : PayloadExtension<JoinTeamResp> {
    static constexpr Decoder GetJoinTeamResp{};
};

struct LeaveTeamRespExtension : PayloadExtension<LeaveTeamResp> {
    static constexpr Decoder GetLeaveTeamResp{};
};

// KickedTeamResp has no request of a matching name, and it is a different message from
// KickPlayerResp, which also names a player.
struct KickedTeamRespExtension : PayloadExtension<KickedTeamResp> {
    static constexpr Decoder GetKickedTeamResp{};
};

struct InviteFriendRespExtension : PayloadExtension<InviteFriendResp> {
    static constexpr Decoder GetInviteFriendResp{};
};

struct JoinFriendTeamRespExtension : PayloadExtension<JoinFriendTeamResp> {
    static constexpr Decoder GetJoinFriendTeamResp{};
};

struct ChangeCharacterRespExtension : PayloadExtension<ChangeCharacterResp> {
    static constexpr Decoder GetChangeCharacterResp{};
};

struct ChangeGameModeRespExtension : PayloadExtension<ChangeGameModeResp> {
    static constexpr Decoder GetChangeGameModeResp{};
};

struct SetStatusRespExtension : PayloadExtension<SetStatusResp> {
    static constexpr Decoder GetSetStatusResp{};
};

struct UpdateCustomDataRespExtension : PayloadExtension<UpdateCustomDataResp> {
    static constexpr Decoder GetUpdateCustomDataResp{};
};

struct KickPlayerRespExtension : PayloadExtension<KickPlayerResp> {
    static constexpr Decoder GetKickPlayerResp{};
};

struct ReplyJoinFriendTeamRespExtension : PayloadExtension<ReplyJoinFriendTeamResp> {
    static constexpr Decoder GetReplyJoinFriendTeamResp{};
};

struct ChangeToFriendTeamNotifyExtension : PayloadExtension<ChangeToFriendTeamNotify> {
    static constexpr Decoder GetChangeToFriendTeamNotify{};
};

// The record nests Match::MatchInfo, so a change to the fields of that type affects this message
// as well.
struct UpdateTeamNotifyExtension : PayloadExtension<UpdateTeamNotify> {
    static constexpr Decoder GetUpdateTeamNotify{};
};

struct InviteFriendNotifyExtension : PayloadExtension<InviteFriendNotify> {
    static constexpr Decoder GetInviteFriendNotify{};
};

struct InviteesPostBackNotifyExtension : PayloadExtension<InviteesPostBackNotify> {
    static constexpr Decoder GetInviteesPostBackNotify{};
};

struct JoinFriendNotifyExtension : PayloadExtension<JoinFriendNotify> {
    static constexpr Decoder GetJoinFriendNotify{};
};

struct UpdateTeammateStatusNotifyExtension : PayloadExtension<UpdateTeammateStatusNotify> {
    static constexpr Decoder GetUpdateTeammateStatusNotify{};
};

} // namespace Dravik::Net::Team
