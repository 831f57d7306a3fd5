// The refresh of the map editor's markers from the records of the map being edited: points, boxes, areas, resurrect
// points and transfer points, and the capture of the art walls from the scene's colliders.

#include "client/assets/pools/ReusePools.h"
#include "client/effects/TubeRenderer.h"
#include "client/host/VectorHelper.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/mapeditor/MapToolHelpers.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/ui/controls/Toggle.h"

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

constexpr Color kTransferAreaColor{1, 0, 0, 1};

// The authoring types wrap a plain value that Source() returns; the helpers here unwrap it before
// converting to floats for the scene.
Vec3 ToVector(const EditorFixVec3& value) {
    return VectorHelper::ToVector3(value.Source());
}

float ToFloat(const EditorFix16& value) {
    return static_cast<float>(value.Source());
}

// Goes through the fixed-point vector before it becomes an authoring value, so a captured position
// may differ slightly from the scene's float.
EditorFixVec3 ToAuthoring(const Vec3& value) {
    return VectorHelper::ToEditorFixVec3(VectorHelper::ToFixVector3(value));
}

// Works for any record that has a Transform and a Box. Extend holds half edge lengths and is
// doubled here, so an Extend of (1, 2, 0.5) becomes a Size of (2, 4, 1). The rotation is passed on
// unchanged, and the marker reads it as a yaw in radians.
template <typename Record>
BoxSetting BoxOf(const Record& record) {
    return {ToVector(record.Transform.Position), ToFloat(record.Transform.Rotation), ToVector(record.Box.Center),
            ToVector(record.Box.Extend) * 2.0f};
}

} // namespace

Vec3 MapEditorTool::GetPositionVector(const EditorSpawnPointData& point) {
    return ToVector(point.Point);
}

Vec3 MapEditorTool::GetPositionVector(const EditorFixVec3& position) {
    return ToVector(position);
}

// Only the end of a transfer is a point marker; its activation place is shown as a circle by
// CheckTransferData.
Vec3 MapEditorTool::GetPositionVector(const EditorTransferPoint& point) {
    return ToVector(point.EndPosition);
}

BoxSetting MapEditorTool::GetBoxSetting(const EditorObstacleGroupSpawnData& group) {
    return BoxOf(group);
}

BoxSetting MapEditorTool::GetBoxSetting(const EditorWall& wall) {
    return BoxOf(wall);
}

// Brings a marker list in step with the records: marker i shows record i, missing markers are
// spawned and surplus ones go back to the pool. The change handlers receive nothing but an index,
// so list position and record index must stay equal. With 5 markers and 3 records, the first three
// are set again and the last two are returned.
void MapEditorTool::CheckPointObject(ObjectReusePool* pool, bool isPlayEffect, size_t count,
                                     std::vector<Ref<MapPointProjector>>& markers, const PointGetter& position,
                                     IndexHandler onTransformChanged) {
    for (size_t i = 0; i < count; ++i) {
        if (markers.size() <= i) {
            // A missing pool and a pool that yields nothing end the same way, in the exception
            // below. Markers added before it stay in the list, already subscribed.
            MapPointProjector* made = pool ? pool->Spawn<MapPointProjector>() : nullptr;
            if (!made)
                throw InvalidOperationError("The map editor's point pool gave no marker.");
            // Subscribed only when the marker is taken from the pool. Doing this on each refresh
            // would add the handler again for markers that are already in the list.
            if (TransformChangedManager* reporter = made->GetTransformChangedManager())
                reporter->OnTransformChangedEvent.Add(this, onTransformChanged);
            markers.emplace_back(made);
        }
        // Kept markers are set again too, because removing a record shifts those behind it: with
        // record 1 of 0 to 2 deleted, marker 1 must now show what marker 2 showed.
        markers[i]->SetPoint(static_cast<int32_t>(i), position(i), isPlayEffect);
    }
    // Erasing moves later entries down, so the next surplus marker is again found at index count.
    while (markers.size() > count) {
        // An entry whose object is already gone reads as null; it is only erased, with nothing to
        // unsubscribe or return.
        if (MapPointProjector* marker = markers[count].Get()) {
            // The handler comes off before the marker goes back. The point pool serves team
            // spawns, ring centers and transfer ends, so a leftover handler would report moves to
            // the wrong kind of record.
            if (TransformChangedManager* reporter = marker->GetTransformChangedManager())
                reporter->OnTransformChangedEvent.Remove(this, onTransformChanged);
            if (pool)
                pool->Despawn(*marker);
        }
        markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

// Undoes what CheckBoxObject did when it took the marker. The three handlers must be the ones the
// marker was subscribed with, or it would keep reporting to its former list. The list entry itself
// is left for the caller to drop.
void MapEditorTool::ReleaseBox(MapBoxProjector& marker, IndexHandler onTransformChanged,
                               IndexHandler onBoxCenterChanged, IndexHandler onBoxSizeChanged) {
    if (TransformChangedManager* reporter = marker.GetTransformChangedManager())
        reporter->OnTransformChangedEvent.Remove(this, onTransformChanged);
    marker.OnBoxCenterChangeEvent.Remove(this, onBoxCenterChanged);
    marker.OnBoxSizeChangeEvent.Remove(this, onBoxSizeChanged);
    if (auto* pool = _boxPool.Get())
        pool->Despawn(marker);
}

// Follows the same scheme as CheckPointObject, with the one box pool shared by obstacle groups,
// art walls and planner walls. The lists differ only in their box getter and their handlers.
void MapEditorTool::CheckBoxObject(size_t count, std::vector<Ref<MapBoxProjector>>& markers, const BoxGetter& box,
                                   IndexHandler onTransformChanged, IndexHandler onBoxCenterChanged,
                                   IndexHandler onBoxSizeChanged) {
    for (size_t i = 0; i < count; ++i) {
        if (markers.size() <= i) {
            MapBoxProjector* made = _boxPool ? _boxPool->Spawn<MapBoxProjector>() : nullptr;
            if (!made)
                throw InvalidOperationError("The map editor's box pool gave no marker.");
            if (TransformChangedManager* reporter = made->GetTransformChangedManager())
                reporter->OnTransformChangedEvent.Add(this, onTransformChanged);
            // Moves and turns come from the separate reporter, while changes of the collider's
            // center and size come from the marker itself.
            made->OnBoxCenterChangeEvent.Add(this, onBoxCenterChanged);
            made->OnBoxSizeChangeEvent.Add(this, onBoxSizeChanged);
            markers.emplace_back(made);
        }
        // Writes the record's box to the collider and also keeps it as the value to compare with,
        // which ends the marker's reports of a difference.
        markers[i]->SetBox(static_cast<int32_t>(i), box(i));
    }
    while (markers.size() > count) {
        if (MapBoxProjector* marker = markers[count].Get())
            ReleaseBox(*marker, onTransformChanged, onBoxCenterChanged, onBoxSizeChanged);
        markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

// The handler may be null, for circles whose moves nobody follows. Adding and removing both test
// for it, so such a marker is never subscribed nor unsubscribed here.
void MapEditorTool::CheckAreaObject(std::span<const AreaSetting> areaSettings,
                                    std::vector<Ref<MapAreaProjector>>& markers, IndexHandler onTransformChanged) {
    const size_t count = areaSettings.size();
    for (size_t i = 0; i < count; ++i) {
        if (markers.size() <= i) {
            MapAreaProjector* made = _areaPool ? _areaPool->Spawn<MapAreaProjector>() : nullptr;
            if (!made)
                throw InvalidOperationError("The map editor's area pool gave no marker.");
            markers.emplace_back(made);
            if (TransformChangedManager* reporter = made->GetTransformChangedManager(); reporter && onTransformChanged)
                reporter->OnTransformChangedEvent.Add(this, onTransformChanged);
        }
        markers[i]->SetArea(static_cast<int32_t>(i), areaSettings[i]);
    }
    while (markers.size() > count) {
        if (MapAreaProjector* marker = markers[count].Get()) {
            if (TransformChangedManager* reporter = marker->GetTransformChangedManager();
                reporter && onTransformChanged)
                reporter->OnTransformChangedEvent.Remove(this, onTransformChanged);
            if (auto* pool = _areaPool.Get())
                pool->Despawn(*marker);
        }
        markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

// The lambda refers to the local records reference. That holds because CheckPointObject calls the
// getter only while it runs and does not keep it.
void MapEditorTool::CheckTeamSpawnData() {
    const auto& records = Editing().TeamSpawnPoints;
    CheckPointObject(
        _pointPool.Get(), false, records.size(), TeamSpawnPositions,
        [&](size_t i) { return GetPositionVector(records[i]); }, &MapEditorTool::TeamSpawnChanged);
}

// Loot items have a pool of their own and are the one point list here that asks its markers to
// play their effect.
void MapEditorTool::CheckLootItemData() {
    const auto& records = Editing().LootItemPositions;
    CheckPointObject(
        _lootItemPool.Get(), true, records.size(), LootItemPositions,
        [&](size_t i) { return GetPositionVector(records[i]); }, &MapEditorTool::LootItemChanged);
}

void MapEditorTool::CheckRingCenterData() {
    const auto& records = Editing().RingCenters;
    CheckPointObject(
        _pointPool.Get(), false, records.size(), RingCenterPositions,
        [&](size_t i) { return GetPositionVector(records[i]); }, &MapEditorTool::RingCenterChanged);
}

void MapEditorTool::CheckObstacleGroupData() {
    const auto& records = Editing().ObstacleGroupSpawnDatas;
    CheckBoxObject(
        records.size(), ObstacleGroupBoxes, [&](size_t i) { return GetBoxSetting(records[i]); },
        &MapEditorTool::ObstacleGroupBoxChanged, &MapEditorTool::ObstacleGroupBoxCenterChanged,
        &MapEditorTool::ObstacleGroupBoxSizeChanged);
}

void MapEditorTool::CheckArtWallData() {
    const auto& records = Editing().ArtWalls;
    CheckBoxObject(
        records.size(), ArtWalls, [&](size_t i) { return GetBoxSetting(records[i]); }, &MapEditorTool::ArtWallChanged,
        &MapEditorTool::ArtWallCenterChanged, &MapEditorTool::ArtWallSizeChanged);
}

void MapEditorTool::CheckPlannerWallData() {
    const auto& records = Editing().PlannerWalls;
    CheckBoxObject(
        records.size(), PlannerWalls, [&](size_t i) { return GetBoxSetting(records[i]); },
        &MapEditorTool::PlannerWallChanged, &MapEditorTool::PlannerWallCenterChanged,
        &MapEditorTool::PlannerWallSizeChanged);
}

// The circles are supplied by the caller rather than read from the map here. An empty span returns
// every marker of the list to the pool.
void MapEditorTool::CheckLootItemAreaObjects(std::span<const AreaSetting> areaSettings) {
    CheckAreaObject(areaSettings, LootItemAreas, &MapEditorTool::LootItemAreaChanged);
}

void MapEditorTool::CheckResurrectAreaObjects(std::span<const AreaSetting> areaSettings) {
    CheckAreaObject(areaSettings, ResurrectAreas, nullptr);
}

// Each transfer point gets two markers with the same index: a circle at its activation point and a
// point at its end position. They have separate handlers, so a report tells which of the two was
// moved.
void MapEditorTool::CheckTransferData() {
    const auto& records = Editing().TransferPoints;
    std::vector<AreaSetting> areas;
    areas.reserve(records.size());
    for (const EditorTransferPoint& point : records) {
        AreaSetting area;
        area.Center = ToVector(point.ActivationPoint.Position);
        area.Radius = ToFloat(point.ActivationPoint.Radius);
        area.Color = kTransferAreaColor;
        areas.push_back(area);
    }
    CheckAreaObject(areas, TransferActivePoints, &MapEditorTool::TransferPointChanged);
    CheckPointObject(
        _pointPool.Get(), false, records.size(), TransferEndPositions,
        [&](size_t i) { return GetPositionVector(records[i]); }, &MapEditorTool::TransferEndPositionChanged);
}

// Same scheme as the other lists, but each template has several reporting parts, so OnSpawn and
// OnDespawn do the subscribing and unsubscribing.
void MapEditorTool::CheckResurrectData() {
    const auto& records = Editing().ResurrectPoints;
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        if (ResurrectPoints.size() <= i) {
            ResurrectTemplate* made =
                _resurrectTemplatePool ? _resurrectTemplatePool->Spawn<ResurrectTemplate>() : nullptr;
            if (!made)
                throw InvalidOperationError("The map editor's resurrect pool gave no marker.");
            // Called once per template taken from the pool, before SetData gives it an index. The
            // last callback holds a Ref instead of a bare pointer, so a report that outlives the
            // tool is dropped.
            made->OnSpawn(Event<int32_t>::Handler(this, &MapEditorTool::ResurrectModelChanged),
                          Event<int32_t>::Handler(this, &MapEditorTool::ResurrectPointChanged),
                          [self = Ref<MapEditorTool>(this)](int32_t index, int32_t positionIndex) {
                              if (MapEditorTool* tool = self.Get())
                                  tool->OnResurrectPositionChangedEvent(index, positionIndex);
                          });
            ResurrectPoints.emplace_back(made);
        }
        ResurrectPoints[i]->SetData(static_cast<int32_t>(i), records[i]);
    }
    while (ResurrectPoints.size() > count) {
        if (ResurrectTemplate* marker = ResurrectPoints[count].Get()) {
            // Must come before the return to the pool, so that the next user's OnSpawn starts with
            // no handlers of this one.
            marker->OnDespawn();
            if (auto* pool = _resurrectTemplatePool.Get())
                pool->Despawn(*marker);
        }
        ResurrectPoints.erase(ResurrectPoints.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

// Does not know which handler the list was filled with, so it clears the reporter's whole event
// instead of removing one handler.
void MapEditorTool::ClearAreaObjects(std::vector<Ref<MapAreaProjector>>& areaObjects) {
    // A marker goes back without the handlers it reported to, so that in its next list it reports only there.
    while (!areaObjects.empty()) {
        if (MapAreaProjector* marker = areaObjects.front().Get()) {
            if (TransformChangedManager* reporter = marker->GetTransformChangedManager())
                reporter->ClearChangeEvent();
            if (auto* pool = _areaPool.Get())
                pool->Despawn(*marker);
        }
        areaObjects.erase(areaObjects.begin());
    }
}

// Replaces the map's art walls with one record for each enabled box collider in the scene. Box
// markers work with box colliders too, so the order matters: the editor's own walls are put away
// first, then the scene is searched, and only then is the switch restored.
void MapEditorTool::GetAllArtWall() {
    EditorMapData& map = Editing();
    Engine::Toggle* plannerWalls = Toggle(Switch::PlannerWallData);
    // Remembered so that the switch is turned on again at the end only if it was on at the start.
    const bool wasOn = plannerWalls && plannerWalls->IsOn();
    if (wasOn)
        plannerWalls->SetOn(false);
    // Released with the same handlers that CheckArtWallData passes; the references are dropped
    // together afterwards, so the loop does not change the list it walks.
    for (const Ref<MapBoxProjector>& entry : ArtWalls)
        if (MapBoxProjector* marker = entry.Get())
            ReleaseBox(*marker, &MapEditorTool::ArtWallChanged, &MapEditorTool::ArtWallCenterChanged,
                       &MapEditorTool::ArtWallSizeChanged);
    ArtWalls.clear();

    // Gathered in a separate list, so the map keeps its old walls until the search is complete.
    std::vector<EditorWall> walls;
    for (const Engine::BoxCollider* collider : Scenes::FindComponents<Engine::BoxCollider>()) {
        // A disabled collider gives no wall.
        if (!collider->IsEnabled())
            continue;
        const SceneObject& object = collider->Owner();
        EditorWall wall;
        wall.Transform = AuthoringPose(object);
        // Center is taken as the collider gives it, relative to its object, while the object's
        // pose goes into Transform. A collider Size of 4 is stored as an Extend of 2, which BoxOf
        // doubles back to 4.
        wall.Box.Center = ToAuthoring(collider->Center());
        // Authoring boxes hold half extents, as the markers and the battle read them.
        wall.Box.Extend = ToAuthoring(collider->Size() * 0.5f);
        walls.push_back(wall);
    }
    // Earlier records are discarded, and a scene without enabled box colliders leaves an empty
    // list. The markers for the new records are made by CheckArtWallData, not here.
    map.ArtWalls = std::move(walls);
    if (wasOn)
        plannerWalls->SetOn(true);
}

// Draws the transfer routes stored as a separate asset. Without a renderer, a current map, an
// address or a found asset it returns without touching the renderer, so whatever it showed before
// stays.
void MapEditorTool::CheckTubeRenderer() {
    TubeRenderer* tubes = _tubeRenderer.Get();
    if (!tubes || !_currentData)
        return;
    const std::string& address = _currentData->EditorData.TransferBezierData.Address;
    if (address.empty())
        return;
    if (const auto routes = Engine::Resources::Find<TransferBezierData>(address))
        tubes->RenderTubeByData(routes->BezierPathDatas);
}

} // namespace Dravik::ZQ::MapEditor
