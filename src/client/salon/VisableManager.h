#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"
#include "foundation/collections/OrderedMap.h"
#include "math/AABBTree.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace Dravik::ZQ {

class RemoteMember;
class RemotePlayerManager;

/// A box on the ground plane: x is the world's x, y the world's z.
struct Bound2D {
    Vec2 Min{0, 0};
    Vec2 Max{0, 0};

    Bound2D() = default;
    Bound2D(const Vec2& min, const Vec2& max) : Min(min), Max(max) {}

    /// What any union replaces.
    static Bound2D Empty() {
        constexpr float most = std::numeric_limits<float>::max();
        return {{most, most}, {-most, -most}};
    }
    bool IsEmpty() const { return Min.x > Max.x || Min.y > Max.y; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    /// The area.
    float Volume() const { return (Max.x - Min.x) * (Max.y - Min.y); }
    /// Boxes that only touch do not intersect.
    static bool IsIntersection(const Bound2D& a, const Bound2D& b) {
        return a.Min.x < b.Max.x && a.Min.y < b.Max.y && a.Max.y > b.Min.y && a.Max.x > b.Min.x;
    }
    Bound2D Union(const Bound2D& other) const { return Union(other.Min, other.Max); }
    Bound2D Union(const Vec2& min, const Vec2& max) const { return {glm::min(Min, min), glm::max(Max, max)}; }
    /// Strictly inside.
    bool Contains(const Bound2D& other) const {
        return other.Min.x > Min.x && other.Min.y > Min.y && other.Max.x < Max.x && other.Max.y < Max.y;
    }
    bool Contains(const Vec2& pos) const { return pos.x > Min.x && pos.y > Min.y && pos.x < Max.x && pos.y < Max.y; }
    Bound2D Enlarge(float amount) const { return {Min - Vec2(amount), Max + Vec2(amount)}; }
    Bound2D Translate(const Vec2& value) const { return {Min + value, Max + value}; }

    bool operator==(const Bound2D&) const = default;
};

/// The box of the member tree. It is never written anywhere.
struct AABB2D {
    Bound2D Bound;

    AABB2D() = default;
    explicit AABB2D(const Bound2D& bound) : Bound(bound) {}
    explicit operator Bound2D() const { return Bound; }

    void SetEmpty() { Bound = Bound2D::Empty(); }
    AABB2D Union(const AABB2D& other) const { return AABB2D(Bound.Union(other.Bound)); }
    double GetVolume() const { return static_cast<double>(Bound.Volume()); }
    void WriteBinary(BinaryWriter& /*writer*/) const {}
    void ReadBinary(BinaryReader& /*reader*/) {}

    bool operator==(const AABB2D&) const = default;
};

/// Keeps the other players in the salon: each one's playback, and a tree of where each one's last update ends.
class RemoteMemberManager {
public:
    /// The payload of a member tree's node: the player of a leaf, -1 for inner nodes and free slots.
    struct PlayerIDNodeData {
        int64_t PlayerID = -1;

        PlayerIDNodeData() = default;
        explicit PlayerIDNodeData(int64_t playerID) : PlayerID(playerID) {}

        bool IsValid() const { return PlayerID >= 0; }
        void SetValid(bool isValid) {
            if (!isValid)
                PlayerID = -1;
        }
        PlayerIDNodeData Merge(const PlayerIDNodeData& /*other*/) const { return {}; }
        void WriteBinary(BinaryWriter& /*writer*/) const {}
        void ReadBinary(BinaryReader& /*reader*/) {}

        bool operator==(const PlayerIDNodeData&) const = default;
    };
    using Tree = AABBTree<AABB2D, PlayerIDNodeData>;

    RemoteMemberManager();
    ~RemoteMemberManager();

    /// Queues a received update on its player, made on the first one, and moves the player's leaf when its update
    /// ends far enough away. A record whose times, positions or rotations are not all finite numbers is ignored.
    void UpdateMember(const Net::Salon::Member& member);
    void UpdateMember(std::span<const Net::Salon::Member> members);
    /// Forgets the player's playback; the player's leaf stays in the tree.
    void RemovePlayer(int64_t playerID);
    RemoteMember* TryGetMember(int64_t playerID) const;
    /// Sorts the tree's leaves into `level` and the rings outside it.
    void AddToVisibleLevel(class VisableLevel& level) const;

    const Tree& MemberTree() const { return _tree; }
    /// -1 for a player without a leaf.
    int32_t NodeIndexOf(int64_t playerID) const;

private:
    void UpdateTree(int64_t playerID, const Vec3& pos);
    void AddToVisibleLevel(VisableLevel& level, int32_t nodeIndex) const;

    Tree _tree{32, false};
    Vec2 _extend{1, 1};
    float _boundEnlargeAmount = 1;
    OrderedMap<int64_t, int32_t> _nodeIndices;
    OrderedMap<int64_t, std::unique_ptr<RemoteMember>> _members;
};

/// One square ring around the local avatar. Rings nest, the innermost first.
class VisableLevel {
public:
    int32_t ID = 0;
    Bound2D Bound;
    std::vector<int32_t> TreeOperateStack;
    /// Found in this ring this frame, in the order of the tree walk.
    std::vector<int64_t> Players;
    VisableLevel* NextLevel = nullptr;

    explicit VisableLevel(float range) : Bound(Vec2(-range), Vec2(range)), _extend(range, range) {}

    void UpdateCenter(const Vec2& center) { Bound = Bound2D(center - _extend, center + _extend); }

private:
    Vec2 _extend;
};

/// Shows the other players nearest the local avatar, at most a set number, the nearest ring first; the rest it meets
/// in the rings lose their avatars. A player outside every ring is left as it was.
class VisableManager {
public:
    /// One ring per range, in increasing order; at least one.
    VisableManager(int32_t maxVisibleCount, std::span<const float> visibleRanges);
    ~VisableManager();
    VisableManager(const VisableManager&) = delete;
    VisableManager& operator=(const VisableManager&) = delete;

    /// Once a frame, with the local avatar's position.
    void Update(const Vec3& center);
    void UpdateMember(const Net::Salon::Member& member);
    void OnLeaveNotify(int64_t leavePlayerID);
    /// Lets go of the rings and managers; destroys no avatar itself.
    void Dispose();

    const std::vector<std::unique_ptr<VisableLevel>>& Levels() const { return _visibleLevels; }
    RemoteMemberManager* Members() const { return _remoteMemberManager.get(); }
    RemotePlayerManager* Players() const { return _remotePlayerManager.get(); }

private:
    int32_t _maxVisibleCount;
    std::vector<std::unique_ptr<VisableLevel>> _visibleLevels;
    std::unique_ptr<RemoteMemberManager> _remoteMemberManager;
    std::unique_ptr<RemotePlayerManager> _remotePlayerManager;
};

} // namespace Dravik::ZQ
