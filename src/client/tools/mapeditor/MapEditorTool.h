#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "client/tools/mapeditor/MapEditorData.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/events/Event.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Dravik::Engine {
class ActionContext;
class FreeLookCamera;
class InputAction;
class InputActionSet;
class Toggle;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class DataTable;
class ScriptableObstacleTriggerData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {
class ObjectReusePool;
class ObstacleManager;
class ObstacleObj;
class ProjectileManager;
class TubeRenderer;
} // namespace Dravik::ZQ

namespace Dravik::ZQ::MapEditor {

class EditorMapLoader;
class MapEditorObstacles;
class MapRingSimulator;

/// The data tabs of the map editor, in the order its tool bar shows them.
enum class ToolBarNames {
    BasicData = 0,
    TeamSpawnData = 1,
    LootItemData = 2,
    ObstacleGroupData = 3,
    ObstacleData = 4,
    ResurrectData = 5,
    TransferData = 6,
    RingData = 7,
    InvisibleWallData = 8,
    MergeData = 9,
};

/// The map editor: one battle map with its art scene and walkable mesh, and every placeable record of the map as a
/// marker that a designer can move. Each move is reported by index through a change event; writing it back into the
/// record is the listener's work. The markers are grouped into tabs and visibility switches, and a selected marker
/// becomes the free-look camera's target.
///
/// The obstacle tab (obstacle views and the previews of their triggers) is kept in MapEditorToolObstacles.cpp, the
/// refresh of the other markers in MapEditorToolMarkers.cpp.
class MapEditorTool final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;
    using EditorMapData = Gameplay::ZQ::GameData::EditorMapData;

    enum class DropdownListType { CurrentData = 0, OtherDatas = 1 };

    /// The visibility switches of the scene, which call the matching `SetIsShow...` with their new value.
    enum class Switch {
        TeamSpawnArea,
        LootItemData,
        LootItemArea,
        LootItemPosition,
        ObstacleData,
        ObstacleCube,
        ObstacleTemplate,
        ObstacleGizmo,
        ResurrectData,
        ResurrectArea,
        ResurrectPosition,
        RingData,
        RingInitCenter,
        RingAllCenter,
        TransferData,
        InvisibleWallData,
        ArtWallData,
        PlannerWallData,
        Count
    };

    Event<int32_t> OnObstacleTransformChangedEvent;
    Event<int32_t> OnTeamSpawnTransformChangedEvent;
    Event<int32_t> OnLootItemTransformChangedEvent;
    Event<int32_t> OnRingCenterTransformChangedEvent;
    Event<int32_t> OnResurrectPointTransformChangedEvent;
    Event<int32_t> OnResurrectModelTransformChangedEvent;
    /// The resurrect point's index and the index of the resurrect position inside it.
    Event<int32_t, int32_t> OnResurrectPositionChangedEvent;
    Event<int32_t> OnLootItemAreaTransformChangedEvent;
    Event<int32_t> OnObstacleGroupBoxTransformChangedEvent;
    Event<int32_t> OnObstacleGroupBoxCenterChangedEvent;
    Event<int32_t> OnObstacleGroupBoxSizeChangedEvent;
    Event<int32_t> OnArtWallTransformChangeEvent;
    Event<int32_t> OnArtWallCenterChangedEvent;
    Event<int32_t> OnArtWallSizeChangedEvent;
    Event<int32_t> OnPlannerWallTransformChangedEvent;
    Event<int32_t> OnPlannerWallCenterChangedEvent;
    Event<int32_t> OnPlannerWallSizeChangedEvent;
    Event<int32_t> OnTransferPointTransformChangeEvent;
    Event<int32_t> OnTransferEndPositionTransformChangeEvent;

    // Marker lists: index i stands for element i of the matching record array.
    std::vector<Ref<MapPointProjector>> TeamSpawnPositions;
    std::vector<Ref<MapPointProjector>> LootItemPositions;
    std::vector<Ref<MapPointProjector>> RingCenterPositions;
    std::vector<Ref<MapPointProjector>> TransferEndPositions;
    std::vector<Ref<ObstacleObj>> Obstacles;
    std::vector<Ref<ResurrectTemplate>> ResurrectPoints;
    std::vector<Ref<MapBoxProjector>> ArtWalls;
    std::vector<Ref<MapBoxProjector>> PlannerWalls;
    std::vector<Ref<MapBoxProjector>> ObstacleGroupBoxes;
    std::vector<Ref<MapAreaProjector>> LootItemAreas;
    std::vector<Ref<MapAreaProjector>> ResurrectAreas;
    std::vector<Ref<MapAreaProjector>> TransferActivePoints;

    MapEditorTool();
    ~MapEditorTool() override;

    // The map and its refresh.

    /// Makes `data` the map being edited: loads its scene and mesh, hands it to the ring simulator, returns the area
    /// markers and refreshes every other marker.
    void SetData(MapData& data);
    MapData* CurrentData() const { return _currentData; }
    void CheckData();
    void CheckData(ToolBarNames tab);
    /// Loads the data table again, then calls `callback` when there is one.
    void ReinitializeTable(std::function<void()> callback);
    bool IsTableLoaded() const { return _isTableLoaded; }

    void CheckTeamSpawnData();
    void CheckLootItemData();
    void CheckRingCenterData();
    void CheckObstacleGroupData();
    void CheckArtWallData();
    void CheckPlannerWallData();
    void CheckLootItemAreaObjects(std::span<const AreaSetting> areaSettings);
    void CheckResurrectAreaObjects(std::span<const AreaSetting> areaSettings);
    void CheckResurrectData();
    void CheckTransferData();
    /// Returns every marker of the list to the area pool, each without the handlers the tool gave it.
    void ClearAreaObjects(std::vector<Ref<MapAreaProjector>>& areaObjects);
    /// Replaces the map's art walls by the active box colliders of the loaded scenes.
    void GetAllArtWall();
    void CheckTubeRenderer();
    TubeRenderer* GetTubeRenderer() const { return _tubeRenderer.Get(); }

    // Converters from authoring records to what the markers show.

    static Vec3 GetPositionVector(const Gameplay::ZQ::GameData::EditorSpawnPointData& point);
    static Vec3 GetPositionVector(const EditorFixVec3& position);
    static Vec3 GetPositionVector(const Gameplay::ZQ::GameData::EditorTransferPoint& point);
    /// `Size` is twice the record's extent.
    static BoxSetting GetBoxSetting(const Gameplay::ZQ::GameData::EditorObstacleGroupSpawnData& group);
    static BoxSetting GetBoxSetting(const Gameplay::ZQ::GameData::EditorWall& wall);

    // The obstacle tab.

    /// Refreshes the obstacle views and their trigger previews (`MapEditorObstacles`), then mirrors the views in
    /// `Obstacles`.
    void CheckObstacleData();
    const std::vector<int32_t>& ObstacleEntityIndexes() const;
    /// Creates the preview of obstacle `index` when missing, then switches its playing on or off.
    void PlayObstacle(int32_t index);
    void PlayAllObstacles();
    /// After a trigger asset was edited: rebuilds every pack made from it.
    void CheckObstacleTriggerData(const Gameplay::ZQ::GameData::ScriptableObstacleTriggerData& trigger);
    /// Child `triggerObstacleIndex` of the pack that `trigger` made for obstacle `index`, which the free-look camera
    /// then follows; null when there is none.
    SceneObject* SelectTriggerObstacle(int32_t index,
                                       const Gameplay::ZQ::GameData::ScriptableObstacleTriggerData& trigger,
                                       int32_t triggerObstacleIndex);
    MapEditorObstacles* ObstacleTab() const { return _obstacleTab.Get(); }

    // Tabs and visibility.

    void SwitchTab(ToolBarNames tab);
    /// Switches the tab by its number, for the scene's buttons.
    void SwitchTabByIndex(int32_t tab);
    void SetAllToggleOff();
    Engine::Toggle* Toggle(Switch which) const;

    void SetIsShowMesh(bool value);
    void SetIsShowTeamSpawnData(bool value);
    void SetIsShowLootItemData(bool value);
    void SetIsShowLootItemArea(bool value);
    void SetIsShowLootItemPosition(bool value);
    void SetIsShowObstacleData(bool value);
    void SetIsShowObstacleGroup(bool value);
    void SetIsShowObstacleTemplate(bool value);
    void SetIsShowObstacleGizmo(bool value) { _isShowObstacleGizmo = value; }
    void SetIsShowResurrectData(bool value);
    void SetIsShowResurrectArea(bool value);
    void SetIsShowResurrectPosition(bool value);
    void SetIsShowRingData(bool value);
    void SetIsShowRingInitCenter(bool value);
    void SetIsShowRingAllCenter(bool value);
    void SetIsShowTransferData(bool value);
    void SetIsShowInvisibleWalls(bool value);
    void SetIsShowArtWallData(bool value);
    void SetIsShowPlannerWallData(bool value);

    template <typename T>
    static void SetObjectsActive(const std::vector<Ref<T>>& list, bool value) {
        for (const Ref<T>& element : list)
            if (T* marker = element.Get())
                marker->Owner().SetActive(value);
    }

    // The lists panel.

    void OpenDropdown();
    void SwitchDropdown();
    DropdownListType CurrentDropdownListType() const { return _dropdownListType; }
    bool IsShowDropdownList() const { return _isShowDropdownList; }

    // Selection: the marker's object, which the free-look camera then follows and looks at; null when there is none.

    SceneObject* SelectTeamSpawnPoint(int32_t index);
    SceneObject* SelectLootItemPoint(int32_t index);
    SceneObject* SelectRingCenterPoint(int32_t index);
    SceneObject* SelectObstacleGroupBox(int32_t index);
    SceneObject* SelectResurrectPoint(int32_t index);
    SceneObject* SelectTransferPoint(int32_t index);
    SceneObject* SelectArtWall(int32_t index);
    SceneObject* SelectPlannerWall(int32_t index);
    /// The caller gives an index of the obstacle list; another is an error.
    SceneObject* SelectObstacle(int32_t index);
    /// The caller gives an index of the list; another is an error. The camera stays as it is.
    SceneObject* SelectLootItemArea(int32_t index);

    // Cameras.

    bool IsUseMainCamera() const { return _isUseMainCamera; }
    bool IsRotateCamera() const { return _isRotateCamera; }
    Engine::InputAction* CameraRotateAction() const { return _cameraRotateAction; }
    Engine::FreeLookCamera* VirtualCamera() const { return _virtualCamera.Get(); }
    SceneObject* MainCamera() const { return _mainCamera.Get(); }
    SceneObject* PlayerCamera() const { return _playerCamera.Get(); }
    EditorMapLoader* MapLoader() const { return _mapLoader.Get(); }
    MapRingSimulator* RingSimulator() const { return _ringSimulator.Get(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void DrawDebug() override;
    void OnDestroyed() override;

private:
    using PointGetter = std::function<Vec3(size_t)>;
    using BoxGetter = std::function<BoxSetting(size_t)>;
    using IndexHandler = void (MapEditorTool::*)(int32_t);

    Engine::Routine StartUp();
    Engine::Routine Reinitialize(std::function<void()> callback);
    void OnMapLoadComplete();

    void OnCameraChange(const Engine::ActionContext& context);
    void OnRotateSwitch(const Engine::ActionContext& context);
    void SetVirtualCamera(SceneObject& target);
    template <typename T>
    SceneObject* SelectObject(int32_t index, const std::vector<Ref<T>>& list);
    void SetToggle(Switch which, bool value);

    EditorMapData& Editing() const;
    void CheckPointObject(ObjectReusePool* pool, bool isPlayEffect, size_t count,
                          std::vector<Ref<MapPointProjector>>& markers, const PointGetter& position,
                          IndexHandler onTransformChanged);
    void CheckBoxObject(size_t count, std::vector<Ref<MapBoxProjector>>& markers, const BoxGetter& box,
                        IndexHandler onTransformChanged, IndexHandler onBoxCenterChanged,
                        IndexHandler onBoxSizeChanged);
    void CheckAreaObject(std::span<const AreaSetting> areaSettings, std::vector<Ref<MapAreaProjector>>& markers,
                         IndexHandler onTransformChanged);
    void ReleaseBox(MapBoxProjector& marker, IndexHandler onTransformChanged, IndexHandler onBoxCenterChanged,
                    IndexHandler onBoxSizeChanged);

    void TeamSpawnChanged(int32_t index) { OnTeamSpawnTransformChangedEvent(index); }
    void LootItemChanged(int32_t index) { OnLootItemTransformChangedEvent(index); }
    void LootItemAreaChanged(int32_t index) { OnLootItemAreaTransformChangedEvent(index); }
    void RingCenterChanged(int32_t index) { OnRingCenterTransformChangedEvent(index); }
    void ObstacleGroupBoxChanged(int32_t index) { OnObstacleGroupBoxTransformChangedEvent(index); }
    void ObstacleGroupBoxCenterChanged(int32_t index) { OnObstacleGroupBoxCenterChangedEvent(index); }
    void ObstacleGroupBoxSizeChanged(int32_t index) { OnObstacleGroupBoxSizeChangedEvent(index); }
    void ArtWallChanged(int32_t index) { OnArtWallTransformChangeEvent(index); }
    void ArtWallCenterChanged(int32_t index) { OnArtWallCenterChangedEvent(index); }
    void ArtWallSizeChanged(int32_t index) { OnArtWallSizeChangedEvent(index); }
    void PlannerWallChanged(int32_t index) { OnPlannerWallTransformChangedEvent(index); }
    void PlannerWallCenterChanged(int32_t index) { OnPlannerWallCenterChangedEvent(index); }
    void PlannerWallSizeChanged(int32_t index) { OnPlannerWallSizeChangedEvent(index); }
    void TransferPointChanged(int32_t index) { OnTransferPointTransformChangeEvent(index); }
    void TransferEndPositionChanged(int32_t index) { OnTransferEndPositionTransformChangeEvent(index); }
    void ObstacleChanged(int32_t index) { OnObstacleTransformChangedEvent(index); }
    void ResurrectModelChanged(int32_t index) { OnResurrectModelTransformChangedEvent(index); }
    void ResurrectPointChanged(int32_t index) { OnResurrectPointTransformChangedEvent(index); }

    // Authored.
    std::shared_ptr<Gameplay::ZQ::GameData::DataTable> _table;
    Ref<EditorMapLoader> _mapLoader;
    Ref<ObjectReusePool> _areaPool;
    Ref<ObjectReusePool> _pointPool;
    Ref<ObjectReusePool> _lootItemPool;
    Ref<ObjectReusePool> _boxPool;
    Ref<ObjectReusePool> _resurrectTemplatePool;
    Ref<ObstacleManager> _obstacleManager;
    Ref<ProjectileManager> _projectileManager;
    Ref<MapEditorObstacles> _obstacleTab;
    Ref<MapRingSimulator> _ringSimulator;
    Ref<SceneObject> _mainCamera;
    Ref<SceneObject> _playerCamera;
    Ref<Engine::FreeLookCamera> _virtualCamera;
    std::string _inputAsset;
    Ref<SceneObject> _dropdownList;
    Ref<SceneObject> _otherDatasList;
    std::array<Ref<Engine::Toggle>, static_cast<size_t>(Switch::Count)> _toggles;

    // Working state.
    MapData* _currentData = nullptr;
    Ref<TubeRenderer> _tubeRenderer;

    std::unique_ptr<Engine::InputActionSet> _inputActions;
    Engine::InputAction* _cameraRotateAction = nullptr;
    Engine::InputAction* _cameraChangeAction = nullptr;
    Engine::InputAction* _rotateSwitchAction = nullptr;

    DropdownListType _dropdownListType = DropdownListType::CurrentData;
    bool _isShowDropdownList = true;
    bool _isShowObstacleTemplate = false;
    bool _isShowObstacleGizmo = true;
    bool _isUseMainCamera = true;
    bool _isRotateCamera = true;
    bool _isTableLoaded = false;
    bool _isListeningToLoader = false;
    bool _wasDebugDrawing = false;
};

} // namespace Dravik::ZQ::MapEditor
