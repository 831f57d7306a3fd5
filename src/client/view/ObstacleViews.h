#pragma once

#include "battle/state/events/WorldEvents.h"
#include "client/assets/pools/ReusePools.h"
#include "client/battlescreen/HudKeys.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/PooledViews.h"
#include "client/view/TrackableObjectBase.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableObstacleData;
}

namespace Dravik::Engine {
class MeshRenderer;
}

namespace Dravik::ZQ {

/// How an obstacle's look follows its durability.
class IObstacleChangeModel {
public:
    virtual ~IObstacleChangeModel() = default;
    virtual void ChangeModel() = 0;
    /// A new model object came in, showing its authored mesh whatever was shown before.
    virtual void OnModelShown() {}
};

class NoChangeModel final : public IObstacleChangeModel {
public:
    void ChangeModel() override {}
};

class ObstacleObj;

/// Shows the mesh of the data's list that the remaining share of durability points to. The list runs from the most
/// worn to the whole model, so with three meshes the last shows from two thirds of the durability up; an obstacle
/// without maximum durability counts as worn out.
class ChangeModelByDurability final : public IObstacleChangeModel {
public:
    explicit ChangeModelByDurability(ObstacleObj& view) : _view(&view) {}
    void ChangeModel() override;
    void OnModelShown() override;
    /// Remaining durability over the maximum, in [0, 1]; 0 when the maximum is 0 or less.
    static float Ratio(int32_t durability, int32_t maxDurability);
    /// The mesh of `meshCount` that a durability shows.
    static size_t MeshIndex(int32_t durability, int32_t maxDurability, size_t meshCount);

private:
    ObstacleObj* _view;
    /// The model's own mesh is the first of the list until another is put in.
    int32_t _meshIndex = 0;
};

/// The view of one obstacle: its model effect, which starts after the data's spawn delay the first time it is seen,
/// two anchors for the HUD and the floating damage, and the trigger and destroy effects. It never moves; it turns.
class ObstacleObj final : public TrackableObjectBase {
public:
    static constexpr std::string_view HudAnchorName = "A_HUD";
    static constexpr std::string_view FloatDamageAnchorName = "A_FloatDamage";

    /// Leaves the view as it was without design data.
    void SetData(int32_t entityIndex, int32_t obstacleID, const Vec3& position, float rotationY, bool isSameTeam);
    void SetTransform(const Vec3& position, float rotationY);
    void Rotate(float rotationY);
    void Hit(int32_t damage);
    /// Only stores the value.
    void UpdateDurability(int32_t durability) { _durability = durability; }
    /// Only while the view is visible.
    void PlayDestroyEffect(bool isAlly);
    void Trigger(int32_t triggerID);
    SceneObject* GetHUDAnchor() const;
    SceneObject* GetFloatDamageAnchor() const;
    /// The durability plate's values; all zero when the data shows no plate.
    PlayerHUDInfo GetHUDInfo() const;
    /// Floats minus `damage` at the floating-damage anchor; nothing when the data shows no damage.
    void ShowFloatDamage(int32_t damage) const;
    /// Outlines the collision boxes in red, the hurt boxes in cyan and the boxes of each trigger in yellow.
    void DrawGizmos() const;
    /// The data's delay the first time after `SetData`, 0 after that.
    float DelaySpawnSecond();
    float DelayDespawnSecond() const;
    void Clear() override;

    int32_t EntityIndex() const { return _entityIndex; }
    int32_t ObstacleID() const { return _obstacleID; }
    int32_t Durability() const { return _durability; }
    const Gameplay::ZQ::GameData::ScriptableObstacleData* Data() const;
    bool IsDelaySpawning() const { return _isDelaySpawning; }
    /// The first mesh renderer of the view or of its model effect's objects; null before the model is in.
    Engine::MeshRenderer* ModelMeshRenderer() const;

protected:
    void OnEnabled() override;
    void UpdateModelVisible() override;

private:
    void StartDelayedModel(uint32_t generation);
    void StartObstacleModel();
    SceneObject* RebuildAnchor(Engine::Ref<SceneObject>& anchor, std::string_view name, const Vec3& localPosition);

    int32_t _entityIndex = -1;
    std::unique_ptr<IObstacleChangeModel> _changeModelStrategy;
    Engine::Ref<SceneObject> _hudAnchor;
    Engine::Ref<SceneObject> _floatDamageAnchor;
    Gameplay::ZQ::GameData::AssetReferenceEffectPack _modelFXPack;
    bool _isFirstSpawn = false;
    bool _isDelaySpawning = false;
    int32_t _obstacleID = 0;
    int32_t _durability = 0;
    /// Changes with every `SetData` and `Clear`, so that a delayed start meant for earlier data is dropped.
    uint32_t _generation = 0;
};

/// Restarts an obstacle's authored tweens when it triggers.
class ObstacleTriggerTweenEffect {
public:
    /// Every tween under the view whose id is `tweenID`.
    static void PlayEffect(ObstacleObj& obstacleView, const std::string& tweenID);
};

/// The live obstacle views by entity index, with their spawn frames. A destroyed view leaves the tables at once but
/// stays in the scene for the data's despawn delay.
class ObstacleManager final : public Engine::Component {
public:
    /// Null when the pool has no view to give; then nothing is recorded.
    ObstacleObj* Spawn(int64_t frame, int32_t index, int32_t obstacleID, const Vec3& position, float rotation,
                       bool isSameTeam);
    void Rotate(int32_t index, float rotation);
    void Hit(int32_t index, int32_t damage);
    void UpdateDurability(int32_t index, int32_t durability);
    void Trigger(int32_t index, int32_t triggerID);
    ObstacleObj* GetObstacleObj(int32_t index) const;
    /// All zero without a view.
    PlayerHUDInfo GetHUDInfo(int32_t index) const;
    void Despawn(int32_t index);
    void Destroy(int32_t index) { Despawn(index); }
    void Destroy(int32_t index, bool isAlly);
    void Clear();
    void Rollback(int64_t rollbackFrame);
    void DrawGizmos() const;

    int Count() const { return _views.Count(); }
    /// -1 without a view.
    int64_t SpawnFrameOf(int32_t index) const { return _views.SpawnFrameOf(index); }
    const std::map<int32_t, ObstacleObj*>& Views() const { return _views.Views(); }

private:
    PooledViews<int32_t, ObstacleObj> _views{*this};
};

/// Turns obstacle events into views and camera shakes, and rebuilds the views after a rollback and a resync.
class ObstacleEventHandler final : public GameEventHandlerBase<GameCore::ObstacleEvent> {
public:
    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

    ObstacleManager* Manager() const { return _obstacleManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::ObstacleEvent& gameEvent) override;
    void DrawDebug() override;

private:
    void ShakeOnHit(const GameCore::ObstacleEvent& gameEvent);
    /// The obstacle's mark on the maps: a landmark with its name, or a mark of the data's type; none without data.
    static void RegisterMark(const GameCore::ObstacleEvent& gameEvent);
    void UpdateHUD(int32_t index, int32_t durability);

    Engine::Ref<ObstacleManager> _obstacleManager;
    bool _showGizmo = false;
};

} // namespace Dravik::ZQ
