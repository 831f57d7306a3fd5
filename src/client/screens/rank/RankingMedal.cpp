/*
 * Shows rank levels as medals, taking the icons and the place limit from the rank level table.
 * RankModifyMotion asks RankLevels for the mode of the current stage, fills the medals before and
 * after a change through RankingMedal::SetData, and then restarts its tween. A failed lookup is
 * logged by RankLevels, and the callers then return early, leaving what is displayed as it was.
 */
#include "client/screens/rank/RankingMedal.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_RankLevelAttrData;
using Gameplay::AttributeData::ZQ_RankLevelSoParser;
using Gameplay::AttributeData::ZQ_StageAttrData;
using Gameplay::AttributeData::ZQ_StageSoParser;

// Matches on the RankLevel column with a predicate instead of looking up by row id.
const ZQ_RankLevelAttrData* RankLevels::Find(int32_t rankLevel) {
    const ZQ_RankLevelAttrData* row = nullptr;
    const auto* table = ZQ_RankLevelSoParser::Instance();
    if (!table ||
        !table->TryGetData([rankLevel](const auto& candidate) { return candidate.RankLevel == rankLevel; }, row)) {
        FuncError("Can't find rank level attr data, rank level = {0}", rankLevel);
        return nullptr;
    }
    return row;
}

// Goes in two steps: the lobby's preset id leads to a game preset, whose ExcelDataID is the id of
// the stage row that holds the mode.
int32_t RankLevels::CurrentStageMode() {
    const int32_t presetID = ZQLobbySystem::Instance() ? ZQLobbySystem::Instance()->CurrentPresetID() : 0;
    Gameplay::ZQ::GameData::ScriptableGamePreset* preset = nullptr;
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(presetID, preset)) {
        FuncError("Can't find game preset, presetID: {0}", presetID);
        return 0;
    }
    const int32_t stageID = preset->EditorData.ExcelDataID;
    const ZQ_StageAttrData* stage = nullptr;
    const auto* table = ZQ_StageSoParser::Instance();
    if (!table || !table->TryGetData(stageID, stage)) {
        FuncError("Can't find stage attr data, ID: {0}", stageID);
        return 0;
    }
    return stage->Mode;
}

void RankingMedal::SetData(Net::RankScore::RankScoreMode mode, int32_t rankLevel, int32_t ranking) {
    const ZQ_RankLevelAttrData* row = RankLevels::Find(rankLevel);
    if (!row)
        return;
    if (_medalIcon)
        _medalIcon->SetSpriteName(mode == Net::RankScore::RankScoreMode::Single ? row->Icon01 : row->Icon02);
    if (_rankingText) {
        _rankingText->SetValue(FormatText("{0:00}", ranking));
        // With a NumberLimit of 100, place 7 shows as "07" and 99 still shows, while 100, 0 and
        // the default -1 hide the text.
        _rankingText->Owner().SetActive(ranking >= 1 && ranking < row->NumberLimit);
    }
}

void RankingMedal::Describe(Schema& schema) {
    schema("MedalIcon", _medalIcon)("RankingText", _rankingText);
}

void RankModifyMotion::SetData(int32_t beforeRankLevel, int32_t afterRankLevel) {
    const int32_t stageMode = RankLevels::CurrentStageMode();
    // Zero stands for a failed lookup here, so neither medal is touched and no motion plays.
    if (stageMode == 0)
        return;
    // The cast relies on the stage table numbering its modes as RankScoreMode does.
    const auto mode = static_cast<Net::RankScore::RankScoreMode>(stageMode);
    if (_beforeRankingMedal)
        _beforeRankingMedal->SetData(mode, beforeRankLevel);
    if (_afterRankingMedal)
        _afterRankingMedal->SetData(mode, afterRankLevel);
    if (_animator && !StateName().empty())
        _animator->RestartById(StateName());
}

void RankModifyMotion::Describe(Schema& schema) {
    schema("BeforeRankingMedal", _beforeRankingMedal)("AfterRankingMedal", _afterRankingMedal)("Animator", _animator)(
        "StateName", _stateName);
}

} // namespace Dravik::ZQ
