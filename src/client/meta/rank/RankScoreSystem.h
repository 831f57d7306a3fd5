#pragma once

#include "client/host/Singleton.h"
#include "client/meta/rank/RankScoreAgent.h"
#include <unordered_map>

#include <cstdint>
#include <memory>

namespace Dravik::ZQ::RankScore {

/// The player's rank scores, the ranking boards and the rewards of finished board periods, from the rank score service
/// of the current login. It keeps the last monthly board, so that other screens can show a player's standing, and
/// passes on the result that the server sends after each battle.
///
/// It lives for the whole run. Each login brings a new services container: at the first use under another one it
/// speaks on the new global connection and forgets the previous account's monthly board and waiting own-score
/// callback; subscribers of `OnGetBattleResultNotify` stay. Without a login every request is skipped and no callback
/// is called.
class RankScoreSystem final : public Singleton<RankScoreSystem> {
public:
    static constexpr int32_t DailyRankingSystemSettingID = 10110018;
    static constexpr int32_t WeeklyRankingSystemSettingID = 10110019;
    static constexpr int32_t MonthlyRankingSystemSettingID = 10110020;

    using ScoresCallback = RankScoreAgent::ScoresCallback;
    using RewardsCallback = RankScoreAgent::RewardsCallback;

    /// Raised with the rank outcome of each battle the player has finished.
    Event<const BattleResultNotifyData&> OnGetBattleResultNotify;

    RankScoreSystem();
    ~RankScoreSystem() override;

    /// The latest callback replaces an earlier one that still waits: one answer reaches the latest caller only.
    void SendGetSelfRankScore(ScoresCallback callback);
    void SendGetDailyGroupRankScore(RankScoreMode mode, ScoresCallback callback);
    void SendGetWeeklyGroupRankScore(RankScoreMode mode, ScoresCallback callback);
    /// The answer is also kept; an absent board changes nothing and reaches nobody.
    void SendGetMonthlyGroupRankScore(RankScoreMode mode, ScoresCallback callback);
    void SendCheckReward(RewardsCallback callback);
    void SendGetReward(RewardsCallback callback);
    /// Developer requests.
    void SendGiveBattleScore(RankScoreMode mode, int32_t score);
    void SendGiveRankingReward(RankingRewardGroup group, int32_t ranking, int32_t score);

    /// The player's line of the last monthly board.
    bool TryGetRankScoreDataLocal(int64_t playerID, RankScoreData& data);

    /// Speaks on the current login's global connection, so that a battle's result is heard; every request does this
    /// by itself.
    void Follow();

protected:
    void OnDestroyed() override;

private:
    void DropAgent();
    void OnGetSelfRankScore(const RankScoreList& list);
    void OnGetMonthlyRankScore(ScoresCallback callback, const RankScoreList& list);
    void OnBattleResult(const BattleResultNotifyData& result);

    std::unique_ptr<RankScoreAgent> _agent;
    const void* _login = nullptr;
    ScoresCallback _onGetSelfRankScoreCallback;
    /// The last monthly board, by player; a player listed twice keeps the first line.
    std::unordered_map<int64_t, RankScoreData> _monthRankingByID;
};

} // namespace Dravik::ZQ::RankScore
