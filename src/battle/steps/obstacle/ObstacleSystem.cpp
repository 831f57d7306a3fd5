/*
 * Runs the obstacles' share of a simulation frame: spawning, blocking player movement, taking
 * hits, firing triggers and removal. Map placements and fatal hits only queue commands, which the
 * two command handlers later drain through `ObstacleFactory`. Hits and proximity triggers start
 * from a tree search that leaves candidate pairs in the shared `ReuseIndexPairList`, so one
 * search's pairs must be used up before the next begins. Hits are then settled by testing spheres
 * against the separate boxes.
 */
#include "battle/steps/obstacle/ObstacleSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/MapData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/obstacle/ObstacleFactory.h"
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"
#include "battle/steps/obstacle/SpawnObstacleCommandHelper.h"

namespace Dravik::ZQ::GameCore::ObstacleSystem {

namespace {

using OwnerType = HitHurtNodeData::OwnerType;

/// Whoever carries the hit sphere: a player, or a projectile and its owner.
struct HitterInfo {
    // Negative when no player stands behind the hit; `CheckHitPair` then uses default modifiers.
    int32_t PlayerIndex;
    GameCore::ActionState ActionState;
    FixVec3 Position;
    FixMatrix2 Rotation;
    FixBound3D HitBound;
    // Null for a player's own hit, which keeps its hit records apart from those of the player's
    // projectiles.
    Entity ProjectileEntity;
};

// Gathers both kinds of hitter into one form, so that `CheckHitPair` needs a single path. A node
// with any other owner type gives nothing.
std::optional<HitterInfo> TryGetNodeInfo(const GameState& state, const HitHurtNodeData& node) {
    if (node.NodeOwnerType == OwnerType::Projectile) {
        const Entity entity = node.OwnerEntity;
        const auto& store = state.ProjectileStore;
        const Projectile projectile = store.UnsafeGetComponentData(entity);
        return HitterInfo{projectile.PlayerIndex,
                          projectile.ActionState,
                          projectile.Transform.Position,
                          store.UnsafeGetComponentData<FixMatrix2>(entity),
                          store.UnsafeGetComponentData<HitDetectionState>(entity).HitBoundState.WorldBound,
                          entity};
    }
    if (node.NodeOwnerType == OwnerType::Player) {
        // For a player's node, the entity index is the player index.
        const int32_t player = node.OwnerEntity.Index;
        return HitterInfo{player,
                          state.PlayerActionStates[player],
                          state.PlayerTransforms[player].Position,
                          state.PlayerRotationStates[player].FacingRotation,
                          state.PlayerHitBounds[player],
                          Entity::Null};
    }
    return std::nullopt;
}

// Only yaw is applied, so height is simply added. With no rotation, a local centre of (0, 1, 2) on
// a carrier at (10, 0, 5) ends at (10, 1, 7).
FixSphere TransformSphere(FixVec3 position, const FixMatrix2& rotation, const FixSphere& sphere) {
    const FixVec2 center = rotation * sphere.Position.XZ() + position.XZ();
    return {{center.X, sphere.Position.Y + position.Y, center.Y}, sphere.Radius};
}

/// The spheres of the action that are active in its current frame.
const FrameBoundData* TryGetHitSphereIndices(const ActionData& action, const ActionState& actionState) {
    int32_t frameInAction = actionState.FrameInAction;
    const int64_t modulo = action.ModuloFrame.LogicFrame();
    // A looping action reuses the spheres of its first round: with a modulo of 10, frame 23 looks
    // up frame 3. Below 1 the action doesn't loop, and the test also prevents a division by zero.
    if (modulo >= 1)
        frameInAction = static_cast<int32_t>(frameInAction % modulo);
    return FrameBoundDataLookup::Instance().TryGetHitFrameBoundData({action.ActionID, frameInAction});
}

// A projectile that can pass obstacles spends one count per hit, so a counter of 3 lasts for three
// hits. Any other, or one without a design record, is used up at once.
void UpdateProjectileCounter(GameState& state, Entity projectileEntity) {
    Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(projectileEntity);
    const ProjectileData* data = StaticDataManagerHelper::TryGetProjectileData(projectile.ProjectileDataID);
    if (data && data->CanPassObstacle)
        --projectile.HitCounter;
    else
        projectile.HitCounter = 0;
    state.ProjectileStore.UnsafeSetComponentData(projectileEntity, projectile);
    // Removal is only queued, so the projectile's data can still be read for the rest of the hit
    // pass.
    if (projectile.HitCounter <= 0)
        state.RemoveProjectileCommandBuffer.Enqueue({projectileEntity});
}

// Settles one candidate pair, with the hitter on the left and the obstacle on the right. The cheap
// rejections come first; then each active sphere is tested against each hurt box.
void CheckHitPair(GameState& state, const IndexPair& pair, int64_t simulateFrame) {
    const HitHurtNodeData& hitter = state.HitHurtAABBTree.GetNode(pair.LeftIndex).NodeData;
    const auto& hurtNode = state.ObstacleHurtAABBTree.GetNode(pair.RightIndex);
    const Entity entity = hurtNode.NodeData.Entity;
    const FixBound3D hurtBound = hurtNode.AABB.Bound;

    const std::optional<HitterInfo> info = TryGetNodeInfo(state, hitter);
    if (!info)
        return;
    // A working copy whose durability carries over from one sphere to the next; each hit writes it
    // back.
    Obstacle obstacle = state.ObstacleStore.UnsafeGetComponentData(entity);
    const Transform transform = state.ObstacleStore.UnsafeGetComponentData<Transform>(entity);
    const ObstacleData* data = StaticDataManagerHelper::TryGetObstacleData(obstacle.ObstacleID);
    if (!data || obstacle.InvincibleFrame >= simulateFrame)
        return;
    // Independent of `IgnoreSameTeam`: an obstacle never takes hits from its owner's team.
    if (GameStateUtility::IsAlly(state, obstacle.OwnerIndex, info->PlayerIndex))
        return;
    // The pair only says that tree nodes matched; here the hitter's own hit bound has to reach the
    // leaf.
    if (!FixBound3D::IsIntersection(info->HitBound, hurtBound))
        return;
    const ActionData* action = StaticDataManagerHelper::TryGetActionData(info->ActionState.ActionDataID);
    if (!action)
        return;
    const FrameBoundData* spheres = TryGetHitSphereIndices(*action, info->ActionState);
    if (!spheres)
        return;

    const int32_t player = info->PlayerIndex;
    const int64_t frame = state.CurrentFrame();
    for (const int32_t sphereIndex : spheres->SphereDataIndices) {
        const HitBoxData& hitBox = action->HitBoxes[sphereIndex];
        const FixSphere sphere = TransformSphere(info->Position, info->Rotation, hitBox.Range);
        // The key limits an obstacle to one hit per hitter, action start and hit box group. Two
        // spheres of one group count once; two groups, or the same action started again, count
        // separately.
        const ObstacleHitRecord record{info->ProjectileEntity, player, entity.Index, info->ActionState.ActionStartFrame,
                                       hitBox.Group};
        for (const FixBox3D& box : data->HurtData.Boxes) {
            // Tested inside the box loop because a hit adds the record: a sphere that touches two
            // boxes of one obstacle deals its damage once.
            if (state.ObstacleHitRecords.Contains(record))
                break;
            const FixVec3 closest = GetClosestPoint(sphere.Position, transform, box);
            // Touching counts: at radius 1, a closest point exactly 1 away is a hit.
            if (FixVec3::Distance(sphere.Position, closest) > sphere.Radius)
                continue;
            const HitData* hitData = StaticDataManagerHelper::TryGetHitData(hitBox.HitDataID);
            if (!hitData)
                continue;
            const PlayerModifier modifier = player < 0 ? PlayerModifier::Default : state.PlayerModifiers[player];
            const int32_t damage = modifier.CalculateDamage(hitData->Damage);
            obstacle.Durability -= damage;
            // The obstacle stays in the store until the command is handled, so further hits in
            // this pass still land and may queue it again. With durability 30, two hits of 20
            // leave 10 and then -10, and the second one queues the removal.
            if (obstacle.Durability <= 0)
                state.RemoveObstacleCommandBuffer.Enqueue({entity, player});
            state.ObstacleStore.UnsafeSetComponentData(entity, obstacle);

            state.ObstacleEventBuffer.Enqueue({
                .Frame = frame,
                .Type = ObstacleEventType::Hit,
                .Entity = entity,
                .DataID = obstacle.ObstacleID,
                .OwnerIndex = obstacle.OwnerIndex,
                .Transform = transform,
                .Damage = damage,
                .SourcePlayerIndex = player,
                .HitID = hitData->HitID,
            });
            // The contact lies halfway between the sphere's centre and the closest point of the
            // box: 0 and 1 on an axis give 0.5.
            const FixVec3 contact = (sphere.Position + closest) * Fix16::Half;
            // The effect's direction runs from the contact to the player, or to the world origin
            // when there is no player.
            const FixVec3 from = player == -1 ? FixVec3::Zero : state.PlayerTransforms[player].Position;
            state.HitEffectEventBuffer.Enqueue({frame, hitData->HitID, contact, from - contact});
            state.ObstacleHitRecords.Add(record);

            // Hit stop and the hit state are for direct hits only; a projectile's hit doesn't
            // freeze its owner.
            if (hitter.NodeOwnerType == OwnerType::Player && player >= 0) {
                state.PlayerActionStates[player].FreezeFrames =
                    static_cast<int32_t>(hitData->HitStopFrame.LogicFrame());
                state.PlayerActionHitStates[player] = PlayerActionHitState::Hit;
            }
            if (hitter.NodeOwnerType == OwnerType::Projectile)
                UpdateProjectileCounter(state, info->ProjectileEntity);
        }
    }
}

// Turns each collision box of one obstacle into a half-plane for the solver in `MotionSystem`,
// relative to the player's position. Each box gives its own line, because the leaf's bound may
// cover gaps between them.
void AddConstraint(GameState& state, int32_t node, int32_t player) {
    const Entity entity = state.ObstacleCollisionAABBTree.GetNode(node).NodeData.Entity;
    const Obstacle obstacle = state.ObstacleStore.UnsafeGetComponentData(entity);
    const Transform transform = state.ObstacleStore.UnsafeGetComponentData<Transform>(entity);
    const ObstacleData* data = StaticDataManagerHelper::TryGetObstacleData(obstacle.ObstacleID);
    if (!data)
        return;
    // Lets a team walk through its own obstacles when the design record asks for it.
    if (obstacle.IgnoreSameTeam && GameStateUtility::IsAlly(state, obstacle.OwnerIndex, player))
        return;
    const FixVec3 position = state.PlayerTransforms[player].Position;
    const Fix16 radius = state.Setting->PlayerRadius;
    for (const FixBox3D& box : data->CollisionData.Boxes) {
        // The closest point is found in 3D, but only its horizontal offset counts from here on.
        const FixVec2 toBox = (GetClosestPoint(position, transform, box) - position).XZ();
        const Fix16 distance = toBox.Magnitude();
        // A player whose centre is inside the box gets no line from it.
        if (distance < Fix16::Epsilon)
            continue;
        // A box 3 away along X with a radius of 1 gives the point (2, 0) and the direction (0,
        // -1), so the centre may come 2 closer. At a distance of 0.5 the factor is -1 and the
        // point is (-0.5, 0), behind the player, which demands a move out of the overlap.
        state.PlayerDisplacementConstraints[player].push_back(
            {toBox * ((distance - radius) / distance), FixVec2{toBox.Y, -toBox.X}.Normalized()});
    }
}

// Calls the action with the player and the target entity of each overlapping pair. The pairs sit
// in the shared list during the calls, so the action must not start another pair search.
template <typename Tree>
void ForEachPair(GameState& state, const Tree& targetTree, const auto& action) {
    GetPotentialIntersection(state, targetTree);
    for (int32_t index = 0; index < state.ReuseIndexPairList.Length(); ++index) {
        const IndexPair pair = state.ReuseIndexPairList[index];
        const int32_t player = state.PlayerMoveAABBTree.GetNode(pair.LeftIndex).NodeData.Index;
        action(player, targetTree.GetNode(pair.RightIndex).NodeData.Entity);
    }
}

bool IsBeforeActivation(int64_t simulateFrame, const GameState& state) {
    // The activation frame itself already counts as active: with 300, frame 299 is before it and
    // frame 300 is not.
    return state.Map->ObstacleActivateFrame.LogicFrame() > simulateFrame;
}

} // namespace

// With spawn frames 0, 50 and 90, a first call at frame 60 queues the first two and leaves the
// index at 2, where the next call resumes.
void HandleMapSpawnObstacle(int64_t simulateFrame, GameState& state) {
    const auto& placements = state.Map->ObstacleSpawnDatas;
    // Not a timetable that stops at the first entry not yet due: an earlier entry that is passed over stays behind.
    for (int32_t index = state.SpawnMapObstacleIndex; index < placements.Length(); ++index) {
        if (placements[index].SpawnFrame.LogicFrame() > simulateFrame)
            continue;
        state.SpawnObstacleCommandBuffer.Enqueue(SpawnObstacleCommandHelper::Generate(placements[index]));
        // Moving past each queued placement keeps it from being queued again in the next frame.
        state.SpawnMapObstacleIndex = index + 1;
    }
}

void HandleSpawnObstacleCommand(int64_t /*simulateFrame*/, GameState& state) {
    // Runs until the buffer is empty, so a command queued during the loop is handled in the same
    // call.
    while (const auto command = state.SpawnObstacleCommandBuffer.TryDequeue()) {
        const Entity entity = ObstacleFactory::CreateObstacle(*command, state);
        // The triggers run after `CreateObstacle` has finished, so they find the obstacle with its
        // leaves, group and transform in place.
        if (const auto obstacle = state.ObstacleStore.TryGetComponentData(entity))
            ObstacleTriggers::Spawn(state, entity, *obstacle);
    }
}

// Walks the collision tree depth first for each player, and adds lines for the leaves that the
// player's move bound touches. The move bounds must be up to date in their tree before this runs.
void ComputeDisplacementConstraintToObstacle(int64_t /*simulateFrame*/, GameState& state) {
    // One shared stack saves an allocation per call; nothing called inside the walk may use it
    // too.
    std::vector<int32_t>& stack = GameState::TreeOperateStack();
    const EntityTree& tree = state.ObstacleCollisionAABBTree;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const int32_t moveNode = state.PlayerMoveBoundNodeIndices[player];
        // A player without a node in the move tree gets no lines.
        if (moveNode < 0)
            continue;
        const FixBound3D moveBound = state.PlayerMoveAABBTree.GetNodeAABB(moveNode).Bound;
        stack.clear();
        stack.push_back(tree.RootIndex());
        while (!stack.empty()) {
            const int32_t node = stack.back();
            stack.pop_back();
            // The index is tested first, so a missing root or child is dropped before the tree is
            // read. A node that misses the bound drops its whole subtree, since it encloses its
            // children.
            if (node < 0 || !FixBound3D::IsIntersection(tree.GetNodeAABB(node).Bound, moveBound))
                continue;
            if (!tree.GetNodeIsLeaf(node)) {
                stack.push_back(tree.GetNodeLeft(node));
                stack.push_back(tree.GetNodeRight(node));
            } else {
                AddConstraint(state, node, player);
            }
        }
    }
}

// Each pair reads the obstacle from the store again, so the damage of several hitters adds up
// within one frame.
void CheckHit(int64_t simulateFrame, GameState& state) {
    GetPotentialHit(state, state.ObstacleHurtAABBTree);
    for (int32_t index = 0; index < state.ReuseIndexPairList.Length(); ++index)
        CheckHitPair(state, state.ReuseIndexPairList[index], simulateFrame);
}

// Once its record is gone, the same hitter, action start and group could hit the obstacle again,
// so a record has to last as long as such a hit is possible.
void RemoveExpiredObstacleHitRecords(int64_t /*simulateFrame*/, GameState& state) {
    state.ObstacleHitRecords.RemoveWhere(
        [&](const ObstacleHitRecord& record) { return state.ExpiredObstacleHitRecordPredicate(record); });
}

// One box stands for the whole group: a player whose move bound overlaps it sets off the proximity
// check of every member, however far away the member is.
void CheckTriggerObstacleGroup(int64_t simulateFrame, GameState& state) {
    if (IsBeforeActivation(simulateFrame, state))
        return;
    ForEachPair(state, state.ObstacleGroupTriggerAABBTree, [&](int32_t player, Entity groupEntity) {
        // Working on a copy, the loop sees the same slots throughout, even if a handler changes
        // the stored group.
        const ObstacleGroup group = state.ObstacleGroupStore.UnsafeGetComponentData(groupEntity);
        // Removed members keep their slots, and are visited with what the store holds at their index.
        for (int32_t slot = 0; slot < ObstacleGroup::Capacity; ++slot) {
            const Entity member = group.GetEntity(slot);
            if (member != Entity::Null)
                ObstacleTriggers::Proximity(state, member, state.ObstacleStore.UnsafeGetComponentData(member), player);
        }
    });
}

// Covers ungrouped obstacles, as only their triggers have leaves in this tree. Each trigger has
// its own leaf, so an obstacle with two overlapping triggers is visited twice for the same player.
void CheckTriggerObstacle(int64_t simulateFrame, GameState& state) {
    if (IsBeforeActivation(simulateFrame, state))
        return;
    ForEachPair(state, state.ObstacleTriggerAABBTree, [&](int32_t player, Entity entity) {
        ObstacleTriggers::Proximity(state, entity, state.ObstacleStore.UnsafeGetComponentData(entity), player);
    });
}

// Not held back by the activation frame, unlike the two proximity checks.
void UpdateObstacle(int64_t /*simulateFrame*/, GameState& state) {
    for (const Entity entity : state.ObstacleStore)
        ObstacleTriggers::Update(state, entity, state.ObstacleStore.UnsafeGetComponentData(entity));
}

void HandleRemoveObstacleCommand(int64_t /*simulateFrame*/, GameState& state) {
    // Children queued below are handled in the same call: if A is the parent of B and B of C,
    // removing A queues B, whose turn queues C.
    while (const auto command = state.RemoveObstacleCommandBuffer.TryDequeue()) {
        // The destroy triggers run while the obstacle still exists.
        if (const auto obstacle = state.ObstacleStore.TryGetComponentData(command->ObstacleEntity))
            ObstacleTriggers::Destroy(state, command->ObstacleEntity, *obstacle, command->DestroyerPlayer);
        ObstacleFactory::RemoveObstacle(*command, state);
        for (const Entity child : state.ObstacleStore) {
            // Children are queued rather than removed on the spot, because the store is being
            // walked. Each then runs its own destroy triggers, with the same destroyer.
            if (state.ObstacleStore.UnsafeGetComponentData(child).ParentObstacleEntity == command->ObstacleEntity)
                state.RemoveObstacleCommandBuffer.Enqueue({child, command->DestroyerPlayer});
        }
    }
}

void GetPotentialIntersection(GameState& state, const EntityTree& targetTree) {
    // The move tree must stay on the left: `ForEachPair` takes the player from the left index and
    // the target from the right. The filter accepts every pair.
    DescendIntersectingPairs(state, state.PlayerMoveAABBTree, targetTree, [](const auto&) { return true; });
}

// Moves the point into the obstacle's local space, finds the closest point of the box there and
// brings it back to world space. With an obstacle at x 10, no yaw and a box from -1 to 1, a target
// at x 15 becomes 5, is held to 1 and returns as 11.
FixVec3 GetClosestPoint(FixVec3 targetWorldPosition, const Transform& sourceTransform, const FixBox3D& box) {
    const FixMatrix2 yaw(sourceTransform.Rotation);
    const FixVec3 offset = targetWorldPosition - sourceTransform.Position;
    // The transpose of a rotation is its inverse, so this undoes the yaw. In these 2D vectors, Y
    // holds the world's Z.
    const FixVec2 localXZ = yaw.Transpose() * offset.XZ();
    const FixVec3 closest = box.GetClosestPoint({localXZ.X, offset.Y, localXZ.Y});
    const FixVec2 worldXZ = yaw * closest.XZ();
    return FixVec3{worldXZ.X, closest.Y, worldXZ.Y} + sourceTransform.Position;
}

} // namespace Dravik::ZQ::GameCore::ObstacleSystem
