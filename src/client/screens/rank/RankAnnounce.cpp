/*
 * Announces earned ranking rewards one at a time, each on the panel for its daily, weekly or
 * monthly group. RankAnnounce::Open hides the panels and sends the request; the answer goes to the
 * other Open, which sorts it into a queue and calls CheckQueue. That method takes the front
 * reward, fills the matching panel and opens the reward's bags. Closing a panel raises
 * OnCloseHandler, which leads back to CheckQueue, so the queue advances with each close.
 * Initialize must have run first, or closing a panel would not bring up the next reward.
 */
#include "client/screens/rank/RankAnnounce.h"

#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/meta/rank/RankUtility.h"
#include "client/screens/store/UIResultWindow.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>

namespace Dravik::ZQ {

using Net::RankScore::RankingReward;
using Net::RankScore::RankingRewardGroup;

namespace {

void SetText(const Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetValue(value);
}

} // namespace

void RankAnnouncePanel::SetData(const RankingReward& reward) {
    SetText(_rankingText, std::to_string(reward.Ranking));
    SetText(_scoreText, std::to_string(reward.Score));
    SetText(_battleCountText, std::to_string(reward.BattleCount));
    SetText(_killCountText, std::to_string(reward.KillCount));
    SetText(_averageBattleRanking, Net::OrEmpty(reward.AverageBattleRanking));
    if (_rewardTemplate)
        _rewardTemplate->SetData(RankScore::RankUtility::GetRankingRewardItem(reward));
    // Shown last, once all the texts and the reward items are in place.
    Owner().SetActive(true);
}

void RankAnnouncePanel::Close() {
    // Hidden before the handlers run: CheckQueue may fill and show this same panel for the next
    // reward, and hiding afterwards would take that one away.
    Owner().SetActive(false);
    OnCloseHandler();
}

void RankAnnouncePanel::Start() {
    if (_closeBtn)
        _closeHandler = _closeBtn->OnClick.Add({this, &RankAnnouncePanel::Close});
}

void RankAnnouncePanel::OnDestroyed() {
    if (_closeBtn && _closeHandler)
        _closeBtn->OnClick.Remove(_closeHandler);
}

void RankAnnouncePanel::Describe(Schema& schema) {
    schema("RankingText", _rankingText)("ScoreText", _scoreText)("BattleCountText", _battleCountText)("KillCountText",
                                                                                                      _killCountText)(
        "AverageBattleRanking", _averageBattleRanking)("RewardTemplate", _rewardTemplate)("CloseBtn", _closeBtn);
    schema.Operation("Close", this, &RankAnnouncePanel::Close);
}

bool DailyRankAnnounce::Shows(RankingRewardGroup group) const {
    return group == RankingRewardGroup::SingleDaily || group == RankingRewardGroup::MultipleDaily;
}

bool WeeklyRankAnnounce::Shows(RankingRewardGroup group) const {
    return group == RankingRewardGroup::SingleWeekly || group == RankingRewardGroup::MultipleWeekly;
}

bool MonthlyRankAnnounce::Shows(RankingRewardGroup group) const {
    return group == RankingRewardGroup::SingleMonthly || group == RankingRewardGroup::MultipleMonthly;
}

std::array<RankAnnouncePanel*, 3> RankAnnounce::Panels() const {
    return {_dailyAnnounce.Get(), _weeklyAnnounce.Get(), _monthlyAnnounce.Get()};
}

void RankAnnounce::Initialize() {
    // A second subscription would run CheckQueue twice for each close and use up two rewards at
    // once.
    if (std::exchange(_initialized, true))
        return;
    for (RankAnnouncePanel* panel : Panels()) {
        if (panel)
            panel->OnCloseHandler.Add({this, &RankAnnounce::CheckQueue});
    }
}

void RankAnnounce::OnDestroyed() {
    if (!_initialized)
        return;
    for (RankAnnouncePanel* panel : Panels()) {
        if (panel)
            panel->OnCloseHandler.Remove({this, &RankAnnounce::CheckQueue});
    }
}

void RankAnnounce::Open() {
    // The panels are hidden directly, not through Close, so OnCloseHandler stays silent and the
    // queue does not move.
    for (RankAnnouncePanel* panel : Panels()) {
        if (panel)
            panel->Owner().SetActive(false);
    }
    if (!_isActive)
        return;
    if (const auto system = RankScore::RankScoreSystem::Instance())
        system->SendGetReward({this, [this](const RankScore::RankingRewardList& list) { Open(list); }});
}

void RankAnnounce::Open(const std::optional<std::vector<RankingReward>>& list) {
    if (!list)
        return;
    std::vector<RankingReward> sorted = *list;
    // The sort is stable, so rewards of the same group keep the order of the answer. Only the new
    // list is sorted; it goes behind any rewards still waiting.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Group < b.Group; });
    _rewardQueue.insert(_rewardQueue.end(), sorted.begin(), sorted.end());
    CheckQueue();
}

void RankAnnounce::CheckQueue() {
    if (_rewardQueue.empty())
        return;
    // Copied out, because pop_front destroys the element that front refers to, and the reward is
    // still needed for the panel and the bags.
    const RankingReward reward = _rewardQueue.front();
    _rewardQueue.pop_front();
    for (RankAnnouncePanel* panel : Panels()) {
        if (panel && panel->Shows(reward.Group)) {
            panel->SetData(reward);
            break;
        }
    }
    // Nobody waits for the opening: the bags' contents reach the wallet on their own.
    if (const Ref<LuckyBagSystem> bags = LuckyBagSystem::Instance())
        bags->OpenLuckyBag(reward.ItemID, reward.ItemCount, nullptr);
}

void RankAnnounce::Describe(Schema& schema) {
    schema("IsActive", _isActive)("DailyAnnounce", _dailyAnnounce)("WeeklyAnnounce", _weeklyAnnounce)("MonthlyAnnounce",
                                                                                                      _monthlyAnnounce);
}

} // namespace Dravik::ZQ
