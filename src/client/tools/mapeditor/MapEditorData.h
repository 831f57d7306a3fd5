#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/records/Fields.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ::MapEditor {

/// A circle that the map editor's area markers show.
struct AreaSetting {
    /// Authored; nothing reads it.
    int32_t Size = 0;
    Engine::Vec3 Center{0};
    float Radius = 0;
    Engine::Color Color{0, 0, 0, 0};
    ZQ_FIELDS(Size, Center, Radius, Color);
};

/// Names one main map and the partial maps whose chosen categories are combined into it. The merges work on the
/// assets in memory; saving them is the asset store's business. Each merge reads everything before it writes, so a
/// merge that fails leaves the main map as it was.
class MapEditorData final : public Engine::Asset {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;
    using MapReference = std::shared_ptr<MapData>;

    /// Held for the author; no operation reads it.
    MapReference CopiedData;
    std::vector<AreaSetting> LootItemAreaSettings;
    std::vector<AreaSetting> ResurrectAreaSettings;
    /// In merge order; entries may be empty.
    std::vector<MapReference> SubDatas;
    MapReference MainData;
    bool IsMergeTeamSpawnData = false;
    bool IsMergeLootItemData = false;
    bool IsMergeObstacleGroupData = false;
    bool IsMergeObstacleData = false;
    bool IsMergeResurrectData = false;
    bool IsMergeTransferData = false;
    bool IsMergeRingData = false;
    /// The designers' walls only; the art walls are never merged.
    bool IsMergeInvisibleWallData = false;

    /// Gives the main map a fresh record that keeps only the scene, ring hit, and ground of the first partial map.
    /// Throws InvalidOperationError when there is a first partial map but no main map.
    void MergeForNewData();
    /// Copies the single-valued loot and ring settings of the first partial map under the loot and ring flags.
    void MergeFirstElementData();
    /// Replaces every chosen category of the main map with the concatenation of that category over the partial
    /// maps, in list order. Identifiers are taken as they are.
    void MergeData();

    void Describe(Engine::Schema& schema) override;

private:
    const MapData* FirstSubData() const;
    bool AnyFlag() const;
    /// The main map, or InvalidOperationError when it is not set.
    MapData& RequireMainData(const char* operation) const;
};

} // namespace Dravik::ZQ::MapEditor
