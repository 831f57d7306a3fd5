/*
 * Keeps one pack of scene objects per shown map and brings the packs into line with the list given
 * to ShowData. Markers and control rows come from pools and go back to them, while obstacles are
 * spawned by the obstacle manager under indexes lent by a shared preview owner. A pack lives as
 * long as its map stays in the list, so a repeated call reuses its objects. Between calls, Update
 * drives the trigger previews, and a row's play event restarts those of its map.
 */
#include "client/tools/mapeditor/MapDataShower.h"

#include "battle/data/MapData.h"
#include "client/assets/pools/ReusePools.h"
#include "client/host/VectorHelper.h"
#include "client/tools/mapeditor/MapEditorDataToggle.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/tools/mapeditor/ObstacleTriggerPreview.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

// A missing pool and a pool that yields nothing both end in the exception, so callers can use the
// reference without a check.
template <typename Marker>
Marker& Take(ObjectReusePool* pool) {
    Marker* made = pool ? pool->Spawn<Marker>() : nullptr;
    if (!made)
        throw InvalidOperationError("The map data display's pool gave no marker.");
    return *made;
}

/// One marker per record at its index, taken from the pool as needed; the surplus goes back.
template <typename Marker, typename Set>
void Synchronise(ObjectReusePool* pool, size_t count, std::vector<Ref<Marker>>& markers, const Set& set) {
    // `set` runs for old and new markers alike, so a changed record also reaches a marker that
    // already exists. Going from 3 markers to 5 records takes two from the pool; going from 5 to 3
    // gives the last two back.
    for (size_t i = 0; i < count; ++i) {
        if (markers.size() <= i)
            markers.emplace_back(&Take<Marker>(pool));
        set(*markers[i], i);
    }
    while (markers.size() > count) {
        if (Marker* marker = markers.back().Get(); marker && pool)
            pool->Despawn(*marker);
        markers.pop_back();
    }
}

// Entries whose marker is gone are skipped, and the list ends up empty either way.
template <typename Marker>
void ReturnAll(ObjectReusePool* pool, std::vector<Ref<Marker>>& markers) {
    for (const Ref<Marker>& entry : markers)
        if (Marker* marker = entry.Get(); marker && pool)
            pool->Despawn(*marker);
    markers.clear();
}

// A record without an obstacle asset yields id 0.
int32_t ObstacleIdOf(const EditorMapObstacleSpawnData& spawn) {
    const ScriptableObstacleData* data = spawn.Obstacle.Get();
    return data ? data->ID() : 0;
}

} // namespace

// Defined here and not in the header, which only forward-declares the types held by `unique_ptr`;
// destroying them needs their full definitions.
MapDataShower::MapDataPack::MapDataPack() = default;
MapDataShower::MapDataPack::~MapDataPack() = default;

MapDataShower::MapDataShower() = default;
MapDataShower::~MapDataShower() = default;

// Built on first use, with the managers, camera and point pool as they are set at that moment. A
// reference changed afterwards does not reach the owner.
TriggerPreviewOwner& MapDataShower::PreviewOwner() {
    if (!_owner)
        _owner = std::make_unique<TriggerPreviewOwner>(TriggerPreviewOwner::Kind::Display, _obstacleManager.Get(),
                                                       _projectileManager.Get(), _mainCamera.Get(), _pointPool.Get());
    return *_owner;
}

MapDataShower::MapDataPack* MapDataShower::FindPack(const MapData* data) const {
    // Maps are matched by address, not by content.
    const auto found = std::ranges::find_if(_mapDataPacks, [&](const auto& entry) { return entry.first == data; });
    return found == _mapDataPacks.end() ? nullptr : found->second.get();
}

const MapDataShower::MapDataPack* MapDataShower::Pack(const MapData* data) const {
    return FindPack(data);
}

// Works in three passes: show or refresh each wanted map, drop the packs of maps no longer wanted,
// then give back surplus rows. Null entries and the current map take no row, so for A, the current
// map and B, `rows` puts A in row 0 and B in row 1.
void MapDataShower::ShowData(std::span<MapData* const> datas, const MapData* currentData) {
    std::vector<const MapData*> shown;
    size_t rows = 0;
    for (MapData* data : datas) {
        if (!data || data == currentData)
            continue;
        if (_dataToggles.size() < rows + 1) {
            MapEditorDataToggle& row = Take<MapEditorDataToggle>(_togglePool.Get());
            row.Owner().MoveToLastSibling();
            // Connected once, when the row leaves the pool; a row reused for another map keeps
            // this connection.
            row.PlayObstacleEvent.Add(this, &MapDataShower::PlayObstacle);
            _dataToggles.emplace_back(&row);
        }
        MapDataPack* pack = FindPack(data);
        if (!pack)
            pack = _mapDataPacks.emplace_back(data, std::make_unique<MapDataPack>()).second.get();
        ShowMap(*data, *pack);
        // The row receives pointers into the pack. They stay valid while `_mapDataPacks` grows or
        // shifts, because each pack is its own heap allocation and only the `unique_ptr` to it
        // moves.
        if (MapEditorDataToggle* row = _dataToggles[rows].Get())
            row->SetData(*data, &pack->LootItemPositions, &pack->ObstacleGroupBoxes, &pack->Obstacles,
                         &pack->ObstacleCubes);
        shown.push_back(data);
        ++rows;
    }
    // Walking from the back keeps the indexes still to be visited valid after an erase. HidePack
    // has to come first, since erasing destroys the pack and with it the record of what to give
    // back.
    for (size_t i = _mapDataPacks.size(); i-- > 0;) {
        if (std::ranges::find(shown, _mapDataPacks[i].first) != shown.end())
            continue;
        HidePack(*_mapDataPacks[i].second);
        _mapDataPacks.erase(_mapDataPacks.begin() + static_cast<std::ptrdiff_t>(i));
    }
    while (_dataToggles.size() > rows) {
        if (MapEditorDataToggle* row = _dataToggles.back().Get()) {
            // Disconnected before the row returns to the pool; otherwise its next use would add a
            // second connection and one press would replay twice.
            row->PlayObstacleEvent.Remove(this, &MapDataShower::PlayObstacle);
            if (auto* pool = _togglePool.Get())
                pool->Despawn(*row);
        }
        _dataToggles.pop_back();
    }
}

void MapDataShower::ShowMap(MapData& data, MapDataPack& pack) {
    const EditorMapData& map = data.EditorData;
    Synchronise(_lootItemPool.Get(), map.LootItemPositions.size(), pack.LootItemPositions,
                [&](MapPointProjector& marker, size_t i) {
                    marker.SetPoint(static_cast<int32_t>(i), MapEditorTool::GetPositionVector(map.LootItemPositions[i]),
                                    true);
                });
    Synchronise(_boxPool.Get(), map.ObstacleGroupSpawnDatas.size(), pack.ObstacleGroupBoxes,
                [&](MapBoxProjector& marker, size_t i) {
                    marker.SetBox(static_cast<int32_t>(i),
                                  MapEditorTool::GetBoxSetting(map.ObstacleGroupSpawnDatas[i]));
                });
    Synchronise(
        _pointPool.Get(), map.ObstacleSpawnDatas.size(), pack.ObstacleCubes, [&](MapPointProjector& marker, size_t i) {
            marker.SetPoint(static_cast<int32_t>(i),
                            MapEditorTool::GetPositionVector(map.ObstacleSpawnDatas[i].Transform.Position), false);
        });
    ShowObstacles(data, pack);
}

// Records that already have a view only get it moved; new ones get an entity index, a view and a
// preview. Without an obstacle manager nothing is made.
void MapDataShower::ShowObstacles(const MapData& data, MapDataPack& pack) {
    const auto& spawns = data.EditorData.ObstacleSpawnDatas;
    ObstacleManager* manager = _obstacleManager.Get();
    if (spawns.empty() || !manager)
        return;
    TriggerPreviewOwner& owner = PreviewOwner();
    for (size_t i = 0; i < spawns.size(); ++i) {
        const EditorMapObstacleSpawnData& spawn = spawns[i];
        const Vec3 position = MapEditorTool::GetPositionVector(spawn.Transform.Position);
        const float yaw = static_cast<float>(spawn.Transform.Rotation.Source());
        if (i < pack.Obstacles.size()) {
            if (ObstacleObj* view = pack.Obstacles[i].Get())
                view->SetTransform(position, yaw);
        } else {
            const int32_t index = owner.TakeObstacleIndex();
            // The index and the view are added together, one pair per record, so entry i of both
            // lists belongs to record i. HidePack relies on this pairing.
            pack.ObstacleEntityIndexes.push_back(index);
            pack.Obstacles.emplace_back(manager->Spawn(0, index, ObstacleIdOf(spawn), position, yaw, false));
        }
        if (i < pack.ObstacleSpawnDatas.size())
            continue;
        const ObstacleObj* view = pack.Obstacles[i].Get();
        // The preview starts from where the spawned view really stands; the record's own position
        // serves only when there is no view.
        const Vec3 base = view ? view->Owner().Position() : position;
        const Quat orientation = view ? view->Owner().LocalRotation() : Quat{1, 0, 0, 0};
        auto preview = owner.MakePreview(ObstacleIdOf(spawn), base, spawn.Transform.Rotation.Source(), orientation);
        // A new preview starts switched off: the switch starts it.
        preview->SwitchPlayProjectiles();
        pack.ObstacleSpawnDatas.push_back(std::move(preview));
    }
}

// Pooled markers go back to the pool each was taken from, then obstacles are released one by one
// through their entity indexes.
void MapDataShower::HidePack(MapDataPack& pack) {
    ReturnAll(_lootItemPool.Get(), pack.LootItemPositions);
    ReturnAll(_boxPool.Get(), pack.ObstacleGroupBoxes);
    ReturnAll(_pointPool.Get(), pack.ObstacleCubes);
    TriggerPreviewOwner& owner = PreviewOwner();
    for (size_t i = 0; i < pack.ObstacleEntityIndexes.size(); ++i) {
        const int32_t index = pack.ObstacleEntityIndexes[i];
        if (auto* manager = _obstacleManager.Get())
            manager->Destroy(index);
        // Handed back after the obstacle under this index is destroyed, because the owner may lend
        // the index to another obstacle.
        owner.ReturnObstacleIndex(index);
        if (i < pack.ObstacleSpawnDatas.size() && pack.ObstacleSpawnDatas[i])
            pack.ObstacleSpawnDatas[i]->ClearAllObj();
    }
    pack.ObstacleEntityIndexes.clear();
    pack.Obstacles.clear();
    pack.ObstacleSpawnDatas.clear();
}

// Called by the rows' play event; a map without a pack is ignored.
void MapDataShower::PlayObstacle(MapData* data) {
    if (MapDataPack* pack = FindPack(data))
        for (const auto& preview : pack->ObstacleSpawnDatas)
            preview->PlayProjectiles(true);
}

// Passes the frame on to the previews of each shown map.
void MapDataShower::Update() {
    for (const auto& [data, pack] : _mapDataPacks)
        for (const auto& preview : pack->ObstacleSpawnDatas)
            preview->Update();
}

void MapDataShower::Describe(Schema& schema) {
    schema("_mainCamera", _mainCamera)("_togglePool", _togglePool)("_pointPool", _pointPool)("_lootItemPool",
                                                                                             _lootItemPool)(
        "_boxPool", _boxPool)("_obstacleManager", _obstacleManager)("_projectileManager", _projectileManager);
}

} // namespace Dravik::ZQ::MapEditor
