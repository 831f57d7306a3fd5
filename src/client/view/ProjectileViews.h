#pragma once

#include "battle/state/events/WorldEvents.h"
#include "client/assets/pools/ReusePools.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/PooledViews.h"
#include "client/view/TrackableObjectBase.h"
#include "client/view/WorldViewCommon.h"
#include "engine/core/Routine.h"

#include <map>
#include <vector>

namespace Dravik::ZQ {

/// The view of one projectile: its model effect (the ally's or the enemy's look), gliding toward the simulated
/// position and yaw.
class ProjectileObj final : public TrackableObjectBase {
public:
    /// Leaves the view as it was when the projectile or its first action has no design data.
    void SetData(int32_t projectileID, bool isAlly, const GameCore::Transform& transformData);
    void UpdateProjectile(const Vec3& position, float rotationY);
    /// Plays where the view stands, visible or not.
    void PlayerDespawnEffect(bool isAlly);
    void Clear() override;
    /// A sphere for each hit box of the action whose window holds its current frame.
    void DrawGizmos(int64_t currentFrame, const GameCore::ActionState& actionState) const;

    int32_t ProjectileID() const { return _projectileID; }
    const Vec3& TargetPosition() const { return _targetPosition; }
    bool RotateAlongDirection = false;

    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void UpdateModelVisible() override;

private:
    int32_t _projectileID = 0;
    Gameplay::ZQ::GameData::AssetReferenceEffectPack _modelFXPack;
    float _positionDamp = 50;
    float _rotationDamp = 50;
    Vec3 _currentVelocity{0};
    Vec3 _targetPosition{0};
    float _currentAngularVelocity = 0;
    float _currentRotationDiff = 0;
    float _targetRotation = 0;
    Vec3 _currentPosition{0};
    Quat _currentRotation{1, 0, 0, 0};
};

/// The live projectile views, by entity, with the frame in which each appeared.
class ProjectileManager final : public Engine::Component {
public:
    /// Replaces any view of the entity. Null when the pool has no view to give; then nothing is recorded.
    ProjectileObj* Spawn(int64_t frame, GameCore::Entity entity, int32_t projectileID, bool isAlly,
                         const GameCore::Transform& transform);
    ProjectileObj* SpawnAlly(int64_t frame, GameCore::Entity entity, int32_t projectileID,
                             const GameCore::Transform& transform) {
        return Spawn(frame, entity, projectileID, true, transform);
    }
    ProjectileObj* SpawnEnemy(int64_t frame, GameCore::Entity entity, int32_t projectileID,
                              const GameCore::Transform& transform) {
        return Spawn(frame, entity, projectileID, false, transform);
    }
    void UpdateProjectile(GameCore::Entity entity, const Vec3& position, float rotationY);
    void Despawn(GameCore::Entity entity);
    /// Without an effect.
    void Destroy(GameCore::Entity entity) { Despawn(entity); }
    void Destroy(GameCore::Entity entity, bool isAlly);
    void Clear();
    /// Views spawned after the frame go, silently.
    void Rollback(int64_t rollbackFrame);
    void CheckProjectileValid(const std::vector<GameCore::Entity>& entities);
    void DrawGizmos(GameCore::Entity entity, int64_t currentFrame, const GameCore::ActionState& actionState) const;

    ProjectileObj* Find(GameCore::Entity entity) const { return _views.Find(entity); }
    int Count() const { return _views.Count(); }
    /// -1 without a view.
    int64_t SpawnFrameOf(GameCore::Entity entity) const { return _views.SpawnFrameOf(entity); }
    const std::map<GameCore::Entity, ProjectileObj*, EntityLess>& Views() const { return _views.Views(); }

private:
    PooledViews<GameCore::Entity, ProjectileObj, EntityLess> _views{*this};
};

/// Turns projectile events into views and moves every view once per drawn frame. Projectiles 50 units or more from
/// the spectated player when their view would appear get none.
class ProjectileEventHandler final : public GameEventHandlerBase<GameCore::ProjectileEvent> {
public:
    static constexpr int kCleanIntervalMilliseconds = 5000;

    void PostUpdateClient() override;
    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

    /// Drops the views whose entity has left the store without an event.
    void CheckProjectileValid();
    ProjectileManager* Manager() const { return _projectileManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::ProjectileEvent& gameEvent) override;
    void OnDestroyed() override;
    void DrawDebug() override;

private:
    void SpawnFromState(GameCore::Entity entity);

    Engine::Ref<ProjectileManager> _projectileManager;
    bool _showGizmo = false;
    Engine::RoutineHandle _cleanInvalidProjectileTask;
};

} // namespace Dravik::ZQ
