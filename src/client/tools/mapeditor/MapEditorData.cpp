/*
 * Combines partial maps into one main map through three operations that the schema exposes by
 * name. MergeForNewData rebuilds the main record from the first entry of SubDatas,
 * MergeFirstElementData copies settings that a map holds once, and MergeData joins the list-shaped
 * categories over the entries. The IsMerge flags steer the last two, while the first ignores them.
 * Since MergeForNewData replaces the whole record, it has to run before the other two, or their
 * results are lost.
 */
#include "client/tools/mapeditor/MapEditorData.h"

#include "battle/data/MapData.h"
#include "engine/assets/Schema.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::ZQ::MapEditor {

using Gameplay::ZQ::GameData::EditorMapData;

namespace {

template <typename T>
void Append(std::vector<T>& into, const std::vector<T>& from) {
    into.insert(into.end(), from.begin(), from.end());
}

} // namespace

// Null stands both for an empty list and for an empty first entry; later entries are not searched.
// With {empty, A} the two merges that start from the first map do nothing, while MergeData still
// takes A.
const MapEditorData::MapData* MapEditorData::FirstSubData() const {
    return SubDatas.empty() ? nullptr : SubDatas.front().get();
}

bool MapEditorData::AnyFlag() const {
    return IsMergeTeamSpawnData || IsMergeLootItemData || IsMergeObstacleGroupData || IsMergeObstacleData ||
           IsMergeResurrectData || IsMergeTransferData || IsMergeRingData || IsMergeInvisibleWallData;
}

// The method is const yet hands out a writable map, because the constness of a shared_ptr does not
// extend to the object it points to.
MapEditorData::MapData& MapEditorData::RequireMainData(const char* operation) const {
    if (!MainData)
        throw InvalidOperationError(fmt::format("{0}: the main map data is not set", operation));
    return *MainData;
}

void MapEditorData::MergeForNewData() {
    const MapData* first = FirstSubData();
    if (!first)
        return;
    // Asked for after the check on the first map, so an empty list is a quiet no-op even when the
    // main map is missing.
    MapData& main = RequireMainData("MergeForNewData");
    // Built aside and moved in at the end. If the first partial map is the main map itself, its
    // fields are still intact while they are copied, and a copy that throws leaves the main map
    // untouched.
    EditorMapData fresh;
    // Every other field keeps its zero value, the default area's id included.
    fresh.DefaultMapAreaData = {};
    fresh.SceneName = first->EditorData.SceneName;
    fresh.RingHitDataID = first->EditorData.RingHitDataID;
    fresh.Vertices = first->EditorData.Vertices;
    fresh.Faces = first->EditorData.Faces;
    main.EditorData = std::move(fresh);
}

void MapEditorData::MergeFirstElementData() {
    const MapData* first = FirstSubData();
    // With neither flag set the method leaves before it needs a main map, so it cannot throw for a
    // missing one.
    if (!first || (!IsMergeLootItemData && !IsMergeRingData))
        return;
    MapData& main = RequireMainData("MergeFirstElementData");
    // Copied before anything is written, in case the first partial map is the main map itself.
    const EditorMapData& from = first->EditorData;
    auto initialLootItems = from.InitialLootItems;
    auto respawnableItemIDs = from.RespawnableItemIDs;
    const auto respawnCycle = from.LootItemRespawnCycle;
    const auto ringHit = from.RingHitDataID;
    if (IsMergeLootItemData) {
        main.EditorData.InitialLootItems = std::move(initialLootItems);
        main.EditorData.RespawnableItemIDs = std::move(respawnableItemIDs);
        main.EditorData.LootItemRespawnCycle = respawnCycle;
    }
    if (IsMergeRingData)
        main.EditorData.RingHitDataID = ringHit;
}

void MapEditorData::MergeData() {
    if (!AnyFlag())
        return;
    MapData& main = RequireMainData("MergeData");
    // The main map may itself be listed in SubDatas, so nothing is written to it during the loop.
    // With 2 spawn points in the main map, 3 in A and the list {main, A}, the result is 5;
    // inserting straight into the main map would have a vector append its own range, which
    // std::vector::insert does not allow.
    EditorMapData gathered;
    for (const MapReference& sub : SubDatas) {
        if (!sub)
            continue;
        const EditorMapData& from = sub->EditorData;
        if (IsMergeTeamSpawnData)
            Append(gathered.TeamSpawnPoints, from.TeamSpawnPoints);
        // Joins the positions alone. The initial items, respawnable ids and respawn cycle come
        // from MergeFirstElementData under the same flag.
        if (IsMergeLootItemData)
            Append(gathered.LootItemPositions, from.LootItemPositions);
        if (IsMergeObstacleGroupData)
            Append(gathered.ObstacleGroupSpawnDatas, from.ObstacleGroupSpawnDatas);
        if (IsMergeObstacleData)
            Append(gathered.ObstacleSpawnDatas, from.ObstacleSpawnDatas);
        if (IsMergeResurrectData)
            Append(gathered.ResurrectPoints, from.ResurrectPoints);
        if (IsMergeTransferData) {
            Append(gathered.TransferPoints, from.TransferPoints);
            Append(gathered.TransferPaths, from.TransferPaths);
        }
        if (IsMergeRingData) {
            Append(gathered.RingDatas, from.RingDatas);
            Append(gathered.RingCenters, from.RingCenters);
        }
        if (IsMergeInvisibleWallData)
            Append(gathered.PlannerWalls, from.PlannerWalls);
    }
    EditorMapData& to = main.EditorData;
    // From here on the lists are replaced, not extended. A chosen category that no entry fills
    // ends up empty: with an empty SubDatas and IsMergeRingData set, the main map loses its ring
    // lists. Categories whose flag is off keep what they had.
    if (IsMergeTeamSpawnData)
        to.TeamSpawnPoints = std::move(gathered.TeamSpawnPoints);
    if (IsMergeLootItemData)
        to.LootItemPositions = std::move(gathered.LootItemPositions);
    if (IsMergeObstacleGroupData)
        to.ObstacleGroupSpawnDatas = std::move(gathered.ObstacleGroupSpawnDatas);
    if (IsMergeObstacleData)
        to.ObstacleSpawnDatas = std::move(gathered.ObstacleSpawnDatas);
    if (IsMergeResurrectData)
        to.ResurrectPoints = std::move(gathered.ResurrectPoints);
    if (IsMergeTransferData) {
        to.TransferPoints = std::move(gathered.TransferPoints);
        to.TransferPaths = std::move(gathered.TransferPaths);
    }
    if (IsMergeRingData) {
        to.RingDatas = std::move(gathered.RingDatas);
        to.RingCenters = std::move(gathered.RingCenters);
    }
    if (IsMergeInvisibleWallData)
        to.PlannerWalls = std::move(gathered.PlannerWalls);
}

void MapEditorData::Describe(Engine::Schema& schema) {
    schema("CopiedData", CopiedData)("LootItemAreaSettings", LootItemAreaSettings)(
        "ResurrectAreaSettings", ResurrectAreaSettings)("SubDatas", SubDatas)("MainData", MainData)(
        "IsMergeTeamSpawnData", IsMergeTeamSpawnData)("IsMergeLootItemData", IsMergeLootItemData)(
        "IsMergeObstacleGroupData", IsMergeObstacleGroupData)("IsMergeObstacleData", IsMergeObstacleData)(
        "IsMergeResurrectData", IsMergeResurrectData)("IsMergeTransferData", IsMergeTransferData)(
        "IsMergeRingData", IsMergeRingData)("IsMergeInvisibleWallData", IsMergeInvisibleWallData);
    schema.Operation("MergeForNewData", this, &MapEditorData::MergeForNewData);
    schema.Operation("MergeFirstElementData", this, &MapEditorData::MergeFirstElementData);
    schema.Operation("MergeData", this, &MapEditorData::MergeData);
}

} // namespace Dravik::ZQ::MapEditor
