#include "harness/standin/StandinGameData.h"

#include "battle/data/BotData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "foundation/logging/Log.h"

#include <exception>
#include <memory>
#include <optional>

namespace Dravik::Standin {

bool InstallGameData(const std::filesystem::path& content) {
    try {
        Engine::Resources::Mount(std::make_shared<Engine::FolderSource>(content));
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        return true;
    } catch (const std::exception& error) {
        FuncError("The rooms have no battle data from {0}: {1}", content.string(), std::string(error.what()));
        return false;
    }
}

int32_t ItemOfLevelRow(int32_t levelRowID) {
    using Gameplay::ZQ::GameData::ScriptableItemData;
    for (const ScriptableItemData* item : Gameplay::ZQ::GameData::DataTable::GetDataArray<ScriptableItemData>()) {
        if (item && item->EditorData.ParserID == levelRowID)
            return item->ID();
    }
    return -1;
}

void GiveBots(int32_t presetId, RoomPlan& plan) {
    const ZQ::GameCore::GamePreset* preset = ZQ::GameCore::StaticDataManagerHelper::TryGetGamePreset(presetId);
    if (!preset)
        return;
    const auto* mode =
        ZQ::GameCore::StaticDataManager<ZQ::GameCore::AIModeData>::Instance().TryGetData(preset->AIModeID);
    if (!mode)
        return;
    plan.BotBrain = [brains = mode->BrainIDByCharacter](int32_t characterID) -> std::optional<int32_t> {
        const auto found = brains.find(characterID);
        return found == brains.end() ? std::nullopt : std::optional<int32_t>(found->second);
    };
}

} // namespace Dravik::Standin
