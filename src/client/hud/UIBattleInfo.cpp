/*
 * Shows four battle figures as plain decimal text in labels bound through the schema. An unbound
 * label is skipped, so a panel may carry only some of them.
 */
#include "client/hud/UIBattleInfo.h"

#include "battle/state/records/CharacterRecords.h"
#include "engine/assets/Schema.h"
#include "engine/ui/graphics/Text.h"

#include <string>

namespace Dravik::ZQ {

namespace {

void Show(const Ref<Engine::Text>& label, int32_t value) {
    if (label)
        label->SetValue(std::to_string(value));
}

} // namespace

void UIBattleInfo::Initialize() {
    for (const auto* label : {&_killsText, &_hurtText, &_teamCountText, &_playerCountText})
        Show(*label, 0);
}

// Nothing is stored here: the labels hold what the last call wrote, so the zeros from Initialize
// stay until the first score comes in.
void UIBattleInfo::UpdateBattleScore(const PlayerBattleScore& score, int32_t surviveTeam, int32_t survivePlayer) {
    Show(_killsText, score.KillCount);
    Show(_hurtText, score.DamageDealt);
    Show(_playerCountText, survivePlayer);
    Show(_teamCountText, surviveTeam);
}

void UIBattleInfo::Describe(Schema& schema) {
    schema("KillsText", _killsText)("HurtText", _hurtText)("TeamCountText", _teamCountText)("PlayerCountText",
                                                                                            _playerCountText);
}

} // namespace Dravik::ZQ
