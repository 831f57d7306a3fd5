/*
 * Writes a battle's rank result into the labels, icon and progress bar of the score page.
 * ShowScore reads the stored notification and passes through one helper per section, each of which
 * looks up its own design row and returns early when that is missing, so one gap does not stop the
 * others. Apart from the score after the battle and the rank-change motion, the level shown is the
 * one held before the battle. SetData must come before ShowScore.
 */
#include "client/hud/EndGameRankScoreUI.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/screens/rank/RankingMedal.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <charconv>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_BattleRewardAttrData;
using Gameplay::AttributeData::ZQ_BattleRewardSoParser;
using Gameplay::AttributeData::ZQ_RankLevelAttrData;
using Gameplay::AttributeData::ZQ_RankLevelSoParser;
using Gameplay::AttributeData::ZQ_StageAttrData;
using Gameplay::AttributeData::ZQ_StageSoParser;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableGamePreset;

namespace {

constexpr int32_t kRankingTextID = 89901012;
constexpr int32_t kBattleResultTextID = 89901015;

void SetText(const Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetValue(value);
}

// Without a lobby system the ID is 0, and the lookup in ShowStage decides what becomes of it.
int32_t CurrentPresetID() {
    return ZQLobbySystem::Instance() ? ZQLobbySystem::Instance()->CurrentPresetID() : 0;
}

} // namespace

std::string EndGameRankScore::Signed(int32_t value) {
    // The format has a section for zero and above and one for negative values: 25 gives "+25", 0
    // gives "+0" and -7 gives "-7".
    return FormatText("{0:+0;-#}", value);
}

void EndGameRankScoreUI::ShowScore() {
    // The Show helpers read the optional without a check of their own and rely on this one.
    if (!_notify)
        return;
    const auto& notify = *_notify;
    ShowStage();
    ShowRankGroup();
    SetText(_beforeScoreText, std::to_string(notify.OriginalScore));
    // The notification carries the old score and the change, so the new score is their sum: 1050
    // with a change of -70 shows 980.
    SetText(_afterScoreText, std::to_string(notify.OriginalScore + notify.AddScore));
    SetText(_totalAddScoreText, EndGameRankScore::Signed(notify.AddScore));
    ShowProgress();
    ShowBattlePoints();
    SetText(_addMoneyText, EndGameRankScore::Signed(notify.AddMoney));
    SetText(_addDiamondText, EndGameRankScore::Signed(notify.AddDiamond));
    ShowRankChange();
}

void EndGameRankScoreUI::ShowStage() {
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(CurrentPresetID(), preset)) {
        FuncError("Can't find game preset, presetID: {0}", CurrentPresetID());
        return;
    }
    const std::string name = preset->EditorData.StageName();
    std::string text;
    int32_t id = 0;
    // A stage name may be a text ID written in digits. It counts as one only if the whole string
    // parses, so "123" is looked up while "123a" is not. A name that is no ID, or an ID without a
    // text, is shown as it stands.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    const bool isTextID = error == std::errc{} && end == name.data() + name.size();
    SetText(_stageName, isTextID && UI::LocalizeUtility::TryGetLocalize(id, text) ? text : name);
}

void EndGameRankScoreUI::ShowRankGroup() {
    const ZQ_RankLevelAttrData* level = RankLevels::Find(_notify->BeforeRankGroup);
    if (!level)
        return;
    std::string name;
    if (_rankGroupText && UI::LocalizeUtility::TryGetLocalize(level->ID, name))
        _rankGroupText->SetValue(name);
    // Mode 1 takes the first icon and any other mode but 0 the second; mode 0 leaves the icon as
    // it was.
    const int32_t mode = RankLevels::CurrentStageMode();
    if (mode != 0 && _rankGroupIcon)
        _rankGroupIcon->SetOverrideSpriteName(mode == 1 ? level->Icon01 : level->Icon02);
}

void EndGameRankScoreUI::ShowProgress() {
    if (!_progressBar)
        return;
    const ZQ_RankLevelAttrData* now = RankLevels::Find(_notify->BeforeRankGroup);
    if (!now)
        return;
    const ZQ_RankLevelAttrData* next = nullptr;
    // The next level is found by its level number, not by its place in the table. At the highest
    // level no row matches and `next` stays null.
    if (const auto* table = ZQ_RankLevelSoParser::Instance())
        table->TryGetData([level = _notify->BeforeRankGroup + 1](const auto& row) { return row.RankLevel == level; },
                          next);
    // The span of the level is the gap between the two thresholds, or 0 without a next level.
    const int32_t range = next ? next->RankPointQuantity - now->RankPointQuantity : 0;
    // The bar counts from the threshold of the level before the battle. With thresholds 1000 and
    // 1200, an old score of 1050 and a gain of 30, it shows 80 of 200. A changed level is not
    // taken into account here, so the value can fall below 0 or pass the range.
    _progressBar->SetValue(static_cast<float>(_notify->OriginalScore + _notify->AddScore - now->RankPointQuantity),
                           static_cast<float>(range));
}

void EndGameRankScoreUI::ShowBattlePoints() {
    const auto& notify = *_notify;
    const ZQ_BattleRewardAttrData* row = nullptr;
    const auto* table = ZQ_BattleRewardSoParser::Instance();
    // A reward row is picked by the old rank level and the placing together. Without one, the
    // placing and the battle result both keep their old labels, as the return skips all four.
    if (!table || !table->TryGetData(
                      [&notify](const auto& candidate) {
                          return candidate.Group == notify.BeforeRankGroup && candidate.Rank == notify.Ranking;
                      },
                      row)) {
        FuncError("Can't find battle reward attr data, Group={0}, Ranking={1}", notify.BeforeRankGroup, notify.Ranking);
        return;
    }
    SetText(_rankingText, UI::LocalizeUtility::GetLocalize(kRankingTextID, {std::to_string(notify.Ranking)}));
    SetText(_rankingAddScore, EndGameRankScore::Signed(row->RPQuantity));
    SetText(_battleResultText,
            UI::LocalizeUtility::GetLocalize(kBattleResultTextID,
                                             {std::to_string(notify.KillCount), std::to_string(notify.AssistCount)}));
    // Kills and assists each have their own worth in the row: 3 kills at 5 points and 2 assists at
    // 2 points give 15 + 4, shown as "+19".
    SetText(_battleAddScore, EndGameRankScore::Signed(notify.KillCount * row->KillRPQuantity +
                                                      notify.AssistCount * row->AssistRPQuantity));
}

void EndGameRankScoreUI::ShowRankChange() {
    const auto& notify = *_notify;
    if (notify.AfterRankGroup == notify.BeforeRankGroup)
        return;
    // Levels rise with their number, so going from 4 to 3 plays the motion for a loss and from 4
    // to 5 the one for a gain.
    const Ref<RankModifyMotion>& source =
        notify.AfterRankGroup < notify.BeforeRankGroup ? _rankDownMotion : _rankUpMotion;
    if (!source)
        return;
    SceneObject* parent = Owner().Parent();
    // The motion is played on a copy, which leaves the source object unchanged. The copy becomes a
    // sibling of this page, not its child.
    SceneObject& copy = Engine::Instantiate(source->Owner(), parent);
    // The copy's placement is set outright so that it does not depend on where the source stands.
    copy.SetLocalPosition({0, 0, -1000});
    copy.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
    copy.SetLocalScale({1, 1, 1});
    // The copy takes this page's layer and is switched on explicitly, since the source may be on
    // another layer or inactive.
    copy.SetLayer(Owner().Layer());
    copy.SetActive(true);
    _motion = copy.GetComponent<RankModifyMotion>();
    if (_motion)
        _motion->SetData(notify.BeforeRankGroup, notify.AfterRankGroup);
}

void EndGameRankScoreUI::Describe(Schema& schema) {
    schema("StageName", _stageName)("RankGroupText", _rankGroupText)("RankGroupIcon", _rankGroupIcon)("BeforeScoreText",
                                                                                                      _beforeScoreText)(
        "AfterScoreText", _afterScoreText)("TotalAddScoreText", _totalAddScoreText)("ProgressBar", _progressBar)(
        "RankingText", _rankingText)("RankingAddScore", _rankingAddScore)("BattleResultText", _battleResultText)(
        "BattleAddScore", _battleAddScore)("AddMoneyText", _addMoneyText)("AddDiamondText", _addDiamondText)(
        "RankUpMotion", _rankUpMotion)("RankDownMotion", _rankDownMotion);
}

} // namespace Dravik::ZQ
