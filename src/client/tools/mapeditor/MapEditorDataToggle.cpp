/*
 * Ties four switches to four lists of scene objects that the row borrows by pointer. Awake
 * subscribes the SetIsShow handlers to the switches and OnDestroyed takes the same ones off, while
 * SetData supplies the map, the lists and the label. A changed switch reaches SetObjActive through
 * its handler, which passes the new value to the listed objects.
 */
#include "client/tools/mapeditor/MapEditorDataToggle.h"

#include "battle/data/MapData.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/view/ObstacleViews.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ::MapEditor {

namespace {

/// Activates or deactivates the scene object of every element, in order.
template <typename T>
void SetObjActive(const std::vector<Ref<T>>* list, bool value) {
    // The list pointers are null until SetData has run, so a switch changed before that has no
    // effect.
    if (!list)
        return;
    // A reference that resolves to nothing is skipped, so one lost object does not keep the rest
    // from changing.
    for (const Ref<T>& element : *list)
        if (T* target = element.Get())
            target->Owner().SetActive(value);
}

} // namespace

void MapEditorDataToggle::Describe(Schema& schema) {
    schema("_label", _label)("_lootItemSwitch", _lootItemSwitch)("_obstacleGroupSwitch", _obstacleGroupSwitch)(
        "_obstacleSwitch", _obstacleSwitch)("_obstacleCubesSwitch", _obstacleCubesSwitch);
    schema.Operation("PlayObstacle", this, &MapEditorDataToggle::PlayObstacle);
    schema.Operation("IsShowData", this, &MapEditorDataToggle::SetIsShowData);
}

void MapEditorDataToggle::Awake() {
    Listen(true);
}

void MapEditorDataToggle::OnDestroyed() {
    Listen(false);
}

// Adding and removing share one list of pairs, because Remove has to name the same object and
// member function that Add did. A new switch belongs in this list, so that it is both bound and
// released.
void MapEditorDataToggle::Listen(bool listen) {
    const auto bind = [this, listen](Engine::Toggle* toggle, void (MapEditorDataToggle::*show)(bool)) {
        if (!toggle)
            return;
        if (listen)
            toggle->OnValueChanged.Add(this, show);
        else
            toggle->OnValueChanged.Remove(this, show);
    };
    bind(_lootItemSwitch.Get(), &MapEditorDataToggle::SetIsShowLootItem);
    bind(_obstacleGroupSwitch.Get(), &MapEditorDataToggle::SetIsShowObstacleGroup);
    bind(_obstacleSwitch.Get(), &MapEditorDataToggle::SetIsShowObstacle);
    bind(_obstacleCubesSwitch.Get(), &MapEditorDataToggle::SetIsShowObstacleCube);
}

void MapEditorDataToggle::SetData(MapData& data, std::vector<Ref<MapPointProjector>>* lootItems,
                                  std::vector<Ref<MapBoxProjector>>* obstacleGroups,
                                  std::vector<Ref<ObstacleObj>>* obstacles,
                                  std::vector<Ref<MapPointProjector>>* obstacleCubes) {
    // Pointers are kept, not copies: elements added to a list later are seen at the next switch
    // change, and the map and lists have to outlive their use here. The switches are not applied
    // to the new lists at this point.
    _data = &data;
    _lootItems = lootItems;
    _obstacleGroupBoxes = obstacleGroups;
    _obstacles = obstacles;
    _obstacleCubes = obstacleCubes;
    if (auto* label = _label.Get())
        label->SetValue(data.AssetName());
}

void MapEditorDataToggle::SetIsShowData(bool value) {
    // Sets the controls and leaves the lists alone; showing and hiding is the work of the handlers
    // bound in Listen.
    for (const auto& toggle : {_lootItemSwitch, _obstacleGroupSwitch, _obstacleSwitch, _obstacleCubesSwitch})
        if (auto* control = toggle.Get())
            control->SetOn(value);
}

void MapEditorDataToggle::SetIsShowLootItem(bool value) {
    SetObjActive(_lootItems, value);
}

void MapEditorDataToggle::SetIsShowObstacleGroup(bool value) {
    SetObjActive(_obstacleGroupBoxes, value);
}

void MapEditorDataToggle::SetIsShowObstacle(bool value) {
    SetObjActive(_obstacles, value);
}

void MapEditorDataToggle::SetIsShowObstacleCube(bool value) {
    SetObjActive(_obstacleCubes, value);
}

void MapEditorDataToggle::PlayObstacle() {
    // Before SetData the map is null, and the listeners are handed that null.
    PlayObstacleEvent(_data);
}

} // namespace Dravik::ZQ::MapEditor
