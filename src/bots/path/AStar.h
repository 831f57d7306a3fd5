#pragma once

#include "battle/data/RecordDeclarations.h"
#include "bots/containers/MinSearch.h"
#include "bots/containers/ObjectPool.h"
#include "bots/math/FloatVec.h"
#include "math/ReadOnlyHalfEdgeMesh.h"

#include <functional>
#include <memory>
#include <vector>

namespace Dravik::ZQ::GameCore {
struct GameState;
}

namespace Dravik::ZQ::AI::Math {

template <typename T>
class IPathAlgorithm {
public:
    virtual ~IPathAlgorithm() = default;
    virtual bool TryGetPath(T from, T to, std::vector<T>& path) = 0;
};

/// Paths over the walkable ground: an A* search over its triangles gives a corridor of faces, and a funnel pass pulls
/// a string through it in the horizontal plane. Corners on the border of the ground keep a clearance. Floats only; the
/// battle is read, never written. Nodes and lists are reused, so a request allocates nothing once they have grown.
class AStar final : public IPathAlgorithm<FloatVec3> {
public:
    /// Slightly below one third, as every bot computes it.
    static const float DivThree;

    struct Point {
        FloatVec3 Pos{};      ///< Where it was asked for.
        FloatVec3 FixedPos{}; ///< On the ground.
        int32_t FaceIndex{};
    };

    struct Vertex {
        FloatVec3 Position{};
        bool OpenVertex{}; ///< On the border of the ground.
    };

    struct AStarWaypointMeshInfo {
        int32_t MeshIndex;
        int32_t EnterEdgeIndex; ///< -1 for the start face.
        int32_t ExitEdgeIndex;  ///< -1 for the goal face.
        Vertex SideAVertex;
        Vertex SideBVertex;

        static const AStarWaypointMeshInfo Default;

        /// The exit edge follows the enter edge.
        bool IsSideB() const;
        bool IsSideA() const;
        int32_t SideEdgeIndex() const;
    };

    class AStarNode {
    public:
        AStarWaypointMeshInfo MeshInfo = AStarWaypointMeshInfo::Default;
        int32_t LastNodeIndex = -1;
        float CostF = 0;
        bool IsClose = false;

        float CostG() const { return _costG; }
        float CostH() const { return _costH; }
        void SetCostG(float cost) {
            _costG = cost;
            CostF = _costG + _costH;
        }
        void SetCostH(float cost) {
            _costH = cost;
            CostF = _costG + _costH;
        }
        void Reset();

    private:
        float _costG = 0;
        float _costH = 0;
    };

    struct FunnelEdge {
        FloatVec2 StartPoint{};
        FloatVec2 EndPoint{};
        int32_t EndPointMeshIndex{};

        FloatVec2 EdgeVector() const { return EndPoint - StartPoint; }
    };

    struct FunnelEdgePair {
        FunnelEdge EdgeA{};
        FunnelEdge EdgeB{};

        static FunnelEdgePair At(FloatVec2 point) { return {{point, point, 0}, {point, point, 0}}; }
        FloatVec2 StartPoint() const { return EdgeA.StartPoint; }
        FloatVec2& EdgeAEndPoint() { return EdgeA.EndPoint; }
        FloatVec2& EdgeBEndPoint() { return EdgeB.EndPoint; }
        int32_t& EdgeAMeshIndex() { return EdgeA.EndPointMeshIndex; }
        int32_t& EdgeBMeshIndex() { return EdgeB.EndPointMeshIndex; }
        FloatVec2 EdgeAVector() const { return EdgeA.EdgeVector(); }
        FloatVec2 EdgeBVector() const { return EdgeB.EdgeVector(); }
        float Determinant() const;
        float Cos() const;
        bool IsAngleZero() const;
    };

    /// Orders nodes by `CostF`.
    struct CostFComparer {
        int operator()(AStarNode* const& x, AStarNode* const& y) const {
            return x->CostF < y->CostF ? -1 : x->CostF > y->CostF ? 1 : 0;
        }
    };

    using StateGetter = std::function<const GameCore::GameState*()>;

    explicit AStar(StateGetter stateGetter);

    /// From a point already on the ground; corners keep `radius` away from the border. On success `path` holds the
    /// start, the corners and the goal's projection on the ground; on failure it is left as it was.
    bool TryGetPath(const Point& fromPoint, FloatVec3 to, float radius, std::vector<FloatVec3>& path);
    /// Projects both ends and keeps a clearance of 1.
    bool TryGetPath(FloatVec3 from, FloatVec3 to, std::vector<FloatVec3>& path) override;

    static bool TryProjectPointOnFace(const GameCore::GameState& state, FloatVec3 pos, Point& point);
    bool AStarPathFinding(const GameCore::MapData& map, const Point& from, const Point& to,
                          std::vector<AStarWaypointMeshInfo>& pathResult);
    /// The object's own list, overwritten by the next call.
    const std::vector<FloatVec3>& SmoothPath(const GameCore::MapData& map, const Point& from, const Point& to,
                                             std::vector<AStarWaypointMeshInfo>& wayPointMeshes, float radius);

    static FloatVec3 GetFaceCentroid(const GameCore::MapData& map, const Face& face);
    static Vertex GetVertex(const GameCore::MapData& map, int32_t index);

    static int32_t FindNextSideVertex(const std::vector<AStarWaypointMeshInfo>& corridor, bool sideA, int32_t k,
                                      Vertex& vertex);
    static void ModifyFunnelEdge(const std::vector<AStarWaypointMeshInfo>& corridor, bool sideA, int32_t k,
                                 FunnelEdge& edge, float radius, bool clockwise);
    static bool IsAcuteAngle(FloatVec2 a, FloatVec2 b, bool clockwise);
    static bool IsInAcuteAngle(FloatVec2 a, FloatVec2 b, FloatVec2 c);
    static bool Check(FloatVec2 a, FloatVec2 b, FloatVec2 c);
    /// `p` moved by `radius` against the bisector of the two directions; unmoved when they are exactly opposite.
    static FloatVec2 BoundaryOffset(FloatVec2 p, FloatVec2 next, FloatVec2 prev, float radius);

private:
    AStarNode* SpawnAStarNode();

    StateGetter _stateGetter;
    std::vector<AStarWaypointMeshInfo> _result;
    /// By face; only the faces in `_touchedFaces` hold a node of the current search.
    std::vector<AStarNode*> _nodes;
    std::vector<int32_t> _touchedFaces;
    std::vector<FloatVec3> _smoothed;
    DefaultMinSearch<AStarNode*> _openList;
    AI::ObjectPool<AStarNode*> _nodePool;
    std::vector<std::unique_ptr<AStarNode>> _allNodes;
};

} // namespace Dravik::ZQ::AI::Math
