/*
 * Keeps the obstacle views of the edited map in line with its spawn data and plays a projectile
 * preview for them. Obstacles, _obstacleEntityIndexes and _obstacleTransformChangedManager are
 * parallel lists in which place i belongs to spawn i, so they grow and shrink together.
 * _obstacleSpawnData uses the same index as its key but has an entry just where PlayObstacle made
 * a preview. Awake creates the owner that hands out entity indexes and previews; until then
 * CheckObstacleData and PlayObstacle do nothing.
 */
#include "client/tools/mapeditor/MapEditorObstacles.h"

#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

int32_t ObstacleIdOf(const EditorMapObstacleSpawnData& spawn) {
    const ScriptableObstacleData* obstacle = spawn.Obstacle.Get();
    // A spawn without an obstacle gets id 0, which is then passed on to spawning and previews like
    // other ids.
    return obstacle ? obstacle->ID() : 0;
}

} // namespace

void MapEditorObstacles::Describe(Schema& schema) {
    schema("ObstacleManager", _obstacleManager)("ProjectileManager", _projectileManager)("MainCamera", _mainCamera);
    schema.Operation("CheckObstacleData", this, &MapEditorObstacles::CheckObstacleData);
    schema.Operation("PlayAllObstacles", this, &MapEditorObstacles::PlayAllObstacles);
}

void MapEditorObstacles::Awake() {
    _owner = std::make_unique<TriggerPreviewOwner>(TriggerPreviewOwner::Kind::Editor, _obstacleManager,
                                                   _projectileManager, _mainCamera);
}

void MapEditorObstacles::OnDestroyed() {
    for (auto& [index, preview] : _obstacleSpawnData)
        preview->ClearAllObj();
    _obstacleSpawnData.clear();
}

ObstacleSpawnData* MapEditorObstacles::Preview(int32_t index) const {
    const auto found = _obstacleSpawnData.find(index);
    return found == _obstacleSpawnData.end() ? nullptr : found->second.get();
}

// Reuses a tracker that the view's object already carries, giving it the new index. The handler is
// added on each call, so a caller has to take the old one off before it gives up a view, as
// CheckObstacleData does.
TransformChangedManager& MapEditorObstacles::SetTransformChangeManager(ObstacleObj& view, int32_t index) {
    auto* tracker = view.Owner().GetComponent<TransformChangedManager>();
    if (!tracker)
        tracker = &view.Owner().AddComponent<TransformChangedManager>();
    tracker->SetIndex(index);
    tracker->OnTransformChangedEvent.Add(this, &MapEditorObstacles::OnObstacleTransformChanged);
    return *tracker;
}

void MapEditorObstacles::OnObstacleTransformChanged(int32_t index) {
    OnObstacleTransformChangedEvent(index);
}

void MapEditorObstacles::DropPreview(int32_t index) {
    if (const auto found = _obstacleSpawnData.find(index); found != _obstacleSpawnData.end()) {
        found->second->ClearAllObj();
        _obstacleSpawnData.erase(found);
    }
}

void MapEditorObstacles::CheckObstacleData() {
    // Holds the places spawned in this run alone, so it is emptied even when the method returns
    // early.
    _newObstacleCache.clear();
    if (!_map || !_owner)
        return;
    auto* manager = _obstacleManager.Get();
    const auto& spawns = _map->ObstacleSpawnDatas;
    const size_t n = spawns.size();
    for (size_t i = 0; i < n; ++i) {
        const auto index = static_cast<int32_t>(i);
        const EditorMapObstacleSpawnData& spawn = spawns[i];
        const int32_t obstacleID = ObstacleIdOf(spawn);
        const Vec3 position = VectorHelper::ToVector3(spawn.Transform.Position.Source());
        const float yaw = static_cast<float>(spawn.Transform.Rotation.Source());
        ObstacleObj* view = i < Obstacles.size() ? Obstacles[i].Get() : nullptr;
        // Three cases: the same id moves the existing view, a different id or a lost view respawns
        // it under its old entity index, and a place past the end gets a new entity index. With
        // views of ids {5, 7} and data {5, 8, 9}, place 0 is moved, place 1 replaced and place 2
        // appended, and the cache ends as {1, 2}.
        if (i < Obstacles.size() && view && view->ObstacleID() == obstacleID) {
            view->SetTransform(position, yaw);
        } else if (i < Obstacles.size()) {
            _newObstacleCache.push_back(index);
            // An existing preview is stopped here because PlayObstacle later toggles it. Left
            // playing, the toggle would stop it instead of starting it for the new obstacle.
            if (ObstacleSpawnData* preview = Preview(index))
                preview->PlayProjectiles(false);
            if (auto* tracker = _obstacleTransformChangedManager[i].Get())
                tracker->OnTransformChangedEvent.Remove(this, &MapEditorObstacles::OnObstacleTransformChanged);
            if (manager)
                manager->Destroy(_obstacleEntityIndexes[i], false);
            view = manager ? manager->Spawn(0, _obstacleEntityIndexes[i], obstacleID, position, yaw, false) : nullptr;
            // A failed spawn is stored as null, which keeps the lists equally long and makes the
            // next check try this place again.
            Obstacles[i] = view;
            _obstacleTransformChangedManager[i] = view ? &SetTransformChangeManager(*view, index) : nullptr;
        } else {
            _newObstacleCache.push_back(index);
            const int32_t entityIndex = _owner->TakeObstacleIndex();
            _obstacleEntityIndexes.push_back(entityIndex);
            view = manager ? manager->Spawn(0, entityIndex, obstacleID, position, yaw, false) : nullptr;
            Obstacles.emplace_back(view);
            _obstacleTransformChangedManager.emplace_back(view ? &SetTransformChangeManager(*view, index) : nullptr);
        }
        // Takes the position from the view and not from the data, so the preview starts where the
        // obstacle actually stands.
        if (ObstacleSpawnData* preview = Preview(index); preview && view)
            preview->CheckDatas(obstacleID, view->Owner().Position(), spawn.Transform.Rotation.Source(),
                                view->Owner().LocalRotation());
    }

    // Surplus places go from the end, so the remaining indexes do not shift. Removing spawn 0 of 3
    // from the data therefore compares views 0 and 1 with the spawns that moved up, and drops view
    // 2.
    while (Obstacles.size() > n) {
        const size_t last = Obstacles.size() - 1;
        if (auto* tracker = _obstacleTransformChangedManager[last].Get())
            tracker->OnTransformChangedEvent.Remove(this, &MapEditorObstacles::OnObstacleTransformChanged);
        // A removed obstacle takes its preview with it: its projectiles and packs would stay in the scene otherwise.
        DropPreview(static_cast<int32_t>(last));
        if (manager)
            manager->Destroy(_obstacleEntityIndexes[last], false);
        // Given back after Destroy, so the index is not free for another obstacle while this one
        // still uses it.
        _owner->ReturnObstacleIndex(_obstacleEntityIndexes[last]);
        _obstacleEntityIndexes.pop_back();
        _obstacleTransformChangedManager.pop_back();
        Obstacles.pop_back();
    }

    // Playing waits until both loops are done, when the parallel lists match the data again. The
    // camera is switched on before the first preview starts.
    if (!_newObstacleCache.empty()) {
        if (auto* camera = _mainCamera.Get())
            camera->SetActive(true);
        for (const int32_t index : _newObstacleCache)
            PlayObstacle(index);
    }
}

void MapEditorObstacles::PlayObstacle(int32_t index) {
    if (!_map || !_owner || index < 0 || static_cast<size_t>(index) >= _map->ObstacleSpawnDatas.size())
        return;
    ObstacleSpawnData* preview = Preview(index);
    if (!preview) {
        const EditorMapObstacleSpawnData& spawn = _map->ObstacleSpawnDatas[static_cast<size_t>(index)];
        // The authored position and this default orientation serve when no view is found;
        // otherwise the view's own values replace them below.
        Vec3 base = VectorHelper::ToVector3(spawn.Transform.Position.Source());
        Quat orientation{1, 0, 0, 0};
        if (static_cast<size_t>(index) < _obstacleEntityIndexes.size()) {
            if (auto* manager = _obstacleManager.Get()) {
                if (const ObstacleObj* view =
                        manager->GetObstacleObj(_obstacleEntityIndexes[static_cast<size_t>(index)])) {
                    base = view->Owner().Position();
                    orientation = view->Owner().LocalRotation();
                }
            }
        }
        auto made = _owner->MakePreview(ObstacleIdOf(spawn), base, spawn.Transform.Rotation.Source(), orientation);
        // The plain pointer is taken before the move, which leaves made empty. The map owns the
        // preview from then on.
        preview = made.get();
        _obstacleSpawnData.emplace(index, std::move(made));
    }
    // Toggles, so a second call for the same index stops what the first one started.
    preview->SwitchPlayProjectiles();
}

void MapEditorObstacles::PlayAllObstacles() {
    // Starts the previews that exist and makes no new ones. Passing true instead of toggling
    // leaves those already playing switched on.
    for (size_t i = 0; i < Obstacles.size(); ++i)
        if (ObstacleSpawnData* preview = Preview(static_cast<int32_t>(i)))
            preview->PlayProjectiles(true);
}

void MapEditorObstacles::CheckObstacleTriggerData(const TriggerData& trigger) {
    for (auto& [index, preview] : _obstacleSpawnData)
        preview->CheckTriggerDatas(trigger);
}

SceneObject* MapEditorObstacles::SelectTriggerObstacle(int32_t index, const TriggerData& trigger,
                                                       int32_t triggerObstacleIndex) const {
    const ObstacleSpawnData* preview = Preview(index);
    SceneObject* obstacle = nullptr;
    // The result is null both when the index has no preview and when the preview does not find the
    // obstacle, which GetObstacle reports through its return value.
    if (!preview || !preview->GetObstacle(trigger, triggerObstacleIndex, obstacle))
        return nullptr;
    return obstacle;
}

void MapEditorObstacles::Update() {
    for (auto& [index, preview] : _obstacleSpawnData)
        preview->Update();
}

} // namespace Dravik::ZQ::MapEditor
