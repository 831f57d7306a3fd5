#pragma once

#include "battle/data/Transform.h"
#include "battle/state/GameState.h"
#include "math/FixBox3D.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// Obstacles come from the map's timetable and from spawn commands, fire their triggers, block players, take hits and
/// are removed with their children.
namespace ObstacleSystem {

void HandleMapSpawnObstacle(int64_t simulateFrame, GameState& state);
/// Also creates what the spawn triggers of new obstacles queue meanwhile.
void HandleSpawnObstacleCommand(int64_t simulateFrame, GameState& state);
void ComputeDisplacementConstraintToObstacle(int64_t simulateFrame, GameState& state);
void CheckHit(int64_t simulateFrame, GameState& state);
void RemoveExpiredObstacleHitRecords(int64_t simulateFrame, GameState& state);
void CheckTriggerObstacleGroup(int64_t simulateFrame, GameState& state);
void CheckTriggerObstacle(int64_t simulateFrame, GameState& state);
void UpdateObstacle(int64_t simulateFrame, GameState& state);
/// Runs the destroy triggers first, and removes the children in the same step.
void HandleRemoveObstacleCommand(int64_t simulateFrame, GameState& state);

/// Pairs (player move leaf, target leaf) whose bounds intersect, into `ReuseIndexPairList`, in descent order.
void GetPotentialIntersection(GameState& state, const EntityTree& targetTree);

/// Pairs (leaf of `treeA`, leaf of `treeB`) whose bounds intersect, into `ReuseIndexPairList`, in descent order. Nodes
/// of `treeA` that `acceptA` refuses are not descended.
template <typename TreeA, typename TreeB, typename AcceptA>
void DescendIntersectingPairs(GameState& state, const TreeA& treeA, const TreeB& treeB, AcceptA&& acceptA) {
    state.ReuseIndexPairList.clear();
    std::vector<IndexPair>& stack = GameState::TreePairOperateStack();
    stack.clear();
    stack.push_back({treeA.RootIndex(), treeB.RootIndex()});
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        if (a < 0 || b < 0)
            continue;
        const auto& nodeA = treeA.GetNode(a);
        if (!acceptA(nodeA))
            continue;
        const auto& nodeB = treeB.GetNode(b);
        if (!FixBound3D::IsIntersection(nodeA.AABB.Bound, nodeB.AABB.Bound))
            continue;
        const bool leafA = nodeA.IsLeaf();
        const bool leafB = nodeB.IsLeaf();
        if (!leafA && !leafB) {
            stack.push_back({nodeA.Left, nodeB.Left});
            stack.push_back({nodeA.Left, nodeB.Right});
            stack.push_back({nodeA.Right, nodeB.Left});
            stack.push_back({nodeA.Right, nodeB.Right});
        } else if (leafA && !leafB) {
            stack.push_back({a, nodeB.Left});
            stack.push_back({a, nodeB.Right});
        } else if (!leafA) {
            stack.push_back({nodeA.Left, b});
            stack.push_back({nodeA.Right, b});
        } else {
            state.ReuseIndexPairList.push_back({a, b});
        }
    }
}

/// Pairs (hit-and-hurt leaf, target leaf) whose bounds intersect, through hit-bearing nodes only, into
/// `ReuseIndexPairList`, in descent order.
template <typename TNodeData>
void GetPotentialHit(GameState& state, const AABBTree<FixAABB3D, TNodeData>& targetTree) {
    using BoundType = HitHurtNodeData::BoundType;
    DescendIntersectingPairs(state, state.HitHurtAABBTree, targetTree, [](const auto& node) {
        const BoundType boundType = node.NodeData.NodeBoundType;
        return boundType == BoundType::Hybrid || boundType == BoundType::Hit;
    });
}

/// The point of the box, placed by `sourceTransform`, that is nearest to the target.
FixVec3 GetClosestPoint(FixVec3 targetWorldPosition, const Transform& sourceTransform, const FixBox3D& box);

} // namespace ObstacleSystem

} // namespace Dravik::ZQ::GameCore
