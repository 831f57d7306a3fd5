#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"
#include "net/records/RankScoreRecords.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace Dravik::Engine {
class Button;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SpawnReuseRewardUnitTemplate;

/// A panel that announces one ranking reward: the place, score, battles, kills and average placing of the finished
/// board, and the bags' contents. Closing it asks for the next.
class RankAnnouncePanel : public Component {
public:
    Event<> OnCloseHandler;

    /// Whether the panel announces rewards of that group.
    virtual bool Shows(Net::RankScore::RankingRewardGroup group) const = 0;
    void SetData(const Net::RankScore::RankingReward& reward);
    void Close();

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Ref<Engine::Text> _rankingText;
    Ref<Engine::Text> _scoreText;
    Ref<Engine::Text> _battleCountText;
    Ref<Engine::Text> _killCountText;
    Ref<Engine::Text> _averageBattleRanking;
    Ref<SpawnReuseRewardUnitTemplate> _rewardTemplate;
    Ref<Engine::Button> _closeBtn;
    Event<>::Handler _closeHandler;
};

class DailyRankAnnounce final : public RankAnnouncePanel {
public:
    bool Shows(Net::RankScore::RankingRewardGroup group) const override;
};

class WeeklyRankAnnounce final : public RankAnnouncePanel {
public:
    bool Shows(Net::RankScore::RankingRewardGroup group) const override;
};

class MonthlyRankAnnounce final : public RankAnnouncePanel {
public:
    bool Shows(Net::RankScore::RankingRewardGroup group) const override;
};

/// The lobby's announcement of the ranking rewards that finished board periods earned: each opening of the lobby
/// fetches them and shows them one at a time, all Single boards before all Multiple boards and daily before weekly
/// before monthly, opening each reward's bags as it is shown.
class RankAnnounce final : public Component {
public:
    /// Listens to the panels' closing; once, when the lobby screen starts.
    void Initialize();
    /// Hides the panels and, when announcements are on, asks for the rewards.
    void Open();
    void Open(const std::optional<std::vector<Net::RankScore::RankingReward>>& list);
    /// Shows the next reward, if any.
    void CheckQueue();
    size_t Waiting() const { return _rewardQueue.size(); }

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override;
    std::array<RankAnnouncePanel*, 3> Panels() const;

    bool _isActive = false;
    Ref<DailyRankAnnounce> _dailyAnnounce;
    Ref<WeeklyRankAnnounce> _weeklyAnnounce;
    Ref<MonthlyRankAnnounce> _monthlyAnnounce;
    std::deque<Net::RankScore::RankingReward> _rewardQueue;
    bool _initialized = false;
};

} // namespace Dravik::ZQ
