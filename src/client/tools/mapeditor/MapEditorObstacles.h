#pragma once

#include "client/host/ClientNames.h"
#include "client/tools/mapeditor/ObstacleTriggerPreview.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/events/Event.h"

#include <map>
#include <memory>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
struct EditorMapData;
}

namespace Dravik::ZQ::MapEditor {

/// The obstacle tab of the map editor (the tool hands its map to it): shows every obstacle spawn of the edited map as a
/// real obstacle view, keeps the views in step with the map record, and previews what each obstacle's triggers do.
/// Moving a trigger-spawned obstacle writes its new offset back into the trigger asset, in memory.
class MapEditorObstacles final : public Component {
public:
    using MapRecord = Gameplay::ZQ::GameData::EditorMapData;

    /// Raised with the spawn index of an obstacle view that was moved.
    Event<int32_t> OnObstacleTransformChangedEvent;

    /// Obstacle views by spawn index.
    std::vector<Ref<ObstacleObj>> Obstacles;

    /// The map whose obstacles are shown; it must outlive its use here.
    void SetMap(MapRecord* map) { _map = map; }
    MapRecord* Map() const { return _map; }

    /// Refreshes the obstacle views of the current map.
    void CheckObstacleData();
    /// Creates the preview of spawn `index` when missing, then switches its playing on or off.
    void PlayObstacle(int32_t index);
    /// Starts every existing preview of a shown obstacle; never stops one and never creates one.
    void PlayAllObstacles();
    /// After a trigger asset was edited: rebuilds every pack made from it in every preview.
    void CheckObstacleTriggerData(const TriggerData& trigger);
    /// The scene object of child `triggerObstacleIndex` of the pack that `trigger` made for spawn `index`; null when
    /// the preview, the pack or the child is missing.
    SceneObject* SelectTriggerObstacle(int32_t index, const TriggerData& trigger, int32_t triggerObstacleIndex) const;

    /// Null before the first preview of that spawn.
    ObstacleSpawnData* Preview(int32_t index) const;
    const std::vector<int32_t>& ObstacleEntityIndexes() const { return _obstacleEntityIndexes; }
    const std::vector<int32_t>& NewObstacleCache() const { return _newObstacleCache; }
    TriggerPreviewOwner& PreviewOwner() { return *_owner; }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    TransformChangedManager& SetTransformChangeManager(ObstacleObj& view, int32_t index);
    void OnObstacleTransformChanged(int32_t index);
    /// Clears a preview's packs at every depth and its projectiles, and drops it.
    void DropPreview(int32_t index);

    Ref<ObstacleManager> _obstacleManager;
    Ref<ProjectileManager> _projectileManager;
    Ref<SceneObject> _mainCamera;

    MapRecord* _map = nullptr;
    std::unique_ptr<TriggerPreviewOwner> _owner;
    std::vector<Ref<TransformChangedManager>> _obstacleTransformChangedManager;
    std::vector<int32_t> _obstacleEntityIndexes;
    std::map<int32_t, std::unique_ptr<ObstacleSpawnData>> _obstacleSpawnData;
    std::vector<int32_t> _newObstacleCache;
};

} // namespace Dravik::ZQ::MapEditor
