/*
 * Answers where the ground is near a point, and which players are on the same side. Both mesh
 * searches walk the map's triangle tree, using a box test seen from above to skip branches and a
 * test per face at the leaves. The closest-point search ends in the `ClosestPointTo` overloads,
 * which solve the problem in the XZ plane and then lift the answer onto the face. Since peers must
 * agree bit for bit, the order of operations and the handling of ties are part of the result.
 */
#include "battle/state/GameStateUtility.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "math/MathUtility.h"

namespace Dravik::ZQ::GameCore {

namespace {

// The corners come in the order in which the mesh stores them. Callers do not rely on a winding;
// `ClosestPoint2D` works it out itself.
std::array<FixVec3, 3> CornersOf(const ReadOnlyHalfEdgeMesh& mesh, int32_t faceIndex) {
    const Face& face = mesh.GetFace(faceIndex);
    return {mesh.CornerPosition(face, 0), mesh.CornerPosition(face, 1), mesh.CornerPosition(face, 2)};
}

// Height is ignored, so a box far above or below the point still covers it.
bool Covers(const IndexTree::Node& node, FixVec3 point) {
    return node.AABB.Bound.To2D().Contains(point.XZ());
}

// Measured with height, and zero for a point inside the box. The squared value is enough, as it is
// only compared.
Fix16 SqrDistanceTo(const IndexTree::Node& node, FixVec3 point) {
    return FixVec3::FastSqrDistance(GameStateUtility::ClosestPointTo(node.AABB.Bound, point), point);
}

/// Follows the nearer child down to a leaf.
int32_t DescendToNearestFace(const IndexTree& tree, const IndexTree::Node* node, FixVec3 point) {
    while (!node->IsLeaf()) {
        const auto& left = tree.GetNode(node->Left);
        const auto& right = tree.GetNode(node->Right);
        // A tie goes to the right child. The descent takes one path and does not turn back, so its
        // cost is the depth of the tree.
        node = SqrDistanceTo(left, point) < SqrDistanceTo(right, point) ? &left : &right;
    }
    return node->NodeData.Index;
}

/// One edge of a triangle, and where a point lies along it.
struct EdgeProjection {
    FixVec2 Start;
    FixVec2 Span;
    Fix16 Ratio;

    // `Ratio` is 0 at the start and 1 at the end: from (0, 0) to (4, 0), the point (1, 3) gives 4
    // / 16 = 0.25. It reads `Span`, which must stay declared before it, and the two ends must
    // differ because their squared distance is the divisor.
    EdgeProjection(FixVec2 start, FixVec2 end, FixVec2 point)
        : Start(start), Span(end - start), Ratio(FixVec2::FastDot(point - start, Span) / Span.SqrMagnitude()) {}

    bool IsBeforeStart() const { return Ratio < Fix16::Zero; }
    bool IsPastEnd() const { return Ratio > Fix16::One; }

    // True when the point lies strictly outside this edge and beside it rather than past an end.
    // For a counterclockwise triangle the outside is to the right: a span of (4, 0) has the
    // outward direction (0, -4).
    bool Faces(FixVec2 point, bool counterclockwise) const {
        const FixVec2 outward = counterclockwise ? FixVec2{Span.Y, -Span.X} : FixVec2{-Span.Y, Span.X};
        return !IsBeforeStart() && !IsPastEnd() && FixVec2::FastDot(point - Start, outward) > Fix16::Zero;
    }
};

} // namespace

GroundPoint GameStateUtility::TryGetProjectionOnMesh(const GameState& state, FixVec3 targetPoint) {
    const ReadOnlyHalfEdgeMesh& mesh = state.Map->MeshData;
    GroundPoint result{.Found = false, .Projection = targetPoint};
    Fix16 smallestDrop = Fix16::MaxValue;

    const auto tryFace = [&](const IndexTree::Node& leaf) {
        const auto [c0, c1, c2] = CornersOf(mesh, leaf.NodeData.Index);
        // Works relative to the first corner, so the height that comes back has to be added to
        // that corner's. An empty result rules the face out.
        const auto offset = MathUtility::TryProjectVertical(c2 - c0, c1 - c0, (targetPoint - c0).XZ());
        if (!offset)
            return;
        const Fix16 height = c0.Y + offset->Y;
        const Fix16 drop = result.Projection.Y - height;
        // The tolerance lets a point that rests on a face count as above it even when rounding has
        // put it slightly below.
        if (drop >= -Fix16::Epsilon && drop < smallestDrop) {
            smallestDrop = drop;
            result = {true, leaf.NodeData.Index, {targetPoint.X, height, targetPoint.Z}};
        }
    };
    state.Map->TriangleAABBTree->Query([&](const auto& node) { return Covers(node, targetPoint); }, tryFace);
    if (result)
        return result;

    // The mesh needs at least one face here. Multiplying by a rounded third can differ in the last
    // bits from dividing by three, so the form of this expression matters to peers.
    const auto [c0, c1, c2] = CornersOf(mesh, 0);
    return {false, 0, (c0 + c1 + c2) * (Fix16::One / 3_fx)};
}

GroundPoint GameStateUtility::TryGetClosestPointOnMesh(const GameState& state, FixVec3 targetPoint) {
    return TryGetClosestPointOnMesh(state.Map, targetPoint);
}

GroundPoint GameStateUtility::TryGetClosestPointOnMesh(const MapData& mapData, FixVec3 targetPoint) {
    GroundPoint result{.Found = false, .MeshIndex = -1, .Projection = targetPoint};
    Fix16 resultDistance = Fix16::MaxValue;
    bool reachedLeaf = false;
    const IndexTree::Node* nearestMiss = nullptr;
    Fix16 missDistance = Fix16::MaxValue;

    const auto enter = [&](const IndexTree::Node& node) {
        if (Covers(node, targetPoint))
            return true;
        // Remembers the nearest refused branch as a fallback, until a face has been tested. After
        // that there is a result and the fallback is not needed.
        if (const Fix16 distance = SqrDistanceTo(node, targetPoint); !reachedLeaf && distance < missDistance) {
            missDistance = distance;
            nearestMiss = &node;
        }
        return false;
    };
    const auto tryFace = [&](const IndexTree::Node& leaf) {
        reachedLeaf = true;
        const FixVec3 closest = ClosestPointTo(mapData.MeshData, leaf.NodeData.Index, targetPoint);
        // A later face at an equal distance does not replace the first one.
        if (const Fix16 distance = FixVec3::FastSqrDistance(closest, targetPoint); distance < resultDistance) {
            resultDistance = distance;
            result = {true, leaf.NodeData.Index, closest};
        }
    };
    mapData.TriangleAABBTree->Query(enter, tryFace);
    // Without a result and without a refused branch there was nothing to search, and the miss goes
    // back as it was set up.
    if (result || !nearestMiss)
        return result;

    // Reached when the walk got to no leaf, as for a point beyond the edge of the map. The search
    // then goes on inside the nearest refused branch.
    const int32_t face = DescendToNearestFace(*mapData.TriangleAABBTree, nearestMiss, targetPoint);
    return {true, face, ClosestPointTo(mapData.MeshData, face, targetPoint)};
}

FixVec3 GameStateUtility::ClosestPointTo(const ReadOnlyHalfEdgeMesh& meshData, int32_t faceIndex, FixVec3 p) {
    const auto [a, b, c] = CornersOf(meshData, faceIndex);
    return ClosestPointTo(a, b, c, p);
}

FixVec3 GameStateUtility::ClosestPointTo(const FixBound3D& bound, FixVec3 p) {
    using MathUtility::Clamp;
    return {Clamp(p.X, bound.Min.X, bound.Max.X), Clamp(p.Y, bound.Min.Y, bound.Max.Y),
            Clamp(p.Z, bound.Min.Z, bound.Max.Z)};
}

// Finds the nearest point from above, expresses it as shares of the two sides from `a`, and
// applies the shares to their heights. With plan corners (0, 0), (4, 0), (0, 4) and heights 0, 2,
// 8, the point (1, 1) has shares of 0.25 each and height 2.5. The winding cancels out in the
// divisions, but the triangle must have an area when seen from above.
FixVec3 GameStateUtility::ClosestPointTo(FixVec3 a, FixVec3 b, FixVec3 c, FixVec3 p) {
    const FixVec2 closest = ClosestPoint2D(a.XZ(), b.XZ(), c.XZ(), p.XZ());
    const FixVec2 offset = closest - a.XZ();
    const FixVec3 toC = c - a;
    const FixVec3 toB = b - a;
    const Fix16 area = FixVec2::FastCross(toC.XZ(), toB.XZ());
    const Fix16 weightC = FixVec2::FastCross(offset, toB.XZ()) / area;
    const Fix16 weightB = FixVec2::FastCross(toC.XZ(), offset) / area;
    return {closest.X, a.Y + weightC * toC.Y + weightB * toB.Y, closest.Y};
}

// Tries the corners first, then the edges, and otherwise takes the point to be inside. For the
// triangle (0, 0), (4, 0), (0, 4), the point (1, -3) belongs to no corner, faces the first edge at
// ratio 0.25 and gives (1, 0).
FixVec2 GameStateUtility::ClosestPoint2D(FixVec2 a, FixVec2 b, FixVec2 c, FixVec2 p) {
    const EdgeProjection ab(a, b, p);
    const EdgeProjection bc(b, c, p);
    const EdgeProjection ca(c, a, p);
    // Past the end of one edge and before the start of the next, the shared corner is the nearest
    // point.
    if (ab.IsPastEnd() && bc.IsBeforeStart())
        return b;
    if (bc.IsPastEnd() && ca.IsBeforeStart())
        return c;
    if (ca.IsPastEnd() && ab.IsBeforeStart())
        return a;

    const bool counterclockwise = FixMatrix2::Determinant(ab.Span, c - a) > Fix16::Zero;
    for (const EdgeProjection& edge : {ab, bc, ca}) {
        if (edge.Faces(p, counterclockwise))
            return edge.Start + edge.Span * edge.Ratio;
    }
    // No edge faces the point, so it is inside the triangle or on its border.
    return p;
}

int32_t GameStateUtility::TeamID(const GameState& state, int32_t playerIndex) {
    return playerIndex < 0 ? -1 : state.Players[playerIndex].TeamID;
}

// Two negative indices count as allies, since both give team -1.
bool GameStateUtility::IsAlly(const GameState& state, int32_t sourcePlayerIndex, int32_t targetPlayerIndex) {
    return sourcePlayerIndex == targetPlayerIndex ||
           TeamID(state, sourcePlayerIndex) == TeamID(state, targetPlayerIndex);
}

} // namespace Dravik::ZQ::GameCore
