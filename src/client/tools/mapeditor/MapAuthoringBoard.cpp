/*
 * Turns two editor operations into changes of the main map and reports each result through one
 * line of text. Both end in ShowSummary, which counts the map's lists afresh, or in Say with the
 * reason why they stopped. The merging itself is left to the settings object, and the records come
 * from helper components below the board's own object.
 */
#include "client/tools/mapeditor/MapAuthoringBoard.h"

#include "client/tools/mapeditor/MapEditorData.h"
#include "client/tools/mapeditor/MapToolHelpers.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"

#include <fmt/format.h>

#include <exception>

namespace Dravik::ZQ::MapEditor {

void MapAuthoringBoard::Describe(Schema& schema) {
    schema("Settings", Settings)("SummaryText", _summaryText);
    schema.Operation("Merge", this, &MapAuthoringBoard::Merge);
    schema.Operation("AddAuthoredRecords", this, &MapAuthoringBoard::AddAuthoredRecords);
}

void MapAuthoringBoard::Start() {
    ShowSummary();
}

void MapAuthoringBoard::Merge() {
    if (!Settings)
        return Say("No merge settings");
    try {
        Settings->MergeForNewData();
        // The order matters: the first call makes the main map that the next two fill. An
        // exception skips the remaining steps and its text becomes the summary.
        Settings->MergeFirstElementData();
        Settings->MergeData();
    } catch (const std::exception& error) {
        return Say(fmt::format("Merge failed: {}", error.what()));
    }
    ShowSummary();
}

void MapAuthoringBoard::AddAuthoredRecords() {
    if (!Settings || !Settings->MainData)
        return Say("No main map to add to");
    auto& map = Settings->MainData->EditorData;
    // Records are only appended, with no check for equal ones, so a second run adds the same
    // objects again.
    for (auto* loot : Owner().FindAllInChildren<MapToolLootItemDataHelper>())
        map.LootItemPositions.push_back(loot->GenerateData());
    for (auto* group : Owner().FindAllInChildren<MapToolObstacleGroupSpawnDataHelper>())
        map.ObstacleGroupSpawnDatas.push_back(group->GenerateData());
    for (auto* obstacle : Owner().FindAllInChildren<MapToolObstacleSpawnDataHelper>())
        map.ObstacleSpawnDatas.push_back(obstacle->GenerateData());
    ShowSummary();
}

void MapAuthoringBoard::ShowSummary() {
    if (!Settings || !Settings->MainData)
        return Say("No main map");
    const auto& map = Settings->MainData->EditorData;
    Say(fmt::format("Spawn points {}   Loot {}   Groups {}   Obstacles {}   Rings {}", map.TeamSpawnPoints.size(),
                    map.LootItemPositions.size(), map.ObstacleGroupSpawnDatas.size(), map.ObstacleSpawnDatas.size(),
                    map.RingDatas.size()));
}

void MapAuthoringBoard::Say(std::string line) {
    // The line is kept even when no text control is set, so Summary still returns it.
    _summary = std::move(line);
    if (_summaryText)
        _summaryText->SetValue(_summary);
}

} // namespace Dravik::ZQ::MapEditor
