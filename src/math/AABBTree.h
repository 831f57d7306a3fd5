#pragma once

#include "foundation/common/Errors.h"
#include "foundation/records/Record.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace Dravik {

/// A bound that a tree can hold. `GetVolume` is the cost that insertion keeps low.
template <typename T>
concept IAABB = requires(T bound) {
    { bound.Union(bound) } -> std::same_as<T>;
    { bound.GetVolume() } -> std::same_as<double>;
    bound.SetEmpty();
};

/// A payload that a tree can hold. An inner node carries the `Merge` of its children, a free slot an invalid one.
template <typename T>
concept INodeData = requires(T data) {
    { data.Merge(data) } -> std::same_as<T>;
    data.SetValid(false);
};

template <IAABB TAABB, INodeData TNodeData>
struct TreeNode {
    int32_t Parent{};
    int32_t Left{};
    int32_t Right{};
    TNodeData NodeData{};
    TAABB AABB{};
    ZQ_FIELDS(Parent, Left, Right, NodeData, AABB);

    /// What a free slot holds.
    static TreeNode Default() {
        TreeNode node{-1, -1, -1};
        node.NodeData.SetValid(false);
        node.AABB.SetEmpty();
        return node;
    }

    bool IsLeaf() const { return Left < 0 && Right < 0; }
};

namespace TreeDetail {

[[noreturn]] void ThrowNodeOutOfRange(int32_t nodeIndex);
[[noreturn]] void ThrowBrokenTree();
[[noreturn]] void ThrowNotAChild(int32_t nodeIndex, int32_t parent, int32_t left, int32_t right);

/// A claim on the top of the thread's node stack. Walks may nest, and allocate only while the stack still grows.
class WalkStack {
public:
    WalkStack() = default;
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;
    ~WalkStack() { _entries.resize(_base); }

    bool IsEmpty() const { return _entries.size() == _base; }
    void Push(int32_t nodeIndex) { _entries.push_back(nodeIndex); }
    int32_t Pop() {
        const int32_t nodeIndex = _entries.back();
        _entries.pop_back();
        return nodeIndex;
    }

private:
    static std::vector<int32_t>& ThreadEntries();

    std::vector<int32_t>& _entries = ThreadEntries();
    size_t _base = _entries.size();
};

} // namespace TreeDetail

/// A dynamic bounding-volume tree in one array of nodes. A leaf keeps its index until it is removed; to move one,
/// remove it and insert it again.
///
/// Trees are copied for rollback and written to snapshots, so the choice of slots and sides is part of the protocol:
/// the same calls give the same array everywhere. The tree is never rebalanced. Every node index is checked.
template <IAABB TAABB, INodeData TNodeData>
class AABBTree {
public:
    using Node = TreeNode<TAABB, TNodeData>;

    /// The most slots that `ReadBinary` will allocate.
    static constexpr int32_t MaxStoredCapacity = 1 << 20;

    /// Has room for `initialCapacity` leaves and their parents. The rotation flag only travels with the binary form.
    explicit AABBTree(int32_t initialCapacity, bool enableTreeRotation = false)
        : _enableTreeRotation(enableTreeRotation) {
        SetCapacity(2 * std::max(initialCapacity, 1));
    }

    /// -1 while the tree is empty.
    int32_t RootIndex() const { return _root; }
    int32_t NodeCapacity() const { return static_cast<int32_t>(_nodes.size()); }

    /// The reference lasts until the tree next changes.
    const Node& GetNode(int32_t nodeIndex) const { return _nodes[CheckIndex(nodeIndex)]; }
    bool GetNodeIsLeaf(int32_t nodeIndex) const { return GetNode(nodeIndex).IsLeaf(); }
    int32_t GetNodeLeft(int32_t nodeIndex) const { return GetNode(nodeIndex).Left; }
    int32_t GetNodeRight(int32_t nodeIndex) const { return GetNode(nodeIndex).Right; }
    const TAABB& GetNodeAABB(int32_t nodeIndex) const { return GetNode(nodeIndex).AABB; }

    /// Descends into the nodes for which `overlaps(node)` holds and calls `visit(node)` for such leaves, right before
    /// left. A visitor that returns false ends the walk.
    template <typename Overlaps, typename Visit>
    void Query(Overlaps&& overlaps, Visit&& visit) const {
        if (_root < 0)
            return;
        TreeDetail::WalkStack stack;
        stack.Push(_root);
        while (!stack.IsEmpty()) {
            const Node& node = GetNode(stack.Pop());
            if (!overlaps(node))
                continue;
            if (!node.IsLeaf()) {
                stack.Push(node.Left);
                stack.Push(node.Right);
            } else if constexpr (std::is_void_v<std::invoke_result_t<Visit, const Node&>>) {
                visit(node);
            } else if (!visit(node)) {
                return;
            }
        }
    }

    /// Returns the leaf's index, the handle for `Remove`.
    int32_t Insert(TAABB bound, TNodeData nodeData) {
        const int32_t leaf = AllocateNode();
        At(leaf) = Node{-1, -1, -1, nodeData, bound};
        InsertNode(leaf);
        return leaf;
    }

    void Remove(int32_t nodeIndex) {
        const int32_t parent = GetNode(nodeIndex).Parent;
        if (parent < 0) {
            _root = -1;
        } else {
            const int32_t sibling = GetSibling(nodeIndex);
            const int32_t grandparent = GetNode(parent).Parent;
            ReplaceChild(grandparent, parent, sibling);
            RefitAncestor(grandparent);
            ReleaseNode(parent);
        }
        ReleaseNode(nodeIndex);
    }

    /// Keeps the capacity.
    void Clear() {
        _root = -1;
        _nextNodeIndex = 0;
        _availableIndexCount = 0;
        std::ranges::fill(_nodes, Node::Default());
    }

    /// Reuses the target's storage; a larger target keeps its capacity.
    void CopyTo(AABBTree& target) const {
        target.SetCapacity(NodeCapacity());
        std::ranges::copy(_nodes, target._nodes.begin());
        std::ranges::copy(_nodeIndexStack, target._nodeIndexStack.begin());
        target._root = _root;
        target._nextNodeIndex = _nextNodeIndex;
        target._availableIndexCount = _availableIndexCount;
        target._enableTreeRotation = _enableTreeRotation;
    }

    /// The same nodes in the same slots, whatever the capacities.
    bool operator==(const AABBTree& other) const {
        return _root == other._root && std::ranges::equal(UsedNodes(), other.UsedNodes()) &&
               std::ranges::equal(FreeSlots(), other.FreeSlots());
    }

    void WriteBinary(BinaryWriter& writer) const {
        writer.Write(_root);
        writer.Write(_nextNodeIndex);
        writer.Write(_availableIndexCount);
        writer.Write(_enableTreeRotation);
        writer.Write(NodeCapacity());
        Binary::Write(writer, UsedNodes());
        Binary::Write(writer, FreeSlots());
    }

    /// Keeps its own capacity when that is larger. Fails with `FormatError` for impossible counts or looping links.
    void ReadBinary(BinaryReader& reader) {
        const int32_t root = reader.ReadInt32();
        const int32_t usedCount = reader.ReadInt32();
        const int32_t freeCount = reader.ReadInt32();
        const bool enableTreeRotation = reader.ReadBoolean();
        const int32_t capacity = reader.ReadInt32();
        if (capacity > MaxStoredCapacity || usedCount < 0 || usedCount > capacity || freeCount < 0 ||
            freeCount > capacity)
            throw FormatError("The stored tree has impossible node counts.");
        // The nodes and free slots that follow must be there before their room is made.
        static const size_t nodeBytes = Binary::ToBytes(Node::Default()).size();
        if (static_cast<size_t>(usedCount) * nodeBytes + sizeof(int32_t) * static_cast<size_t>(freeCount) >
            reader.Remaining())
            throw EndOfDataError();

        SetCapacity(capacity);
        Clear();
        std::ranges::fill(_nodeIndexStack, 0);
        for (Node& node : std::span(_nodes).first(static_cast<size_t>(usedCount)))
            Binary::Read(reader, node);
        for (int32_t& slot : std::span(_nodeIndexStack).first(static_cast<size_t>(freeCount)))
            slot = reader.ReadInt32();

        _root = root;
        _nextNodeIndex = usedCount;
        _availableIndexCount = freeCount;
        _enableTreeRotation = enableTreeRotation;
        RejectLoops();
    }

private:
    size_t CheckIndex(int32_t nodeIndex) const {
        if (static_cast<uint32_t>(nodeIndex) >= _nodes.size()) [[unlikely]]
            TreeDetail::ThrowNodeOutOfRange(nodeIndex);
        return static_cast<size_t>(nodeIndex);
    }
    Node& At(int32_t nodeIndex) { return _nodes[CheckIndex(nodeIndex)]; }
    std::span<const Node> UsedNodes() const { return {_nodes.data(), static_cast<size_t>(_nextNodeIndex)}; }
    std::span<const int32_t> FreeSlots() const {
        return {_nodeIndexStack.data(), static_cast<size_t>(_availableIndexCount)};
    }

    void SetCapacity(int32_t capacity) {
        if (capacity <= NodeCapacity())
            return;
        _nodes.resize(static_cast<size_t>(capacity), Node::Default());
        _nodeIndexStack.resize(static_cast<size_t>(capacity));
    }

    int32_t AllocateNode() {
        if (_availableIndexCount > 0)
            return _nodeIndexStack[static_cast<size_t>(--_availableIndexCount)];
        if (_nextNodeIndex >= NodeCapacity())
            SetCapacity(2 * NodeCapacity());
        return _nextNodeIndex++;
    }

    void ReleaseNode(int32_t nodeIndex) {
        At(nodeIndex) = Node::Default();
        if (_availableIndexCount >= NodeCapacity())
            TreeDetail::ThrowNodeOutOfRange(nodeIndex);
        _nodeIndexStack[static_cast<size_t>(_availableIndexCount++)] = nodeIndex;
    }

    void InsertNode(int32_t leaf) {
        if (_root < 0) {
            _root = leaf;
            return;
        }
        const int32_t sibling = FindLowestCostSibling(GetNodeAABB(leaf));
        const int32_t newParent = AllocateNode();
        ReplaceChild(GetNode(sibling).Parent, sibling, newParent);
        At(newParent).Left = sibling;
        At(newParent).Right = leaf;
        At(sibling).Parent = newParent;
        At(leaf).Parent = newParent;
        RefitAncestor(newParent);
    }

    /// Follows the child that grows less, until either would outgrow its parent. A tie goes left.
    int32_t FindLowestCostSibling(const TAABB& bound) const {
        int32_t index = _root;
        for (int32_t depth = 0; !GetNodeIsLeaf(index); ++depth) {
            CheckDepth(depth);
            const Node& node = GetNode(index);
            const TAABB& left = GetNodeAABB(node.Left);
            const TAABB& right = GetNodeAABB(node.Right);
            const double volume = node.AABB.GetVolume();
            const double grownLeft = left.Union(bound).GetVolume();
            const double grownRight = right.Union(bound).GetVolume();
            if (volume < grownLeft && volume < grownRight)
                break;
            index = grownRight - right.GetVolume() < grownLeft - left.GetVolume() ? node.Right : node.Left;
        }
        return index;
    }

    /// Hangs `newChild` where `oldChild` hung; without a parent, that is the root.
    void ReplaceChild(int32_t parent, int32_t oldChild, int32_t newChild) {
        if (parent < 0)
            _root = newChild;
        else if (GetNodeLeft(parent) == oldChild)
            At(parent).Left = newChild;
        else if (GetNodeRight(parent) == oldChild)
            At(parent).Right = newChild;
        else
            TreeDetail::ThrowBrokenTree();
        At(newChild).Parent = parent;
    }

    int32_t GetSibling(int32_t nodeIndex) const {
        const int32_t parentIndex = GetNode(nodeIndex).Parent;
        const Node& parent = GetNode(parentIndex);
        if (parent.Left != nodeIndex && parent.Right != nodeIndex)
            TreeDetail::ThrowNotAChild(nodeIndex, parentIndex, parent.Left, parent.Right);
        return parent.Left == nodeIndex ? parent.Right : parent.Left;
    }

    void RefitAncestor(int32_t index) {
        for (int32_t depth = 0; index >= 0; ++depth) {
            CheckDepth(depth);
            MergeOnNode(At(index));
            index = GetNode(index).Parent;
        }
    }

    void MergeOnNode(Node& node) {
        if (node.IsLeaf())
            return;
        const Node& left = GetNode(node.Left);
        const Node& right = GetNode(node.Right);
        node.AABB = left.AABB.Union(right.AABB);
        node.NodeData = left.NodeData.Merge(right.NodeData);
    }

    void CheckDepth(int32_t depth) const {
        if (depth > NodeCapacity()) [[unlikely]]
            TreeDetail::ThrowBrokenTree();
    }

    /// Links from outside that lead in a circle would keep every later walk going for ever.
    void RejectLoops() {
        int32_t visited = 0;
        const auto countNode = [&](const Node&) {
            if (++visited > _nextNodeIndex)
                throw FormatError("The stored tree's links do not form a tree.");
            return true;
        };
        Query(countNode, [](const Node&) {});
    }

    std::vector<Node> _nodes;
    std::vector<int32_t> _nodeIndexStack; ///< Its first `_availableIndexCount` entries are the free slots.
    int32_t _root = -1;
    int32_t _nextNodeIndex = 0; ///< No slot from here up is in use.
    int32_t _availableIndexCount = 0;
    bool _enableTreeRotation = false;
};

} // namespace Dravik
