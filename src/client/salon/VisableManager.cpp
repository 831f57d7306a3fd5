/*
 * Decides which nearby players get an avatar and at what level of detail. Incoming records go to
 * `RemoteMemberManager`, which keeps one member per player and a bounding-box tree over their
 * ground positions. Each `VisableManager::Update` sorts the tree's leaves into rings around the
 * centre, then walks the rings from the first outwards, showing members until the cap is reached
 * and removing the rest. Records may arrive at any time between updates, as they touch only the
 * members and the tree.
 */
#include "client/salon/VisableManager.h"

#include "client/salon/RemoteMember.h"
#include "client/salon/RemotePlayer.h"

#include <cmath>

namespace Dravik::ZQ {

namespace {

bool IsFinite(const Net::Salon::Float3& v) {
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

/// Another player's record goes into the playback and the tree only when every number in it can be played.
bool IsPlayable(const Net::Salon::Member& member) {
    // A record without movements has nothing to check and passes.
    if (!member.Movements)
        return true;
    for (const Net::Salon::MovementData& m : *member.Movements) {
        if (!std::isfinite(m.StartOffset) || !std::isfinite(m.EndOffset) || !std::isfinite(m.Timestamp) ||
            !std::isfinite(m.Rotation) || !IsFinite(m.StartPosition) || !IsFinite(m.EndPosition))
            return false;
    }
    return true;
}

} // namespace

RemoteMemberManager::RemoteMemberManager() = default;
RemoteMemberManager::~RemoteMemberManager() = default;

void RemoteMemberManager::UpdateMember(const Net::Salon::Member& member) {
    // One bad number drops the whole record: a known member keeps its earlier state, and an
    // unknown one is not created. NaN compares false with everything, so a box built from it could
    // not be placed in the tree.
    if (!IsPlayable(member))
        return;
    auto* found = _members.TryGet(member.PlayerID);
    if (!found) {
        auto made = std::make_unique<RemoteMember>();
        made->Initialize();
        found = &_members.Add(member.PlayerID, std::move(made));
    }
    RemoteMember& remote = **found;
    remote.Enqueue(member);
    // A new member is not told its player until `Enqueue`, so its id can be read only afterwards.
    UpdateTree(remote.PlayerID(), remote.FinalPos);
}

void RemoteMemberManager::UpdateMember(std::span<const Net::Salon::Member> members) {
    for (const Net::Salon::Member& member : members)
        UpdateMember(member);
}

void RemoteMemberManager::RemovePlayer(int64_t playerID) {
    _members.erase(playerID);
}

RemoteMember* RemoteMemberManager::TryGetMember(int64_t playerID) const {
    const auto* found = _members.TryGet(playerID);
    return found ? found->get() : nullptr;
}

int32_t RemoteMemberManager::NodeIndexOf(int64_t playerID) const {
    const int32_t* found = _nodeIndices.TryGet(playerID);
    return found ? *found : -1;
}

void RemoteMemberManager::UpdateTree(int64_t playerID, const Vec3& pos) {
    // The tree is flat: x and z make the box, and height is ignored.
    const Bound2D tight(Vec2(pos.x, pos.z) - _extend, Vec2(pos.x, pos.z) + _extend);
    if (const int32_t* leaf = _nodeIndices.TryGet(playerID)) {
        // The stored box is larger than the tight one, so small moves stay inside it and cost no
        // removal and insertion.
        if (_tree.GetNodeAABB(*leaf).Bound.Contains(tight))
            return;
        _tree.Remove(*leaf);
    }
    _nodeIndices[playerID] = _tree.Insert(AABB2D(tight.Enlarge(_boundEnlargeAmount)), PlayerIDNodeData(playerID));
}

void RemoteMemberManager::AddToVisibleLevel(VisableLevel& level) const {
    if (_tree.RootIndex() >= 0)
        AddToVisibleLevel(level, _tree.RootIndex());
}

void RemoteMemberManager::AddToVisibleLevel(VisableLevel& level, int32_t nodeIndex) const {
    // A whole subtree outside this ring goes on to the next one as a single node.
    level.TreeOperateStack.push_back(nodeIndex);
    // Each ring has its own stack, so passing a node on to the next ring leaves this ring's
    // pending nodes untouched. Beyond the last ring a node is dropped.
    while (!level.TreeOperateStack.empty()) {
        const int32_t index = level.TreeOperateStack.back();
        level.TreeOperateStack.pop_back();
        const auto& node = _tree.GetNode(index);
        if (!Bound2D::IsIntersection(level.Bound, node.AABB.Bound)) {
            if (level.NextLevel)
                AddToVisibleLevel(*level.NextLevel, index);
        } else if (node.IsLeaf()) {
            // A leaf lands only in the first ring it touches, which keeps a player from being
            // counted twice.
            level.Players.push_back(node.NodeData.PlayerID);
        } else {
            level.TreeOperateStack.push_back(node.Left);
            level.TreeOperateStack.push_back(node.Right);
        }
    }
}

VisableManager::VisableManager(int32_t maxVisibleCount, std::span<const float> visibleRanges)
    : _maxVisibleCount(maxVisibleCount), _remoteMemberManager(std::make_unique<RemoteMemberManager>()),
      _remotePlayerManager(std::make_unique<RemotePlayerManager>()) {
    // Ranges must run from smallest to largest, because a ring sees only what the one before it
    // missed. For {8, 16, 28} the IDs are 0, 1, 2; with 28 first, the inner rings would stay
    // empty.
    for (size_t i = 0; i < visibleRanges.size(); ++i) {
        auto level = std::make_unique<VisableLevel>(visibleRanges[i]);
        level->ID = static_cast<int32_t>(i);
        if (!_visibleLevels.empty())
            _visibleLevels.back()->NextLevel = level.get();
        _visibleLevels.push_back(std::move(level));
    }
}

VisableManager::~VisableManager() = default;

void VisableManager::Update(const Vec3& center) {
    if (!_remoteMemberManager || _visibleLevels.empty())
        return;
    // All rings are moved and emptied before any is filled, since filling the first one spills
    // straight into the others.
    for (const auto& level : _visibleLevels) {
        level->UpdateCenter({center.x, center.z});
        level->Players.clear();
    }
    _remoteMemberManager->AddToVisibleLevel(*_visibleLevels.front());
    int32_t count = 0;
    for (VisableLevel* level = _visibleLevels.front().get(); level; level = level->NextLevel) {
        for (const int64_t id : level->Players) {
            RemoteMember* member = _remoteMemberManager->TryGetMember(id);
            // The cap spans all rings, so nearer rings win. With a cap of 30, 20 members in ring 0
            // and 15 in ring 1, ring 1 shows its first 10 and the other 5 are removed.
            if (member && count < _maxVisibleCount) {
                ++count;
                member->Update();
                _remotePlayerManager->UpsertPlayer(*member, level->ID);
            } else {
                // Players who left also end up here: `OnLeaveNotify` erases the member but not its
                // leaf, so a ring still yields the id and the lookup returns null.
                _remotePlayerManager->RemovePlayer(id);
            }
        }
    }
}

void VisableManager::UpdateMember(const Net::Salon::Member& member) {
    if (_remoteMemberManager)
        _remoteMemberManager->UpdateMember(member);
}

void VisableManager::OnLeaveNotify(int64_t leavePlayerID) {
    if (_remoteMemberManager)
        _remoteMemberManager->RemovePlayer(leavePlayerID);
}

// Afterwards `Update`, `UpdateMember` and `OnLeaveNotify` find no member manager and return at
// once.
void VisableManager::Dispose() {
    _visibleLevels.clear();
    _remoteMemberManager.reset();
    // The avatars go with the salon scene; only the manager's bus listener must not outlive it.
    _remotePlayerManager.reset();
}

} // namespace Dravik::ZQ
