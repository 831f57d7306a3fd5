/*
 * Derives the extra fields of obstacle and trigger records; a table calls each `Initialize()` once
 * per record while it is being installed.
 */
#include "battle/data/ObstacleData.h"

#include <map>
#include <vector>

namespace Dravik::ZQ::GameCore {

void ObstacleData::Initialize() {
    ObstacleTriggerIDs = {ObstacleTriggerID0, ObstacleTriggerID1, ObstacleTriggerID2, ObstacleTriggerID3};
}

void ObstacleTriggerData::Initialize() {
    // The ordered map sorts the groups, whose numbers are then dropped: groups 5 and 2 end up at
    // indexes 1 and 0.
    std::map<int32_t, std::vector<DropData>> groups;
    for (const auto& [group, id, weighting] : LootCrateData)
        groups[group].push_back({group, id, weighting, DropItemType::LootItem});
    for (const auto& [group, id, weighting] : TreasureCrateData)
        groups[group].push_back({group, id, weighting, DropItemType::Treasure});

    std::vector<ReadOnlyArray<DropData>> ranked;
    for (auto& [group, drops] : groups)
        ranked.emplace_back(std::move(drops));
    DropDataByGroup = std::move(ranked);
}

} // namespace Dravik::ZQ::GameCore
