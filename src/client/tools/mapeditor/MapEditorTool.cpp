/*
 * Runs the map editor's scene side: it takes a map, has its loader and ring simulator load it,
 * refreshes the markers of each tab, and handles visibility switches, selection, cameras and key
 * input. SetData is the entry point, since a refresh needs the current map that Editing hands out.
 * Visibility mostly travels through the scene's toggles: a tab switch sets a group toggle, the
 * toggle calls its SetIsShow method, and that method sets further toggles or shows and hides
 * marker objects. Collaborators held in Ref members may be absent, and the steps that need them
 * are then skipped. Start loads the data table before the tool listens to the loader, while
 * enabling and disabling pair up the input handlers and the debug drawing state.
 */
#include "client/tools/mapeditor/MapEditorTool.h"

#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "client/assets/pools/ReusePools.h"
#include "client/effects/TubeRenderer.h"
#include "client/gamedata/DataTable.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapRingSimulator.h"
#include "client/view/MapAreaViews.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputActionSet.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/controls/Toggle.h"

namespace Dravik::ZQ::MapEditor {

namespace {

// These names must match the actions in the input asset, as OnEnabled looks each action up by
// name. A lookup that finds nothing leaves that action null, and its handlers are not attached.
constexpr std::string_view kCameraRotate = "CameraRotate";
constexpr std::string_view kCameraChange = "CameraChange";
constexpr std::string_view kRotateSwitch = "RotateSwitch";

// Entry i names the toggle of Switch value i, so both lists must change together: RingData is
// value 11 and stands at index 11 here. A value inserted into the enum alone would shift the later
// names onto the wrong toggles, and the last entry would be an empty name.
constexpr std::array<std::string_view, static_cast<size_t>(MapEditorTool::Switch::Count)> kToggleNames = {
    "TeamSpawnArea",    "LootItemData",  "LootItemArea",  "LootItemPosition",  "ObstacleData",      "ObstacleCube",
    "ObstacleTemplate", "ObstacleGizmo", "ResurrectData", "ResurrectArea",     "ResurrectPosition", "RingData",
    "RingInitCenter",   "RingAllCenter", "TransferData",  "InvisibleWallData", "ArtWallData",       "PlannerWallData"};

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// InputActionSet, and the unique_ptr holding it needs the complete type to delete it.
MapEditorTool::MapEditorTool() = default;
MapEditorTool::~MapEditorTool() = default;

// The map.

MapEditorTool::EditorMapData& MapEditorTool::Editing() const {
    // Only a pointer to the map is kept, so this is null until the first SetData.
    if (!_currentData)
        throw InvalidOperationError("The map editor has no map to refresh.");
    // A reference into the map asset itself, not a copy: changes made through it are changes to
    // the edited map.
    return _currentData->EditorData;
}

// The tool stores the address and does not own the map, so `data` must stay alive while it is the
// current one. The pointer is set first because the refresh at the end works on the current map.
void MapEditorTool::SetData(MapData& data) {
    _currentData = &data;
    if (auto* loader = _mapLoader.Get())
        loader->LoadMap(data);
    if (auto* ring = _ringSimulator.Get())
        ring->SetData(&data);
    // Area markers of the previous map go back to their pool before the refresh, so none of them
    // is carried over to the new map.
    ClearAreaObjects(ResurrectAreas);
    ClearAreaObjects(LootItemAreas);
    CheckData();
}

void MapEditorTool::CheckData() {
    CheckTeamSpawnData();
    CheckLootItemData();
    CheckObstacleGroupData();
    CheckObstacleData();
    CheckResurrectData();
    CheckRingCenterData();
    CheckArtWallData();
    CheckPlannerWallData();
    CheckTransferData();
}

// Refreshes the markers of one tab only. The wall tab covers two lists, and the basic and merge
// tabs have no markers to refresh. The switch has no default, so a new tab needs its own case here
// and in SwitchTab.
void MapEditorTool::CheckData(ToolBarNames tab) {
    switch (tab) {
    case ToolBarNames::TeamSpawnData: CheckTeamSpawnData(); break;
    case ToolBarNames::LootItemData: CheckLootItemData(); break;
    case ToolBarNames::ObstacleGroupData: CheckObstacleGroupData(); break;
    case ToolBarNames::ObstacleData: CheckObstacleData(); break;
    case ToolBarNames::ResurrectData: CheckResurrectData(); break;
    case ToolBarNames::TransferData: CheckTransferData(); break;
    case ToolBarNames::RingData: CheckRingCenterData(); break;
    case ToolBarNames::InvisibleWallData:
        CheckArtWallData();
        CheckPlannerWallData();
        break;
    case ToolBarNames::BasicData:
    case ToolBarNames::MergeData: break;
    }
}

// The callback is moved into the coroutine's by-value parameter, which lives in the coroutine
// frame. It therefore survives the wait for the table after this method has returned.
void MapEditorTool::ReinitializeTable(std::function<void()> callback) {
    StartRoutine(Reinitialize(std::move(callback)));
}

// The callback runs after the table has finished loading, or straight away when there is no table.
// `_isTableLoaded` is not touched, so it tells of the load in StartUp and not of a reload.
Engine::Routine MapEditorTool::Reinitialize(std::function<void()> callback) {
    if (_table)
        co_yield _table->InitializeTable();
    if (callback)
        callback();
}

// Runs on each completed map load. The tube renderer is searched for again each time, because the
// one found earlier may have belonged to the previous map's scene.
void MapEditorTool::OnMapLoadComplete() {
    _tubeRenderer = Scenes::FindComponent<TubeRenderer>();
    CheckTubeRenderer();
    if (Ref<AreaObjectManager> areas = AreaObjectManager::Instance())
        areas->SetAllVisible(true);
}

// Life cycle.

void MapEditorTool::Start() {
    StartRoutine(StartUp());
}

// The loader is listened to only once the table is in. Without a table the wait is skipped and the
// table still counts as loaded, so callers that wait for IsTableLoaded are not held up.
Engine::Routine MapEditorTool::StartUp() {
    if (_table)
        co_yield _table->InitializeTable();
    _isTableLoaded = true;
    if (auto* loader = _mapLoader.Get()) {
        // The flag records that the handler was really added. The tool can be destroyed while the
        // routine still waits for the table, and OnDestroyed then has nothing to remove.
        loader->OnMapLoadCompleteEvent.Add(this, &MapEditorTool::OnMapLoadComplete);
        _isListeningToLoader = true;
    }
}

void MapEditorTool::OnEnabled() {
    // Markers, rings and gizmos are drawn as the engine's debug lines while the editor is open.
    _wasDebugDrawing = Engine::DebugDraw::IsEnabled();
    Engine::DebugDraw::SetEnabled(true);
    // The action set is built from the asset once and kept, so enabling the tool again reuses it.
    // With no asset named, the editor runs without key input.
    if (!_inputActions && !_inputAsset.empty())
        _inputActions = std::make_unique<Engine::InputActionSet>(Engine::Resources::ReadData(_inputAsset));
    if (!_inputActions)
        return;
    _cameraRotateAction = _inputActions->FindAction(kCameraRotate);
    if (_cameraRotateAction)
        _cameraRotateAction->Disable();
    _isRotateCamera = false;
    _cameraChangeAction = _inputActions->FindAction(kCameraChange);
    // Added on each enable and removed in OnDisabled. Without that pairing, a second enable would
    // make one key press call the handler twice, and two camera switches would cancel out.
    if (_cameraChangeAction)
        _cameraChangeAction->Performed.Add(this, &MapEditorTool::OnCameraChange);
    _rotateSwitchAction = _inputActions->FindAction(kRotateSwitch);
    if (_rotateSwitchAction)
        _rotateSwitchAction->Performed.Add(this, &MapEditorTool::OnRotateSwitch);
    _inputActions->Enable();
}

void MapEditorTool::OnDisabled() {
    // Restores the state saved in OnEnabled. It comes before the early return so that it also
    // happens when there is no input.
    Engine::DebugDraw::SetEnabled(_wasDebugDrawing);
    if (!_inputActions)
        return;
    if (_cameraChangeAction)
        _cameraChangeAction->Performed.Remove(this, &MapEditorTool::OnCameraChange);
    if (_rotateSwitchAction)
        _rotateSwitchAction->Performed.Remove(this, &MapEditorTool::OnRotateSwitch);
    _inputActions->Disable();
}

// The flag is read on each draw, so the gizmo switch only has to store its value.
void MapEditorTool::DrawDebug() {
    if (_isShowObstacleGizmo)
        if (auto* obstacles = _obstacleManager.Get())
            obstacles->DrawGizmos();
}

void MapEditorTool::OnDestroyed() {
    if (auto* loader = _mapLoader.Get(); loader && _isListeningToLoader)
        loader->OnMapLoadCompleteEvent.Remove(this, &MapEditorTool::OnMapLoadComplete);
    _isListeningToLoader = false;
}

// Tabs and visibility.

Engine::Toggle* MapEditorTool::Toggle(Switch which) const {
    // A null result means the scene has no toggle wired for this switch. `at` throws for a value
    // outside the array, such as Count.
    return _toggles.at(static_cast<size_t>(which)).Get();
}

// Sets the toggle and not the markers; what is shown changes through the SetIsShow method the
// toggle calls. With no toggle wired, the call does nothing.
void MapEditorTool::SetToggle(Switch which, bool value) {
    if (Engine::Toggle* toggle = Toggle(which))
        toggle->SetOn(value);
}

// Switches off only the group toggles. The finer ones, such as LootItemArea and LootItemPosition,
// are set by the SetIsShow method of their group.
void MapEditorTool::SetAllToggleOff() {
    for (const Switch which : {Switch::TeamSpawnArea, Switch::LootItemData, Switch::ObstacleData, Switch::ResurrectData,
                               Switch::RingData, Switch::InvisibleWallData, Switch::TransferData})
        SetToggle(which, false);
}

// Everything goes off first, so at most one group is on afterwards. Both obstacle tabs share one
// toggle, and the basic and merge tabs leave all groups off. Leaving the ring tab also drops the
// simulated ring data, through SetIsShowRingData.
void MapEditorTool::SwitchTab(ToolBarNames tab) {
    SetAllToggleOff();
    switch (tab) {
    case ToolBarNames::TeamSpawnData: SetToggle(Switch::TeamSpawnArea, true); break;
    case ToolBarNames::LootItemData: SetToggle(Switch::LootItemData, true); break;
    case ToolBarNames::ObstacleGroupData:
    case ToolBarNames::ObstacleData: SetToggle(Switch::ObstacleData, true); break;
    case ToolBarNames::ResurrectData: SetToggle(Switch::ResurrectData, true); break;
    case ToolBarNames::TransferData: SetToggle(Switch::TransferData, true); break;
    case ToolBarNames::RingData: SetToggle(Switch::RingData, true); break;
    case ToolBarNames::InvisibleWallData: SetToggle(Switch::InvisibleWallData, true); break;
    case ToolBarNames::BasicData:
    case ToolBarNames::MergeData: break;
    }
}

void MapEditorTool::SwitchTabByIndex(int32_t tab) {
    // Accepts 0 to 9; -1 or 10 throws. The check must come before the cast, since an unknown value
    // would match no case in SwitchTab and would merely switch every group off.
    if (tab < static_cast<int32_t>(ToolBarNames::BasicData) || tab > static_cast<int32_t>(ToolBarNames::MergeData))
        throw ArgumentError("No map editor tab has the number " + std::to_string(tab) + ".");
    SwitchTab(static_cast<ToolBarNames>(tab));
}

void MapEditorTool::SetIsShowMesh(bool value) {
    if (auto* loader = _mapLoader.Get())
        if (SceneObject* mesh = loader->MeshObject())
            mesh->SetActive(value);
}

void MapEditorTool::SetIsShowTeamSpawnData(bool value) {
    SetObjectsActive(TeamSpawnPositions, value);
}

// Goes through the two finer toggles instead of the marker lists, so the switches on screen agree
// with what is shown.
void MapEditorTool::SetIsShowLootItemData(bool value) {
    SetToggle(Switch::LootItemArea, value);
    SetToggle(Switch::LootItemPosition, value);
}

// Affects the markers that are in the list now; the value is not stored for markers added later.
// The other methods built on SetObjectsActive work the same way.
void MapEditorTool::SetIsShowLootItemArea(bool value) {
    SetObjectsActive(LootItemAreas, value);
}

void MapEditorTool::SetIsShowLootItemPosition(bool value) {
    SetObjectsActive(LootItemPositions, value);
}

void MapEditorTool::SetIsShowObstacleData(bool value) {
    SetToggle(Switch::ObstacleCube, value);
    SetToggle(Switch::ObstacleTemplate, value);
    SetToggle(Switch::ObstacleGizmo, value);
}

void MapEditorTool::SetIsShowObstacleGroup(bool value) {
    SetObjectsActive(ObstacleGroupBoxes, value);
}

// Switches the managers' own scene objects, not the single views, so obstacles and projectiles
// appear and vanish together. The value is also stored in the tool.
void MapEditorTool::SetIsShowObstacleTemplate(bool value) {
    _isShowObstacleTemplate = value;
    if (auto* obstacles = _obstacleManager.Get())
        obstacles->Owner().SetActive(value);
    if (auto* projectiles = _projectileManager.Get())
        projectiles->Owner().SetActive(value);
}

void MapEditorTool::SetIsShowResurrectData(bool value) {
    SetToggle(Switch::ResurrectArea, value);
    SetToggle(Switch::ResurrectPosition, value);
}

void MapEditorTool::SetIsShowResurrectArea(bool value) {
    SetObjectsActive(ResurrectAreas, value);
}

void MapEditorTool::SetIsShowResurrectPosition(bool value) {
    SetObjectsActive(ResurrectPoints, value);
}

void MapEditorTool::SetIsShowRingData(bool value) {
    // Hiding the rings discards the simulator's data, and showing them again does not bring it
    // back.
    if (!value)
        if (auto* ring = _ringSimulator.Get())
            ring->ClearData();
    SetToggle(Switch::RingInitCenter, value);
    SetToggle(Switch::RingAllCenter, value);
}

void MapEditorTool::SetIsShowRingInitCenter(bool value) {
    if (auto* ring = _ringSimulator.Get())
        ring->IsShowInitRing = value;
}

void MapEditorTool::SetIsShowRingAllCenter(bool value) {
    SetObjectsActive(RingCenterPositions, value);
}

void MapEditorTool::SetIsShowTransferData(bool value) {
    SetObjectsActive(TransferActivePoints, value);
    SetObjectsActive(TransferEndPositions, value);
}

void MapEditorTool::SetIsShowInvisibleWalls(bool value) {
    SetToggle(Switch::ArtWallData, value);
    SetToggle(Switch::PlannerWallData, value);
}

void MapEditorTool::SetIsShowArtWallData(bool value) {
    SetObjectsActive(ArtWalls, value);
}

void MapEditorTool::SetIsShowPlannerWallData(bool value) {
    SetObjectsActive(PlannerWalls, value);
}

// The lists panel.

void MapEditorTool::OpenDropdown() {
    // Flips the open state and applies it only to the panel of the current list type. From the
    // initial state, the first call hides the current-data panel and the second shows it again.
    _isShowDropdownList = !_isShowDropdownList;
    const Ref<SceneObject>& panel =
        _dropdownListType == DropdownListType::CurrentData ? _dropdownList : _otherDatasList;
    if (panel)
        panel->SetActive(_isShowDropdownList);
}

// Does nothing while the panel is closed, so the list type stays as it was. When open, both panels
// are set to opposite states: from CurrentData, `toOthers` is true, the first panel is hidden and
// the other one shown.
void MapEditorTool::SwitchDropdown() {
    if (!_isShowDropdownList)
        return;
    const bool toOthers = _dropdownListType == DropdownListType::CurrentData;
    _dropdownListType = toOthers ? DropdownListType::OtherDatas : DropdownListType::CurrentData;
    if (_dropdownList)
        _dropdownList->SetActive(!toOthers);
    if (_otherDatasList)
        _otherDatasList->SetActive(toOthers);
}

// Selection.

void MapEditorTool::SetVirtualCamera(SceneObject& target) {
    if (auto* camera = _virtualCamera.Get()) {
        camera->Follow = &target;
        camera->LookAt = &target;
    }
}

// Shared lookup of the Select methods: with three markers, index -1 or 3 gives null, as does an
// empty entry, and the camera then keeps its target. The template body lives in this source file,
// so code in another source file cannot rely on it being instantiated for its own marker type.
template <typename T>
SceneObject* MapEditorTool::SelectObject(int32_t index, const std::vector<Ref<T>>& list) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    T* marker = list[static_cast<size_t>(index)].Get();
    if (!marker)
        return nullptr;
    SetVirtualCamera(marker->Owner());
    return &marker->Owner();
}

SceneObject* MapEditorTool::SelectTeamSpawnPoint(int32_t index) {
    return SelectObject(index, TeamSpawnPositions);
}

SceneObject* MapEditorTool::SelectLootItemPoint(int32_t index) {
    return SelectObject(index, LootItemPositions);
}

SceneObject* MapEditorTool::SelectRingCenterPoint(int32_t index) {
    return SelectObject(index, RingCenterPositions);
}

SceneObject* MapEditorTool::SelectObstacleGroupBox(int32_t index) {
    return SelectObject(index, ObstacleGroupBoxes);
}

SceneObject* MapEditorTool::SelectResurrectPoint(int32_t index) {
    return SelectObject(index, ResurrectPoints);
}

// Selects the end position of the transfer, not its activation area.
SceneObject* MapEditorTool::SelectTransferPoint(int32_t index) {
    return SelectObject(index, TransferEndPositions);
}

SceneObject* MapEditorTool::SelectArtWall(int32_t index) {
    return SelectObject(index, ArtWalls);
}

SceneObject* MapEditorTool::SelectPlannerWall(int32_t index) {
    return SelectObject(index, PlannerWalls);
}

SceneObject* MapEditorTool::SelectLootItemArea(int32_t index) {
    // Unlike SelectObject, an index outside the list throws: -1 becomes a huge unsigned value,
    // which `at` rejects. An empty entry still gives null.
    MapAreaProjector* marker = LootItemAreas.at(static_cast<size_t>(index)).Get();
    return marker ? &marker->Owner() : nullptr;
}

// Cameras.

void MapEditorTool::OnCameraChange(const Engine::ActionContext&) {
    // The flag still holds the mode being left. In both branches the new camera is switched on
    // before the old one goes off, so there is no moment without an active camera when both are
    // wired.
    if (_isUseMainCamera) {
        if (_cameraRotateAction)
            _cameraRotateAction->Enable();
        if (_playerCamera)
            _playerCamera->SetActive(true);
        if (_mainCamera)
            _mainCamera->SetActive(false);
    } else {
        if (_mainCamera)
            _mainCamera->SetActive(true);
        if (_playerCamera)
            _playerCamera->SetActive(false);
        if (_cameraRotateAction)
            _cameraRotateAction->Disable();
    }
    // Must come before the flip below, because it reads the old mode. Leaving the main camera
    // (true) gives rotation on and main camera off; the next press gives rotation off and main
    // camera on. In the other order, rotation would end up inverted.
    _isRotateCamera = _isUseMainCamera;
    _isUseMainCamera = !_isUseMainCamera;
}

// Toggles rotation without changing the camera. The flag flips even when the rotate action is
// missing, so IsRotateCamera still follows the key.
void MapEditorTool::OnRotateSwitch(const Engine::ActionContext&) {
    if (_cameraRotateAction) {
        if (_isRotateCamera)
            _cameraRotateAction->Disable();
        else
            _cameraRotateAction->Enable();
    }
    _isRotateCamera = !_isRotateCamera;
}

void MapEditorTool::Describe(Schema& schema) {
    schema("Table", _table)("MapLoader", _mapLoader)("AreaPool", _areaPool)("PointPool", _pointPool)(
        "LootItemPool", _lootItemPool)("BoxPool", _boxPool)("ResurrectTemplatePool", _resurrectTemplatePool);
    schema("ObstacleManager", _obstacleManager)("ProjectileManager", _projectileManager)("ObstacleTab", _obstacleTab)(
        "RingSimulator", _ringSimulator);
    schema("MainCamera", _mainCamera)("PlayerCamera", _playerCamera)("VirtualCamera", _virtualCamera)(
        "InputActions", _inputAsset)("DropdownList", _dropdownList)("OtherDatasList", _otherDatasList);
    // Pairs name and toggle purely by position, which is why kToggleNames must keep the order of
    // Switch.
    for (size_t i = 0; i < _toggles.size(); ++i)
        schema(kToggleNames[i], _toggles[i]);
    // CheckData is overloaded, so the cast picks the version without parameters, which refreshes
    // everything.
    schema.Operation("CheckData", this, static_cast<void (MapEditorTool::*)()>(&MapEditorTool::CheckData));
    // Registered under the name SwitchTab but bound to the version that takes a number, so a value
    // from the scene passes the range check first.
    schema.Operation("SwitchTab", this, &MapEditorTool::SwitchTabByIndex);
    schema.Operation("OpenDropdown", this, &MapEditorTool::OpenDropdown);
    schema.Operation("SwitchDropdown", this, &MapEditorTool::SwitchDropdown);
    schema.Operation("GetAllArtWall", this, &MapEditorTool::GetAllArtWall);
    schema.Operation("CheckTubeRenderer", this, &MapEditorTool::CheckTubeRenderer);
    schema.Operation("SetIsShowMesh", this, &MapEditorTool::SetIsShowMesh);
    schema.Operation("SetIsShowTeamSpawnData", this, &MapEditorTool::SetIsShowTeamSpawnData);
    schema.Operation("SetIsShowLootItemData", this, &MapEditorTool::SetIsShowLootItemData);
    schema.Operation("SetIsShowLootItemArea", this, &MapEditorTool::SetIsShowLootItemArea);
    schema.Operation("SetIsShowLootItemPosition", this, &MapEditorTool::SetIsShowLootItemPosition);
    schema.Operation("SetIsShowObstacleData", this, &MapEditorTool::SetIsShowObstacleData);
    schema.Operation("SetIsShowObstacleGroup", this, &MapEditorTool::SetIsShowObstacleGroup);
    schema.Operation("SetIsShowObstacleTemplate", this, &MapEditorTool::SetIsShowObstacleTemplate);
    schema.Operation("SetIsShowObstacleGizmo", this, &MapEditorTool::SetIsShowObstacleGizmo);
    schema.Operation("PlayAllObstacles", this, &MapEditorTool::PlayAllObstacles);
    schema.Operation("SetIsShowResurrectData", this, &MapEditorTool::SetIsShowResurrectData);
    schema.Operation("SetIsShowResurrectArea", this, &MapEditorTool::SetIsShowResurrectArea);
    schema.Operation("SetIsShowResurrectPosition", this, &MapEditorTool::SetIsShowResurrectPosition);
    schema.Operation("SetIsShowRingData", this, &MapEditorTool::SetIsShowRingData);
    schema.Operation("SetIsShowRingInitCenter", this, &MapEditorTool::SetIsShowRingInitCenter);
    schema.Operation("SetIsShowRingAllCenter", this, &MapEditorTool::SetIsShowRingAllCenter);
    schema.Operation("SetIsShowTransferData", this, &MapEditorTool::SetIsShowTransferData);
    schema.Operation("SetIsShowInvisibleWalls", this, &MapEditorTool::SetIsShowInvisibleWalls);
    schema.Operation("SetIsShowArtWallData", this, &MapEditorTool::SetIsShowArtWallData);
    schema.Operation("SetIsShowPlannerWallData", this, &MapEditorTool::SetIsShowPlannerWallData);
}

} // namespace Dravik::ZQ::MapEditor
