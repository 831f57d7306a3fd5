/*
 * Finds which hit volumes touch which hurt volumes and leaves the outcome in HitResults. The bound
 * updates place each owner's volumes for the current action frame, and UpdateHitHurtAABBTree
 * brings one shared tree in line with them. GetPotentialHit then walks the tree for overlapping
 * hit and hurt leaves, and CheckPotentialHit tests those pairs sphere by sphere. Each stage reads
 * what the one before left in the state, so they must run in that order. HitRecords outlives the
 * pass and keeps one swing from landing twice.
 */
#include "battle/steps/hit/HitHurtTreeOperationSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore::HitHurtTreeOperationSystem {

namespace {

using OwnerType = HitHurtNodeData::OwnerType;
using BoundType = HitHurtNodeData::BoundType;

/// Looping actions repeat their spheres every `ModuloFrame`.
ActionFrameKey KeyOf(const ActionState& actionState, const ActionData* actionData) {
    int32_t frame = actionState.FrameInAction;
    if (actionData) {
        // A modulo of zero or less means no repeat and also avoids dividing by zero. With a modulo
        // of 50, frame 130 looks up frame 30.
        const int64_t modulo = actionData->ModuloFrame.LogicFrame();
        if (modulo > 0)
            frame = static_cast<int32_t>(frame % modulo);
    }
    return {actionState.ActionDataID, frame};
}

ActionFrameKey KeyOf(const ActionState& actionState) {
    return KeyOf(actionState, StaticDataManagerHelper::TryGetActionData(actionState.ActionDataID));
}

// A frame without data gives an empty bound, which later makes UpdateNode take the leaf out of the
// tree.
FixBound3D HitBoundOf(ActionFrameKey key) {
    const FrameBoundData* data = FrameBoundDataLookup::Instance().TryGetHitFrameBoundData(key);
    return data ? data->Bound : FixBound3D::Empty;
}

FixBound3D HurtBoundOf(ActionFrameKey key) {
    const FrameBoundData* data = FrameBoundDataLookup::Instance().TryGetHurtFrameBoundData(key);
    return data ? data->Bound : FixBound3D::Empty;
}

/// Turns and moves the local bound only when something about it changed.
void UpdateBoundState(BoundState& boundState, const FixBound3D& localBound, TransformDirtyState dirty,
                      const FixMatrix2& rotation, FixVec3 position) {
    // Compared before LocalBound is overwritten on the next line; the other way round no change
    // would be seen.
    const bool changed = !(localBound == boundState.LocalBound);
    boundState.LocalBound = localBound;
    if (changed || dirty.HasFlags(TransformDirtyFlags::Rotation)) {
        // The rotated bound is kept apart from the world bound, so an owner that only moves needs
        // a translation and no new rotation. An empty bound is passed through unturned, which
        // keeps it recognisable as empty.
        boundState.LocalRotateBound = localBound.IsEmpty() ? localBound : localBound.HorizontalRotate(rotation);
    } else if (!dirty.HasFlags(TransformDirtyFlags::Position)) {
        // Neither shape, rotation nor position changed, so the stored world bound still holds.
        return;
    }
    boundState.WorldBound = localBound.IsEmpty() ? localBound : boundState.LocalRotateBound.Translate(position);
}

void UpdateShadowCloneBound(GameState& state, int32_t playerID, const FixMatrix2& playerRotation,
                            FixVec3 playerPosition, ActionFrameKey key) {
    // Clones play the owner's action and share its facing, so one lookup serves all clones of this
    // player.
    const FixBound3D localBound = HitBoundOf(key);
    // No dirty flags are read for clones, so both are assumed set and the bound is placed anew on
    // each call.
    constexpr TransformDirtyState kMoved(TransformDirtyFlags::Position | TransformDirtyFlags::Rotation);
    for (const Entity entity : state.ShadowCloneStore) {
        const ShadowClone clone = state.ShadowCloneStore.UnsafeGetComponentData(entity);
        if (clone.OwnerPlayer != playerID)
            continue;
        // A clone only hits: its hurt bound is never placed.
        HitDetectionState detection = state.ShadowCloneStore.UnsafeGetComponentData<HitDetectionState>(entity);
        UpdateBoundState(detection.HitBoundState, localBound, kMoved, playerRotation,
                         clone.GetWorldPosition(playerPosition, playerRotation));
        // The detection state was read as a copy, so the new bound is lost unless it is stored.
        state.ShadowCloneStore.UnsafeSetComponentData(entity, detection);
    }
}

/// A leaf keeps the payload of its first insertion until its bound empties and it is removed.
void UpdateNode(int32_t& nodeIndex, const FixBound3D& bound, const HitHurtNodeData& nodeData, Fix16 enlarge,
                HitHurtTree& tree) {
    // An index of -1 means that the owner has no leaf. Resetting it after the removal matters, as
    // a stale index could point at a node that the tree has given to someone else.
    if (bound.IsEmpty()) {
        if (nodeIndex >= 0) {
            tree.Remove(nodeIndex);
            nodeIndex = -1;
        }
        return;
    }
    if (nodeIndex < 0) {
        // The stored bound is larger than the real one, so small moves need no change to the tree.
        // The price is false overlaps, which CheckPair sorts out with the exact bounds.
        nodeIndex = tree.Insert({bound.Enlarge(enlarge)}, nodeData);
        return;
    }
    const auto& node = tree.GetNode(nodeIndex);
    // With a leaf stored as -0.5 to 2.5 along an axis, a bound that moves from 0..2 to 0.3..2.3
    // stays inside and costs nothing, while 0.6..2.6 is inserted again.
    if (node.NodeData == nodeData && node.AABB.Bound.Contains(bound))
        return;
    // Copied before the removal, since node may refer to storage inside the tree.
    const HitHurtNodeData kept = node.NodeData;
    tree.Remove(nodeIndex);
    nodeIndex = tree.Insert({bound.Enlarge(enlarge)}, kept);
}

void UpdatePlayerBoundTree(GameState& state) {
    const Fix16 enlarge = state.Setting->BoundEnlargeAmount;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // The player index travels in the Index of the entity, where TryGetNodeInfo reads it back;
        // generation 0 is a filler for players.
        const Entity owner{player, 0};
        const int32_t team = state.Players[player].TeamID;
        // Hit and hurt bounds have separate leaves, so either can leave the tree while the other
        // stays, as when an action has no hit spheres in this frame.
        UpdateNode(state.PlayerHitBoundNodeIndices[player], state.PlayerHitBounds[player],
                   {owner, team, OwnerType::Player, BoundType::Hit}, enlarge, state.HitHurtAABBTree);
        UpdateNode(state.PlayerHurtBoundNodeIndices[player], state.PlayerHurtBounds[player],
                   {owner, team, OwnerType::Player, BoundType::Hurt}, enlarge, state.HitHurtAABBTree);
    }
}

// UpdateNode writes the leaf indices into detection, so the caller has to store it afterwards.
// Otherwise the next pass would work with an old index and insert a second leaf or remove the
// wrong one.
void UpdateDetectionNodes(HitDetectionState& detection, Entity owner, int32_t team, OwnerType ownerType,
                          GameState& state) {
    const Fix16 enlarge = state.Setting->BoundEnlargeAmount;
    UpdateNode(detection.HitBoundState.NodexIndex, detection.HitBoundState.WorldBound,
               {owner, team, ownerType, BoundType::Hit}, enlarge, state.HitHurtAABBTree);
    UpdateNode(detection.HurtBoundState.NodexIndex, detection.HurtBoundState.WorldBound,
               {owner, team, ownerType, BoundType::Hurt}, enlarge, state.HitHurtAABBTree);
}

void UpdateProjectileBoundTree(GameState& state) {
    for (const Entity entity : state.ProjectileStore) {
        const Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(entity);
        HitDetectionState detection = state.ProjectileStore.UnsafeGetComponentData<HitDetectionState>(entity);
        UpdateDetectionNodes(detection, entity, projectile.TeamID, OwnerType::Projectile, state);
        state.ProjectileStore.UnsafeSetComponentData(entity, detection);
    }
}

void UpdateShadowCloneBoundTree(GameState& state) {
    for (const Entity entity : state.ShadowCloneStore) {
        const ShadowClone clone = state.ShadowCloneStore.UnsafeGetComponentData(entity);
        HitDetectionState detection = state.ShadowCloneStore.UnsafeGetComponentData<HitDetectionState>(entity);
        // A clone has no team of its own here and takes that of its owner.
        UpdateDetectionNodes(detection, entity, state.Players[clone.OwnerPlayer].TeamID, OwnerType::ShadowClone, state);
        state.ShadowCloneStore.UnsafeSetComponentData(entity, detection);
    }
}

const FixBound3D& BoundOf(const HitDetectionState& detection, BoundType type) {
    // Static because the function returns a reference, which must outlive the call. Types other
    // than Hit and Hurt get this empty bound.
    static constexpr FixBound3D kEmpty = FixBound3D::Empty;
    if (type == BoundType::Hit)
        return detection.HitBoundState.WorldBound;
    return type == BoundType::Hurt ? detection.HurtBoundState.WorldBound : kEmpty;
}

std::optional<std::span<const int32_t>> SphereIndices(const ActionState& actionState, bool hit) {
    const ActionData* actionData = StaticDataManagerHelper::TryGetActionData(actionState.ActionDataID);
    if (!actionData)
        return std::nullopt;
    // Uses the same wrapped frame as the bound lookup, so spheres and bounds belong to the same
    // moment of a looping action.
    const ActionFrameKey key = KeyOf(actionState, actionData);
    const FrameBoundDataLookup& lookup = FrameBoundDataLookup::Instance();
    const FrameBoundData* data = hit ? lookup.TryGetHitFrameBoundData(key) : lookup.TryGetHurtFrameBoundData(key);
    if (!data)
        return std::nullopt;
    // A view into the lookup's own data, not a copy. The values are positions in the action's
    // HitBoxes or HurtBoxes.
    return std::span<const int32_t>(data->SphereDataIndices);
}

void CheckPair(GameState& state, const PotentialHit& potentialHit) {
    // A leaf names its owner and nothing more current than that, so position, action and bound are
    // read afresh from the state. An owner that is gone drops the pair.
    const auto source = TryGetNodeInfo(state, potentialHit.Source);
    const auto target = TryGetNodeInfo(state, potentialHit.Target);
    // Tests the real bounds, as the tree compared enlarged ones.
    if (!source || !target || !FixBound3D::IsIntersection(source->Bound, target->Bound))
        return;
    const ActionData* sourceAction = StaticDataManagerHelper::TryGetActionData(source->ActionState.ActionDataID);
    const ActionData* targetAction = StaticDataManagerHelper::TryGetActionData(target->ActionState.ActionDataID);
    if (!sourceAction || !targetAction)
        return;
    const auto hitIndices = TryGetHitSphereIndices(source->ActionState);
    const auto hurtIndices = TryGetHurtSphereIndices(target->ActionState);
    if (!hitIndices || !hurtIndices)
        return;

    for (const int32_t hitIndex : *hitIndices) {
        const HitBoxData& hitBox = sourceAction->HitBoxes[hitIndex];
        for (const int32_t hurtIndex : *hurtIndices) {
            const HurtBoxData& hurtBox = targetAction->HurtBoxes[hurtIndex];
            // Boxes must share at least one detection flag: 01 against 11 goes on, 01 against 10
            // is skipped.
            if ((hitBox.Flags & hurtBox.Flags) == HitDetectFlags::None)
                continue;
            // The record names both owners, the start of the source's action and the hit group,
            // but no hurt box. Two spheres of group 1 that touch one target therefore give one
            // hit, and a sphere of group 2 can give another. An action started in a later frame
            // has a new record and may hit again.
            const HitRecord record{
                source->PlayerIndex,           source->NonPlayerObjectEntity,        target->PlayerIndex,
                target->NonPlayerObjectEntity, source->ActionState.ActionStartFrame, hitBox.Group};
            if (state.HitRecords.Contains(record))
                continue;
            // The spheres are placed in the world after the cheaper flag and record tests, and
            // with the owners' current transforms. Half the sum of their centres serves as the
            // contact point.
            const FixSphere hitSphere = TransformSphere(source->Position, source->Rotation, hitBox.Range);
            const FixSphere hurtSphere = TransformSphere(target->Position, target->Rotation, hurtBox.Range);
            if (!hitSphere.IsOverlap(hurtSphere))
                continue;
            // Recorded at the first overlapping pair: the rest of this group between the two owners is skipped.
            state.HitRecords.Add(record);
            state.HitResults.push_back({
                .SourceType = potentialHit.Source.NodeOwnerType,
                .SourcePlayerIndex = source->PlayerIndex,
                .SourceProjectileEntity = potentialHit.Source.OwnerEntity,
                .TargetType = potentialHit.Target.NodeOwnerType,
                .TargetPlayerIndex = target->PlayerIndex,
                .TargetProjectileEntity = potentialHit.Target.OwnerEntity,
                .HitBoxData = hitBox,
                .HurtBoxData = hurtBox,
                .ContactPos = (hitSphere.Position + hurtSphere.Position) * Fix16::Half,
            });
        }
    }
}

} // namespace

void UpdatePlayerBound(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionFrameKey key = KeyOf(state.PlayerActionStates[player]);
        // Both start empty, so a player who is dead or incorporeal loses its leaves in the next
        // tree update and can neither hit nor be hit.
        FixBound3D hitBound = FixBound3D::Empty;
        FixBound3D hurtBound = FixBound3D::Empty;
        const CharacterState& character = state.PlayerCharacterStates[player];
        // Player bounds are turned and moved afresh each time, without the dirty flags that
        // projectiles use.
        if (character.LifePhase == LifePhase::Alive && character.PhysicalPhase != PhysicalPhase::Incorporeal) {
            const FixMatrix2& rotation = state.PlayerRotationStates[player].FacingRotation;
            const FixVec3 position = state.PlayerTransforms[player].Position;
            if (const FrameBoundData* data = FrameBoundDataLookup::Instance().TryGetHitFrameBoundData(key))
                hitBound = data->Bound.HorizontalRotate(rotation).Translate(position);
            if (const FrameBoundData* data = FrameBoundDataLookup::Instance().TryGetHurtFrameBoundData(key))
                hurtBound = data->Bound.HorizontalRotate(rotation).Translate(position);
            UpdateShadowCloneBound(state, player, rotation, position, key);
        }
        state.PlayerHitBounds[player] = hitBound;
        state.PlayerHurtBounds[player] = hurtBound;
    }
}

void UpdateProjectileBound(int64_t /*simulateFrame*/, GameState& state) {
    for (const Entity entity : state.ProjectileStore) {
        const Projectile projectile = state.ProjectileStore.UnsafeGetComponentData(entity);
        // An inactive projectile keeps where it last was.
        if (!projectile.Active)
            continue;
        const ActionFrameKey key = KeyOf(projectile.ActionState);
        // The flags let UpdateBoundState skip projectiles that neither moved nor turned and whose
        // local bounds stayed the same. They are read here and not cleared.
        const auto dirty = state.ProjectileStore.UnsafeGetComponentData<TransformDirtyState>(entity);
        const auto rotation = state.ProjectileStore.UnsafeGetComponentData<FixMatrix2>(entity);
        HitDetectionState detection = state.ProjectileStore.UnsafeGetComponentData<HitDetectionState>(entity);
        const FixVec3 position = projectile.Transform.Position;
        UpdateBoundState(detection.HitBoundState, HitBoundOf(key), dirty, rotation, position);
        UpdateBoundState(detection.HurtBoundState, HurtBoundOf(key), dirty, rotation, position);
        state.ProjectileStore.UnsafeSetComponentData(entity, detection);
    }
}

// Players, projectiles and clones share one tree, so a single walk finds pairs across the kinds.
// The order of the updates can shape the tree, and with it the order in which hits are later
// resolved, so peers must keep the same one.
void UpdateHitHurtAABBTree(int64_t /*simulateFrame*/, GameState& state) {
    UpdatePlayerBoundTree(state);
    UpdateProjectileBoundTree(state);
    UpdateShadowCloneBoundTree(state);
}

void GetPotentialHit(int64_t /*simulateFrame*/, GameState& state) {
    state.PotentialHits.clear();
    // The stack is shared and reused between calls to save allocations, so whatever it still holds
    // is cleared first.
    std::vector<IndexPair>& stack = GameState::TreePairOperateStack();
    stack.clear();
    const HitHurtTree& tree = state.HitHurtAABBTree;
    const int32_t root = tree.RootIndex();
    // An empty tree or a single leaf has no pair to offer, and a leaf has no children to start
    // from.
    if (root < 0 || tree.GetNodeIsLeaf(root))
        return;

    stack.push_back({tree.GetNodeLeft(root), tree.GetNodeRight(root)});
    while (!stack.empty()) {
        const IndexPair pair = stack.back();
        stack.pop_back();
        const auto a = tree.GetNode(pair.LeftIndex);
        const auto b = tree.GetNode(pair.RightIndex);
        const BoundType typeA = a.NodeData.NodeBoundType;
        const BoundType typeB = b.NodeData.NodeBoundType;
        // Only hit leaves, or only hurt leaves, on both sides: nothing below can pair up.
        if (typeA != BoundType::Hybrid && typeA == typeB)
            continue;

        // When the bounds do not meet, no pair across the two subtrees can, so that whole branch
        // is dropped.
        if (FixBound3D::IsIntersection(a.AABB.Bound, b.AABB.Bound)) {
            if (a.IsLeaf() && b.IsLeaf()) {
                // Two leaves of the same type were skipped above, so one side hits and the other
                // is hurt. The hitting one goes first, because CheckPair takes the first as the
                // source.
                const bool aHits = typeA == BoundType::Hit;
                state.PotentialHits.push_back({aHits ? a.NodeData : b.NodeData, aHits ? b.NodeData : a.NodeData});
            } else if (!a.IsLeaf() && !b.IsLeaf()) {
                // Each child of one side meets each child of the other; the pairs inside a or
                // inside b are left to the sibling step below.
                stack.push_back({a.Left, b.Left});
                stack.push_back({a.Left, b.Right});
                stack.push_back({a.Right, b.Left});
                stack.push_back({a.Right, b.Right});
            } else if (a.IsLeaf()) {
                // The leaf stays as it is while the other side is opened, one level per step.
                stack.push_back({pair.LeftIndex, b.Left});
                stack.push_back({pair.LeftIndex, b.Right});
            } else {
                stack.push_back({pair.RightIndex, a.Left});
                stack.push_back({pair.RightIndex, a.Right});
            }
        }
        // Lies outside the overlap test, as two siblings that do not touch can still hold hits
        // within themselves. Descending only from a sibling pair visits each subtree's inner pairs
        // once: with leaves A, B under one node and C, D under the other, the root pair leads to
        // AB and CD here and to the four crossings above. A subtree of one type has nothing to
        // pair.
        if (a.Parent == b.Parent) {
            if (!a.IsLeaf() && typeA == BoundType::Hybrid)
                stack.push_back({a.Left, a.Right});
            if (!b.IsLeaf() && typeB == BoundType::Hybrid)
                stack.push_back({b.Left, b.Right});
        }
    }
}

void CheckPotentialHit(int64_t /*simulateFrame*/, GameState& state) {
    // Results last for one pass, while HitRecords is kept here, so a group that struck in an
    // earlier frame stays barred.
    state.HitResults.clear();
    for (const PotentialHit& potentialHit : state.PotentialHits)
        CheckPair(state, potentialHit);
}

std::optional<HitHurtNodeInfo> TryGetNodeInfo(const GameState& state, const HitHurtNodeData& nodeData) {
    const Entity owner = nodeData.OwnerEntity;
    switch (nodeData.NodeOwnerType) {
    case OwnerType::Player: {
        const int32_t player = owner.Index;
        // A player's bounds live in plain arrays, chosen by the type of the leaf; another type
        // gives an empty bound.
        const FixBound3D& bound = nodeData.NodeBoundType == BoundType::Hit    ? state.PlayerHitBounds[player]
                                  : nodeData.NodeBoundType == BoundType::Hurt ? state.PlayerHurtBounds[player]
                                                                              : FixBound3D::Empty;
        return HitHurtNodeInfo{player,
                               state.PlayerActionStates[player],
                               state.PlayerTransforms[player].Position,
                               state.PlayerRotationStates[player].FacingRotation,
                               bound,
                               Entity::Null};
    }
    case OwnerType::Projectile: {
        // The entity may have left the store since its leaf was made. This test also permits the
        // unchecked reads below, which rely on the entity being present.
        const auto projectile = state.ProjectileStore.TryGetComponentData(owner);
        if (!projectile)
            return std::nullopt;
        const auto detection = state.ProjectileStore.UnsafeGetComponentData<HitDetectionState>(owner);
        // The player index is that of the owner, but the entity is filled in as well, so hit
        // records keep a projectile apart from its owner's own strikes.
        return HitHurtNodeInfo{projectile->PlayerIndex,
                               projectile->ActionState,
                               projectile->Transform.Position,
                               state.ProjectileStore.UnsafeGetComponentData<FixMatrix2>(owner),
                               BoundOf(detection, nodeData.NodeBoundType),
                               owner};
    }
    case OwnerType::ShadowClone: {
        const auto clone = state.ShadowCloneStore.TryGetComponentData(owner);
        if (!clone)
            return std::nullopt;
        const auto detection = state.ShadowCloneStore.UnsafeGetComponentData<HitDetectionState>(owner);
        const int32_t player = clone->OwnerPlayer;
        const FixMatrix2& rotation = state.PlayerRotationStates[player].FacingRotation;
        // A clone hits with its owner's current action and facing from its own place, so its
        // spheres follow the owner's animation.
        return HitHurtNodeInfo{player,
                               state.PlayerActionStates[player],
                               clone->GetWorldPosition(state.PlayerTransforms[player].Position, rotation),
                               rotation,
                               BoundOf(detection, nodeData.NodeBoundType),
                               owner};
    }
    default: return std::nullopt;
    }
}

std::optional<std::span<const int32_t>> TryGetHitSphereIndices(const ActionState& actionState) {
    return SphereIndices(actionState, true);
}

std::optional<std::span<const int32_t>> TryGetHurtSphereIndices(const ActionState& actionState) {
    return SphereIndices(actionState, false);
}

// Turns about the vertical axis alone: height and radius stay as they are, and the Y of the turned
// 2D vector is the world Z. A sphere at (1, 2, 0), under a quarter turn that takes X to Z, becomes
// (0, 2, 1), and for an owner at (10, 0, 5) it ends at (10, 2, 6).
FixSphere TransformSphere(FixVec3 position, const FixMatrix2& rotation, const FixSphere& sphere) {
    const FixVec2 turned = rotation * sphere.Position.XZ();
    return {position + FixVec3{turned.X, sphere.Position.Y, turned.Y}, sphere.Radius};
}

} // namespace Dravik::ZQ::GameCore::HitHurtTreeOperationSystem
