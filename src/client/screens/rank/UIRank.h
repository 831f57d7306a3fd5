#pragma once

#include "client/meta/rank/RankScoreAgent.h"
#include "client/meta/rank/RankingPeriod.h"
#include "client/ui/stack/StackableUIBase.h"
#include "client/ui/widgets/RecycledLists.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Gameplay::AttributeData {
struct ZQ_RankRewardAttrData;
}

namespace Dravik::Engine {
class Button;
class Text;
class Toggle;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

class RankingMedal;
class SpawnReuseRewardUnitTemplate;

/// One line of a board: the place (a medal for the first three), the name, battles, kills and score.
class RankingUnit final : public Component {
public:
    static constexpr std::string_view GoldMedalSpriteName = "Rank_Medal_1st";
    static constexpr std::string_view SilverMedalSpriteName = "Rank_Medal_2nd";
    static constexpr std::string_view BronzeMedalSpriteName = "Rank_Medal_3rd";

    void SetData(const RankScore::RankScoreData& entry);
    void Describe(Schema& schema) override;

private:
    Ref<Engine::Text> _rankingText;
    Ref<UI::AtlasImage> _rankingMedal;
    Ref<Engine::Text> _playerNameText;
    Ref<Engine::Text> _battleCountText;
    Ref<Engine::Text> _killCountText;
    Ref<Engine::Text> _scoreText;
};

/// The lines of a board, in the server's order and at most `_showLimit` of them.
class SpawnReuseRankingUnitTemplate final : public UI::SpawnReuseObjectTemplate<RankingUnit, RankScore::RankScoreData> {
public:
    void Describe(Schema& schema) override;

protected:
    void SpawnUnit(int32_t length) override;
    void SetUnit(const std::vector<RankScore::RankScoreData>& list) override;
    void FillUnit(RankingUnit& unit, const RankScore::RankScoreData& entry) override { unit.SetData(entry); }

private:
    int32_t _showLimit = 50;
};

/// The time left of a board's period, counted down each second; once it is over, when the period began and ended.
class RankingCountdown final : public Component {
public:
    /// Restarts the countdown from the group's setting row; a missing row leaves it as it was.
    void SetCountdown(RankScore::RankScoreGroup group);

    void Describe(Schema& schema) override;

private:
    void StartCountdown();
    Engine::Routine Countdown(DateTime start, DateTime end, TimeSpan remaining);
    void ShowEnded(DateTime start, DateTime end);

    Ref<Engine::Text> _countdownText;
    int32_t _baseTextID = 0;
    std::unique_ptr<RankScore::IRankingPeriodCalculator> _periodCalculator;
    Engine::RoutineHandle _countdown;
};

/// One tier of a board's rewards: its condition and what it pays.
class RankingRewardInfoUnit final : public Component {
public:
    void SetData(const Gameplay::AttributeData::ZQ_RankRewardAttrData& row);
    void Describe(Schema& schema) override;

private:
    Ref<Engine::Text> _RewardConditionText;
    Ref<SpawnReuseRewardUnitTemplate> _rewardTemplate;
};

class SpawnReuseRankingRewardInfoUnitTemplate final
    : public UI::SpawnReuseObjectTemplate<RankingRewardInfoUnit,
                                          const Gameplay::AttributeData::ZQ_RankRewardAttrData*> {
protected:
    void FillUnit(RankingRewardInfoUnit& unit,
                  const Gameplay::AttributeData::ZQ_RankRewardAttrData* const& row) override {
        unit.SetData(*row);
    }
};

/// The reward table of a board, best tier first; its close control hides it.
class RankingRewardInfoPanel final : public Component {
public:
    void SetData(RankScore::RankingRewardGroup group);
    void Describe(Schema& schema) override;

private:
    Ref<Engine::TweenAnimation> _openTween;
    Ref<SpawnReuseRankingRewardInfoUnitTemplate> _rewardInfoUnitTemplate;
    Ref<Engine::Text> _rewardDescription;
};

/// One board: title, countdown, lines, the player's own line and the reward table.
class RankingPanel final : public Component {
public:
    RankScore::RankScoreGroup Group() const { return _group; }

    void Initialize();
    void SetGroup(RankScore::RankScoreGroup group);
    void SetData(const std::vector<RankScore::RankScoreData>& list);
    /// Always the Single mode's reward table of the board.
    void ClickRankingReward();

    void Describe(Schema& schema) override;

private:
    void OnDestroyed() override;

    Ref<RankingCountdown> _rankingCountdown;
    Ref<Engine::Button> _rankingRewardButton;
    Ref<RankingRewardInfoPanel> _rankingRewardInfoPanel;
    Ref<Engine::Text> _rankingTitle;
    Ref<SpawnReuseRankingUnitTemplate> _spawnTemplate;
    Ref<RankingUnit> _selfRankingUnit;
    Ref<Engine::Text> _selfNoData;
    RankScore::RankScoreGroup _group = RankScore::RankScoreGroup::Daily;
    Event<>::Handler _rewardHandler;
};

/// The ranking screen: the daily, weekly and monthly boards of the Single or Multiple mode, and the player's medal in
/// each mode. An answer that is not for the board and mode chosen now is dropped, and the chosen board is asked for
/// on the next frame, once the answer's request slot is free.
class UIRank final : public UI::UIZQBaseScene {
public:
    void OpenUI(const std::any& openData) override;
    RankingPanel* Panel() const { return _rankingPanel.Get(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    struct Shown {
        RankScore::RankScoreMode Mode;
        RankScore::RankScoreGroup Group;
        bool operator==(const Shown&) const = default;
    };

    void OnSingle(bool on);
    void OnMulti(bool on);
    void OnDaily(bool on);
    void OnWeekly(bool on);
    void OnMonthly(bool on);
    void ChooseGroup(RankScore::RankScoreGroup group);
    void RequestRanking();
    void ShowRanking(Shown asked, const RankScore::RankScoreList& list);
    void UpdateRankingMedal(const RankScore::RankScoreList& list);
    Shown Chosen() const;

    Ref<Engine::Toggle> _singleToggle;
    Ref<Engine::Toggle> _multiToggle;
    Ref<Engine::Toggle> _dailyToggle;
    Ref<Engine::Toggle> _weeklyToggle;
    Ref<Engine::Toggle> _monthlyToggle;
    Ref<RankingPanel> _rankingPanel;
    Ref<RankingMedal> _singleRankingMedal;
    Ref<RankingMedal> _multipleRankingMedal;
    RankScore::RankScoreMode _mode = RankScore::RankScoreMode::Single;
};

} // namespace Dravik::ZQ
