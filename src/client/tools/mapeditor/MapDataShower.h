#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Dravik::ZQ {
class ObjectReusePool;
class ObstacleManager;
class ObstacleObj;
class ProjectileManager;
} // namespace Dravik::ZQ

namespace Dravik::ZQ::MapEditor {

class MapBoxProjector;
class MapEditorDataToggle;
class MapPointProjector;
class ObstacleSpawnData;
class TriggerPreviewOwner;

/// Shows other maps beside the one being edited, read-only: their loot positions, obstacle groups and obstacles, with
/// the projectiles and obstacles of the obstacles' triggers replayed. Each shown map has its own objects and one
/// control row that switches them by group and replays its obstacles. It never changes map data.
class MapDataShower final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;

    /// The objects of one shown map. Entry i of `Obstacles`, `ObstacleEntityIndexes` and `ObstacleSpawnDatas` belong
    /// to the map's obstacle record i.
    struct MapDataPack {
        MapDataPack();
        ~MapDataPack();

        std::vector<Ref<MapPointProjector>> LootItemPositions;
        std::vector<Ref<MapBoxProjector>> ObstacleGroupBoxes;
        std::vector<Ref<ObstacleObj>> Obstacles;
        std::vector<Ref<MapPointProjector>> ObstacleCubes;
        std::vector<std::unique_ptr<ObstacleSpawnData>> ObstacleSpawnDatas;
        std::vector<int32_t> ObstacleEntityIndexes;
    };

    MapDataShower();
    ~MapDataShower() override;

    /// Shows every map of `datas` but `currentData`, in order, and hides every other map shown so far.
    void ShowData(std::span<MapData* const> datas, const MapData* currentData);
    /// Replays the trigger previews of every obstacle of a shown map from their start.
    void PlayObstacle(MapData* data);

    const std::vector<Ref<MapEditorDataToggle>>& DataToggles() const { return _dataToggles; }
    /// Null for a map that is not shown.
    const MapDataPack* Pack(const MapData* data) const;
    size_t PackCount() const { return _mapDataPacks.size(); }
    TriggerPreviewOwner& PreviewOwner();

    void Describe(Schema& schema) override;

protected:
    void Update() override;

private:
    MapDataPack* FindPack(const MapData* data) const;
    void ShowMap(MapData& data, MapDataPack& pack);
    void ShowObstacles(const MapData& data, MapDataPack& pack);
    void HidePack(MapDataPack& pack);

    Ref<SceneObject> _mainCamera;
    Ref<ObjectReusePool> _togglePool;
    Ref<ObjectReusePool> _pointPool;
    Ref<ObjectReusePool> _lootItemPool;
    Ref<ObjectReusePool> _boxPool;
    Ref<ObstacleManager> _obstacleManager;
    Ref<ProjectileManager> _projectileManager;

    std::vector<Ref<MapEditorDataToggle>> _dataToggles;
    /// In the order the maps were first shown.
    std::vector<std::pair<const MapData*, std::unique_ptr<MapDataPack>>> _mapDataPacks;
    /// Holds the queues of free obstacle and projectile entity indexes that the previews share.
    std::unique_ptr<TriggerPreviewOwner> _owner;
};

} // namespace Dravik::ZQ::MapEditor
