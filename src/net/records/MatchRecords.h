/*
 * Defines the match-making messages and the decoders that read them. Each message struct presets
 * its own code in Command and lists it first, so the code can tell a receiver which decoder fits.
 * MatchInfo has no code: it ties a player and a team to the player's choices from BattleRecords.h.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"
#include "net/records/BattleRecords.h"

#include <cstdint>

/// Match-making. Each message starts with its own command code.
namespace Dravik::Net::Match {

enum class MatchCommands : int16_t {
    CancelMatchReq,
    CancelMatchResp,
    MatchResultNotify,
    MatchCancelNotify,
    MatchSuccessNotify,
    MatchStatusNotify
};
ZQ_ENUM_NAMES(MatchCommands, CancelMatchReq, CancelMatchResp, MatchResultNotify, MatchCancelNotify, MatchSuccessNotify,
              MatchStatusNotify);

// Success is the zero value and so what Result{} yields; a sender must set any other outcome
// explicitly.
enum class MatchResult : int32_t { Success, Matching, NoMatching, UnknownError };
ZQ_ENUM_NAMES(MatchResult, Success, Matching, NoMatching, UnknownError);

struct CancelMatchResp {
    MatchCommands Command = MatchCommands::CancelMatchResp;
    MatchResult Result{};

    ZQ_REFERENCE_FIELDS(Command, Result);
};

// Has the same field types as CancelMatchResp, so only the code, 2 rather than 1, tells the two
// apart.
struct MatchResultNotify {
    MatchCommands Command = MatchCommands::MatchResultNotify;
    MatchResult Result{};

    ZQ_REFERENCE_FIELDS(Command, Result);
};

struct MatchCancelNotify {
    MatchCommands Command = MatchCommands::MatchCancelNotify;
    MatchResult Result{};
    int64_t PlayerID = 0;

    ZQ_REFERENCE_FIELDS(Command, Result, PlayerID);
};

// The code alone is the whole message.
struct MatchSuccessNotify {
    MatchCommands Command = MatchCommands::MatchSuccessNotify;

    ZQ_REFERENCE_FIELDS(Command);
};

struct MatchStatusNotify {
    MatchCommands Command = MatchCommands::MatchStatusNotify;
    int32_t InMatchQueueCount = 0;
    int64_t WaitMatchTime = 0;

    ZQ_REFERENCE_FIELDS(Command, InMatchQueueCount, WaitMatchTime);
};

struct MatchInfo {
    int64_t PlayerID = 0;
    int32_t TeamID = 0;
    PlayerCustomData CustomData{};

    ZQ_FIELDS(PlayerID, TeamID, CustomData);
};

// GetCancelMatchResp is a constexpr object of the base's Decoder type, not a member function, and
// needs no instance of the extension.
struct CancelMatchRespExtension : PayloadExtension<CancelMatchResp> {
    static constexpr Decoder GetCancelMatchResp{};
};

struct MatchResultNotifyExtension : PayloadExtension<MatchResultNotify> {
    static constexpr Decoder GetMatchResultNotify{};
};

struct MatchCancelNotifyExtension : PayloadExtension<MatchCancelNotify> {
    static constexpr Decoder GetMatchCancelNotify{};
};

struct MatchSuccessNotifyExtension : PayloadExtension<MatchSuccessNotify> {
    static constexpr Decoder GetMatchSuccessNotify{};
};

struct MatchStatusNotifyExtension : PayloadExtension<MatchStatusNotify> {
    static constexpr Decoder GetMatchStatusNotify{};
};

} // namespace Dravik::Net::Match
