/*
 * Stops projectiles at walls in two passes. CheckHit has ObstacleSystem pair hit and hurt leaves
 * with wall leaves, then CheckPair narrows each pair from the bounding box down to the spheres of
 * the projectile's current action frame. A hit only queues work: the projectile is marked inactive
 * and stays in the store until ProjectileSystem handles the removal command.
 */
#include "battle/steps/obstacle/WallSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/steps/obstacle/ObstacleSystem.h"

namespace Dravik::ZQ::GameCore::WallSystem {

namespace {

void DestroyProjectile(GameState& state, Entity entity) {
    Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(entity);
    projectile.Active = false;
    // The zero makes HandleRemoveProjectileCommand report Destroy instead of Despawn.
    projectile.HitCounter = 0;
    state.ProjectileStore.UnsafeSetComponentData(entity, projectile);
    state.RemoveProjectileCommandBuffer.Enqueue({entity});
}

void CheckPair(GameState& state, const IndexPair& pair, int64_t simulateFrame) {
    const HitHurtNodeData& hitter = state.HitHurtAABBTree.GetNode(pair.LeftIndex).NodeData;
    // A character's own spheres pass through walls.
    if (hitter.NodeOwnerType != HitHurtNodeData::OwnerType::Projectile)
        return;
    const auto& wallNode = state.WallAABBTree.GetNode(pair.RightIndex);
    const Entity entity = hitter.OwnerEntity;
    const Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(entity);
    const FixMatrix2 rotation = state.ProjectileStore.UnsafeGetComponentData<FixMatrix2>(entity);
    const FixBound3D hitBound =
        state.ProjectileStore.UnsafeGetComponentData<HitDetectionState>(entity).HitBoundState.WorldBound;
    if (!FixBound3D::IsIntersection(hitBound, wallNode.AABB.Bound))
        return;
    const ActionData* action = StaticDataManagerHelper::TryGetActionData(projectile.ActionState.ActionDataID);
    if (!action)
        return;
    int32_t frameInAction = projectile.ActionState.FrameInAction;
    // Frames wrap for looping actions: with a modulo of 10, frame 23 looks up the spheres of frame
    // 3. Below 1 the frame is used as it is.
    const int64_t modulo = action->ModuloFrame.LogicFrame();
    if (modulo >= 1)
        frameInAction = static_cast<int32_t>(frameInAction % modulo);
    const FrameBoundData* spheres =
        FrameBoundDataLookup::Instance().TryGetHitFrameBoundData({action->ActionID, frameInAction});
    if (!spheres)
        return;

    const WallEntity wall = state.WallEntities[wallNode.NodeData.Index];
    const FixVec3 position = projectile.Transform.Position;
    const int32_t player = projectile.PlayerIndex;
    for (const int32_t sphereIndex : spheres->SphereDataIndices) {
        const HitBoxData& hitBox = action->HitBoxes[sphereIndex];
        // The rotation turns only X and Z. Y is just added, so a sphere keeps its height offset
        // whichever way the projectile faces.
        const FixVec2 centerXZ = rotation * hitBox.Range.Position.XZ() + position.XZ();
        const FixVec3 center{centerXZ.X, hitBox.Range.Position.Y + position.Y, centerXZ.Y};
        const FixVec3 closest = ObstacleSystem::GetClosestPoint(center, wall.Transform, wall.Box);
        if (FixVec3::Distance(center, closest) > hitBox.Range.Radius)
            continue;
        // The loop goes on after a hit, so two touching spheres queue two removals and two
        // effects. The second removal is skipped when the queue is handled.
        DestroyProjectile(state, entity);
        const FixVec3 contact = (center + closest) * Fix16::Half;
        // Without an owning player (-1) the effect's direction is measured from the world origin.
        const FixVec3 from = player == -1 ? FixVec3::Zero : state.PlayerTransforms[player].Position;
        state.HitEffectEventBuffer.Enqueue({simulateFrame, hitBox.HitDataID, contact, from - contact});
    }
}

} // namespace

void CheckHit(int64_t simulateFrame, GameState& state) {
    ObstacleSystem::GetPotentialHit(state, state.WallAABBTree);
    for (int32_t index = 0; index < state.ReuseIndexPairList.Length(); ++index)
        CheckPair(state, state.ReuseIndexPairList[index], simulateFrame);
}

} // namespace Dravik::ZQ::GameCore::WallSystem
