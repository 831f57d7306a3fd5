/*
 * Shows the simulated projectiles as pooled views. The event handler takes spawn and removal
 * events from the game state and passes them to the manager, which keeps one view per entity; each
 * view then glides toward the pose it is given once per drawn frame. Events are not the sole
 * source of truth: a rollback removes views by their spawn frame, a sync rebuilds them from the
 * projectile store, and a repeating task clears out those whose entity is gone. Calls for an
 * entity without a view do nothing, so the handler need not know which projectiles were too far
 * away to get one.
 */
#include "client/view/ProjectileViews.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "client/gamedata/DataTable.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "foundation/logging/Log.h"

#include <numbers>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;
using Gameplay::ZQ::GameData::ScriptableProjectileData;

constexpr float kPi = std::numbers::pi_v<float>;

ScriptableProjectileData* FindProjectileData(int32_t id) {
    ScriptableProjectileData* data = nullptr;
    return DataTable::TryGetData(id, data) ? data : nullptr;
}

/// Into (-pi, pi]: first into [0, 2 pi), then a magnitude above pi moves by a full turn toward zero.
float WrapAngle(float angle) {
    // fmod keeps the sign of its input, so negative angles need the added turn: -3.5 becomes 2.78,
    // and 3.5 ends as -2.78.
    float wrapped = std::fmod(angle, 2 * kPi);
    if (wrapped < 0)
        wrapped += 2 * kPi;
    if (wrapped > kPi)
        wrapped -= 2 * kPi;
    return wrapped;
}

} // namespace

// ---- ProjectileObj ----

void ProjectileObj::Describe(Engine::Schema& schema) {
    TrackableObjectBase::Describe(schema);
    schema("PositionDamp", _positionDamp)("RotationDamp", _rotationDamp);
}

void ProjectileObj::SetData(int32_t projectileID, bool isAlly, const GameCore::Transform& transformData) {
    ScriptableProjectileData* data = FindProjectileData(projectileID);
    // Both checks come before the first write, so a failed call changes no member.
    if (!data || !data->EditorData.InitActionID.Get())
        return;
    const auto& editor = data->EditorData;
    _projectileID = projectileID;
    // The enemy look is used only if the data has one; otherwise both sides share
    // ProjectileFXPack.
    _modelFXPack = !isAlly && !editor.EnemyProjectileFXPack.IsNullOrEmpty() ? editor.EnemyProjectileFXPack
                                                                            : editor.ProjectileFXPack;
    // An empty pack is only reported; the pose and the motion state below are still set.
    if (_modelFXPack.IsNullOrEmpty())
        FuncError("GetModelFXPack Fail in scriptableProjectileData. DataID: {0}", projectileID);

    _currentPosition = VectorHelper::ToVector3(transformData.Position);
    const float yaw = static_cast<float>(transformData.Rotation);
    _currentRotation = YawRotation(yaw);
    Owner().SetPose(_currentPosition, _currentRotation);

    // The view may come from the pool with the motion of an earlier projectile. Target equal to
    // position, with zero velocities and zero yaw offset, makes the first update start from rest
    // at the spawn pose.
    _targetPosition = _currentPosition;
    _currentVelocity = Vec3(0);
    _currentAngularVelocity = 0;
    _currentRotationDiff = 0;
    _targetRotation = yaw;
    RotateAlongDirection = editor.RotateAmongDirection;

    UpdateBoundingSphere();
    UpdateBoundingRadius(editor.BoundRadius);
    UpdateObjVisible();
}

void ProjectileObj::UpdateProjectile(const Vec3& position, float rotationY) {
    _targetPosition = position;
    // Updates run only on drawn frames, so the step covers the whole render interval: a delta of
    // 0.01 at an interval of 2 gives 0.02 seconds.
    const float dt = Engine::Time::Delta() * static_cast<float>(std::max(Engine::Time::RenderInterval(), 1));
    _currentPosition = EngineMathUtility::SmoothDamp(_currentPosition, _targetPosition, _currentVelocity, _positionDamp,
                                                     dt, 0.001f, std::numeric_limits<float>::infinity());
    // The shown yaw relative to the new target, taken before _targetRotation is overwritten. From
    // 3.0 to -3.0 the raw 6.0 wraps to -0.28, so the view keeps its present facing at first (-3.28
    // is 3.0 less a full turn) and then closes only 0.28.
    const float difference = WrapAngle(_targetRotation + _currentRotationDiff - rotationY);
    _targetRotation = rotationY;
    _currentRotationDiff = EngineMathUtility::SmoothDamp(difference, 0, _currentAngularVelocity, _rotationDamp, dt,
                                                         0.001f, std::numeric_limits<float>::infinity());
    _currentRotation = YawRotation(_targetRotation + _currentRotationDiff);
    // Replaces the damped yaw, which is still kept up to date above. The direction is what remains
    // between the smoothed position and the target, so it has to follow the position step;
    // Owner().Rotation() is still the previous pose because SetPose comes later.
    if (RotateAlongDirection) {
        // Once the view has caught up there is no direction to face: it keeps the last one.
        const Vec3 direction = _targetPosition - _currentPosition;
        _currentRotation = glm::length(direction) > 1e-5f ? LookRotation(direction) : Owner().Rotation();
    }
    Owner().SetPose(_currentPosition, _currentRotation);
    UpdateBoundingSphere();
}

void ProjectileObj::PlayerDespawnEffect(bool isAlly) {
    const ScriptableProjectileData* data = FindProjectileData(_projectileID);
    if (!data)
        return;
    const auto& editor = data->EditorData;
    // As with the model, the enemy's own effect is used only when it is set, and DestroyEffect
    // otherwise.
    const auto& pack =
        !isAlly && !editor.EnemyDestroyEffect.IsNullOrEmpty() ? editor.EnemyDestroyEffect : editor.DestroyEffect;
    PlayEffectAt(pack, Owner().Position(), Owner().Rotation());
}

void ProjectileObj::DrawGizmos(int64_t /*currentFrame*/, const GameCore::ActionState& actionState) const {
    ScriptableActionData* action = nullptr;
    if (!DataTable::TryGetData(actionState.ActionDataID, action))
        return;
    for (const auto& box : action->EditorData.HitBoxes) {
        // Hit boxes are placed relative to the projectile, so PointToWorld below draws them at the
        // smoothed view pose, which can trail the simulated one.
        if (!box.Interval.Source().Contains(actionState.FrameInAction))
            continue;
        Engine::DebugDraw::Sphere(Owner().PointToWorld(VectorHelper::ToVector3(box.Range.Position.Source())),
                                  static_cast<float>(box.Range.Radius.Source()), Color::Yellow);
    }
}

// PooledViews calls this just before it hands the view back to the pool, so the model must not
// outlive it.
void ProjectileObj::Clear() {
    _modelFXPack = {};
    StopModel();
    TrackableObjectBase::Clear();
}

void ProjectileObj::OnEnabled() {
    StopModel();
    TrackableObjectBase::OnEnabled();
}

void ProjectileObj::UpdateModelVisible() {
    if (ReadyForModel(&_modelFXPack))
        StartModel(_modelFXPack);
}

// ---- ProjectileManager ----

ProjectileObj* ProjectileManager::Spawn(int64_t frame, GameCore::Entity entity, int32_t projectileID, bool isAlly,
                                        const GameCore::Transform& transform) {
    // PooledViews::Spawn overwrites the pointer stored under the key. Without this, an older view
    // of the entity would stay out of the pool with nothing left to find it by.
    Despawn(entity);
    ProjectileObj* view = _views.Spawn(entity, frame);
    if (view)
        view->SetData(projectileID, isAlly, transform);
    return view;
}

void ProjectileManager::UpdateProjectile(GameCore::Entity entity, const Vec3& position, float rotationY) {
    if (ProjectileObj* view = Find(entity))
        view->UpdateProjectile(position, rotationY);
}

void ProjectileManager::Despawn(GameCore::Entity entity) {
    _views.Despawn(entity);
}

void ProjectileManager::Destroy(GameCore::Entity entity, bool isAlly) {
    if (ProjectileObj* view = Find(entity)) {
        // The effect comes first: it needs the view's pose and projectile ID, and Despawn clears
        // the view and returns it to the pool.
        view->PlayerDespawnEffect(isAlly);
        Despawn(entity);
    }
}

void ProjectileManager::Clear() {
    _views.Clear();
}

void ProjectileManager::Rollback(int64_t rollbackFrame) {
    // SpawnedAfter returns a copy of the keys, so removing views inside the loop is fine. The
    // comparison is strict: rolling back to frame 10 keeps a view spawned at 10 and removes one
    // from 11.
    for (const GameCore::Entity entity : _views.SpawnedAfter(rollbackFrame))
        Despawn(entity);
}

void ProjectileManager::CheckProjectileValid(const std::vector<GameCore::Entity>& entities) {
    // Keys are gathered first because Despawn erases from the very map being walked. An empty
    // entity list removes every view.
    std::vector<GameCore::Entity> gone;
    for (const auto& [entity, view] : _views.Views())
        if (std::find(entities.begin(), entities.end(), entity) == entities.end())
            gone.push_back(entity);
    for (const GameCore::Entity entity : gone)
        Despawn(entity);
}

void ProjectileManager::DrawGizmos(GameCore::Entity entity, int64_t currentFrame,
                                   const GameCore::ActionState& actionState) const {
    if (const ProjectileObj* view = Find(entity))
        view->DrawGizmos(currentFrame, actionState);
}

// ---- ProjectileEventHandler ----

void ProjectileEventHandler::Describe(Engine::Schema& schema) {
    schema("ProjectileManager", _projectileManager)("ShowGizmo", _showGizmo);
}

void ProjectileEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::ProjectileEvent& projectileEvent : gameState.ProjectileEventBuffer)
        EnqueueEvent(projectileEvent);
}

void ProjectileEventHandler::Process(const GameCore::ProjectileEvent& gameEvent) {
    if (!_projectileManager)
        return;
    // Destroy events remove the view silently, while Despawn events play the effect, in the ally
    // or enemy form according to whether the event's team is the spectated one.
    switch (gameEvent.Type) {
    case GameCore::ProjectileEventType::Spawn: SpawnFromState(gameEvent.ProjectileEntity); break;
    case GameCore::ProjectileEventType::Destroy: _projectileManager->Destroy(gameEvent.ProjectileEntity); break;
    case GameCore::ProjectileEventType::Despawn:
        _projectileManager->Destroy(gameEvent.ProjectileEntity,
                                    gameEvent.TeamID == GetBattleManager().SpectatingTeamID());
        break;
    }
}

void ProjectileEventHandler::SpawnFromState(GameCore::Entity entity) {
    const IGameSession* session = Session();
    if (!session || !_projectileManager)
        return;
    const GameCore::GameState& state = session->GameState();
    // The event supplies only the entity; everything else is read from the current state, so a
    // projectile that has already left the store gets no view.
    const auto projectile = state.ProjectileStore.TryGetComponentData(entity);
    if (!projectile)
        return;
    BattleManager& battle = GetBattleManager();
    const int32_t spectating = battle.SpectatingPlayerIndex();
    if (spectating < 0 || spectating >= state.PlayerTransforms.Length())
        return;
    // Measured only here, not on later updates: a projectile that starts at 60 and flies closer
    // stays without a view unless a later Sync or spawn event measures it again.
    const Fix16 distance =
        FixVec3::Distance(projectile->Transform.Position, state.PlayerTransforms[spectating].Position);
    if (distance >= Fix16(50))
        return;
    // Records the projectile's StartFrame and not the current frame, so that a view rebuilt by
    // Sync still compares correctly in a later Rollback.
    _projectileManager->Spawn(projectile->StartFrame, entity, projectile->ProjectileDataID,
                              projectile->TeamID == battle.SpectatingTeamID(), projectile->Transform);
}

void ProjectileEventHandler::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    const IGameSession* session = Session();
    // A nonzero remainder marks a frame that is not drawn. The base class call above runs
    // regardless.
    if (!session || !_projectileManager || Engine::Time::FrameCount() % std::max(Engine::Time::RenderInterval(), 1))
        return;
    const GameCore::GameState& state = session->GameState();
    for (const GameCore::Entity entity : state.ProjectileStore) {
        const auto projectile = state.ProjectileStore.TryGetComponentData(entity);
        if (!projectile)
            continue;
        _projectileManager->UpdateProjectile(entity, VectorHelper::ToVector3(projectile->Transform.Position),
                                             static_cast<float>(projectile->Transform.Rotation));
    }
}

void ProjectileEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    if (_projectileManager)
        _projectileManager->Clear();
    // Stops the task of an earlier reset, so that repeated resets do not leave several cleanups
    // running. The interval is passed in seconds: 5000 / 1000 = 5.
    DelayDoHelper::StopDelayDo(_cleanInvalidProjectileTask);
    _cleanInvalidProjectileTask =
        DelayDoHelper::DelayDoAction({this, &ProjectileEventHandler::CheckProjectileValid}, 0,
                                     static_cast<float>(kCleanIntervalMilliseconds) / 1000.0f);
}

void ProjectileEventHandler::CheckProjectileValid() {
    const IGameSession* session = Session();
    if (!session || !_projectileManager)
        return;
    std::vector<GameCore::Entity> entities;
    for (const GameCore::Entity entity : session->GameState().ProjectileStore)
        entities.push_back(entity);
    _projectileManager->CheckProjectileValid(entities);
}

void ProjectileEventHandler::Rollback(int64_t rollbackFrame) {
    const IGameSession* session = Session();
    if (!session || !_projectileManager)
        return;
    // Later views go first; then the events in the state's buffer are processed at once instead of
    // being queued. A spawn for an entity that still has a view replaces it.
    _projectileManager->Rollback(rollbackFrame);
    for (const GameCore::ProjectileEvent& projectileEvent : session->GameState().ProjectileEventBuffer)
        Process(projectileEvent);
}

void ProjectileEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    const IGameSession* session = Session();
    if (!session || !_projectileManager)
        return;
    // Rebuilds from the store alone, without events or effects. The distance is measured anew from
    // the player spectated now, so the set of views can differ from before.
    _projectileManager->Clear();
    for (const GameCore::Entity entity : session->GameState().ProjectileStore)
        SpawnFromState(entity);
}

void ProjectileEventHandler::DrawDebug() {
    const IGameSession* session = Session();
    if (!_showGizmo || !session || !_projectileManager)
        return;
    const GameCore::GameState& state = session->GameState();
    for (const GameCore::Entity entity : state.ProjectileStore)
        if (const auto projectile = state.ProjectileStore.TryGetComponentData(entity))
            _projectileManager->DrawGizmos(entity, state.CurrentFrame(), projectile->ActionState);
}

void ProjectileEventHandler::OnDestroyed() {
    // The task calls a method on this object, so it must not run on after the object is destroyed.
    DelayDoHelper::StopDelayDo(_cleanInvalidProjectileTask);
    _cleanInvalidProjectileTask = {};
}

} // namespace Dravik::ZQ
