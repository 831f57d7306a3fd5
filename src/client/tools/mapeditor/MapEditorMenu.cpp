/*
 * Drives the map editor tool from lists of buttons and switches. Update waits until the tool's
 * table is loaded, fills the map lists once, and turns the camera on each frame. A button carries
 * just an index: ChooseMap applies it to Maps(), and ChooseMarker applies it to the marker list of
 * the open tab. The menu keeps the tab number and the flags for maps shown beside, while the
 * edited map is read back from the tool, so the lists and title are refreshed after the tool has
 * changed.
 */
#include "client/tools/mapeditor/MapEditorMenu.h"

#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/tools/editor/EditorWidgets.h"
#include "client/tools/mapeditor/MapDataShower.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/mapeditor/ZQCameraRigInputProvider.h"
#include "engine/assets/Schema.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

#include <fmt/format.h>

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;
using CharacterEditor::ButtonSetter;

namespace {

// Looked up with the same number that is cast to ToolBarNames, so the order here has to follow
// that enum.
constexpr std::array<std::string_view, 10> kTabNames = {
    "Basic", "Team spawns",     "Loot", "Obstacle groups", "Obstacles", "Resurrect points", "Transfers",
    "Ring",  "Invisible walls", "Merge"};

/// Takes every shown button of the pool back, without its listeners.
void ReturnButtons(ObjectReusePool& pool) {
    // Loops over a copy of the child list, so a Despawn that moves children about cannot disturb
    // the iteration. Inactive children are passed over as already returned.
    for (SceneObject* child : std::vector<SceneObject*>(pool.Owner().Children()))
        if (auto* button = child->GetComponent<ButtonSetter>(); button && child->IsActive()) {
            button->RemoveListeners();
            pool.Despawn(*button);
        }
}

} // namespace

std::vector<MapEditorMenu::MapData*> MapEditorMenu::Maps() {
    return DataTable::GetDataArray<ScriptableMapData>();
}

std::string MapEditorMenu::MapTitle(const MapData& map) {
    return fmt::format("{}  {}", map.ID(), map.EditorData.SceneName);
}

void MapEditorMenu::Update() {
    TurnCamera();
    // The camera above turns even before the table is loaded. The filling below happens once,
    // since _filled is not cleared again; maps that enter the table later get no button.
    if (_filled || !_tool || !_tool->IsTableLoaded())
        return;
    _filled = true;
    FillMaps();
    ShowTitle();
}

void MapEditorMenu::FillMaps() {
    const std::vector<MapData*> maps = Maps();
    // Both lists get one place per map before a widget exists, so an index means the same map in
    // the buttons, the flags, the switches and Maps(). This holds as long as the table keeps its
    // order.
    _isShownBeside.assign(maps.size(), false);
    _besideSwitches.assign(maps.size(), {});
    for (size_t index = 0; index < maps.size(); ++index) {
        if (auto* button = _mapButtons ? _mapButtons->Spawn<ButtonSetter>() : nullptr) {
            button->Owner().MoveToLastSibling();
            button->SetButton(MapTitle(*maps[index]), [this, index] { ChooseMap(static_cast<int32_t>(index)); });
        }
        // Without a pool or a spawned switch, the place in _besideSwitches stays an empty
        // reference, which MarkEditedMap skips.
        if (auto* beside = _otherMapSwitches ? _otherMapSwitches->Spawn<CharacterEditor::ToggleSetter>() : nullptr) {
            beside->Owner().MoveToLastSibling();
            beside->SetToggle(MapTitle(*maps[index]),
                              [this, index](bool show) { ShowOtherMap(static_cast<int32_t>(index), show); });
            _besideSwitches[index] = beside;
        }
    }
}

void MapEditorMenu::ShowOtherMap(int32_t index, bool show) {
    // Also covers calls made before FillMaps, when the flag list is still empty.
    if (index < 0 || static_cast<size_t>(index) >= _isShownBeside.size())
        return;
    _isShownBeside[static_cast<size_t>(index)] = show;
    ShowOthers();
}

void MapEditorMenu::ShowOthers() {
    MapDataShower* shower = _shower.Get();
    if (!shower || !_tool)
        return;
    const std::vector<MapData*> maps = Maps();
    std::vector<MapData*> shown;
    // Flags and maps are paired by position, and the shorter of the two ends the loop. A flagged
    // map stays in this list even while it is the edited one; the edited map is passed along
    // separately so that the two can be told apart. Its flag therefore survives until another map
    // is edited.
    for (size_t i = 0; i < maps.size() && i < _isShownBeside.size(); ++i)
        if (_isShownBeside[i])
            shown.push_back(maps[i]);
    shower->ShowData(shown, _tool->CurrentData());
}

void MapEditorMenu::MarkEditedMap() {
    const MapData* edited = _tool ? _tool->CurrentData() : nullptr;
    const std::vector<MapData*> maps = Maps();
    // Goes through the whole list and not just the edited map, so the switch of the previously
    // edited map is released again. With no edited map, the switches found are all enabled.
    for (size_t i = 0; i < maps.size() && i < _besideSwitches.size(); ++i)
        if (CharacterEditor::ToggleSetter* beside = _besideSwitches[i].Get(); beside && beside->Toggle())
            beside->Toggle()->SetInteractable(maps[i] != edited);
}

void MapEditorMenu::OpenList(bool others) {
    MapEditorTool* tool = _tool.Get();
    if (!tool)
        return;
    using Type = MapEditorTool::DropdownListType;
    const Type wanted = others ? Type::OtherDatas : Type::CurrentData;
    // OpenDropdown serves both to open and to close, and SwitchDropdown changes between the two
    // kinds, so the calls depend on the present state. Closed with the wanted kind: open. Closed
    // with the other kind: open, then switch. Open with the wanted kind: close. Open with the
    // other kind: switch and stay open.
    if (!tool->IsShowDropdownList()) {
        if (tool->CurrentDropdownListType() != wanted) {
            tool->OpenDropdown();
            tool->SwitchDropdown();
            return;
        }
        tool->OpenDropdown();
        return;
    }
    if (tool->CurrentDropdownListType() == wanted)
        tool->OpenDropdown();
    else
        tool->SwitchDropdown();
}

bool MapEditorMenu::ChooseMap(int32_t index) {
    MapEditorTool* tool = _tool.Get();
    if (!tool || !tool->IsTableLoaded())
        return false;
    const std::vector<MapData*> maps = Maps();
    if (index < 0 || index >= static_cast<int32_t>(maps.size()))
        return false;
    // Comes before the rest because the later steps work on the tool's current map.
    tool->SetData(*maps[static_cast<size_t>(index)]);
    // A new map empties the area markers; the authored areas come back over it.
    if (const MapEditorData* areas = _editorData.get()) {
        tool->CheckLootItemAreaObjects(areas->LootItemAreaSettings);
        tool->CheckResurrectAreaObjects(areas->ResurrectAreaSettings);
    }
    // The list closes once a map is chosen, as a drop-down does.
    if (tool->IsShowDropdownList() && tool->CurrentDropdownListType() == MapEditorTool::DropdownListType::CurrentData)
        tool->OpenDropdown();
    // The edited map is never shown beside itself.
    MarkEditedMap();
    // The set shown beside depends on which map is edited, so it is rebuilt although no flag has
    // changed.
    ShowOthers();
    FillMarkers();
    ShowTitle();
    return true;
}

void MapEditorMenu::ChooseTab(int32_t tab) {
    MapEditorTool* tool = _tool.Get();
    if (!tool)
        return;
    tool->SwitchTabByIndex(tab);
    // Stored before FillMarkers and ShowTitle, which both read it. It is kept even without a map,
    // so a map chosen later opens on this tab.
    _tab = tab;
    if (tool->CurrentData())
        tool->CheckData(static_cast<ToolBarNames>(tab));
    FillMarkers();
    ShowTitle();
}

bool MapEditorMenu::ChooseMarker(int32_t index) {
    MapEditorTool* tool = _tool.Get();
    if (!tool || !tool->CurrentData() || index < 0)
        return false;
    const auto i = static_cast<size_t>(index);
    // The index counts the buttons in the order FillMarkers made them, so the cases here and there
    // have to agree.
    switch (static_cast<ToolBarNames>(_tab)) {
    case ToolBarNames::TeamSpawnData: return tool->SelectTeamSpawnPoint(index) != nullptr;
    case ToolBarNames::LootItemData: return tool->SelectLootItemPoint(index) != nullptr;
    case ToolBarNames::ObstacleGroupData: return tool->SelectObstacleGroupBox(index) != nullptr;
    case ToolBarNames::ObstacleData: return i < tool->Obstacles.size() && tool->SelectObstacle(index) != nullptr;
    case ToolBarNames::ResurrectData: return tool->SelectResurrectPoint(index) != nullptr;
    case ToolBarNames::TransferData: return tool->SelectTransferPoint(index) != nullptr;
    case ToolBarNames::RingData: return tool->SelectRingCenterPoint(index) != nullptr;
    case ToolBarNames::InvisibleWallData:
        // Two lists share one numbering, art walls first. With 3 art walls, index 2 is art wall 2
        // and index 4 is planner wall 4 - 3 = 1.
        if (i < tool->ArtWalls.size())
            return tool->SelectArtWall(index) != nullptr;
        return tool->SelectPlannerWall(static_cast<int32_t>(i - tool->ArtWalls.size())) != nullptr;
    case ToolBarNames::BasicData:
    case ToolBarNames::MergeData: return false;
    }
    return false;
}

void MapEditorMenu::FillMarkers() {
    auto* pool = _markerButtons.Get();
    MapEditorTool* tool = _tool.Get();
    if (!pool || !tool)
        return;
    // Done before the check for a map, so that stale buttons also go when no map is being edited.
    ReturnButtons(*pool);
    if (!tool->CurrentData())
        return;
    std::vector<std::string> names;
    // Numbers restart at 0 for each kind, unlike the button index: 3 art walls and 2 planner walls
    // give buttons 0 to 4, the last labelled "Planner 1".
    const auto add = [&](std::string_view kind, size_t count) {
        for (size_t i = 0; i < count; ++i)
            names.push_back(fmt::format("{} {}", kind, i));
    };
    switch (static_cast<ToolBarNames>(_tab)) {
    case ToolBarNames::TeamSpawnData: add("Spawn", tool->TeamSpawnPositions.size()); break;
    case ToolBarNames::LootItemData: add("Loot", tool->LootItemPositions.size()); break;
    case ToolBarNames::ObstacleGroupData: add("Group", tool->ObstacleGroupBoxes.size()); break;
    case ToolBarNames::ObstacleData: add("Obstacle", tool->Obstacles.size()); break;
    case ToolBarNames::ResurrectData: add("Resurrect", tool->ResurrectPoints.size()); break;
    case ToolBarNames::TransferData: add("Transfer", tool->TransferEndPositions.size()); break;
    case ToolBarNames::RingData: add("Centre", tool->RingCenterPositions.size()); break;
    case ToolBarNames::InvisibleWallData:
        // Art walls have to come first, since ChooseMarker subtracts their count to find a planner
        // wall.
        add("Art wall", tool->ArtWalls.size());
        add("Planner", tool->PlannerWalls.size());
        break;
    case ToolBarNames::BasicData:
    case ToolBarNames::MergeData: break;
    }
    for (size_t index = 0; index < names.size(); ++index) {
        auto* button = pool->Spawn<ButtonSetter>();
        if (!button)
            break;
        // A pooled button may still sit at its former place among its siblings; moving each one to
        // the end makes the shown order match the index order.
        button->Owner().MoveToLastSibling();
        button->SetButton(names[index], [this, index] { ChooseMarker(static_cast<int32_t>(index)); });
    }
}

void MapEditorMenu::ShowTitle() {
    auto* title = _mapTitle.Get();
    MapEditorTool* tool = _tool.Get();
    if (!title || !tool)
        return;
    // The tab has to lie between 0 and 9: at() throws for a number outside the array, and a
    // negative one becomes a huge size_t.
    const std::string_view tab = kTabNames.at(static_cast<size_t>(_tab));
    title->SetValue(tool->CurrentData() ? fmt::format("{}  /  {}", MapTitle(*tool->CurrentData()), tab)
                                        : std::string("Choose a map"));
}

void MapEditorMenu::TurnCamera() {
    MapEditorTool* tool = _tool.Get();
    if (!tool || tool->IsUseMainCamera())
        return;
    Engine::InputAction* rotate = tool->CameraRotateAction();
    Engine::FreeLookCamera* camera = tool->VirtualCamera();
    if (!rotate || !camera || !rotate->IsEnabled())
        return;
    Vec2 turn = rotate->Read<Vec2>();
    // With an input provider the action is handed over first and its two axis values replace the
    // raw reading; without one the raw reading is used.
    if (ZQCameraRigInputProvider* input = _axisInput.Get()) {
        input->XYAxis = rotate;
        turn = {input->GetAxisValue(0), input->GetAxisValue(1)};
    }
    // Unscaled time keeps the turning speed independent of the game's time scale. At the default
    // speed of 90, a full deflection held for half a second adds 45 to the horizontal axis.
    camera->HorizontalAxis += turn.x * _turnSpeed * Engine::Time::UnscaledDelta();
    // The vertical axis is a fraction from 0 to 1 and does not use _turnSpeed: full deflection
    // crosses the whole range in one second, and the clamp holds it at the ends.
    camera->VerticalAxis = std::clamp(camera->VerticalAxis + turn.y * Engine::Time::UnscaledDelta(), 0.0f, 1.0f);
}

void MapEditorMenu::DrawDebug() {
    MapEditorTool* tool = _tool.Get();
    Engine::FreeLookCamera* camera = tool ? tool->VirtualCamera() : nullptr;
    // The selection is not stored in the menu; whatever the camera follows counts as selected.
    const SceneObject* selected = camera ? camera->Follow.Get() : nullptr;
    if (!selected || !selected->IsActive())
        return;
    constexpr Color kSelected{1, 0.56f, 0.2f, 1};
    for (const float radius : {1.4f, 1.6f})
        Engine::DebugDraw::Circle(selected->Position() + Vec3{0, 0.05f, 0}, Vec3{0, 1, 0}, radius, kSelected);
}

void MapEditorMenu::Describe(Schema& schema) {
    schema("Tool", _tool)("MapButtons", _mapButtons)("MarkerButtons", _markerButtons)("MapTitle", _mapTitle);
    schema("TurnSpeed", _turnSpeed)("OtherMapSwitches", _otherMapSwitches)("Shower", _shower)("AxisInput", _axisInput);
    schema("EditorData", _editorData);
    // The two operations reachable by name. Map and marker choices arrive through the closures set
    // in FillMaps and FillMarkers instead.
    schema.Operation("ChooseTab", this, &MapEditorMenu::ChooseTab);
    schema.Operation("OpenList", this, &MapEditorMenu::OpenList);
}

} // namespace Dravik::ZQ::MapEditor
