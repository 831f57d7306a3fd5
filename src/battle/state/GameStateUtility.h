#pragma once

#include "math/FixBound3D.h"
#include "math/ReadOnlyHalfEdgeMesh.h"

namespace Dravik::ZQ::GameCore {

struct GameState;
struct MapData;

/// A point on the walkable ground. It converts to whether the search found one; each search says what it holds if not.
struct GroundPoint {
    bool Found;
    int32_t MeshIndex;
    FixVec3 Projection;

    explicit operator bool() const { return Found; }
};

/// Queries that steps and bots share. They only read, and every peer must get the same bits from them.
namespace GameStateUtility {

/// The ground straight below the point. With stacked floors the answer depends on the order of the tree walk.
/// A miss holds face 0 and its centroid.
GroundPoint TryGetProjectionOnMesh(const GameState& state, FixVec3 targetPoint);

/// The nearest ground, preferring faces above or below the point. A miss holds face -1 and the point itself.
GroundPoint TryGetClosestPointOnMesh(const GameState& state, FixVec3 targetPoint);
GroundPoint TryGetClosestPointOnMesh(const MapData& mapData, FixVec3 targetPoint);

/// The point of a triangle that is nearest to `p` as seen from above.
FixVec3 ClosestPointTo(FixVec3 a, FixVec3 b, FixVec3 c, FixVec3 p);
FixVec3 ClosestPointTo(const ReadOnlyHalfEdgeMesh& meshData, int32_t faceIndex, FixVec3 p);
FixVec3 ClosestPointTo(const FixBound3D& bound, FixVec3 p);
FixVec2 ClosestPoint2D(FixVec2 a, FixVec2 b, FixVec2 c, FixVec2 p);

/// -1 for a negative index, which stands for nobody.
int32_t TeamID(const GameState& state, int32_t playerIndex);
bool IsAlly(const GameState& state, int32_t sourcePlayerIndex, int32_t targetPlayerIndex);

} // namespace GameStateUtility

} // namespace Dravik::ZQ::GameCore
