#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "client/tools/mapeditor/MapEditorData.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {
class ObjectReusePool;
}

namespace Dravik::ZQ::CharacterEditor {
class ToggleSetter;
}

namespace Dravik::ZQ::MapEditor {

class MapDataShower;
class MapEditorTool;
class ZQCameraRigInputProvider;
enum class ToolBarNames;

/// The map editor's choices: a button per map of the loaded table, a switch per map to show it beside the edited one,
/// the data tabs, and per tab a button per marker, which the free-look camera then follows. While the player camera is
/// in use and its rotation is on, the "CameraRotate" action turns the camera around the selected marker.
class MapEditorMenu final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;

    /// Edits the map that the button at this place stands for; false when there is none.
    bool ChooseMap(int32_t index);
    /// Opens the tab by its number: refreshes its markers and lists them.
    void ChooseTab(int32_t tab);
    /// Selects the marker at this place of the open tab's list; false when there is none.
    bool ChooseMarker(int32_t index);
    /// Shows or hides the map at this place of the table beside the edited one.
    void ShowOtherMap(int32_t index, bool show);
    /// Opens the list of maps to edit, or to show beside; closes it when it is the one open.
    void OpenList(bool others);

    static std::vector<MapData*> Maps();
    /// The title of a map in the list.
    static std::string MapTitle(const MapData& map);

    void Describe(Schema& schema) override;

protected:
    void Update() override;
    /// Rings the selected marker.
    void DrawDebug() override;

private:
    void FillMaps();
    void ShowOthers();
    /// Greys the edited map's switch in the list of maps to show beside: that map is never shown beside itself.
    void MarkEditedMap();
    void FillMarkers();
    void ShowTitle();
    void TurnCamera();

    Ref<MapEditorTool> _tool;
    Ref<ObjectReusePool> _mapButtons;
    Ref<ObjectReusePool> _markerButtons;
    Ref<ObjectReusePool> _otherMapSwitches;
    Ref<MapDataShower> _shower;
    /// The maps to show beside, in the table's order.
    std::vector<bool> _isShownBeside;
    std::vector<Ref<CharacterEditor::ToggleSetter>> _besideSwitches;
    Ref<Engine::Text> _mapTitle;
    /// Degrees a second at full deflection.
    float _turnSpeed = 90;
    /// Reads the turning keys for the free-look camera.
    Ref<ZQCameraRigInputProvider> _axisInput;
    /// The authored loot item and resurrect areas, which every chosen map shows.
    std::shared_ptr<MapEditorData> _editorData;
    int32_t _tab = 0;
    bool _filled = false;
};

} // namespace Dravik::ZQ::MapEditor
