/*
 * Turns a spawn command into an obstacle entity with leaves in the collision, hurt and trigger
 * trees, an optional group entry and a spawn event, and undoes this on removal. Leaves carry the
 * entity handle while the obstacle carries the leaf indices, so both sides have to change
 * together. A group is created with its first member and has one box in a tree of its own. Trigger
 * handlers are wired separately, from the type in the trigger's design record.
 */
#include "battle/steps/obstacle/ObstacleFactory.h"

#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"
#include "foundation/common/Errors.h"

#include <fmt/core.h>

namespace Dravik::ZQ::GameCore::ObstacleFactory {

namespace {

/// The union of the boxes placed by the command, as one leaf; -1 when there are none.
int32_t InitializeAABBTree(const SpawnObstacleCommand& command, const ReadOnlyArray<FixBox3D>& boxes, EntityTree& tree,
                           Entity entity) {
    // `RemoveObstacle` reads a negative index as having no leaf to take out.
    if (boxes.IsAbsent() || boxes.empty())
        return -1;
    // The union has to start from the empty bound; a zero-sized box at the origin would stretch
    // the leaf to the origin.
    FixBound3D bound = FixBound3D::Empty;
    // The leaf is only a coarse bound: boxes covering x 0 to 1 and 9 to 10 give a leaf from 0 to
    // 10. A match in the tree therefore still needs a test against the separate boxes, as
    // `CheckHitPair` does.
    for (const FixBox3D& box : boxes)
        bound = bound.Union(box.ToBound3D(command.Transform.Position, command.Transform.Rotation));
    return tree.Insert(FixAABB3D{bound}, EntityNodeData{entity});
}

/// A grouped obstacle's triggers are reached through the group's box, so only ungrouped ones enter the trigger tree.
ObstacleTrigger CreateTrigger(const SpawnObstacleCommand& command, int32_t triggerDataID, GameState& state,
                              Entity entity) {
    const ObstacleTriggerData* data = StaticDataManagerHelper::TryGetObstacleTriggerData(triggerDataID, false);
    if (!data)
        return ObstacleTrigger::Default;
    const int64_t frame = state.CurrentFrame();
    ObstacleTrigger trigger = ObstacleTrigger::Create(*data);
    trigger.SpawnFrame = frame;
    // Stored as an absolute frame: a spawn at frame 100 with a delay of 30 gives 130.
    trigger.TriggerFrame = frame + data->FirstTriggerDelayFrame.LogicFrame();
    trigger.TreeNodeIndex =
        command.GroupID < 0 ? InitializeAABBTree(command, data->Boxes, state.ObstacleTriggerAABBTree, entity) : -1;
    return trigger;
}

// Slot numbers follow the order of the IDs in the design record. A trigger whose record is missing
// still fills its slot with the default, so the later ones don't shift.
ObstacleTriggerList InitializeTriggerList(const SpawnObstacleCommand& command, const ObstacleData& data,
                                          GameState& state, Entity entity) {
    ObstacleTriggerList triggers = ObstacleTriggerList::Default;
    for (int32_t index = 0; index < static_cast<int32_t>(data.ObstacleTriggerIDs.size()); ++index)
        triggers.SaveTrigger(index, CreateTrigger(command, data.ObstacleTriggerIDs[index], state, entity));
    return triggers;
}

// A linear search by the map's group number. No result means that the group has to be created,
// which `SaveGroup` does.
std::optional<Entity> TryGetObstacleGroupEntity(const GameState& state, int32_t groupID) {
    for (const Entity groupEntity : state.ObstacleGroupStore) {
        if (state.ObstacleGroupStore.UnsafeGetComponentData(groupEntity).GroupID == groupID)
            return groupEntity;
    }
    return std::nullopt;
}

// Links both ways: the group gets the obstacle's handle, the obstacle gets the group's handle and
// its slot. The obstacle must already be in the store, because it is read back and rewritten here.
void SaveGroup(const SpawnObstacleCommand& command, GameState& state, Entity obstacleEntity) {
    if (command.GroupID == -1)
        return;
    std::optional<Entity> groupEntity = TryGetObstacleGroupEntity(state, command.GroupID);
    if (!groupEntity) {
        groupEntity = state.ObstacleGroupStore.AddEntity();
        const auto& groups = state.Map->ObstacleGroupSpawnDatas;
        // The group number is also the index into the map's group list: with 3 groups, 0 to 2 are
        // valid and anything else throws.
        if (command.GroupID < 0 || command.GroupID >= groups.Length())
            throw OutOfRangeError(
                fmt::format("GroupID: {0} out of range. Group range: {1}", command.GroupID, groups.Length()));
        const ObstacleGroupSpawnData& spawnData = groups[command.GroupID];
        // The group's box comes from the map, not from its members, so members that join later
        // don't change the leaf.
        const int32_t node = state.ObstacleGroupTriggerAABBTree.Insert(
            FixAABB3D{spawnData.Box.ToBound3D(spawnData.Transform.Position, spawnData.Transform.Rotation)},
            EntityNodeData{*groupEntity});
        state.ObstacleGroupStore.UnsafeSetComponentData(
            *groupEntity, ObstacleGroup(command.GroupID, spawnData.Box, spawnData.Transform, node));
    }

    // The group is edited as a copy, so it must be written back or the new member is lost.
    ObstacleGroup group = state.ObstacleGroupStore.UnsafeGetComponentData(*groupEntity);
    const int32_t slot = group.EnqueueEntity(obstacleEntity);
    state.ObstacleGroupStore.UnsafeSetComponentData(*groupEntity, group);

    Obstacle obstacle = state.ObstacleStore.UnsafeGetComponentData(obstacleEntity);
    obstacle.GroupEntity = *groupEntity;
    // The slot lets `RemoveObstacle` find the member's entry without a search.
    obstacle.GroupIndex = slot;
    state.ObstacleStore.UnsafeSetComponentData(obstacleEntity, obstacle);
}

} // namespace

// A missing record returns before anything is added, so no half-built entity stays behind. After
// that the entity comes first, since every leaf needs its handle.
Entity CreateObstacle(const SpawnObstacleCommand& command, GameState& state) {
    const ObstacleData* data = StaticDataManagerHelper::TryGetObstacleData(command.ObstacleDataID);
    if (!data)
        return Entity::Null;

    const Entity entity = state.ObstacleStore.AddEntity();
    const int64_t frame = state.CurrentFrame();
    // Frames are stored as absolute values. Spawned at 100 with 20 invincible frames, the obstacle
    // gets 120, and `CheckHitPair` ignores hits up to and including that frame.
    Obstacle obstacle{
        .OwnerIndex = command.OwnerIndex,
        .ObstacleID = data->ObstacleID,
        .SpawnFrame = frame,
        .InvincibleFrame = frame + data->HurtData.InvincibleFrame.LogicFrame(),
        .Durability = data->Duribility,
        .IgnoreSameTeam = data->IgnoreSameTeam,
        .CanBeHomingTarget = data->CanBeHomingTarget,
        .RotateSpeed = data->RotateSpeed,
    };
    // The order of insertion fixes the node indices, which snapshots carry.
    obstacle.CollisionTreeNodeIndex =
        InitializeAABBTree(command, data->CollisionData.Boxes, state.ObstacleCollisionAABBTree, entity);
    obstacle.HurtTreeNodeIndex = InitializeAABBTree(command, data->HurtData.Boxes, state.ObstacleHurtAABBTree, entity);
    obstacle.ObstacleTriggerList = InitializeTriggerList(command, *data, state, entity);
    obstacle.DestroyFrame = frame + data->AliveFrame.LogicFrame();
    // Ungrouped until `SaveGroup` says otherwise; `RemoveObstacle` tests this handle for null.
    obstacle.GroupEntity = Entity::Null;
    obstacle.GroupIndex = -1;
    // `HandleRemoveObstacleCommand` follows this link to remove children along with their parent.
    obstacle.ParentObstacleEntity = command.ParentObstacleEntity;

    // Must come before `SaveGroup`, which reads the obstacle from the store and would be
    // overwritten by a later write here.
    state.ObstacleStore.UnsafeSetComponentData(entity, obstacle);
    state.ObstacleStore.UnsafeSetComponentData(entity, command.Transform);
    SaveGroup(command, state, entity);

    state.ObstacleEventBuffer.Enqueue({
        .Frame = frame,
        .Type = ObstacleEventType::Spawn,
        .Entity = entity,
        .DataID = data->ObstacleID,
        .OwnerIndex = command.OwnerIndex,
        .Transform = command.Transform,
    });
    return entity;
}

void RemoveObstacle(const RemoveObstacleCommand& command, GameState& state) {
    const Entity entity = command.ObstacleEntity;
    // The same obstacle can be queued more than once, for instance by two hits in one frame. The
    // later command stops here, so there is no second destroy event.
    if (!state.ObstacleStore.IsEntityValid(entity))
        return;
    // This copy outlives the store entry and supplies the leaf indices and the event's data.
    const Obstacle obstacle = state.ObstacleStore.UnsafeGetComponentData(entity);
    // A leaf left behind would go on reporting the handle of a removed obstacle in pair searches.
    if (obstacle.CollisionTreeNodeIndex >= 0)
        state.ObstacleCollisionAABBTree.Remove(obstacle.CollisionTreeNodeIndex);
    if (obstacle.HurtTreeNodeIndex >= 0)
        state.ObstacleHurtAABBTree.Remove(obstacle.HurtTreeNodeIndex);
    ObstacleTriggers::RemoveTreeNode(state, obstacle.ObstacleTriggerList);

    if (obstacle.GroupEntity != Entity::Null) {
        // The slot is cleared in this copy only: the stored group keeps every member it was ever given, so it goes
        // only with a member that was its one entry.
        ObstacleGroup group = state.ObstacleGroupStore.GetComponentDataOrZero(obstacle.GroupEntity);
        group.SaveEntity(obstacle.GroupIndex, Entity::Null);
        if (group.IsEmpty()) {
            state.ObstacleGroupTriggerAABBTree.Remove(group.TriggerTreeNodeIndex);
            state.ObstacleGroupStore.RemoveEntity(obstacle.GroupEntity);
        }
    }

    state.ObstacleStore.RemoveEntity(entity);
    state.ObstacleEventBuffer.Enqueue({
        .Frame = state.CurrentFrame(),
        .Type = ObstacleEventType::Destroy,
        .Entity = entity,
        .DataID = obstacle.ObstacleID,
        .OwnerIndex = obstacle.OwnerIndex,
    });
}

// Clears nothing itself; a trigger that may already have handlers goes through
// `ResetObstacleTriggerHandler`.
void AttachTriggerHandler(TriggerHandlers& trigger, int32_t triggerID) {
    const ObstacleTriggerData* data = StaticDataManagerHelper::TryGetObstacleTriggerData(triggerID, false);
    if (!data)
        return;
    switch (data->Type) {
    case TriggerType::Natural: NaturalDecorator::Decorate(trigger, *data); break;
    case TriggerType::Proximity: ProximityDecorator::Decorate(trigger, *data); break;
    case TriggerType::Destroy: DestroyDecorator::Decorate(trigger, *data); break;
    case TriggerType::Spawn: SpawnDecorator::Decorate(trigger, *data); break;
    case TriggerType::Activation: ActivationDecorator::Decorate(trigger, *data); break;
    default: break;
    }
}

void ResetObstacleTriggerHandler(TriggerHandlers& trigger, int32_t triggerID) {
    // Cleared first, so that old handlers don't stay beside the new ones. If the new record is
    // missing, the trigger ends up with none.
    trigger.RemoveHandlers();
    AttachTriggerHandler(trigger, triggerID);
}

} // namespace Dravik::ZQ::GameCore::ObstacleFactory
