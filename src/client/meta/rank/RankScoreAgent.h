#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Dravik::ZQ::RankScore {

using Net::RankScore::BattleResultNotifyData;
using Net::RankScore::RankingReward;
using Net::RankScore::RankingRewardGroup;
using Net::RankScore::RankScoreData;
using Net::RankScore::RankScoreMode;

/// The boards of each mode, by the length of their period.
enum class RankScoreGroup : int32_t { Daily, Weekly, Monthly };
ZQ_ENUM_NAMES(RankScoreGroup, Daily, Weekly, Monthly);

/// A list as the server sent it: absent when the server sent none. Absent entries are left out.
using RankScoreList = std::optional<std::vector<RankScoreData>>;
using RankingRewardList = std::optional<std::vector<RankingReward>>;

/// Speaks with the rank score service on the global connection: the player's own scores, the boards, the rewards of
/// finished board periods, and the result that the server pushes after each battle. Each of the four requests has one
/// slot: while it waits for its answer, another request of its kind is dropped and its callback never called. The
/// slot is emptied only after the callback has returned, so a request made from inside it is dropped too. A request
/// without a callback leaves its slot free.
class RankScoreAgent final : public Net::ServiceCommandAgent {
public:
    enum Command : int16_t {
        SelfRankScore = 0,
        GroupRankScore = 1,
        CheckRewardCode = 2,
        GetRewardCode = 3,
        GiveBattleScore = 4,
        GiveRankingReward = 5,
        BattleResult = 6,
    };

    using ScoresCallback = Delegate<const RankScoreList&>;
    using RewardsCallback = Delegate<const RankingRewardList&>;

    Event<const BattleResultNotifyData&> OnGetBattleResultNotify;

    explicit RankScoreAgent(std::shared_ptr<Net::IServicePeer> peer);

    /// One entry per mode.
    void SendGetSelfRankScore(ScoresCallback callback);
    /// One slot serves every board of every mode.
    void SendGetGroupRankScore(RankScoreMode mode, RankScoreGroup group, ScoresCallback callback);
    void SendCheckReward(RewardsCallback callback);
    void SendGetReward(RewardsCallback callback);
    /// Developer requests, sent every time and never answered.
    void SendGiveBattleScore(RankScoreMode mode, int32_t score);
    void SendGiveRankingReward(RankingRewardGroup group, int32_t ranking, int32_t score);

private:
    void GetSelfRankScore(const Net::Payload& payload);
    void GetGroupRankScore(const Net::Payload& payload);
    void CheckReward(const Net::Payload& payload);
    void GetReward(const Net::Payload& payload);
    void GetBattleResult(const Net::Payload& payload);

    ScoresCallback _onGetSelfRankScoreHandler;
    ScoresCallback _onGetGroupRankScoreHandler;
    RewardsCallback _onCheckRewardHandler;
    RewardsCallback _onGetRewardHandler;
};

} // namespace Dravik::ZQ::RankScore
