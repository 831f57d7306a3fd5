/*
 * Previews what an obstacle's triggers do, as projectiles flying along precomputed points and as
 * further obstacles placed around it. ObstacleSpawnData reads the trigger slots and asks for views
 * through callbacks, which TriggerPreviewOwner answers by spawning them and handing out entity
 * indexes. Each placed obstacle gets an ObstacleSpawnData of its own, so the previews form a tree.
 * PlayProjectiles restarts the clock, and Update then moves the views by frame until the last
 * movement ends. The callbacks point back to the owner, so it has to outlive its previews.
 */
#include "client/tools/mapeditor/ObstacleTriggerPreview.h"

#include "battle/data/GameConstants.h"
#include "battle/data/ObstacleData.h"
#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/tools/editor/ActionUtility.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

Vec3 ToVector(const EditorFixVec3& value) {
    return VectorHelper::ToVector3(value.Source());
}

// Random and auto-aiming projectiles are previewed like plain ones: GetProjectile makes no
// difference between them.
bool IsProjectileEffect(EditorTriggerEffect effect) {
    return effect == EditorTriggerEffect::SpawnProjectile || effect == EditorTriggerEffect::SpawnRandomProjectile ||
           effect == EditorTriggerEffect::SpawnAutoAimingProjectile;
}

} // namespace

// ---- ProjectileMovement ----

ProjectileMovement::ProjectileMovement() = default;
ProjectileMovement::ProjectileMovement(const ProjectileMovement&) = default;
ProjectileMovement::ProjectileMovement(ProjectileMovement&&) noexcept = default;
ProjectileMovement& ProjectileMovement::operator=(const ProjectileMovement&) = default;
ProjectileMovement& ProjectileMovement::operator=(ProjectileMovement&&) noexcept = default;
ProjectileMovement::~ProjectileMovement() = default;

// A null projectile is accepted: the movement then keeps its points and timing but has no view to
// move or show.
ProjectileMovement::ProjectileMovement(int32_t projectileID, int32_t entityIndex, ProjectileObj* projectile,
                                       int32_t endFrame, const Vec3& basePosition, Fix16 baseRotation,
                                       ClearEvent clearEvent)
    : ProjectileID(projectileID), EntityIndex(entityIndex), Projectile(projectile),
      ProjectileObject(projectile ? &projectile->Owner() : nullptr), EndFrame(endFrame), _basePosition(basePosition),
      _baseRotation(baseRotation), _clearEvent(std::move(clearEvent)) {}

void ProjectileMovement::SetPositions(const MotionDatas& motions, const Vec3& spawnPosition, Fix16 spawnRotation,
                                      float totalFrame, const Quat& orientation) {
    CharacterEditor::ActionUtility::GetMotionPositions(Positions, spawnPosition + _basePosition, motions, totalFrame,
                                                       orientation);
    // The yaws are added in fixed point and converted afterwards, so GetProjectile can pass the
    // exact sum on as the base rotation of the children.
    RotateYFix16 = _baseRotation + spawnRotation;
    RotateY = static_cast<float>(RotateYFix16);
}

void ProjectileMovement::ClearProjectiles() {
    // The event needs the children while they are still listed, since their entity indexes go with
    // the list.
    if (_clearEvent)
        _clearEvent(Projectiles);
    Projectiles.clear();
}

void ProjectileMovement::MoveTo(size_t point) {
    // Past the last point the view stays where it is, and a movement without points ignores even
    // the reset to point 0.
    if (point >= Positions.size())
        return;
    if (auto* view = Projectile.Get())
        view->UpdateProjectile(Positions[point], RotateY);
}

void ProjectileMovement::SetViewActive(bool active) {
    if (auto* object = ProjectileObject.Get())
        object->SetActive(active);
}

bool ProjectileMovement::IsViewActive() const {
    const auto* object = ProjectileObject.Get();
    return object && object->IsActiveSelf();
}

void ProjectileMovement::Play(bool isPlay) {
    // Stopping also rewinds to the first point, so the next start does not flash the old position.
    // Children go through their own Play, which hides those that start later.
    _isPlay = isPlay;
    MoveTo(0);
    SetViewActive(isPlay);
    for (ChildProjectileMovement& child : Projectiles)
        child.Play(isPlay);
}

bool ProjectileMovement::Update(int32_t currentFrame) {
    if (_isPlay) {
        if (currentFrame >= 0 && static_cast<size_t>(currentFrame) < Positions.size())
            MoveTo(static_cast<size_t>(currentFrame));
        // With EndFrame 30, frame 29 goes on and frame 30 hides the view, after a last move if
        // there is a point 30.
        _isPlay = currentFrame < EndFrame;
        if (!_isPlay)
            SetViewActive(false);
    }
    // Children are updated even after the parent has ended, as they may outlive it. The call
    // stands before the "or" so that no child is skipped once another is playing.
    bool playing = _isPlay;
    for (ChildProjectileMovement& child : Projectiles)
        playing = child.Update(currentFrame) || playing;
    return playing;
}

void ChildProjectileMovement::Play(bool isPlay) {
    _isPlay = isPlay;
    MoveTo(0);
    // A child with a later start stays hidden until Update reaches its StartFrame.
    SetViewActive(isPlay && StartFrame == 0);
}

bool ChildProjectileMovement::Update(int32_t currentFrame) {
    // A child still waiting for its start reports true, which keeps the whole preview running
    // through the gap after its parent has ended.
    if (!_isPlay || currentFrame < StartFrame)
        return _isPlay;
    // With StartFrame 5, a step at frame 5 shows the view at point 0, where Play left it, and a
    // step at frame 6 moves it to point 1. The end check is also left to the next step.
    if (!IsViewActive()) {
        // The first visible step shows the view where it stands.
        SetViewActive(true);
        return true;
    }
    // Points count from the child's own start, whereas EndFrame is on the parent's clock. A child
    // starting at 5 and lasting 20 frames is at point 7 in frame 12 and ends at 25.
    const int32_t point = currentFrame - StartFrame;
    if (static_cast<size_t>(point) < Positions.size())
        MoveTo(static_cast<size_t>(point));
    _isPlay = currentFrame < EndFrame;
    if (!_isPlay)
        SetViewActive(false);
    return _isPlay;
}

// ---- ObstaclePack ----

void ObstaclePack::OnTransformChanged(int32_t index) {
    // The index names both the view and its record, so it must lie within both lists before
    // anything is written.
    if (!ObstacleTriggerData || index < 0 || static_cast<size_t>(index) >= Obstacles.size())
        return;
    auto& records = ObstacleTriggerData->EditorData.ObstacleSpawnDatas;
    const ObstacleObj* view = Obstacles[static_cast<size_t>(index)].Get();
    if (!view || static_cast<size_t>(index) >= records.size())
        return;
    const SceneObject& object = view->Owner();
    EditorTransform& transform = records[static_cast<size_t>(index)].Transform;
    // Reverses the placement done in GetObstclePack, where the record's offset is added to the
    // base without being turned by the parent's yaw.
    transform.Position = VectorHelper::ToEditorFixVec3(VectorHelper::ToFixVector3(object.Position() - ParentPosition));
    // Records hold radians relative to the parent: a view at 2.0 under a parent at 0.5 is stored
    // as 1.5.
    transform.Rotation = EditorFix16{Fix16(object.EulerAngles().y * kDegreesToRadians - RotationY).RawValue()};
}

// ---- ObstacleSpawnData ----

ObstacleSpawnData::ObstacleSpawnData(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY,
                                     const Quat& orientation, ObstaclePreviewEvents events, Kind kind,
                                     std::vector<int32_t> ancestors)
    : _events(std::move(events)), _frameCounter(GameCore::FrameCounter::Default()), _kind(kind),
      _ancestors(std::move(ancestors)) {
    // Has to come after the members are set, because it already fires the events and reads the
    // kind and ancestors. It also builds the previews of placed obstacles, so one construction can
    // create a whole tree.
    SetData(obstacleID, basePosition, rotationY, orientation);
}

ObstacleSpawnData::~ObstacleSpawnData() = default;

void ObstacleSpawnData::SetData(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY,
                                const Quat& orientation) {
    // The display rebuilds a preview as a whole; the editor keeps its packs while the obstacle stays the same.
    if (_kind == Kind::Display || obstacleID != _obstacleID)
        ClearObstaclePack();
    // Stored before the triggers are read, since SetObstacle checks this id against the ancestors
    // and adds it to the lineage of new packs.
    _obstacleID = obstacleID;
    _basePosition = basePosition;
    _rotationY = rotationY;
    // Projectiles are rebuilt on every call, because their points were computed from the old base
    // position and yaw.
    ClearProjectiles();
    ScriptableObstacleData* obstacle = nullptr;
    // An unknown id ends here with the new pose stored and no projectiles.
    if (!DataTable::TryGetData(obstacleID, obstacle))
        return;
    const EditorObstacleData& data = obstacle->EditorData;
    // Empty slots are skipped. Packs are keyed by trigger, so one trigger in two slots shares a
    // pack, while a projectile trigger yields a movement for each slot.
    for (const auto* slot :
         {&data.ObstacleTriggerID0, &data.ObstacleTriggerID1, &data.ObstacleTriggerID2, &data.ObstacleTriggerID3}) {
        if (ScriptableObstacleTriggerData* trigger = slot->Get())
            SetObstacle(*trigger, basePosition, rotationY, orientation);
    }
}

bool ObstacleSpawnData::Equals(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY) const {
    // The position has a small tolerance for float noise; the yaw is fixed point and can be
    // compared exactly.
    return obstacleID == _obstacleID && glm::distance(basePosition, _basePosition) < 0.00001f &&
           rotationY == _rotationY;
}

void ObstacleSpawnData::CheckDatas(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY,
                                   const Quat& orientation) {
    // Rebuilding only on a change lets GetObstclePack call this for each kept child, so dragging
    // one obstacle leaves the projectiles of unmoved siblings alone.
    if (!Equals(obstacleID, basePosition, rotationY))
        SetData(obstacleID, basePosition, rotationY, orientation);
}

void ObstacleSpawnData::SetObstacle(TriggerData& trigger, const Vec3& basePosition, Fix16 rotationY,
                                    const Quat& orientation) {
    const EditorObstacleTriggerData& data = trigger.EditorData;
    // Projectiles are previewed for proximity triggers and obstacles for spawn triggers; other
    // pairings of type and effect show nothing.
    if (IsProjectileEffect(data.TriggerEffect) && data.Type == EditorTriggerType::Proximity) {
        if (_events.GetProjectileMovementEvent) {
            if (auto movement = _events.GetProjectileMovementEvent(trigger, basePosition, rotationY, orientation))
                _projectiles.push_back(std::move(*movement));
        }
        return;
    }
    if (data.TriggerEffect != EditorTriggerEffect::SpawnObstacle || data.Type != EditorTriggerType::Spawn)
        return;
    // A trigger that leads back to an obstacle above this one would place its packs again and again.
    if (std::ranges::find(_ancestors, _obstacleID) != _ancestors.end())
        return;
    ObstaclePack* pack = Pack(trigger);
    if (!pack) {
        // The pack lives on the heap because change trackers hold its address, which must not move
        // when the list of packs grows.
        auto made = std::make_unique<ObstaclePack>();
        // If obstacle 1 places 2 and 2 places 1, the inner 1 has the lineage 1, 2. It is still
        // shown, but finds itself among its ancestors and places nothing more.
        made->Lineage = _ancestors;
        made->Lineage.push_back(_obstacleID);
        pack = made.get();
        _obstaclePacks.emplace_back(&trigger, std::move(made));
    }
    // The same event fills a new pack and brings an existing one in line with the records.
    if (_events.GetObstaclePackEvent)
        _events.GetObstaclePackEvent(trigger, *pack, trigger.EditorData.ObstacleSpawnDatas, basePosition, rotationY);
}

void ObstacleSpawnData::CheckTriggerDatas(const TriggerData& trigger) {
    // Refreshes the pack after its records were edited, at the base position and yaw of the last
    // SetData. The pack's own pointer is used because the event needs a trigger it can change;
    // packs of nested previews are not searched.
    for (auto& [made, pack] : _obstaclePacks) {
        if (made == &trigger && _events.GetObstaclePackEvent)
            _events.GetObstaclePackEvent(*pack->ObstacleTriggerData, *pack,
                                         pack->ObstacleTriggerData->EditorData.ObstacleSpawnDatas, _basePosition,
                                         _rotationY);
    }
}

// Triggers are matched by address, not by content. The result stays valid until ClearObstaclePack.
ObstaclePack* ObstacleSpawnData::Pack(const TriggerData& trigger) const {
    for (const auto& [made, pack] : _obstaclePacks)
        if (made == &trigger)
            return pack.get();
    return nullptr;
}

bool ObstacleSpawnData::GetObstacle(const TriggerData& trigger, int32_t index, SceneObject*& obstacle) const {
    // Reset first, so the caller gets null on each failing path, including a view that no longer
    // exists.
    obstacle = nullptr;
    const ObstaclePack* pack = Pack(trigger);
    if (!pack || index < 0 || static_cast<size_t>(index) >= pack->Obstacles.size())
        return false;
    if (const ObstacleObj* view = pack->Obstacles[static_cast<size_t>(index)].Get())
        obstacle = &view->Owner();
    return obstacle != nullptr;
}

void ObstacleSpawnData::SwitchPlayProjectiles() {
    _isPlayProjectiles = !_isPlayProjectiles;
    PlayProjectiles();
}

void ObstacleSpawnData::PlayProjectiles(bool isPlay) {
    _isPlayProjectiles = isPlay;
    PlayProjectiles();
}

void ObstacleSpawnData::PlayProjectiles() {
    // Each start counts from frame zero; stopping leaves the counter alone. Only this preview's
    // own movements are switched, not those of the obstacles in its packs.
    if (_isPlayProjectiles)
        _frameCounter = GameCore::FrameCounter::Create(GameCore::FrameFraction::Zero, GameConstants::TicksPerFrameUnit,
                                                       GameConstants::FrameUnitPerFrame);
    for (ProjectileMovement& movement : _projectiles)
        movement.Play(_isPlayProjectiles);
}

int32_t ObstacleSpawnData::CurrentFrame() const {
    return static_cast<int32_t>(_frameCounter.CurrentFrame().Frame());
}

void ObstacleSpawnData::Update() {
    // The obstacles that the packs placed replay their own triggers beside this one.
    for (auto& [made, pack] : _obstaclePacks)
        for (const auto& child : pack->ObstacleSpawnDatas)
            child->Update();
    // Checked after the packs, so placed obstacles keep playing when this preview is stopped or
    // has run out.
    if (!_isPlayProjectiles)
        return;
    const int32_t frame = CurrentFrame();
    // Playing ends by itself once no movement reports true, which without projectiles is at the
    // first update.
    bool playing = false;
    for (ProjectileMovement& movement : _projectiles)
        playing = movement.Update(frame) || playing;
    _isPlayProjectiles = playing;
}

void ObstacleSpawnData::ClearProjectiles() {
    // Goes from the inside out: nested children first, then the movements, and the list last, as
    // both events need the entries to find what to release.
    for (ProjectileMovement& movement : _projectiles)
        movement.ClearProjectiles();
    if (_events.ClearProjectileEvent)
        _events.ClearProjectileEvent(_projectiles);
    _projectiles.clear();
}

void ObstacleSpawnData::ClearObstaclePack() {
    // The event must run before the packs are destroyed, since it unhooks the trackers that hold
    // their addresses.
    for (auto& [made, pack] : _obstaclePacks)
        if (_events.ClearObstaclePackEvent)
            _events.ClearObstaclePackEvent(*pack);
    _obstaclePacks.clear();
}

// Destroying a preview fires no clear events, so RemoveChild calls this first to release the views
// below it.
void ObstacleSpawnData::ClearAllObj() {
    ClearObstaclePack();
    ClearProjectiles();
}

// ---- TriggerPreviewOwner ----

TriggerPreviewOwner::TriggerPreviewOwner(Kind kind, ObstacleManager* obstacleManager,
                                         ProjectileManager* projectileManager, SceneObject* mainCamera,
                                         ObjectReusePool* pointPool)
    : _kind(kind), _obstacleManager(obstacleManager), _projectileManager(projectileManager), _mainCamera(mainCamera),
      _pointPool(pointPool) {}

int32_t TriggerPreviewOwner::CheckEntityIndex(std::deque<int32_t>& pool, int32_t& newIndex) {
    // A new number is made only when none is waiting. With an empty pool and newIndex 7 the result
    // is 7 and newIndex becomes 8; returned numbers join at the back, so the one returned earliest
    // is reused first.
    if (pool.empty())
        pool.push_back(newIndex++);
    const int32_t index = pool.front();
    pool.pop_front();
    return index;
}

ObstaclePreviewEvents TriggerPreviewOwner::Events() {
    ObstaclePreviewEvents events;
    // Each callback captures this owner by pointer, so the owner must also stay at its address
    // while previews exist.
    events.GetProjectileMovementEvent = [this](const TriggerData& trigger, const Vec3& base, Fix16 yaw,
                                               const Quat& orientation) {
        return GetProjectile(trigger, base, yaw, orientation);
    };
    events.GetObstaclePackEvent = [this](TriggerData& trigger, ObstaclePack& pack, TriggerObstacleRecords& records,
                                         const Vec3& base,
                                         Fix16 yaw) { GetObstclePack(trigger, pack, records, base, yaw); };
    events.ClearObstaclePackEvent = [this](ObstaclePack& pack) { ClearTriggerObstacle(pack); };
    events.ClearProjectileEvent = [this](std::vector<ProjectileMovement>& projectiles) {
        ClearProjectiles(projectiles);
    };
    return events;
}

std::unique_ptr<ObstacleSpawnData> TriggerPreviewOwner::MakePreview(int32_t obstacleID, const Vec3& basePosition,
                                                                    Fix16 rotationY, const Quat& orientation,
                                                                    std::vector<int32_t> ancestors) {
    // Passing the same events and kind down makes nested previews draw from the same index pools
    // and follow the same rebuild rules.
    return std::make_unique<ObstacleSpawnData>(obstacleID, basePosition, rotationY, orientation, Events(), _kind,
                                               std::move(ancestors));
}

ProjectileObj* TriggerPreviewOwner::SpawnProjectileView(int32_t entityIndex, int32_t projectileID) {
    // Without a manager the result is null, and the movement runs without a view. The entity is
    // formed as in DestroyProjectile, so the index alone is enough to find the view again.
    auto* manager = _projectileManager.Get();
    ProjectileObj* view =
        manager ? manager->SpawnEnemy(0, GameCore::Entity{entityIndex, 0}, projectileID, {}) : nullptr;
    // Spawned at the zero transform; a movement shows its view only once it plays, and one built while its preview
    // plays (its obstacle moved) waits for the next start.
    if (view)
        view->Owner().SetActive(false);
    return view;
}

void TriggerPreviewOwner::DestroyProjectile(int32_t entityIndex) {
    // The index goes back even when the manager is gone, so it can be handed out again.
    _projectileEntityIndexesPool.push_back(entityIndex);
    if (auto* manager = _projectileManager.Get())
        manager->Destroy(GameCore::Entity{entityIndex, 0}, false);
}

std::optional<ProjectileMovement> TriggerPreviewOwner::GetProjectile(const TriggerData& trigger,
                                                                     const Vec3& basePosition, Fix16 rotationY,
                                                                     const Quat& orientation) {
    const EditorObstacleTriggerData& data = trigger.EditorData;
    const ScriptableProjectileData* projectile = data.SpawnProjectileID.Get();
    const ScriptableActionData* action = projectile ? projectile->EditorData.InitActionID.Get() : nullptr;
    if (!action)
        return std::nullopt;
    // Taken after the checks above, so leaving early has no index to give back.
    const int32_t index = TakeProjectileIndex();
    const int32_t totalFrame = static_cast<int32_t>(action->EditorData.TotalFrame.RawValue);
    auto clearChildren = [this](std::vector<ChildProjectileMovement>& children) { ClearProjectiles(children); };
    ProjectileMovement movement(projectile->ID(), index, SpawnProjectileView(index, projectile->ID()), totalFrame,
                                basePosition, rotationY, clearChildren);
    movement.SetPositions(action->EditorData.Motions, ToVector(data.SpawnProjectileTransform.Position),
                          data.SpawnProjectileTransform.Rotation.Source(), static_cast<float>(totalFrame), orientation);

    // Children need the parent's finished points: one spawned at frame 5 with 20 frames of its own
    // starts from Positions[5] and ends at frame 25. Only one level is built, as the projectiles
    // of a child's action are not read.
    std::vector<ChildProjectileMovement> children;
    for (const EditorProjectileSpawn& spawn : action->EditorData.Projectiles) {
        const ScriptableProjectileData* childProjectile = spawn.ProjectileID.Get();
        const ScriptableActionData* childAction =
            childProjectile ? childProjectile->EditorData.InitActionID.Get() : nullptr;
        const int32_t startFrame = static_cast<int32_t>(spawn.Frame.RawValue);
        // A spawn past the parent's trajectory has no point to start from.
        if (!childAction || startFrame < 0 || static_cast<size_t>(startFrame) >= movement.Positions.size())
            continue;
        const int32_t childIndex = TakeProjectileIndex();
        const int32_t childTotal = static_cast<int32_t>(childAction->EditorData.TotalFrame.RawValue);
        ChildProjectileMovement child(childProjectile->ID(), childIndex,
                                      SpawnProjectileView(childIndex, childProjectile->ID()), startFrame + childTotal,
                                      movement.Positions[static_cast<size_t>(startFrame)], movement.RotateYFix16,
                                      clearChildren);
        child.StartFrame = startFrame;
        child.SetPositions(childAction->EditorData.Motions, ToVector(spawn.SpawnPosition), spawn.RotationY.Source(),
                           static_cast<float>(childTotal), orientation);
        children.push_back(std::move(child));
    }
    movement.Projectiles = std::move(children);
    return movement;
}

void TriggerPreviewOwner::SyncCubes(ObstaclePack& pack, const TriggerObstacleRecords& records) {
    auto* pool = _pointPool.Get();
    // Cube i belongs to record i and shows that number. Existing cubes are moved and new ones are
    // taken from the pool.
    for (size_t i = 0; i < records.size(); ++i) {
        if (i >= pack.Cubes.size()) {
            MapPointProjector* marker = pool ? pool->Spawn<MapPointProjector>() : nullptr;
            if (!marker)
                return;
            pack.Cubes.emplace_back(marker);
        }
        // At the child obstacle itself, which stands at the parent's position plus the record's.
        if (auto* marker = pack.Cubes[i].Get())
            marker->SetPoint(static_cast<int32_t>(i), pack.ParentPosition + ToVector(records[i].Transform.Position),
                             false);
    }
    // Trimming from the back keeps the numbers of the remaining cubes unchanged.
    while (pack.Cubes.size() > records.size()) {
        if (auto* marker = pack.Cubes.back().Get(); marker && pool)
            pool->Despawn(*marker);
        pack.Cubes.pop_back();
    }
}

void TriggerPreviewOwner::RemoveChild(ObstaclePack& pack, size_t j, bool withEffect) {
    // Unhooked first, so that tearing down the view cannot write a pose into the records. The
    // lists themselves are left alone; the caller shortens them afterwards.
    if (j < pack.TransformManagers.size()) {
        if (auto* tracker = pack.TransformManagers[j].Get())
            tracker->OnTransformChangedEvent.Remove(&pack, &ObstaclePack::OnTransformChanged);
    }
    // The nested preview is cleared while it still exists, because its own packs and projectiles
    // hold views and indexes.
    if (j < pack.ObstacleSpawnDatas.size() && pack.ObstacleSpawnDatas[j])
        pack.ObstacleSpawnDatas[j]->ClearAllObj();
    if (j < pack.EntityIndex.size()) {
        if (auto* manager = _obstacleManager.Get()) {
            if (withEffect)
                manager->Destroy(pack.EntityIndex[j], false);
            else
                manager->Destroy(pack.EntityIndex[j]);
        }
        // Returned after the destroy call, so the number cannot be taken again while its old view
        // is in use.
        ReturnObstacleIndex(pack.EntityIndex[j]);
    }
}

void TriggerPreviewOwner::GetObstclePack(TriggerData& trigger, ObstaclePack& pack, TriggerObstacleRecords& records,
                                         const Vec3& basePosition, Fix16 rotationY) {
    // OnTransformChanged subtracts this position and yaw from a view's pose, so they have to be
    // current before any view is moved.
    pack.ObstacleTriggerData = &trigger;
    pack.ParentPosition = basePosition;
    pack.RotationY = static_cast<float>(rotationY);
    if (_kind == Kind::Display)
        SyncCubes(pack, records);

    auto* manager = _obstacleManager.Get();
    std::vector<ObstacleSpawnData*> toPlay;
    // Each record has one of three outcomes: its view is kept and moved, replaced under the same
    // index, or newly added. EntityIndex, Obstacles, ObstacleSpawnDatas and TransformManagers stay
    // parallel to the records throughout.
    for (size_t j = 0; j < records.size(); ++j) {
        const auto& record = records[j];
        const ScriptableObstacleData* obstacle = record.Obstacle.Get();
        // A record with no obstacle counts as id 0 and keeps its place, so later records do not
        // shift.
        const int32_t obstacleID = obstacle ? obstacle->ID() : 0;
        const Vec3 position = basePosition + ToVector(record.Transform.Position);
        const float yaw = static_cast<float>(rotationY + record.Transform.Rotation.Source());
        const Fix16 ownRotation = record.Transform.Rotation.Source();
        ObstacleObj* view = j < pack.Obstacles.size() ? pack.Obstacles[j].Get() : nullptr;
        const bool exists = j < pack.Obstacles.size();

        // A display preview keeps the view whatever its id, as its SetData drops whole packs
        // instead. In the editor, a lost view or a different id leads to a replacement.
        if (exists && (_kind == Kind::Display || (view && view->ObstacleID() == obstacleID))) {
            if (view)
                view->SetTransform(position, yaw);
        } else if (exists) {
            // Another obstacle at the same place in the list: a new view at the same index.
            ObstacleSpawnData* child = pack.ObstacleSpawnDatas[j].get();
            // The child is stopped during the swap and started again through toPlay, once
            // CheckDatas below has given it the new obstacle's projectiles.
            child->PlayProjectiles(false);
            toPlay.push_back(child);
            // The old view must be unhooked before it goes, or a late change could overwrite the
            // record that now describes another obstacle.
            if (auto* tracker = pack.TransformManagers[j].Get())
                tracker->OnTransformChangedEvent.Remove(&pack, &ObstaclePack::OnTransformChanged);
            if (manager)
                manager->Destroy(pack.EntityIndex[j], false);
            view = manager ? manager->Spawn(0, pack.EntityIndex[j], obstacleID, position, yaw, false) : nullptr;
            pack.Obstacles[j] = view;
            pack.TransformManagers[j] = nullptr;
            if (view) {
                // A view may already carry a tracker, which is then reused so that one move is not
                // reported by two.
                auto* tracker = view->Owner().GetComponent<TransformChangedManager>();
                if (!tracker)
                    tracker = &view->Owner().AddComponent<TransformChangedManager>();
                tracker->SetIndex(static_cast<int32_t>(j));
                tracker->OnTransformChangedEvent.Add(&pack, &ObstaclePack::OnTransformChanged);
                pack.TransformManagers[j] = tracker;
            }
        } else {
            const int32_t index = TakeObstacleIndex();
            pack.EntityIndex.push_back(index);
            view = manager ? manager->Spawn(0, index, obstacleID, position, yaw, false) : nullptr;
            pack.Obstacles.emplace_back(view);
            TransformChangedManager* tracker = nullptr;
            // Only the editor writes moves back to the records. A display preview still adds a
            // null tracker below, which keeps the lists parallel.
            if (view && _kind == Kind::Editor) {
                tracker = view->Owner().GetComponent<TransformChangedManager>();
                if (!tracker)
                    tracker = &view->Owner().AddComponent<TransformChangedManager>();
                tracker->SetIndex(static_cast<int32_t>(j));
                tracker->OnTransformChangedEvent.Add(&pack, &ObstaclePack::OnTransformChanged);
            }
            pack.TransformManagers.emplace_back(tracker);
            // The pose comes from the spawned view where there is one, and otherwise from the
            // computed position with no rotation.
            const Vec3 childBase = view ? view->Owner().Position() : position;
            const Quat orientation = view ? view->Owner().LocalRotation() : Quat{1, 0, 0, 0};
            const int32_t childID = view ? view->ObstacleID() : obstacleID;
            // This builds the next level of the tree. The lineage already includes the obstacle
            // that owns this pack, which is what ends a loop of triggers.
            pack.ObstacleSpawnDatas.push_back(MakePreview(childID, childBase, ownRotation, orientation, pack.Lineage));
            toPlay.push_back(pack.ObstacleSpawnDatas.back().get());
            // The new preview was just built from the current pose, so the check below would have
            // nothing to do.
            continue;
        }
        // Lets the projectiles and packs of a kept or replaced obstacle follow its view.
        if (_kind == Kind::Editor && view)
            pack.ObstacleSpawnDatas[j]->CheckDatas(obstacleID, view->Owner().Position(), ownRotation,
                                                   view->Owner().LocalRotation());
    }

    while (pack.Obstacles.size() > records.size()) {
        const size_t j = pack.Obstacles.size() - 1;
        // RemoveChild reads entry j of each list, so the entries are popped only afterwards.
        RemoveChild(pack, j, true);
        pack.EntityIndex.pop_back();
        pack.Obstacles.pop_back();
        pack.ObstacleSpawnDatas.pop_back();
        pack.TransformManagers.pop_back();
    }

    // Playing waits until all records are in place. The pointers in toPlay stay valid: the
    // previews are held by pointer, so list growth does not move them, and the trimming above
    // removes only entries beyond the records.
    if (!toPlay.empty()) {
        if (auto* camera = _mainCamera.Get())
            camera->SetActive(true);
        for (ObstacleSpawnData* child : toPlay)
            child->PlayProjectiles(true);
    }
}

void TriggerPreviewOwner::ClearTriggerObstacle(ObstaclePack& pack) {
    // RemoveChild does not shorten the lists, so counting upwards reaches each obstacle once; the
    // lists are emptied together at the end.
    for (size_t j = 0; j < pack.Obstacles.size(); ++j)
        RemoveChild(pack, j, false);
    // Without a pool the markers are not despawned, only dropped from the list.
    if (auto* pool = _pointPool.Get()) {
        for (const Ref<MapPointProjector>& cube : pack.Cubes)
            if (auto* marker = cube.Get())
                pool->Despawn(*marker);
    }
    pack.Cubes.clear();
    pack.EntityIndex.clear();
    pack.Obstacles.clear();
    pack.ObstacleSpawnDatas.clear();
    pack.TransformManagers.clear();
}

} // namespace Dravik::ZQ::MapEditor
