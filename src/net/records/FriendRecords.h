/*
 * Defines the friend service's requests, answers and status notification. The answers pair a
 * FriendResult with either one friend or an array of them, and FriendStatusNotify carries just the
 * team and status part of a friend, tied to it by PlayerID. Requests have only an alias of the
 * payload extension, while answers and the notification also get a named decoder.
 */
#pragma once

#include "foundation/common/Flags.h"
#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>
#include <optional>

/// The friend list.
namespace Dravik::Net::Friend {

// Values count up from 0, so a new one belongs after UnknownError (9) to leave the other numbers
// alone. A Result that is never set reads as Success, and AddWaitListSuccess (7) and RemoveSuccess
// (8) do not compare equal to it.
enum class FriendResult : int32_t {
    Success,
    NotFound,
    AlreadyFriend,
    RejectApply,
    SelfFriendFull,
    TargetFriendFull,
    TargetRequestFull,
    AddWaitListSuccess,
    RemoveSuccess,
    UnknownError,
};
ZQ_ENUM_NAMES(FriendResult, Success, NotFound, AlreadyFriend, RejectApply, SelfFriendFull, TargetFriendFull,
              TargetRequestFull, AddWaitListSuccess, RemoveSuccess, UnknownError);

enum class FriendOnlineStatus : int16_t { Offline, Online };
ZQ_ENUM_NAMES(FriendOnlineStatus, Offline, Online);

// Each state is one bit so that states combine: InTeam with InMatch is 2 | 4 = 6. A further state
// needs the next free bit, 32.
enum class FriendActiveStatus : int16_t { None = 0, Idle = 1, InTeam = 2, InMatch = 4, InBattle = 8, InBillPage = 16 };
ZQ_ENUM_NAMES(FriendActiveStatus, None, Idle, InTeam, InMatch, InBattle, InBillPage);
ZQ_FLAGS(FriendActiveStatus);

struct FriendData {
    int64_t PlayerID = 0;
    int64_t TeamID = 0;
    int32_t TeamMemberCount = 0;
    WireString PlayerName;
    // The qualifier is needed because the member shares the enum's name and hides it inside the
    // struct.
    Friend::FriendOnlineStatus FriendOnlineStatus{};
    Friend::FriendActiveStatus FriendActiveStatus{};
    int32_t CharacterID = 0;
    int64_t LogoutTime = 0;

    ZQ_REFERENCE_FIELDS(PlayerID, TeamID, TeamMemberCount, PlayerName, FriendOnlineStatus, FriendActiveStatus,
                        CharacterID, LogoutTime);
};

struct FriendAddResp {
    FriendResult Result{};
    // Absent until set, so an answer can carry a result without a friend.
    std::optional<Friend::FriendData> FriendData;

    ZQ_REFERENCE_FIELDS(Result, FriendData);
};

struct FriendDataResp {
    FriendResult Result{};
    // Unlike in FriendAddResp, a default friend is present from the start, so has_value() is true
    // even while PlayerID is still 0.
    std::optional<Friend::FriendData> FriendData = Friend::FriendData{};

    ZQ_REFERENCE_FIELDS(Result, FriendData);
};

struct FriendListResp {
    FriendResult Result{};
    WireArray<FriendData> FriendDatas;

    ZQ_REFERENCE_FIELDS(Result, FriendDatas);
};

struct FriendStatusNotify {
    int64_t PlayerID = 0;
    int64_t TeamID = 0;
    int32_t TeamMemberCount = 0;
    Friend::FriendOnlineStatus FriendOnlineStatus{};
    Friend::FriendActiveStatus FriendActiveStatus{};

    ZQ_REFERENCE_FIELDS(PlayerID, TeamID, TeamMemberCount, FriendOnlineStatus, FriendActiveStatus);
};

struct FriendAddReplyReq {
    int64_t PlayerID = 0;
    bool AllowOrDeny = false;

    ZQ_REFERENCE_FIELDS(PlayerID, AllowOrDeny);
};

struct FriendQueryReq {
    WireString PlayerName;

    ZQ_REFERENCE_FIELDS(PlayerName);
};

struct FriendUpdataStatusReq {
    bool IsAdd = false;
    FriendActiveStatus Status{};

    ZQ_REFERENCE_FIELDS(IsAdd, Status);
};

using FriendAddReplyReqExtension = PayloadExtension<FriendAddReplyReq>;
using FriendQueryReqExtension = PayloadExtension<FriendQueryReq>;
using FriendUpdataStatusReqExtension = PayloadExtension<FriendUpdataStatusReq>;

struct FriendAddRespExtension : PayloadExtension<FriendAddResp> {
    static constexpr Decoder GetFriendAddResp{};
};

struct FriendDataRespExtension : PayloadExtension<FriendDataResp> {
    static constexpr Decoder GetFriendDataResp{};
};

struct FriendListRespExtension : PayloadExtension<FriendListResp> {
    static constexpr Decoder GetFriendListResp{};
};

struct FriendStatusNotifyExtension : PayloadExtension<FriendStatusNotify> {
    static constexpr Decoder GetFriendStatusNotify{};
};

/// The command codes of the friend service: requests 0 to 7, their answers 8 to 14, and notifications.
struct FriendCommands {
    // An answer's code is its request's plus 8: FriendQuery is 3 and FriendQueryResp 11.
    // FriendUpdataStatus, 7, has no answer code, so 15 is not assigned.
    enum Command : int16_t {
        FindFriendList = 0,
        FindRecentList = 1,
        FriendAcceptList = 2,
        FriendQuery = 3,
        FriendAdd = 4,
        FriendAddReply = 5,
        FriendRemove = 6,
        FriendUpdataStatus = 7,
        FindFriendListResp = 8,
        FindRecentListResp = 9,
        FriendAcceptListResp = 10,
        FriendQueryResp = 11,
        FriendAddResp = 12,
        FriendAddReplyResp = 13,
        FriendRemoveResp = 14,
        FriendStatusNotify = 16,
        FriendNewRequestNotify = 18,
    };
};

} // namespace Dravik::Net::Friend
