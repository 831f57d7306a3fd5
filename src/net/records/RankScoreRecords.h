/*
 * Declares the records in which leaderboard scores, rewards and a battle's outcome travel. Each
 * record names its own fields in a macro list, in the order of declaration, and a struct derived
 * from PayloadExtension adds a named decoder for it. Scores and rewards are decoded as lists,
 * while a battle result is decoded as a single record.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// Leaderboards and their rewards.
namespace Dravik::Net::RankScore {

enum class RankScoreMode : int32_t { None, Single, Multiple };
ZQ_ENUM_NAMES(RankScoreMode, None, Single, Multiple);

// Joins a mode with a period: 1 to 3 are the Single boards and 4 to 6 the Multiple ones, so
// MultipleWeekly is 5.
enum class RankingRewardGroup : int32_t {
    None,
    SingleDaily,
    SingleWeekly,
    SingleMonthly,
    MultipleDaily,
    MultipleWeekly,
    MultipleMonthly,
};
ZQ_ENUM_NAMES(RankingRewardGroup, None, SingleDaily, SingleWeekly, SingleMonthly, MultipleDaily, MultipleWeekly,
              MultipleMonthly);

struct RankScoreData {
    int64_t PlayerID = 0;
    WireString PlayerName;
    RankScoreMode Mode{};
    // A plain number that starts at 1, unlike RankingReward::Group, which is an enum and starts at
    // None.
    int32_t Group = 1;
    int32_t Ranking = 0;
    int32_t Score = 0;
    int32_t BattleCount = 0;
    int32_t KillCount = 0;
    WireString AverageBattleRanking;

    ZQ_REFERENCE_FIELDS(PlayerID, PlayerName, Mode, Group, Ranking, Score, BattleCount, KillCount,
                        AverageBattleRanking);
};

struct RankingReward {
    int64_t PlayerID = 0;
    DateTime StartTime{};
    RankScoreMode Mode{};
    // Implies a mode by itself, yet Mode is stored beside it; the record does nothing to keep the
    // two in agreement.
    RankingRewardGroup Group{};
    int32_t Ranking = 0;
    int32_t Score = 0;
    int32_t BattleCount = 0;
    int32_t KillCount = 0;
    WireString AverageBattleRanking;
    int32_t ItemID = 0;
    int32_t ItemCount = 0;
    bool IsReceived = false;

    ZQ_REFERENCE_FIELDS(PlayerID, StartTime, Mode, Group, Ranking, Score, BattleCount, KillCount, AverageBattleRanking,
                        ItemID, ItemCount, IsReceived);
};

struct BattleResultNotifyData {
    int64_t PlayerID = 0;
    int32_t BeforeRankGroup = 0;
    int32_t AfterRankGroup = 0;
    int32_t OriginalScore = 0;
    int32_t AddScore = 0;
    int32_t AddMoney = 0;
    int32_t AddDiamond = 0;
    int32_t Ranking = 0;
    int32_t KillCount = 0;
    int32_t AssistCount = 0;

    ZQ_REFERENCE_FIELDS(PlayerID, BeforeRankGroup, AfterRankGroup, OriginalScore, AddScore, AddMoney, AddDiamond,
                        Ranking, KillCount, AssistCount);
};

struct RankScoreDataExtension : PayloadExtension<RankScoreData> {
    static constexpr ListDecoder GetRankScoreDataList{};
};

struct RankingRewardExtension : PayloadExtension<RankingReward> {
    static constexpr ListDecoder GetRankingRewardList{};
};

struct BattleResultNotifyDataExtension : PayloadExtension<BattleResultNotifyData> {
    static constexpr Decoder GetBattleResultNotifyData{};
};

} // namespace Dravik::Net::RankScore
