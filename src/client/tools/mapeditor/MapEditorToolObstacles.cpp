// The obstacle tab of the map editor. `MapEditorObstacles` keeps a real obstacle view per obstacle spawn of the map,
// each with a change reporter of its own, and the previews of their triggers; the tool hands it the map, mirrors its
// views in `Obstacles` and passes its change reports on.

#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/view/ObstacleViews.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::MapEditor {

namespace {

const std::vector<int32_t> kNoIndexes;

} // namespace

void MapEditorTool::CheckObstacleData() {
    MapEditorObstacles* tab = _obstacleTab.Get();
    if (!tab)
        return;
    tab->OnObstacleTransformChangedEvent.Remove(this, &MapEditorTool::ObstacleChanged);
    tab->OnObstacleTransformChangedEvent.Add(this, &MapEditorTool::ObstacleChanged);
    tab->SetMap(&Editing());
    tab->CheckObstacleData();
    Obstacles = tab->Obstacles;
}

const std::vector<int32_t>& MapEditorTool::ObstacleEntityIndexes() const {
    const MapEditorObstacles* tab = _obstacleTab.Get();
    return tab ? tab->ObstacleEntityIndexes() : kNoIndexes;
}

void MapEditorTool::PlayObstacle(int32_t index) {
    if (MapEditorObstacles* tab = _obstacleTab.Get())
        tab->PlayObstacle(index);
}

void MapEditorTool::PlayAllObstacles() {
    if (MapEditorObstacles* tab = _obstacleTab.Get())
        tab->PlayAllObstacles();
}

void MapEditorTool::CheckObstacleTriggerData(const Gameplay::ZQ::GameData::ScriptableObstacleTriggerData& trigger) {
    if (MapEditorObstacles* tab = _obstacleTab.Get())
        tab->CheckObstacleTriggerData(trigger);
}

SceneObject* MapEditorTool::SelectObstacle(int32_t index) {
    const int32_t entity = ObstacleEntityIndexes().at(static_cast<size_t>(index));
    ObstacleObj* view = _obstacleManager ? _obstacleManager->GetObstacleObj(entity) : nullptr;
    if (!view)
        return nullptr;
    SetVirtualCamera(view->Owner());
    return &view->Owner();
}

SceneObject* MapEditorTool::SelectTriggerObstacle(int32_t index,
                                                  const Gameplay::ZQ::GameData::ScriptableObstacleTriggerData& trigger,
                                                  int32_t triggerObstacleIndex) {
    const MapEditorObstacles* tab = _obstacleTab.Get();
    SceneObject* obstacle = tab ? tab->SelectTriggerObstacle(index, trigger, triggerObstacleIndex) : nullptr;
    if (obstacle)
        SetVirtualCamera(*obstacle);
    return obstacle;
}

} // namespace Dravik::ZQ::MapEditor
