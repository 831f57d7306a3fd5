/*
 * Stands between the screens and a RankScoreAgent that lasts for one login. Requests first call
 * Follow, which swaps the agent when the login has changed, and then pass to the agent. Own scores
 * and monthly boards come back through this class, while the other answers go straight from the
 * agent to the caller's callback. Battle results are relayed through an event of this object, so
 * subscribers need not know that the agent was replaced.
 */
#include "client/meta/rank/RankScoreSystem.h"

#include "client/meta/FeaturePeers.h"

namespace Dravik::ZQ::RankScore {

RankScoreSystem::RankScoreSystem() = default;
RankScoreSystem::~RankScoreSystem() = default;

void RankScoreSystem::OnDestroyed() {
    DropAgent();
}

void RankScoreSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    if (!peers || peers->Owner == _login)
        return;
    // Callbacks waiting in the old agent's slots are destroyed with it, so the previous account's
    // answers cannot reach them.
    DropAgent();
    _login = peers->Owner;
    _monthRankingByID.clear();
    _onGetSelfRankScoreCallback = {};
    _agent = std::make_unique<RankScoreAgent>(peers->Global);
    _agent->OnGetBattleResultNotify.Add({this, &RankScoreSystem::OnBattleResult});
}

void RankScoreSystem::DropAgent() {
    if (!_agent)
        return;
    _agent->OnGetBattleResultNotify.Remove({this, &RankScoreSystem::OnBattleResult});
    _agent->Dispose();
    _agent.reset();
}

void RankScoreSystem::SendGetSelfRankScore(ScoresCallback callback) {
    Follow();
    if (!_agent)
        return;
    // Replaced even when the agent then drops the request: if A asks and B asks before the answer,
    // one command goes out and its answer calls B.
    _onGetSelfRankScoreCallback = std::move(callback);
    _agent->SendGetSelfRankScore({this, &RankScoreSystem::OnGetSelfRankScore});
}

void RankScoreSystem::SendGetDailyGroupRankScore(RankScoreMode mode, ScoresCallback callback) {
    Follow();
    if (_agent)
        _agent->SendGetGroupRankScore(mode, RankScoreGroup::Daily, std::move(callback));
}

void RankScoreSystem::SendGetWeeklyGroupRankScore(RankScoreMode mode, ScoresCallback callback) {
    Follow();
    if (_agent)
        _agent->SendGetGroupRankScore(mode, RankScoreGroup::Weekly, std::move(callback));
}

void RankScoreSystem::SendGetMonthlyGroupRankScore(RankScoreMode mode, ScoresCallback callback) {
    Follow();
    if (!_agent)
        return;
    // The wrapper fills the agent's slot even when the caller passes no callback, so such a
    // request still refreshes the kept board.
    _agent->SendGetGroupRankScore(mode, RankScoreGroup::Monthly,
                                  {this, [this, callback = std::move(callback)](const RankScoreList& list) {
                                       OnGetMonthlyRankScore(callback, list);
                                   }});
}

void RankScoreSystem::SendCheckReward(RewardsCallback callback) {
    Follow();
    if (_agent)
        _agent->SendCheckReward(std::move(callback));
}

void RankScoreSystem::SendGetReward(RewardsCallback callback) {
    Follow();
    if (_agent)
        _agent->SendGetReward(std::move(callback));
}

void RankScoreSystem::SendGiveBattleScore(RankScoreMode mode, int32_t score) {
    Follow();
    if (_agent)
        _agent->SendGiveBattleScore(mode, score);
}

void RankScoreSystem::SendGiveRankingReward(RankingRewardGroup group, int32_t ranking, int32_t score) {
    Follow();
    if (_agent)
        _agent->SendGiveRankingReward(group, ranking, score);
}

bool RankScoreSystem::TryGetRankScoreDataLocal(int64_t playerID, RankScoreData& data) {
    // Following first empties a board kept from an earlier login before it is searched.
    Follow();
    const auto found = _monthRankingByID.find(playerID);
    if (found == _monthRankingByID.end())
        return false;
    data = found->second;
    return true;
}

void RankScoreSystem::OnGetSelfRankScore(const RankScoreList& list) {
    // Called before it is cleared: a request made inside it is dropped by the agent, whose slot is still taken.
    if (_onGetSelfRankScoreCallback)
        _onGetSelfRankScoreCallback(list);
    _onGetSelfRankScoreCallback = {};
}

void RankScoreSystem::OnGetMonthlyRankScore(ScoresCallback callback, const RankScoreList& list) {
    if (!list)
        return;
    std::unordered_map<int64_t, RankScoreData> board;
    for (const RankScoreData& entry : *list)
        board.try_emplace(entry.PlayerID, entry);
    // Swapped in before the callback runs, so the callback can already look players up in the new
    // board. The board of one mode replaces that of another, and an empty list leaves no players.
    _monthRankingByID = std::move(board);
    if (callback)
        callback(list);
}

void RankScoreSystem::OnBattleResult(const BattleResultNotifyData& result) {
    OnGetBattleResultNotify(result);
}

} // namespace Dravik::ZQ::RankScore
