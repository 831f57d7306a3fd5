/*
 * Mirrors the simulation's force fields and walls as pooled scene objects. Force field events pass
 * through the base handler's key history to a manager that spawns or removes views by entity
 * index. Rollback and resync bypass that history and work from the session's state directly. Walls
 * take no events: the whole set is replaced when a game start message brings a state. Both kinds
 * of view size a child named "Shape" from half sizes and can draw debug outlines.
 */
#include "client/view/ForceFieldViews.h"

#include "battle/data/ForceFieldData.h"
#include "battle/state/GameState.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/view/WorldViewCommon.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/DebugDraw.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <array>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorForceFieldShapeType;
using Gameplay::ZQ::GameData::ScriptableForceFieldData;

ScriptableForceFieldData* FindForceFieldData(int32_t id) {
    ScriptableForceFieldData* data = nullptr;
    return DataTable::TryGetData(id, data) ? data : nullptr;
}

} // namespace

// Bits 0, 1 and 2 of a corner's index choose the sign of x, y and z, so corner 5 (binary 101) is
// (+x, -y, +z). Each edge joins two indices that differ in one bit; reordering the corners would
// turn edges into diagonals.
void DrawGizmoBoundHelper::DrawBox(const SceneObject& transform, const Vec3& center, const Vec3& extend, Color color) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        corners[static_cast<size_t>(i)] = transform.PointToWorld(center + sign * extend);
    }
    constexpr std::array<std::array<int, 2>, 12> edges{
        {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {0, 4}, {1, 5}, {3, 7}, {2, 6}, {4, 5}, {5, 7}, {7, 6}, {6, 4}}};
    for (const auto& [from, to] : edges)
        Engine::DebugDraw::Line(corners[static_cast<size_t>(from)], corners[static_cast<size_t>(to)], color);
}

// ---- ForceFieldObj ----

void ForceFieldObj::SetData(int32_t entityIndex, int32_t dataID, const Vec3& position, float rotationY) {
    const ScriptableForceFieldData* data = FindForceFieldData(dataID);
    // Leaving before any write keeps ids and pose consistent with each other when the id has no
    // data.
    if (!data)
        return;
    _entityIndex = entityIndex;
    _dataID = dataID;
    Owner().SetPose(position, YawRotation(rotationY));
    SceneObject* shape = Owner().FindChild("Shape");
    if (!shape)
        return;
    const Vec3 value = VectorHelper::ToVector3(data->EditorData.ShapeValue.Source());
    // A box's value holds half sizes, so (1, 2, 3) gives a scale of (2, 4, 6). Any other shape
    // takes x as a radius and scales evenly: 1.5 gives 3 on each axis.
    shape->SetLocalScale(data->EditorData.ShapeType == EditorForceFieldShapeType::Box ? 2.0f * value
                                                                                      : Vec3(2.0f * value.x));
}

void ForceFieldObj::Clear() {
    _entityIndex = 0;
    _dataID = 0;
}

void ForceFieldObj::DrawGizmos() const {
    const ScriptableForceFieldData* data = FindForceFieldData(_dataID);
    if (!data)
        return;
    const Vec3 value = VectorHelper::ToVector3(data->EditorData.ShapeValue.Source());
    const Color red{1, 0, 0, 1};
    // The data is looked up afresh at each draw, so the outline follows the table and not the
    // child's scale. A shape that is neither sphere nor box draws nothing.
    if (data->EditorData.ShapeType == EditorForceFieldShapeType::Sphere)
        Engine::DebugDraw::Sphere(Owner().Position(), value.x, red);
    else if (data->EditorData.ShapeType == EditorForceFieldShapeType::Box)
        DrawGizmoBoundHelper::DrawBox(Owner(), Vec3(0), value, red);
}

// ---- ForceFieldManager ----

ForceFieldObj* ForceFieldManager::Spawn(int64_t frame, int32_t entityIndex, int32_t dataID, const Vec3& position,
                                        float rotation) {
    // Views are keyed by index alone, without the entity's version, so an entity that reuses an
    // index takes the place of the earlier view.
    Destroy(entityIndex);
    ForceFieldObj* view = _views.Spawn(entityIndex, frame);
    if (view)
        view->SetData(entityIndex, dataID, position, rotation);
    return view;
}

void ForceFieldManager::Destroy(int32_t entityIndex) {
    _views.Despawn(entityIndex);
}

void ForceFieldManager::Clear() {
    _views.Clear();
}

void ForceFieldManager::Rollback(int64_t rollbackFrame) {
    for (const int32_t index : _views.SpawnedAfter(rollbackFrame))
        Destroy(index);
}

void ForceFieldManager::DrawGizmos() const {
    for (const auto& [index, view] : _views.Views())
        view->DrawGizmos();
}

// ---- ForceFieldEventHandler ----

void ForceFieldEventHandler::Describe(Engine::Schema& schema) {
    schema("ForceFieldManager", _forceFieldManager)("ShowGizmo", _showGizmo);
}

void ForceFieldEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    // The same event may be queued again on later frames while it stays in the state's buffer; the
    // drain drops it by its key.
    for (const GameCore::ForceFieldEvent& fieldEvent : gameState.ForceFieldEventBuffer)
        EnqueueEvent(fieldEvent);
}

// Runs from the drain and directly from Rollback, so it must tolerate seeing the same event twice.
// Spawn does, because it replaces the view of that index.
void ForceFieldEventHandler::Process(const GameCore::ForceFieldEvent& gameEvent) {
    if (!_forceFieldManager)
        return;
    if (gameEvent.Type == GameCore::ForceFieldEventType::Spawn)
        _forceFieldManager->Spawn(gameEvent.Frame, gameEvent.Entity.Index, gameEvent.DataID,
                                  VectorHelper::ToVector3(gameEvent.Transform.Position),
                                  static_cast<float>(gameEvent.Transform.Rotation));
    else if (gameEvent.Type == GameCore::ForceFieldEventType::Destroy)
        _forceFieldManager->Destroy(gameEvent.Entity.Index);
}

void ForceFieldEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    if (_forceFieldManager)
        _forceFieldManager->Clear();
}

void ForceFieldEventHandler::Rollback(int64_t rollbackFrame) {
    const IGameSession* session = Session();
    if (!session || !_forceFieldManager)
        return;
    _forceFieldManager->Rollback(rollbackFrame);
    // Calls Process instead of EnqueueEvent because the history still remembers the keys of events
    // already shown and would filter them out, leaving the views just removed missing.
    for (const GameCore::ForceFieldEvent& fieldEvent : session->GameState().ForceFieldEventBuffer)
        Process(fieldEvent);
}

void ForceFieldEventHandler::Sync() {
    // The base forgets the keys of frames after the current one, so events simulated again after
    // the resync are shown.
    GameEventHandlerBase::Sync();
    const IGameSession* session = Session();
    if (!session || !_forceFieldManager)
        return;
    _forceFieldManager->Clear();
    const GameCore::GameState& state = session->GameState();
    for (const GameCore::Entity entity : state.ForceFieldStore) {
        const auto field = state.ForceFieldStore.TryGetComponentData(entity);
        if (!field) {
            FuncError("Cant rebuild force field entity, index: {0}, version: {1}", entity.Index, entity.Version);
            continue;
        }
        // The current frame is recorded as the spawn frame, not the frame in which the field first
        // appeared.
        _forceFieldManager->Spawn(state.CurrentFrame(), entity.Index, field->ForceFieldID,
                                  VectorHelper::ToVector3(field->Transform.Position),
                                  static_cast<float>(field->Transform.Rotation));
    }
}

void ForceFieldEventHandler::DrawDebug() {
    if (_showGizmo && _forceFieldManager)
        _forceFieldManager->DrawGizmos();
}

// ---- Walls ----

void WallObj::SetData(const GameCore::WallEntity& wallEntity) {
    Owner().SetPose(VectorHelper::ToVector3(wallEntity.Transform.Position),
                    YawRotation(static_cast<float>(wallEntity.Transform.Rotation)));
    _center = VectorHelper::ToVector3(wallEntity.Box.Center);
    _extend = VectorHelper::ToVector3(wallEntity.Box.Extend);
    if (SceneObject* shape = Owner().FindChild("Shape")) {
        // Center and extend are local to the wall, whose own pose was set above, so an offset box
        // turns with the wall.
        shape->SetLocalPosition(_center);
        shape->SetLocalScale(2.0f * _extend);
    }
    // The camera's sight line finds the wall by its collider, which stays while the shape is hidden.
    if (auto* collider = Owner().GetComponent<Engine::BoxCollider>()) {
        collider->SetCenter(_center);
        // The collider takes full sizes: a half size of 0.5 becomes 1.
        collider->SetSize(2.0f * _extend);
    }
}

void WallObj::DrawGizmo() const {
    DrawGizmoBoundHelper::DrawBox(Owner(), _center, _extend, Color{129 / 255.0f, 216 / 255.0f, 208 / 255.0f, 1});
}

void WallManager::Describe(Engine::Schema& schema) {
    schema("ShowGizmo", _showGizmo);
}

void WallManager::Awake() {
    _gameStartSubscription.Listen(BattleScreenKeys::MsgKeyGameStart, this, &WallManager::OnGameStart);
}

void WallManager::OnDestroyed() {
    // Ends the subscription made in Awake, so no game start reaches a destroyed manager.
    _gameStartSubscription.Reset();
}

void WallManager::OnGameStart(const GameCore::GameState* state) {
    // A null state leaves the present walls standing.
    if (state)
        Initialize(state->WallEntities);
}

ObjectReusePool* WallManager::Pool() {
    // Only a found pool is kept; after a failed lookup the next call searches again.
    if (!_reusePool)
        _reusePool = Owner().GetComponent<ObjectReusePool>();
    return _reusePool;
}

void WallManager::Initialize(const GameCore::CheckedArray<GameCore::WallEntity>& wallEntities) {
    // Clearing first keeps a second game start from stacking new walls on the old ones. It happens
    // even when there is no pool to place new ones.
    ClearAll();
    ObjectReusePool* pool = Pool();
    if (!pool)
        return;
    for (const GameCore::WallEntity& wall : wallEntities) {
        WallObj* view = pool->Spawn<WallObj>();
        // A wall the pool gives no view for is skipped, so Count can be lower than the number of
        // walls in the state.
        if (!view)
            continue;
        view->SetData(wall);
        _wallObjs.push_back(view);
    }
}

void WallManager::ClearAll() {
    ObjectReusePool* pool = Pool();
    for (WallObj* view : _wallObjs)
        if (pool)
            pool->Despawn(*view);
    // The pointers must go once the views are back in the pool, or DrawDebug would outline
    // returned views and the next clear would despawn them twice.
    _wallObjs.clear();
}

void WallManager::DrawDebug() {
    if (!_showGizmo)
        return;
    for (const WallObj* view : _wallObjs)
        view->DrawGizmo();
}

} // namespace Dravik::ZQ
