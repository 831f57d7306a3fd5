#pragma once

#include "bots/containers/ObjectPool.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ::AI {

/// A doubly linked list that recycles its nodes. `First` is null exactly when it is empty.
template <typename T>
class SimpleLinkedList {
public:
    struct Node {
        T Value{};
        Node* Prev = nullptr;
        Node* Next = nullptr;
    };

    SimpleLinkedList() = default;
    SimpleLinkedList(const SimpleLinkedList&) = delete;
    SimpleLinkedList& operator=(const SimpleLinkedList&) = delete;

    int32_t Count() const { return _count; }
    Node* First() const { return _first; }
    Node* Last() const { return _last; }

    Node* AddLast(T value) {
        ++_count;
        Node* node = SpawnNode();
        node->Value = std::move(value);
        AddAfter(_last, node);
        _last = node;
        if (!_first)
            _first = node;
        return node;
    }

    /// Links the two nodes only; the ends and the count stay as they are.
    static void AddAfter(Node* a, Node* b) {
        if (a)
            a->Next = b;
        if (b)
            b->Prev = a;
    }

    /// The node keeps its value and goes back to the pool.
    void Remove(Node* node) {
        --_count;
        if (node == _last)
            _last = node->Prev;
        if (node == _first)
            _first = node->Next;
        if (node->Prev)
            node->Prev->Next = node->Next;
        if (node->Next)
            node->Next->Prev = node->Prev;
        node->Prev = nullptr;
        node->Next = nullptr;
        _nodePool.Despawn(node);
    }

    void Clear() {
        for (Node* node = _first; node;) {
            Node* next = node->Next;
            Remove(node);
            node = next;
        }
        _first = nullptr;
        _last = nullptr;
        _count = 0;
    }

private:
    Node* SpawnNode() {
        if (Node* node = _nodePool.Spawn())
            return node;
        _nodes.push_back(std::make_unique<Node>());
        return _nodes.back().get();
    }

    int32_t _count = 0;
    Node* _first = nullptr;
    Node* _last = nullptr;
    ObjectPool<Node*> _nodePool;
    /// Owns every node ever made; the pool only lends them.
    std::vector<std::unique_ptr<Node>> _nodes;
};

} // namespace Dravik::ZQ::AI
