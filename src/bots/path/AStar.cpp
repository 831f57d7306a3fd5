/*
 * Finds a walkable path across the map's triangle mesh. Both ends are projected onto faces, A*
 * over neighbouring faces yields a corridor of faces with their entry and exit edges, and a funnel
 * pass pulls that corridor into a short list of corners. The node table, open list, corridor and
 * waypoint list are members reused from call to call, so one object can serve one search at a
 * time. Smoothing depends on the edge indices that the search leaves behind and writes the side
 * vertices into the same corridor.
 */
#include "bots/path/AStar.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Dravik::ZQ::AI::Math {
namespace {

// Below every real cosine, yet finite, so it can be compared as usual.
constexpr float kLowest = -std::numeric_limits<float>::max();

int32_t PreviousEdge(int32_t edge) {
    // The end vertex of the previous edge is where the given edge starts, which is how SmoothPath
    // gets both ends of an exit edge.
    return edge == 0 ? 2 : edge - 1;
}

FloatVec2 Flat(FloatVec3 v) {
    return v.XZ();
}

} // namespace

// Spelled as bits to fix the exact float, which lies a little under 1.0f / 3. Replacing it with
// that quotient would shift centroids and with them the path costs.
const float AStar::DivThree = std::bit_cast<float>(0x3EAAAA9Fu);

// An edge index of -1 means no such edge: the first face of a corridor has no entry and the last
// has no exit. Much of the smoothing branches on this.
const AStar::AStarWaypointMeshInfo AStar::AStarWaypointMeshInfo::Default{
    -1, -1, -1, {{kLowest, kLowest, kLowest}, false}, {{kLowest, kLowest, kLowest}, false}};

bool AStar::AStarWaypointMeshInfo::IsSideB() const {
    if (EnterEdgeIndex < 0 || ExitEdgeIndex < 0)
        return false;
    // True when the exit is the edge that follows the entry: 0 to 1, 1 to 2 or 2 to 0. For 2 to 0
    // the sum is 3, with remainder 0. The path then keeps its side A vertex and gets a new one on
    // side B.
    return (EnterEdgeIndex - ExitEdgeIndex + 1) % 3 == 0;
}

bool AStar::AStarWaypointMeshInfo::IsSideA() const {
    if (EnterEdgeIndex < 0 || ExitEdgeIndex < 0)
        return false;
    // For entry 0 and exit 2 the remainder is -1, not 2, so the test must be against 0 and not
    // against a positive value.
    return (EnterEdgeIndex - ExitEdgeIndex + 1) % 3 != 0;
}

int32_t AStar::AStarWaypointMeshInfo::SideEdgeIndex() const {
    if (EnterEdgeIndex < 0 || ExitEdgeIndex < 0)
        return -1;
    // The three indices add up to 3, so entry 0 and exit 2 leave edge 1.
    return 3 - EnterEdgeIndex - ExitEdgeIndex;
}

// The pool returns nodes as they were left. A stale IsClose would make the search skip the face,
// and a stale LastNodeIndex would keep the walk back from stopping at the start.
void AStar::AStarNode::Reset() {
    _costG = 0;
    _costH = 0;
    CostF = 0;
    IsClose = false;
    MeshInfo = AStarWaypointMeshInfo::Default;
    LastNodeIndex = -1;
}

float AStar::FunnelEdgePair::Determinant() const {
    const FloatVec2 a = EdgeAVector();
    const FloatVec2 b = EdgeBVector();
    // The sign tells on which side of A the vector B lies: A = (1, 0) and B = (0, 1) give 1, and
    // swapped they give -1. SmoothPath detects crossed sides by a change of this sign.
    return a.X * b.Y - b.X * a.Y;
}

float AStar::FunnelEdgePair::Cos() const {
    const FloatVec2 a = EdgeAVector();
    const FloatVec2 b = EdgeBVector();
    // A side without length has no direction. The lowest value ranks such a funnel as wider than
    // all real ones, so the next candidate can replace it.
    if (a == FloatVec2::Zero || b == FloatVec2::Zero)
        return kLowest;
    const float m = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // Very short vectors can be nonzero and still have squares that underflow to 0.
    if (m == 0)
        return kLowest;
    return FloatVec2::Dot(a, b) / m;
}

bool AStar::FunnelEdgePair::IsAngleZero() const {
    const FloatVec2 a = EdgeAVector();
    const FloatVec2 b = EdgeBVector();
    // A freshly collapsed funnel must not count as closed, or it would produce a corner at once.
    if (a == FloatVec2::Zero || b == FloatVec2::Zero)
        return false;
    // Tested directly because the computed cosine of two equal vectors can round to just under 1.
    if (a == b)
        return true;
    return Cos() >= 1;
}

AStar::AStar(StateGetter stateGetter) : _stateGetter(std::move(stateGetter)), _openList(CostFComparer()) {}

AStar::AStarNode* AStar::SpawnAStarNode() {
    AStarNode* node = _nodePool.Spawn();
    // The pool gives null when it has nothing to lend. _allNodes owns the new node, and the pool
    // and the node table only borrow it.
    if (!node) {
        _allNodes.push_back(std::make_unique<AStarNode>());
        node = _allNodes.back().get();
    }
    node->Reset();
    return node;
}

// The caller's path is written on success only. The start's FaceIndex goes into the search as it
// is, so it must name a face of the current map.
bool AStar::TryGetPath(const Point& fromPoint, FloatVec3 to, float radius, std::vector<FloatVec3>& path) {
    const GameCore::GameState* state = _stateGetter ? _stateGetter() : nullptr;
    if (!state)
        return false;
    Point toPoint;
    if (!TryProjectPointOnFace(*state, to, toPoint))
        return false;
    if (!AStarPathFinding(state->Map, fromPoint, toPoint, _result))
        return false;
    const auto& smoothed = SmoothPath(state->Map, fromPoint, toPoint, _result, radius);
    // Copied out, because the returned reference is to a member that the next call overwrites.
    path.assign(smoothed.begin(), smoothed.end());
    return true;
}

bool AStar::TryGetPath(FloatVec3 from, FloatVec3 to, std::vector<FloatVec3>& path) {
    const GameCore::GameState* state = _stateGetter ? _stateGetter() : nullptr;
    Point fromPoint;
    if (!state || !TryProjectPointOnFace(*state, from, fromPoint))
        return false;
    return TryGetPath(fromPoint, to, 1.0f, path);
}

bool AStar::TryProjectPointOnFace(const GameCore::GameState& state, FloatVec3 pos, Point& point) {
    const auto found = GameCore::GameStateUtility::TryGetClosestPointOnMesh(state, FixVecExtension::ToFixVec3(pos));
    if (!found) {
        point = {};
        return false;
    }
    // Pos keeps the position asked for, while FixedPos is its projection on the mesh; smoothing
    // uses the latter for both ends of the path.
    point.Pos = pos;
    point.FaceIndex = found.MeshIndex;
    point.FixedPos = FixVecExtension::ToFloatVec3(found.Projection);
    return true;
}

FloatVec3 AStar::GetFaceCentroid(const GameCore::MapData& map, const Face& face) {
    const auto& mesh = map.MeshData;
    // The end vertices of the three edges are the three corners of the face.
    const FloatVec3 a = FixVecExtension::ToFloatVec3(mesh.GetVertex(face.Edge0.EndVertexIndex).Position);
    const FloatVec3 b = FixVecExtension::ToFloatVec3(mesh.GetVertex(face.Edge1.EndVertexIndex).Position);
    const FloatVec3 c = FixVecExtension::ToFloatVec3(mesh.GetVertex(face.Edge2.EndVertexIndex).Position);
    return {(a.X + b.X + c.X) * DivThree, (a.Y + b.Y + c.Y) * DivThree, (a.Z + b.Z + c.Z) * DivThree};
}

AStar::Vertex AStar::GetVertex(const GameCore::MapData& map, int32_t index) {
    const auto& vertex = map.MeshData.GetVertex(index);
    return {FixVecExtension::ToFloatVec3(vertex.Position), vertex.OpenVertex};
}

bool AStar::AStarPathFinding(const GameCore::MapData& map, const Point& from, const Point& to,
                             std::vector<AStarWaypointMeshInfo>& pathResult) {
    pathResult.clear();
    // Undoes the previous search. Only faces it touched are visited, so the cost does not grow
    // with the map. The open list must be emptied too, as a search that reached its goal can leave
    // nodes in it that are now back in the pool.
    for (const int32_t face : _touchedFaces) {
        _nodePool.Despawn(_nodes[static_cast<size_t>(face)]);
        _nodes[static_cast<size_t>(face)] = nullptr;
    }
    _touchedFaces.clear();
    _openList.Clear();

    const auto& mesh = map.MeshData;
    // Only ever grown, so the faces recorded by the last search remain valid indices when the map
    // changes. A null entry means the face has not been reached.
    if (_nodes.size() < static_cast<size_t>(mesh.FaceCount()))
        _nodes.resize(static_cast<size_t>(mesh.FaceCount()), nullptr);
    // Table and list must be filled together: a face missing from the list would keep its node and
    // look already reached in the next search.
    const auto track = [this](int32_t face, AStarNode* node) {
        _nodes[static_cast<size_t>(face)] = node;
        _touchedFaces.push_back(face);
    };
    const FloatVec3 goal = GetFaceCentroid(map, mesh.GetFace(to.FaceIndex));
    const FloatVec3 start = GetFaceCentroid(map, mesh.GetFace(from.FaceIndex));

    AStarNode* first = SpawnAStarNode();
    first->SetCostG(0);
    first->MeshInfo.MeshIndex = from.FaceIndex;
    first->SetCostH((start - goal).SqrMagnitude());
    track(from.FaceIndex, first);
    _openList.Add(first);
    // Mirrors the number of waiting nodes, and the loop relies on it never to pop an empty list.
    // Adding a node raises it; lowering the cost of a waiting node does not.
    int32_t openCount = 1;

    while (openCount >= 1) {
        AStarNode* current = _openList.Pop();
        if (current->MeshInfo.MeshIndex == to.FaceIndex) {
            // The goal face goes in first, without an exit edge. When start and goal share a face
            // it is the only entry, with neither edge set.
            pathResult.push_back(current->MeshInfo);
            for (AStarNode* node = current; node->LastNodeIndex >= 0;) {
                const Face& face = mesh.GetFace(node->MeshInfo.MeshIndex);
                // The same edge seen from the face before. Until now the predecessor did not know
                // which exit was used, so its entry is completed before it is copied to the
                // result.
                const int32_t sharedEdge = face.Edge(node->MeshInfo.EnterEdgeIndex).OppositeEdge.EdgeIndex;
                node = _nodes[static_cast<size_t>(node->LastNodeIndex)];
                node->MeshInfo.ExitEdgeIndex = sharedEdge;
                pathResult.push_back(node->MeshInfo);
            }
            std::reverse(pathResult.begin(), pathResult.end());
            break;
        }

        // From here on the face is final: its cost and predecessor no longer change.
        current->IsClose = true;
        const Face& face = mesh.GetFace(current->MeshInfo.MeshIndex);
        const FloatVec3 centre = GetFaceCentroid(map, face);
        --openCount;

        for (int32_t k = 0; k < 3; ++k) {
            const EdgeReference opposite = face.Edge(k).OppositeEdge;
            // An edge without a neighbour is a border of the mesh.
            if (!opposite.IsValid())
                continue;
            AStarNode* const existing = _nodes[static_cast<size_t>(opposite.FaceIndex)];
            if (existing && existing->IsClose)
                continue;
            const FloatVec3 neighbour = GetFaceCentroid(map, mesh.GetFace(opposite.FaceIndex));
            // Steps cost their squared length, so two steps of 1 cost 2 while a single step of 2
            // costs 4. The estimate to the goal is squared as well, and the two must stay on the
            // same scale.
            const float cost = (centre - neighbour).SqrMagnitude() + current->CostG();
            if (!existing) {
                AStarNode* node = SpawnAStarNode();
                node->SetCostG(cost);
                node->SetCostH((goal - neighbour).SqrMagnitude());
                node->LastNodeIndex = current->MeshInfo.MeshIndex;
                node->MeshInfo.MeshIndex = opposite.FaceIndex;
                node->MeshInfo.EnterEdgeIndex = opposite.EdgeIndex;
                track(opposite.FaceIndex, node);
                _openList.Add(node);
                ++openCount;
            } else if (cost < existing->CostG()) {
                // The node changes while it waits and is not added again. The open list therefore
                // has to cope with elements whose order changes, as DefaultMinSearch does;
                // MinHeapTree would not move the node up.
                AStarNode* node = existing;
                node->SetCostG(cost);
                node->LastNodeIndex = current->MeshInfo.MeshIndex;
                node->MeshInfo = AStarWaypointMeshInfo::Default;
                node->MeshInfo.MeshIndex = opposite.FaceIndex;
                node->MeshInfo.EnterEdgeIndex = opposite.EdgeIndex;
            }
        }
    }
    return !pathResult.empty();
}

// Looks ahead from face k for the next one that brings a new vertex on the given side. The last
// face has no exit and so qualifies for both sides, which makes the goal the final answer. If
// nothing follows, the vertex is reset and the result is -1.
int32_t AStar::FindNextSideVertex(const std::vector<AStarWaypointMeshInfo>& corridor, bool sideA, int32_t k,
                                  Vertex& vertex) {
    for (auto j = static_cast<size_t>(k + 1); j < corridor.size(); ++j) {
        const auto& entry = corridor[j];
        if (entry.EnterEdgeIndex >= 0 && entry.ExitEdgeIndex >= 0 && !(sideA ? entry.IsSideA() : entry.IsSideB()))
            continue;
        vertex = sideA ? entry.SideAVertex : entry.SideBVertex;
        return static_cast<int32_t>(j);
    }
    vertex = {};
    return -1;
}

void AStar::ModifyFunnelEdge(const std::vector<AStarWaypointMeshInfo>& corridor, bool sideA, int32_t k,
                             FunnelEdge& edge, float radius, bool clockwise) {
    Vertex next;
    FindNextSideVertex(corridor, sideA, k, next);
    // v runs from the apex to the corner and w from the corner to the next one on the same side.
    // The corner is moved only if the path would bend around it there.
    const FloatVec2 v = edge.EdgeVector();
    const FloatVec2 w = Flat(next.Position) - edge.EndPoint;
    if (IsAcuteAngle(-v, w, clockwise))
        edge.EndPoint = BoundaryOffset(edge.EndPoint, w, -v, radius);
}

bool AStar::IsAcuteAngle(FloatVec2 a, FloatVec2 b, bool clockwise) {
    if (a == FloatVec2::Zero || b == FloatVec2::Zero)
        return false;
    if (a == b)
        return true;
    // This tests the direction of the turn, not the size of the angle. From (0, 1) to (1, 0) d is
    // 1, a clockwise turn; parallel vectors give 0 and pass for both directions.
    const float d = a.Y * b.X - a.X * b.Y;
    return clockwise ? d >= 0 : d <= 0;
}

bool AStar::IsInAcuteAngle(FloatVec2 a, FloatVec2 b, FloatVec2 c) {
    // Solves c = s * a + t * b; c lies between a and b when neither factor is negative. For a =
    // (1, 0) and b = (0, 1), c = (2, 3) gives 2 and 3 and is inside, while (-1, 1) gives s = -1
    // and is outside.
    const float d = a.X * b.Y - a.Y * b.X;
    const float s = (b.Y * c.X - b.X * c.Y) / d;
    const float t = (a.X * c.Y - a.Y * c.X) / d;
    return s >= 0 && t >= 0;
}

bool AStar::Check(FloatVec2 a, FloatVec2 b, FloatVec2 c) {
    // The first test also rules out parallel vectors, for which the second would divide by zero.
    return a.Y * b.X - a.X * b.Y < 0 && IsInAcuteAngle(a, b, c);
}

FloatVec2 AStar::BoundaryOffset(FloatVec2 p, FloatVec2 next, FloatVec2 prev, float radius) {
    // The sum of the two unit vectors points along the bisector, into the angle, and the point
    // moves the other way. For directions (1, 0) and (0, 1) and radius 1, the origin moves to
    // about (-0.71, -0.71).
    const FloatVec2 u = next * (1 / next.Magnitude()) + prev * (1 / prev.Magnitude());
    const float length = u.Magnitude();
    // Two exactly opposite directions have no bisector.
    if (!(length > 0) || !std::isfinite(length))
        return p;
    return p - u * (1 / length) * radius;
}

const std::vector<FloatVec3>& AStar::SmoothPath(const GameCore::MapData& map, const Point& from, const Point& to,
                                                std::vector<AStarWaypointMeshInfo>& wayPointMeshes, float radius) {
    const auto& mesh = map.MeshData;
    const auto endOf = [&](const Face& face, int32_t edge) { return GetVertex(map, face.Edge(edge).EndVertexIndex); };

    // Gives each face the vertices it adds to the two sides. This has to be complete before the
    // funnel runs, because ModifyFunnelEdge looks at faces further along.
    for (auto& entry : wayPointMeshes) {
        const Face& face = mesh.GetFace(entry.MeshIndex);
        if (entry.EnterEdgeIndex >= 0 && entry.ExitEdgeIndex < 0) {
            // The goal is marked as not open, so it is not pushed away by the radius.
            entry.SideAVertex = entry.SideBVertex = {to.FixedPos, false};
        } else if (entry.EnterEdgeIndex >= 0 && entry.IsSideA()) {
            // In this case and the next, the new vertex is the corner opposite the entry edge; the
            // other end of the exit edge is already known from an earlier face.
            entry.SideAVertex = endOf(face, entry.SideEdgeIndex());
        } else if (entry.EnterEdgeIndex >= 0 && entry.IsSideB()) {
            entry.SideBVertex = endOf(face, entry.ExitEdgeIndex);
        } else if (entry.EnterEdgeIndex < 0 && entry.ExitEdgeIndex >= 0) {
            entry.SideAVertex = endOf(face, PreviousEdge(entry.ExitEdgeIndex));
            entry.SideBVertex = endOf(face, entry.ExitEdgeIndex);
        }
    }

    std::vector<FloatVec3>& waypoints = _smoothed;
    waypoints.clear();
    if (wayPointMeshes.empty())
        return waypoints;

    waypoints.push_back(from.FixedPos);
    FloatVec2 apex = Flat(from.FixedPos);
    FunnelEdgePair funnel = FunnelEdgePair::At(apex);
    const auto count = static_cast<int32_t>(wayPointMeshes.size());
    const FloatVec2 goal = Flat(to.FixedPos);
    // Each corner starts the walk again behind it; floats that never settle must not hang the bot.
    int32_t budget = 16 * (count + 2);

    // Runs one step past the last face, which is thus handled twice: with 3 faces, i = 2 moves
    // side A to the goal and i = 3 moves side B there. If A already holds it, the angle becomes
    // zero and the goal is emitted as a corner.
    for (int32_t i = 0; i <= count; ++i) {
        if (--budget < 0) {
            waypoints.push_back(to.FixedPos);
            break;
        }
        const int32_t k = std::min(i, count - 1);
        const auto& entry = wayPointMeshes[static_cast<size_t>(k)];
        if (entry.EnterEdgeIndex < 0 && entry.ExitEdgeIndex < 0) {
            waypoints.push_back(to.FixedPos);
            break;
        }
        // A trial copy; the current funnel stays as it is unless the new one is accepted below.
        FunnelEdgePair next = funnel;
        if (entry.EnterEdgeIndex < 0) {
            // The first face sets both sides at once, so there is nothing yet to compare with.
            funnel.EdgeA.EndPoint = Flat(entry.SideAVertex.Position);
            funnel.EdgeB.EndPoint = Flat(entry.SideBVertex.Position);
            if (entry.SideAVertex.OpenVertex)
                ModifyFunnelEdge(wayPointMeshes, true, k, funnel.EdgeA, radius, true);
            if (entry.SideBVertex.OpenVertex)
                ModifyFunnelEdge(wayPointMeshes, false, k, funnel.EdgeB, radius, false);
            continue;
        }

        if (entry.ExitEdgeIndex < 0) {
            if (i == count - 1) {
                next.EdgeA.EndPoint = goal;
                next.EdgeA.EndPointMeshIndex = count - 1;
            } else if (i == count) {
                next.EdgeB.EndPoint = goal;
                next.EdgeB.EndPointMeshIndex = count - 1;
            }
        } else if (entry.IsSideA()) {
            next.EdgeA.EndPoint = Flat(entry.SideAVertex.Position);
            if (entry.SideAVertex.OpenVertex)
                ModifyFunnelEdge(wayPointMeshes, true, k, next.EdgeA, radius, true);
            next.EdgeA.EndPointMeshIndex = k;
        } else if (entry.IsSideB()) {
            next.EdgeB.EndPoint = Flat(entry.SideBVertex.Position);
            if (entry.SideBVertex.OpenVertex)
                ModifyFunnelEdge(wayPointMeshes, false, k, next.EdgeB, radius, false);
            next.EdgeB.EndPointMeshIndex = k;
        }

        // Direction from the apex back to the waypoint before it. A candidate funnel that contains
        // it would lead the path back where it came from, so the step is skipped.
        const FloatVec2 back = waypoints.size() >= 2 ? Flat(waypoints[waypoints.size() - 2]) - apex : FloatVec2::Zero;
        if (back != FloatVec2::Zero && next.EdgeAVector() != FloatVec2::Zero && next.EdgeBVector() != FloatVec2::Zero &&
            Check(next.EdgeAVector(), next.EdgeBVector(), back))
            continue;

        // A change of sign means that the side just moved has crossed the other one, so the path
        // must bend at the side that stayed.
        if (funnel.Determinant() * next.Determinant() < 0 || next.IsAngleZero()) {
            // The side that did not move still has the same face index in both funnels, and that
            // face holds the corner.
            const bool onSideA = next.EdgeA.EndPointMeshIndex == funnel.EdgeA.EndPointMeshIndex;
            const int32_t j = onSideA ? funnel.EdgeA.EndPointMeshIndex : funnel.EdgeB.EndPointMeshIndex;
            const auto& corner = wayPointMeshes[static_cast<size_t>(j)];
            FloatVec3 waypoint;
            if (corner.ExitEdgeIndex < 0) {
                waypoint = to.FixedPos;
                funnel = FunnelEdgePair::At(goal);
            } else {
                const Face& face = mesh.GetFace(corner.MeshIndex);
                const Vertex s = endOf(face, PreviousEdge(corner.ExitEdgeIndex));
                const Vertex t = endOf(face, corner.ExitEdgeIndex);
                if (onSideA) {
                    // The horizontal place comes from the funnel, with any offset by the radius,
                    // and the height from the mesh vertex. The Y of the flat vector is world Z.
                    waypoint = {next.EdgeA.EndPoint.X, s.Position.Y, next.EdgeA.EndPoint.Y};
                    const FloatVec2 newApex = Flat(waypoint);
                    // The corner's own side shrinks to the new apex, and the other side reaches to
                    // the far end of the exit edge. The index 0 is a filler that is replaced
                    // below.
                    funnel.EdgeA = {newApex, newApex, 0};
                    funnel.EdgeB = {newApex, Flat(t.Position), 0};
                } else {
                    waypoint = {next.EdgeB.EndPoint.X, t.Position.Y, next.EdgeB.EndPoint.Y};
                    const FloatVec2 newApex = Flat(waypoint);
                    funnel.EdgeA = {newApex, Flat(s.Position), 0};
                    funnel.EdgeB = {newApex, newApex, 0};
                }
            }
            waypoints.push_back(waypoint);
            apex = Flat(waypoint);
            // Both sides now belong to face j, so the next side to move can again be told from the
            // one that stayed.
            funnel.EdgeA.EndPointMeshIndex = j;
            funnel.EdgeB.EndPointMeshIndex = j;
            // The loop's increment resumes the walk at face j + 1, so faces already seen beyond
            // the corner are examined again from the new apex.
            i = j;
            continue;
        }
        // A larger cosine is a narrower angle. A candidate that would widen the funnel is dropped,
        // and the walk goes on with the old one.
        if (next.Cos() >= funnel.Cos())
            funnel = next;
    }
    return waypoints;
}

} // namespace Dravik::ZQ::AI::Math
