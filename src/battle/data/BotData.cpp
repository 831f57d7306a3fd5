/*
 * Computes the derived fields of the bot records: action indices and the brain lookup by
 * character.
 */
#include "battle/data/BotData.h"

#include "foundation/common/Errors.h"

#include <fmt/core.h>

namespace Dravik::ZQ::GameCore {

void AIActionData::Initialize() {
    std::vector<AIAction> actions = AIActions.ToVector();
    int32_t index = 0;
    for (AIAction& action : actions)
        action.ID = index++;
    AIActions = std::move(actions);
}

void AIModeData::Initialize() {
    // Clearing first lets a repeated call rebuild the map instead of throwing on characters that
    // it already holds.
    BrainIDByCharacter.clear();
    for (const auto& [characterID, brainID] : BrainDatas) {
        if (!BrainIDByCharacter.emplace(characterID, brainID).second)
            throw ArgumentError(fmt::format("AIModeData {} lists character {} twice.", ID, characterID));
    }
}

} // namespace Dravik::ZQ::GameCore
