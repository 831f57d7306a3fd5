/*
 * Runs the ranking screen: a board for one mode and one period group, the player's own entry, a
 * countdown to the period's end, and a list of rewards. The toggles change the mode or the group
 * and call RequestRanking, which sends the choice along with its callback. ShowRanking compares
 * the answer with the choice of that moment: a match goes to RankingPanel::SetData, anything else
 * leads to a new request. The group is kept by the panel and the mode by the screen, so the
 * panel's group must be set before a request is made.
 */
#include "client/screens/rank/UIRank.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/host/DelayDoHelper.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/meta/rank/RankUtility.h"
#include "client/screens/rank/RankingMedal.h"
#include "client/screens/store/UIResultWindow.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

#include <algorithm>

namespace Dravik::ZQ {

using namespace RankScore;
using Gameplay::AttributeData::ZQ_RankRewardAttrData;
using Gameplay::AttributeData::ZQ_RankRewardSoParser;

namespace {

// Localization ids of the texts that differ between the period groups.
struct GroupTexts {
    int32_t Title;
    int32_t SelfNoData;
    int32_t Countdown;
};

// Empty for a value outside the three groups, so callers have to check the result before using an
// id.
std::optional<GroupTexts> TextsOf(RankScoreGroup group) {
    switch (group) {
    case RankScoreGroup::Daily: return GroupTexts{89929021, 89929007, 89929004};
    case RankScoreGroup::Weekly: return GroupTexts{89929020, 89929006, 89929003};
    case RankScoreGroup::Monthly: return GroupTexts{89929019, 89929005, 89929002};
    }
    return std::nullopt;
}

void SetText(const Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetValue(value);
}

constexpr int32_t kPeriodEndedTextID = 89929001;
constexpr int32_t kDaysAndHoursTextID = 89900005;
constexpr int32_t kHoursAndMinutesTextID = 89900006;
// The description's id is this base minus the reward group's number, so the ids run downwards: a
// group numbered 2 would get 89929009.
constexpr int32_t kRewardDescriptionBaseID = 89929011;
constexpr std::string_view kPeriodFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace

void RankingUnit::SetData(const RankScoreData& entry) {
    static constexpr std::string_view kMedals[] = {GoldMedalSpriteName, SilverMedalSpriteName, BronzeMedalSpriteName};
    // Also keeps the index below within the three names: place 1 takes entry 0, place 3 takes
    // entry 2.
    const bool medal = entry.Ranking >= 1 && entry.Ranking <= 3;
    if (_rankingText) {
        _rankingText->SetValue(std::to_string(entry.Ranking));
        // The number gives way only to a medal that can really be drawn. Without a medal image,
        // places 1 to 3 keep their number.
        _rankingText->Owner().SetActive(!(medal && _rankingMedal));
    }
    if (_rankingMedal) {
        if (medal)
            _rankingMedal->SetSpriteName(std::string(kMedals[entry.Ranking - 1]));
        // Switched off as well as on, since a reused unit may still show the medal of the entry it
        // held before.
        _rankingMedal->Owner().SetActive(medal);
    }
    SetText(_playerNameText, Net::OrEmpty(entry.PlayerName));
    SetText(_battleCountText, std::to_string(entry.BattleCount));
    SetText(_killCountText, std::to_string(entry.KillCount));
    SetText(_scoreText, std::to_string(entry.Score));
    Owner().SetActive(true);
}

void RankingUnit::Describe(Schema& schema) {
    schema("RankingText", _rankingText)("RankingMedal", _rankingMedal)("PlayerNameText", _playerNameText)(
        "BattleCountText", _battleCountText)("KillCountText", _killCountText)("ScoreText", _scoreText);
}

void SpawnReuseRankingUnitTemplate::SpawnUnit(int32_t length) {
    // With a show limit of 50, a length of 120 spawns 50 units and a length of 20 spawns 20.
    UI::SpawnReuseObjectTemplate<RankingUnit, RankScoreData>::SpawnUnit(std::clamp(length, 0, _showLimit));
}

void SpawnReuseRankingUnitTemplate::SetUnit(const std::vector<RankScoreData>& list) {
    // The limit is raised to zero before the cast, as a negative value would turn into a huge
    // size_t and let the whole list through.
    const size_t shown = std::min(list.size(), static_cast<size_t>(std::max(_showLimit, 0)));
    UI::SpawnReuseObjectTemplate<RankingUnit, RankScoreData>::SetUnit({list.begin(), list.begin() + shown});
}

void SpawnReuseRankingUnitTemplate::Describe(Schema& schema) {
    UI::SpawnReuseObjectTemplate<RankingUnit, RankScoreData>::Describe(schema);
    schema("ShowLimit", _showLimit);
}

// The text id and the calculator are replaced together, and only after both lookups have
// succeeded, so the countdown's wording matches the period it measures.
void RankingCountdown::SetCountdown(RankScoreGroup group) {
    const auto texts = TextsOf(group);
    if (!texts)
        return;
    auto calculator = RankingPeriod::Create(group);
    if (!calculator) {
        // Needed only for the log: it names the settings row that the period could not be built
        // from.
        const int32_t row = RankingPeriod::SystemSettingID(group);
        switch (group) {
        case RankScoreGroup::Daily: FuncError("Load Daily Ranking Setting Fail: {0}", row); break;
        case RankScoreGroup::Weekly: FuncError("Load Weekly Ranking Setting Fail: {0}", row); break;
        case RankScoreGroup::Monthly: FuncError("Load Monthly Ranking Setting Fail: {0}", row); break;
        }
        return;
    }
    _baseTextID = texts->Countdown;
    _periodCalculator = std::move(calculator);
    StartCountdown();
}

void RankingCountdown::StartCountdown() {
    // An earlier routine would otherwise keep running and write its own remaining time into the
    // same text.
    StopRoutine(_countdown);
    // Read once, so that start, end and the remaining time all belong to the same moment, even
    // right at a period's boundary.
    const DateTime now = TimeX::Now();
    const DateTime start = _periodCalculator->GetStartTime(now);
    const DateTime end = _periodCalculator->GetEndTime(now);
    // When now equals end the routine still starts, but with nothing remaining it skips its loop
    // and shows the ended text at once.
    if (now > end)
        return ShowEnded(start, end);
    _countdown = StartRoutine(Countdown(start, end, end - now));
}

// The parameters are taken by value because the coroutine goes on after StartCountdown has
// returned, when references to its locals would dangle.
Engine::Routine RankingCountdown::Countdown(DateTime start, DateTime end, TimeSpan remaining) {
    const std::string pattern = UI::LocalizeUtility::GetLocalize(_baseTextID);
    const std::string daysAndHours = UI::LocalizeUtility::GetLocalize(kDaysAndHoursTextID);
    const std::string hoursAndMinutes = UI::LocalizeUtility::GetLocalize(kHoursAndMinutesTextID);
    const TimeSpan second = TimeSpan::FromSeconds(1);
    // The remaining time goes down by one second per wait; the clock is not read again. Starting
    // from 2.5 seconds, the text is written at 2.5, 1.5 and 0.5, and the ended text follows after
    // the third wait.
    while (remaining.Ticks > 0) {
        // The time is formatted first and then placed into the group's own sentence. 1 day, 3
        // hours and 20 minutes gives the values 1 and 3; 5 hours and 20 minutes gives 5 and 20.
        const std::string inner = remaining.Days() < 1
                                      ? FormatText(hoursAndMinutes, remaining.Hours(), remaining.Minutes())
                                      : FormatText(daysAndHours, remaining.Days(), remaining.Hours());
        if (_countdownText)
            _countdownText->SetValue(FormatText(pattern, inner));
        remaining = remaining - second;
        co_yield Engine::Wait::Seconds(1);
    }
    ShowEnded(start, end);
}

// Reached directly from StartCountdown when the period is already over, or from the routine once
// it has counted down. The text names both ends of the period.
void RankingCountdown::ShowEnded(DateTime start, DateTime end) {
    if (_countdownText)
        _countdownText->SetValue(UI::LocalizeUtility::GetLocalize(
            kPeriodEndedTextID, {start.ToString(kPeriodFormat), end.ToString(kPeriodFormat)}));
}

void RankingCountdown::Describe(Schema& schema) {
    schema("CountdownText", _countdownText);
}

void RankingRewardInfoUnit::SetData(const ZQ_RankRewardAttrData& row) {
    SetText(_RewardConditionText, row.Project);
    if (_rewardTemplate)
        _rewardTemplate->SetData(RankUtility::GetRankingRewardItem(row));
    Owner().SetActive(true);
}

void RankingRewardInfoUnit::Describe(Schema& schema) {
    schema("RewardConditionText", _RewardConditionText)("RewardTemplate", _rewardTemplate);
}

void RankingRewardInfoPanel::SetData(RankingRewardGroup group) {
    std::vector<const ZQ_RankRewardAttrData*> rows;
    if (const auto* table = ZQ_RankRewardSoParser::Instance())
        rows = table->GetDataList([group](const auto& row) { return row.Group == static_cast<int32_t>(group); });
    // Highest Hierarchy first, with equal rows kept in table order. Only the pointers move; the
    // table's rows stay where they are.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto* a, const auto* b) { return a->Hierarchy > b->Hierarchy; });
    if (_rewardInfoUnitTemplate)
        _rewardInfoUnitTemplate->SetData(rows);
    const auto value = static_cast<int32_t>(group);
    // The range test relies on the three Single groups having consecutive numbers. Any other group
    // passes -1 as the text id.
    const bool single = group >= RankingRewardGroup::SingleDaily && group <= RankingRewardGroup::SingleMonthly;
    SetText(_rewardDescription, UI::LocalizeUtility::GetLocalize(single ? kRewardDescriptionBaseID - value : -1));
    if (_openTween)
        UI::UITweenExtensions::RestartByIDOpen(*_openTween);
    Owner().SetActive(true);
}

void RankingRewardInfoPanel::Describe(Schema& schema) {
    schema("OpenTween", _openTween)("RewardInfoUnitTemplate", _rewardInfoUnitTemplate)("RewardDescription",
                                                                                       _rewardDescription);
}

void RankingPanel::Initialize() {
    // The handler check keeps a repeated call from subscribing twice, which would open the reward
    // panel twice for one click.
    if (_rankingRewardButton && !_rewardHandler)
        _rewardHandler = _rankingRewardButton->OnClick.Add({this, &RankingPanel::ClickRankingReward});
}

void RankingPanel::OnDestroyed() {
    if (_rankingRewardButton && _rewardHandler)
        _rankingRewardButton->OnClick.Remove(_rewardHandler);
}

void RankingPanel::SetGroup(RankScoreGroup group) {
    // Stored before anything else, as ClickRankingReward chooses its reward group by it.
    _group = group;
    if (_rankingCountdown)
        _rankingCountdown->SetCountdown(group);
    const auto texts = TextsOf(group);
    if (!texts) {
        FuncError("undefined rankScoreGroup title: {0}", static_cast<int32_t>(group));
        FuncError("undefined rankScoreGroup self no data: {0}", static_cast<int32_t>(group));
    }
    // An undefined group clears both texts, so the wording of the previous group does not linger.
    SetText(_rankingTitle, texts ? UI::LocalizeUtility::GetLocalize(texts->Title) : std::string());
    SetText(_selfNoData, texts ? UI::LocalizeUtility::GetLocalize(texts->SelfNoData) : std::string());
}

void RankingPanel::SetData(const std::vector<RankScoreData>& list) {
    if (_spawnTemplate)
        _spawnTemplate->SetData(list);
    const auto peers = FeaturePeers::Current();
    const int64_t self = peers ? peers->PlayerID : 0;
    // Searches the full list, not just the units on display, so a player placed below the show
    // limit still gets their own entry.
    const auto own =
        std::find_if(list.begin(), list.end(), [self](const auto& entry) { return entry.PlayerID == self; });
    if (_selfRankingUnit) {
        if (own != list.end())
            _selfRankingUnit->SetData(*own);
        else
            _selfRankingUnit->Owner().SetActive(false);
    }
    // The note and the player's own unit exclude each other: one shows exactly when the other is
    // hidden.
    if (_selfNoData)
        _selfNoData->Owner().SetActive(own == list.end());
    Owner().SetActive(true);
}

void RankingPanel::ClickRankingReward() {
    if (!_rankingRewardInfoPanel)
        return;
    switch (_group) {
    case RankScoreGroup::Daily: return _rankingRewardInfoPanel->SetData(RankingRewardGroup::SingleDaily);
    case RankScoreGroup::Weekly: return _rankingRewardInfoPanel->SetData(RankingRewardGroup::SingleWeekly);
    case RankScoreGroup::Monthly: return _rankingRewardInfoPanel->SetData(RankingRewardGroup::SingleMonthly);
    }
    // Reached only with a group value outside the three cases above.
    _rankingRewardInfoPanel->SetData(RankingRewardGroup::None);
}

void RankingPanel::Describe(Schema& schema) {
    schema("RankingCountdown", _rankingCountdown)("RankingRewardButton", _rankingRewardButton)(
        "RankingRewardInfoPanel", _rankingRewardInfoPanel)("RankingTitle", _rankingTitle)(
        "SpawnTemplate", _spawnTemplate)("SelfRankingUnit", _selfRankingUnit)("SelfNoData", _selfNoData);
}

void UIRank::OpenUI(const std::any& openData) {
    UIZQBaseScene::OpenUI(openData);
    // Set without notifying: OnDaily would otherwise set the group and request the board, and both
    // are done right below. The mode is not reset here, so it stays as last chosen.
    if (_dailyToggle)
        _dailyToggle->SetOn(true, Engine::Notify::No);
    if (_rankingPanel)
        _rankingPanel->SetGroup(RankScoreGroup::Daily);
    RequestRanking();
    // The medals have a request of their own, apart from the boards, and are filled by
    // UpdateRankingMedal.
    if (const auto system = RankScoreSystem::Instance())
        system->SendGetSelfRankScore({this, &UIRank::UpdateRankingMedal});
}

// The pair that identifies a board. RequestRanking captures it by value and ShowRanking compares
// it with a fresh one. Without a panel the group falls back to Daily.
UIRank::Shown UIRank::Chosen() const {
    return {_mode, _rankingPanel ? _rankingPanel->Group() : RankScoreGroup::Daily};
}

void UIRank::RequestRanking() {
    if (!_rankingPanel)
        return;
    const auto system = RankScoreSystem::Instance();
    if (!system)
        return;
    // One board is asked at a time: while an answer is awaited the system drops this request, and the chosen board
    // is asked for once that answer is in. An answer that never comes (one that could not be read) holds nothing up.
    const Shown asked = Chosen();
    const RankScoreSystem::ScoresCallback callback{
        this, [this, asked](const RankScoreList& list) { ShowRanking(asked, list); }};
    switch (asked.Group) {
    case RankScoreGroup::Daily: system->SendGetDailyGroupRankScore(asked.Mode, callback); break;
    case RankScoreGroup::Weekly: system->SendGetWeeklyGroupRankScore(asked.Mode, callback); break;
    case RankScoreGroup::Monthly: system->SendGetMonthlyGroupRankScore(asked.Mode, callback); break;
    }
}

void UIRank::ShowRanking(Shown asked, const RankScoreList& list) {
    // Say Daily was asked for and the player switched to Weekly before the answer came: the Weekly
    // request was dropped, so the Daily list is discarded here and Weekly is asked for now.
    // Checked before the list itself, so a failed answer also leads to the new request.
    if (asked != Chosen()) {
        // Asked from inside this answer the request would find its slot still taken.
        DelayDoHelper::DelayDoAction([self = Ref<UIRank>(this)] {
            // Tested when the delayed action runs, as the screen may be gone by then.
            // RequestRanking reads the choice anew, so a further switch in the meantime is
            // respected.
            if (self)
                self->RequestRanking();
        });
        return;
    }
    // An answer without a list leaves the panel as it is.
    if (list && _rankingPanel)
        _rankingPanel->SetData(*list);
}

void UIRank::UpdateRankingMedal(const RankScoreList& list) {
    // Both medals are hidden before the list is looked at, so a mode without an entry, or an
    // answer without a list, leaves no old medal standing.
    if (_singleRankingMedal)
        _singleRankingMedal->Owner().SetActive(false);
    if (_multipleRankingMedal)
        _multipleRankingMedal->Owner().SetActive(false);
    if (!list)
        return;
    for (const RankScoreData& entry : *list) {
        RankingMedal* medal = entry.Mode == RankScoreMode::Single     ? _singleRankingMedal.Get()
                              : entry.Mode == RankScoreMode::Multiple ? _multipleRankingMedal.Get()
                                                                      : nullptr;
        if (!medal)
            continue;
        // This overload takes the entry's Group as the rank level and its Ranking as the place to
        // show.
        medal->SetData(entry);
        medal->Owner().SetActive(true);
    }
}

void UIRank::OnSingle(bool on) {
    // The toggle reports being switched off as well; acting on that too would choose this mode
    // just as the player leaves it.
    if (!on)
        return;
    _mode = RankScoreMode::Single;
    RequestRanking();
}

void UIRank::OnMulti(bool on) {
    if (!on)
        return;
    _mode = RankScoreMode::Multiple;
    RequestRanking();
}

void UIRank::ChooseGroup(RankScoreGroup group) {
    // The group goes to the panel first, because RequestRanking reads it back through Chosen.
    if (_rankingPanel)
        _rankingPanel->SetGroup(group);
    RequestRanking();
}

void UIRank::OnDaily(bool on) {
    if (on)
        ChooseGroup(RankScoreGroup::Daily);
}

void UIRank::OnWeekly(bool on) {
    if (on)
        ChooseGroup(RankScoreGroup::Weekly);
}

void UIRank::OnMonthly(bool on) {
    if (on)
        ChooseGroup(RankScoreGroup::Monthly);
}

void UIRank::Start() {
    UIZQBaseScene::Start();
    if (_singleToggle)
        _singleToggle->OnValueChanged.Add({this, &UIRank::OnSingle});
    if (_multiToggle)
        _multiToggle->OnValueChanged.Add({this, &UIRank::OnMulti});
    if (_dailyToggle)
        _dailyToggle->OnValueChanged.Add({this, &UIRank::OnDaily});
    if (_weeklyToggle)
        _weeklyToggle->OnValueChanged.Add({this, &UIRank::OnWeekly});
    if (_monthlyToggle)
        _monthlyToggle->OnValueChanged.Add({this, &UIRank::OnMonthly});
    // Connects the panel's reward button; the panel removes that handler itself when it is
    // destroyed.
    if (_rankingPanel)
        _rankingPanel->Initialize();
}

void UIRank::OnDestroyed() {
    // Each Remove names the same target and method as its Add in Start, so the two lists have to
    // be changed together.
    if (_singleToggle)
        _singleToggle->OnValueChanged.Remove({this, &UIRank::OnSingle});
    if (_multiToggle)
        _multiToggle->OnValueChanged.Remove({this, &UIRank::OnMulti});
    if (_dailyToggle)
        _dailyToggle->OnValueChanged.Remove({this, &UIRank::OnDaily});
    if (_weeklyToggle)
        _weeklyToggle->OnValueChanged.Remove({this, &UIRank::OnWeekly});
    if (_monthlyToggle)
        _monthlyToggle->OnValueChanged.Remove({this, &UIRank::OnMonthly});
    UIZQBaseScene::OnDestroyed();
}

void UIRank::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("SingleToggle", _singleToggle)("MultiToggle", _multiToggle)("DailyToggle", _dailyToggle)(
        "WeeklyToggle", _weeklyToggle)("MonthlyToggle", _monthlyToggle)("RankingPanel", _rankingPanel)(
        "SingleRankingMedal", _singleRankingMedal)("MultipleRankingMedal", _multipleRankingMedal);
}

} // namespace Dravik::ZQ
