#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/events/Event.h"

#include <vector>

namespace Dravik::Engine {
class Text;
class Toggle;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableMapData;
}

namespace Dravik::ZQ {
class ObstacleObj;
}

namespace Dravik::ZQ::MapEditor {

class MapBoxProjector;
class MapPointProjector;

/// One row of the map data display's list of maps: names a map, switches its markers and views by group, and asks
/// for its obstacle preview. The lists belong to the display; the row only holds them.
class MapEditorDataToggle final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;

    /// Raised by `PlayObstacle` with the row's map.
    Event<MapData*> PlayObstacleEvent;

    void SetData(MapData& data, std::vector<Ref<MapPointProjector>>* lootItems,
                 std::vector<Ref<MapBoxProjector>>* obstacleGroups, std::vector<Ref<ObstacleObj>>* obstacles,
                 std::vector<Ref<MapPointProjector>>* obstacleCubes);

    /// Sets all four group switches, in the order loot items, obstacle groups, obstacles, obstacle cubes.
    void SetIsShowData(bool value);
    void SetIsShowLootItem(bool value);
    void SetIsShowObstacleGroup(bool value);
    void SetIsShowObstacle(bool value);
    void SetIsShowObstacleCube(bool value);
    void PlayObstacle();

    MapData* Data() const { return _data; }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void Listen(bool listen);

    Ref<Engine::Text> _label;
    Ref<Engine::Toggle> _lootItemSwitch;
    Ref<Engine::Toggle> _obstacleGroupSwitch;
    Ref<Engine::Toggle> _obstacleSwitch;
    Ref<Engine::Toggle> _obstacleCubesSwitch;
    MapData* _data = nullptr;
    std::vector<Ref<MapPointProjector>>* _lootItems = nullptr;
    std::vector<Ref<MapBoxProjector>>* _obstacleGroupBoxes = nullptr;
    std::vector<Ref<ObstacleObj>>* _obstacles = nullptr;
    std::vector<Ref<MapPointProjector>>* _obstacleCubes = nullptr;
};

} // namespace Dravik::ZQ::MapEditor
