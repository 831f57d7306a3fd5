// The obstacle tab of the map editor: a real obstacle view per obstacle spawn of the map, kept in step with the
// records, each with a change reporter of its own. Entity indexes come from a first-in-first-out queue of free ones,
// so they count up from 0 and are reused oldest first.

#include "client/host/VectorHelper.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/view/ObstacleViews.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

int32_t ObstacleIdOf(const EditorMapObstacleSpawnData& spawn) {
    const ScriptableObstacleData* data = spawn.Obstacle.Get();
    return data ? data->ID() : 0;
}

} // namespace

int32_t MapEditorTool::CheckEntityIndex(std::deque<int32_t>& queue, int32_t& next) {
    if (queue.empty())
        queue.push_back(next++);
    const int32_t index = queue.front();
    queue.pop_front();
    return index;
}

void MapEditorTool::SetTransformChangeManager(ObstacleObj& view, int32_t index, size_t slot) {
    auto* reporter = view.Owner().GetComponent<TransformChangedManager>();
    if (!reporter)
        reporter = &view.Owner().AddComponent<TransformChangedManager>();
    reporter->SetIndex(index);
    reporter->OnTransformChangedEvent.Remove(this, &MapEditorTool::ObstacleChanged);
    reporter->OnTransformChangedEvent.Add(this, &MapEditorTool::ObstacleChanged);
    if (_obstacleTransformChangedManager.size() <= slot)
        _obstacleTransformChangedManager.resize(slot + 1);
    _obstacleTransformChangedManager[slot] = reporter;
}

void MapEditorTool::CheckObstacleData() {
    const auto& spawns = Editing().ObstacleSpawnDatas;
    ObstacleManager* manager = _obstacleManager.Get();
    if (!manager)
        return;
    _newObstacleCache.clear();
    const size_t count = spawns.size();
    for (size_t i = 0; i < count; ++i) {
        const EditorMapObstacleSpawnData& spawn = spawns[i];
        const Vec3 position = VectorHelper::ToVector3(spawn.Transform.Position.Source());
        const float yaw = static_cast<float>(spawn.Transform.Rotation.Source());
        const int32_t obstacleID = ObstacleIdOf(spawn);
        ObstacleObj* view = i < Obstacles.size() ? Obstacles[i].Get() : nullptr;
        if (view && view->ObstacleID() == obstacleID) {
            view->SetTransform(position, yaw);
            continue;
        }
        _newObstacleCache.push_back(static_cast<int32_t>(i));
        if (i < Obstacles.size()) {
            const int32_t entity = _obstacleEntityIndexes[i];
            if (TransformChangedManager* reporter = _obstacleTransformChangedManager[i].Get())
                reporter->OnTransformChangedEvent.Remove(this, &MapEditorTool::ObstacleChanged);
            manager->Destroy(entity, false);
            ObstacleObj* made = manager->Spawn(0, entity, obstacleID, position, yaw, false);
            Obstacles[i] = made;
            if (made)
                SetTransformChangeManager(*made, static_cast<int32_t>(i), i);
            continue;
        }
        const int32_t entity = CheckEntityIndex(_obstacleEntityIndexesPool, _obstacleEntityNewIndex);
        _obstacleEntityIndexes.push_back(entity);
        ObstacleObj* made = manager->Spawn(0, entity, obstacleID, position, yaw, false);
        Obstacles.emplace_back(made);
        if (made)
            SetTransformChangeManager(*made, static_cast<int32_t>(i), i);
        else
            _obstacleTransformChangedManager.emplace_back();
    }
    while (Obstacles.size() > count) {
        const size_t last = Obstacles.size() - 1;
        if (TransformChangedManager* reporter = _obstacleTransformChangedManager[last].Get())
            reporter->OnTransformChangedEvent.Remove(this, &MapEditorTool::ObstacleChanged);
        _obstacleTransformChangedManager.pop_back();
        Obstacles.pop_back();
        const int32_t entity = _obstacleEntityIndexes[last];
        manager->Destroy(entity, false);
        _obstacleEntityIndexesPool.push_back(entity);
        _obstacleEntityIndexes.pop_back();
    }
    if (!_newObstacleCache.empty())
        if (SceneObject* camera = _mainCamera.Get())
            camera->SetActive(true);
}

SceneObject* MapEditorTool::SelectObstacle(int32_t index) {
    const int32_t entity = _obstacleEntityIndexes.at(static_cast<size_t>(index));
    ObstacleObj* view = _obstacleManager ? _obstacleManager->GetObstacleObj(entity) : nullptr;
    if (!view)
        return nullptr;
    SetVirtualCamera(view->Owner());
    return &view->Owner();
}

} // namespace Dravik::ZQ::MapEditor
