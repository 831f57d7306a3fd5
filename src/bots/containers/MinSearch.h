/*
 * Supplies two interchangeable min-queues that order elements through a comparer given at
 * construction. One keeps insertion order and pays for a full scan at each pop; the other keeps a
 * binary heap in an array, so adding and popping take logarithmic time, but an element's order
 * must not change while it waits there. Both recycle nodes, so a queue that is filled and drained
 * again and again stops allocating them once it has reached its largest size.
 */
#pragma once

#include "bots/containers/SimpleLinkedList.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Dravik::ZQ::AI::Math {

/// Gives back its smallest element. Popping an empty one is a programming error.
template <typename T>
class IMinSearchAlgorithm {
public:
    virtual ~IMinSearchAlgorithm() = default;
    virtual void Add(T value) = 0;
    virtual T Pop() = 0;
    virtual void Clear() = 0;
};

/// -1, 0 or 1, as `x` is below, equal to or above `y`.
template <typename T>
using Comparer = std::function<int(const T& x, const T& y)>;

template <typename T>
int DefaultCompare(const T& x, const T& y) {
    // Needs only operator<; two values of which neither is below the other count as equal.
    return x < y ? -1 : y < x ? 1 : 0;
}

/// Searches the whole list at each pop, so elements whose order changes while they wait are still found in order.
/// Of equal elements, the one added first comes first.
template <typename T>
class DefaultMinSearch final : public IMinSearchAlgorithm<T> {
public:
    explicit DefaultMinSearch(Comparer<T> comparer = DefaultCompare<T>) : _comparer(std::move(comparer)) {}

    void Add(T value) override { _list.AddLast(std::move(value)); }

    T Pop() override {
        auto* candidate = _list.First();
        for (auto* node = candidate ? candidate->Next : nullptr; node; node = node->Next) {
            // The strict test keeps the earlier node on a tie: from 3, 1, 1 the first 1 is taken.
            if (_comparer(node->Value, candidate->Value) < 0)
                candidate = node;
        }
        // Read before Remove, which hands the node to the pool for reuse.
        T value = candidate->Value;
        _list.Remove(candidate);
        return value;
    }

    void Clear() override { _list.Clear(); }
    int32_t Count() const { return _list.Count(); }

private:
    AI::SimpleLinkedList<T> _list;
    Comparer<T> _comparer;
};

/// A binary heap whose nodes are recycled. Of equal elements, any may come first.
template <typename T>
class MinHeapTree final : public IMinSearchAlgorithm<T> {
public:
    struct Node {
        T Value{};
    };

    explicit MinHeapTree(Comparer<T> comparer = DefaultCompare<T>) : _comparer(std::move(comparer)) {}

    void Add(T value) override {
        Node* node = SpawnNode();
        node->Value = std::move(value);
        _list.push_back(node);
        ++_count;
        SiftUp(_count - 1);
    }

    T Pop() override {
        T value = _list[0]->Value;
        --_count;
        // The values change places and the node pointers stay, so the node that leaves is the last
        // one and nothing has to shift.
        std::swap(_list[0]->Value, _list[_count]->Value);
        // A pooled node would otherwise hold on to whatever the old value owns until it is reused.
        _list[_count]->Value = T{};
        _pool.push_back(_list[_count]);
        _list.pop_back();
        SiftDown(0);
        return value;
    }

    void Clear() override {
        for (Node* node : _list) {
            node->Value = T{};
            _pool.push_back(node);
        }
        _list.clear();
        _count = 0;
    }

    int32_t Count() const { return _count; }
    size_t PooledNodes() const { return _pool.size(); }

private:
    Node* SpawnNode() {
        if (!_pool.empty()) {
            Node* node = _pool.front();
            _pool.pop_front();
            return node;
        }
        _nodes.push_back(std::make_unique<Node>());
        return _nodes.back().get();
    }

    void SiftUp(int32_t i) {
        while (i != 0) {
            // The children of i sit at 2i + 1 and 2i + 2, so 5 and 6 both lead back to 2.
            const int32_t parent = (i - 1) >> 1;
            if (_comparer(_list[parent]->Value, _list[i]->Value) <= 0)
                return;
            std::swap(_list[parent]->Value, _list[i]->Value);
            i = parent;
        }
    }

    void SiftDown(int32_t i) {
        while (2 * i + 1 < _count) {
            const int32_t left = 2 * i + 1;
            const int32_t right = left + 1;
            // The last parent may have a left child only: with 4 elements, node 1 has child 3, and
            // 4 is out of range.
            const int32_t smaller = right >= _count                                          ? left
                                    : _comparer(_list[left]->Value, _list[right]->Value) > 0 ? right
                                                                                             : left;
            if (_comparer(_list[i]->Value, _list[smaller]->Value) <= 0)
                return;
            std::swap(_list[i]->Value, _list[smaller]->Value);
            i = smaller;
        }
    }

    // Borrowed from _nodes, which owns them. Between calls its size equals _count and no parent
    // compares above its child.
    std::vector<Node*> _list;
    int32_t _count = 0;
    Comparer<T> _comparer;
    std::deque<Node*> _pool;
    std::vector<std::unique_ptr<Node>> _nodes;
};

} // namespace Dravik::ZQ::AI::Math
