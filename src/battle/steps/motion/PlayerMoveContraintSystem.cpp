#include "battle/steps/motion/PlayerMoveContraintSystem.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

namespace {

FixLine2D LineThrough(FixVec2 point, FixVec2 direction) {
    return {point, direction};
}

FixVec2 Perpendicular(FixVec2 v) {
    return {v.Y, -v.X};
}

/// The constraints that keep two moving players from running into each other, shared by how much room each has.
void AddPairConstraints(GameState& state, int32_t a, int32_t b) {
    const FixVec2 positionA = state.PlayerTransforms[a].Position.XZ();
    const FixVec2 positionB = state.PlayerTransforms[b].Position.XZ();
    const FixCircle2D& rangeA = state.PlayerDisplacementRanges[a];
    const FixCircle2D& rangeB = state.PlayerDisplacementRanges[b];
    const Fix16 reach = 2_fx * state.Setting->PlayerRadius;

    // Out of reach even if both went all the way.
    if (((positionA + rangeA.Center) - (positionB + rangeB.Center)).Magnitude() > rangeA.Radius + rangeB.Radius + reach)
        return;

    const FixVec2 v = rangeA.Center - rangeB.Center;
    const FixVec2 x = positionB - positionA;
    const Fix16 sqrDistance = FixVec2::Dot(x, x);
    const Fix16 distance = Fix16::Sqrt(sqrDistance);
    const FixVec2 w = v - x;
    const Fix16 t = FixVec2::Dot(w, x);
    if (distance < Fix16::Epsilon || FixVec2::Dot(w, w) < Fix16::Epsilon)
        return;

    FixVec2 direction;
    FixVec2 u;
    if ((t < Fix16::Zero && t * t > reach * reach * FixVec2::Dot(w, w)) || sqrDistance < reach * reach) {
        // Cut off, or already overlapping.
        const FixVec2 unitW = w.Normalized();
        u = x + unitW * reach - v;
        direction = {-unitW.Y, unitW.X};
    } else {
        // Along one of the two legs of the cone of collision.
        const Fix16 leg = Fix16::Sqrt(sqrDistance - reach * reach);
        // `x.Normalized()`, whose length was taken above and is at least one raw unit.
        const FixVec2 k = x * (Fix16::One / distance);
        const Fix16 legRatio = leg / distance;
        const Fix16 reachRatio = reach / distance;
        if (FixMatrix2::Determinant(x, w) > Fix16::Zero)
            direction = -FixVec2{k.X * legRatio - k.Y * reachRatio, k.X * reachRatio + k.Y * legRatio};
        else
            direction = {k.X * legRatio + k.Y * reachRatio, -k.X * reachRatio + k.Y * legRatio};
        u = direction * FixVec2::Dot(v, direction) - v;
    }

    const Fix16 rooms = rangeA.Radius + rangeB.Radius;
    const Fix16 overlap =
        FixMatrix2::Determinant(direction, u) > Fix16::Zero ? rooms - u.Magnitude() : rooms + u.Magnitude();
    if (overlap < Fix16::Zero)
        return;

    const FixVec2 normal = Perpendicular(direction);
    const Fix16 roomA = rangeA.Radius - FixVec2::Dot(normal, rangeA.Center);
    const Fix16 roomB = rangeB.Radius - FixVec2::Dot(-normal, rangeB.Center);
    const Fix16 rooms2 = roomA + roomB;
    auto& constraintsA = state.PlayerDisplacementConstraints[a];
    auto& constraintsB = state.PlayerDisplacementConstraints[b];
    if (overlap >= rooms2) {
        constraintsA.push_back(LineThrough(FixVec2::Zero, direction));
        constraintsB.push_back(LineThrough(FixVec2::Zero, -direction));
        return;
    }
    const Fix16 share = overlap / rooms2;
    constraintsA.push_back(LineThrough(rangeA.Center + normal * (roomA * share - rangeA.Radius), direction));
    constraintsB.push_back(LineThrough(rangeB.Center + -normal * (roomB * share - rangeB.Radius), -direction));
}

FixVec2 VertexXZ(const ReadOnlyHalfEdgeMesh& mesh, int32_t vertex) {
    return mesh.GetVertex(vertex).Position.XZ();
}

/// Walks the faces that the player can see through the edges its circle crosses, and bounds it by the border edges and
/// open corners that lie within reach.
void AddLandformConstraints(GameState& state, int32_t player) {
    const ReadOnlyHalfEdgeMesh& mesh = state.Map->MeshData;
    const Fix16 radius = state.Setting->PlayerRadius;
    const FixVec2 p = state.PlayerTransforms[player].Position.XZ();
    const FixCircle2D& range = state.PlayerDisplacementRanges[player];
    const FixCircle2D reach{p + range.Center, radius + range.Radius};
    auto& constraints = state.PlayerDisplacementConstraints[player];

    std::vector<HalfEdgeTraverseData>& stack = GameState::HalfEdgeOperateStack();
    SmallSet<int32_t>& openVertices = GameState::IndexSet();
    stack.clear();
    openVertices.Clear();

    // A border edge within reach bounds the move at the point of it nearest to the player.
    const auto crossOrBound = [&](FixVec2 from, FixVec2 to, const EdgeReference& opposite,
                                  const HalfEdgeTraverseData& next) {
        const FixLineSegment2D segment{from, to};
        if (!reach.IsIntersection(segment))
            return;
        if (opposite.IsValid())
            stack.push_back(next);
        else
            PlayerMoveContraintSystem::AddConstraint(constraints, segment.ClosestPointOnSegment(p) - p, radius);
    };

    const int32_t standFace = state.PlayerStandTriangleIndices[player];
    const Face& stand = mesh.GetFace(standFace);
    for (int32_t edge = 0; edge < 3; ++edge) {
        const int32_t startVertex = stand.Edge(EdgeReference::PrevEdgeIndex(edge)).EndVertexIndex;
        const int32_t endVertex = stand.Edge(edge).EndVertexIndex;
        const EdgeReference& opposite = stand.Edge(edge).OppositeEdge;
        crossOrBound(VertexXZ(mesh, startVertex), VertexXZ(mesh, endVertex), opposite,
                     {opposite.FaceIndex, opposite.EdgeIndex, startVertex, endVertex});
        const Vertex& end = mesh.GetVertex(endVertex);
        if (end.OpenVertex && reach.Contains(end.Position.XZ()))
            openVertices.Add(endVertex);
    }

    // The funnel between the two apex lines only narrows, so the walk ends without marking faces, and enters a face
    // through each of its edges at most once. Only a player who is not on the face that the state names, as a broken
    // snapshot can have it, would walk further, and perhaps for ever.
    int64_t entriesLeft = 3 * static_cast<int64_t>(mesh.FaceCount()) + 3;
    while (!stack.empty()) {
        if (--entriesLeft < 0)
            throw InvalidOperationError(fmt::format("The ground walk of player {0} does not end.", player));
        const HalfEdgeTraverseData entry = stack.back();
        stack.pop_back();
        if (entry.FaceIndex == standFace)
            continue;
        const Face& face = mesh.GetFace(entry.FaceIndex);
        const int32_t source = entry.SourceEdgeIndex;
        const int32_t nextEdge = EdgeReference::NextEdgeIndex(source);
        const int32_t prevEdge = EdgeReference::PrevEdgeIndex(source);
        const int32_t b = face.Edge(source).EndVertexIndex;
        const int32_t c = face.Edge(nextEdge).EndVertexIndex;
        const int32_t a = face.Edge(prevEdge).EndVertexIndex;
        const FixVec2 corner = VertexXZ(mesh, c);
        const Fix16 leftSide = LineThrough(p, VertexXZ(mesh, entry.LeftApexIndex) - p).IsRight(corner);
        const Fix16 rightSide = LineThrough(p, VertexXZ(mesh, entry.RightApexIndex) - p).IsRight(corner);

        if (leftSide >= Fix16::Zero) {
            const EdgeReference& opposite = face.Edge(nextEdge).OppositeEdge;
            crossOrBound(VertexXZ(mesh, b), corner, opposite,
                         {opposite.FaceIndex, opposite.EdgeIndex, entry.LeftApexIndex,
                          rightSide <= Fix16::Zero ? c : entry.RightApexIndex});
        }
        if (rightSide <= Fix16::Zero) {
            const EdgeReference& opposite = face.Edge(prevEdge).OppositeEdge;
            crossOrBound(corner, VertexXZ(mesh, a), opposite,
                         {opposite.FaceIndex, opposite.EdgeIndex, leftSide >= Fix16::Zero ? c : entry.LeftApexIndex,
                          entry.RightApexIndex});
        }
    }

    for (const int32_t vertex : openVertices)
        PlayerMoveContraintSystem::AddConstraint(constraints, VertexXZ(mesh, vertex) - p, radius);
}

} // namespace

void PlayerMoveContraintSystem::UpdatePlayerMoveBound(int64_t /*simulateFrame*/, GameState& state) {
    IndexTree& tree = state.PlayerMoveAABBTree;
    const GameplaySetting& setting = state.Setting;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        int32_t& node = state.PlayerMoveBoundNodeIndices[player];
        const CharacterState& character = state.PlayerCharacterStates[player];
        if (character.LifePhase == LifePhase::Dead || character.PhysicalPhase == PhysicalPhase::Incorporeal) {
            if (node >= 0) {
                tree.Remove(node);
                node = -1;
            }
            continue;
        }

        const FixVec3 half = state.PlayerMotions[player].Velocity * (Fix16::Half * state.FrameTime);
        const FixVec3 middle = state.PlayerTransforms[player].Position + half;
        const Fix16 across = half.Magnitude() + setting.PlayerRadius;
        const FixVec3 extent{across, Fix16::Half * setting.PlayerHeight, across};
        const FixBound3D tight{middle - extent, middle + extent};

        // A fat box is kept for as long as the tight one stays inside it.
        if (node >= 0) {
            if (tree.GetNodeAABB(node).Bound.Contains(tight))
                continue;
            tree.Remove(node);
        }
        node = tree.Insert({tight.Enlarge(setting.BoundEnlargeAmount)}, {player});
    }
}

void PlayerMoveContraintSystem::GetPotentialPlayerCollisionPair(int64_t /*simulateFrame*/, GameState& state) {
    const IndexTree& tree = state.PlayerMoveAABBTree;
    CheckedArray<IndexPair>& pairs = state.ReuseIndexPairList;
    pairs.clear();
    const int32_t root = tree.RootIndex();
    if (root < 0 || tree.GetNodeLeft(root) < 0 || tree.GetNodeRight(root) < 0)
        return;

    std::vector<IndexPair>& stack = GameState::TreePairOperateStack();
    stack.clear();
    stack.push_back({tree.GetNodeLeft(root), tree.GetNodeRight(root)});
    while (!stack.empty()) {
        const auto [first, second] = stack.back();
        stack.pop_back();
        const IndexTree::Node& a = tree.GetNode(first);
        const IndexTree::Node& b = tree.GetNode(second);
        if (FixBound3D::IsIntersection(a.AABB.Bound, b.AABB.Bound)) {
            if (a.IsLeaf() && b.IsLeaf()) {
                pairs.push_back({a.NodeData.Index, b.NodeData.Index});
            } else if (!a.IsLeaf() && !b.IsLeaf()) {
                stack.push_back({a.Left, b.Left});
                stack.push_back({a.Left, b.Right});
                stack.push_back({a.Right, b.Left});
                stack.push_back({a.Right, b.Right});
            } else if (a.IsLeaf()) {
                stack.push_back({first, b.Left});
                stack.push_back({first, b.Right});
            } else {
                stack.push_back({second, a.Left});
                stack.push_back({second, a.Right});
            }
        }
        // Siblings also hold the pairs within each of their own subtrees.
        if (a.Parent == b.Parent) {
            if (!a.IsLeaf())
                stack.push_back({a.Left, a.Right});
            if (!b.IsLeaf())
                stack.push_back({b.Left, b.Right});
        }
    }
}

void PlayerMoveContraintSystem::ComputeDisplacementConstraintToPlayers(int64_t /*simulateFrame*/, GameState& state) {
    for (const auto [a, b] : state.ReuseIndexPairList) {
        if (state.PlayerCharacterStates[a].DisableUnitCollision || state.PlayerCharacterStates[b].DisableUnitCollision)
            continue;
        AddPairConstraints(state, a, b);
    }
}

void PlayerMoveContraintSystem::ComputeDisplacementConstraintToLandform(int64_t /*simulateFrame*/, GameState& state) {
    // Whatever the life or physical phase: only standing still spares the walk.
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (state.PlayerMotions[player].Velocity != FixVec3::Zero)
            AddLandformConstraints(state, player);
    }
}

void PlayerMoveContraintSystem::AddConstraint(CheckedArray<FixLine2D>& constraints, FixVec2 closestPoint,
                                              Fix16 playerRadius) {
    // A point at the player's own position divides by zero, which gives the minimum value, and a line without
    // direction.
    const Fix16 distance = closestPoint.Magnitude();
    const FixVec2 direction = Perpendicular(closestPoint).Normalized();
    constraints.push_back({closestPoint * ((distance - playerRadius) / distance), direction});
}

} // namespace Dravik::ZQ::GameCore
