/*
 * Holds one set of battle data for the whole process and answers from it which item a level row
 * names and which outfit a character starts with. InstallGameData has to succeed before those two
 * lookups find anything; until then they return their fallback values. The bots come from the
 * static data managers instead.
 */
#include "harness/standin/StandinGameData.h"

#include "battle/data/BotData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "design/gamedata/GameDataSet.h"
#include "foundation/logging/Log.h"

#include <exception>
#include <memory>
#include <optional>

namespace Dravik::Standin {
namespace {

using Gameplay::ZQ::GameData::GameDataSet;

/// The game data that the rooms play on; none before it is installed, or when it could not be.
std::optional<GameDataSet>& Installed() {
    // A local static is built on first use, so callers don't depend on the order in which globals
    // are initialised.
    static std::optional<GameDataSet> installed;
    return installed;
}

} // namespace

bool InstallGameData(const std::filesystem::path& content) {
    using namespace Gameplay::ZQ::GameData;
    try {
        // The load finishes before the assignment, so a load that throws leaves the previously
        // installed data in place.
        Installed() = LoadGameData(FolderText(content), "gamedata/DataTable");
        return true;
    } catch (const std::exception& error) {
        FuncError("The rooms have no battle data from {0}: {1}", content.string(), std::string(error.what()));
        return false;
    }
}

int32_t ItemOfLevelRow(int32_t levelRowID) {
    if (!Installed())
        return -1;
    for (const auto* item : Installed()->Records<Gameplay::ZQ::GameData::ScriptableItemData>()) {
        if (item->ParserID == levelRowID)
            return item->ItemID;
    }
    return -1;
}

int32_t DefaultOutfitOf(int32_t characterID) {
    if (!Installed())
        return 0;
    const auto* character = Installed()->Find<Gameplay::ZQ::GameData::ScriptableCharacterData>(characterID);
    // The outfit is a record of its own, and its first table id is the answer; a missing
    // character, outfit or id ends in 0.
    const auto* outfit = character ? Installed()->Find(character->DefaultOutfitID) : nullptr;
    return outfit && !outfit->ExcelDataIDs.empty() ? outfit->ExcelDataIDs.front() : 0;
}

void GiveBots(int32_t presetId, RoomPlan& plan) {
    const ZQ::GameCore::GamePreset* preset = ZQ::GameCore::StaticDataManagerHelper::TryGetGamePreset(presetId);
    if (!preset)
        return;
    const auto* mode =
        ZQ::GameCore::StaticDataManager<ZQ::GameCore::AIModeData>::Instance().TryGetData(preset->AIModeID);
    if (!mode)
        return;
    // The map is copied into the function, so the plan doesn't depend on the mode's lifetime. A
    // character without an entry gets no brain.
    plan.BotBrain = [brains = mode->BrainIDByCharacter](int32_t characterID) -> std::optional<int32_t> {
        const auto found = brains.find(characterID);
        return found == brains.end() ? std::nullopt : std::optional<int32_t>(found->second);
    };
}

} // namespace Dravik::Standin
