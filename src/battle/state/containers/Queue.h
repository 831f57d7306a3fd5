#pragma once

#include "battle/state/containers/CheckedArray.h"
#include "foundation/records/Record.h"

#include <algorithm>
#include <optional>

namespace Dravik::ZQ::GameCore {

/// A first-in first-out queue in one block that it keeps, so a steady frame allocates nothing. Iterates front to back.
///
///     while (const auto command = queue.TryDequeue()) ...
template <typename T>
class Queue {
public:
    using value_type = T;

    int32_t Count() const { return static_cast<int32_t>(size()); }
    size_t size() const { return _items.size() - _front; }
    bool empty() const { return size() == 0; }
    auto begin() const { return _items.begin() + static_cast<ptrdiff_t>(_front); }
    auto end() const { return _items.end(); }

    /// Counted from the front. The reference lasts until the queue changes.
    const T& operator[](int64_t index) const {
        if (static_cast<uint64_t>(index) >= size()) [[unlikely]]
            ThrowIndexOutOfRange(index, size());
        return begin()[index];
    }

    const T& Peek() const { return (*this)[0]; }

    void Enqueue(T item) {
        if (_items.size() == _items.capacity() && _front >= size())
            DropDequeued();
        _items.push_back(std::move(item));
    }

    T Dequeue() {
        T item = Peek();
        if (++_front == _items.size())
            Clear();
        return item;
    }

    std::optional<T> TryDequeue() { return empty() ? std::nullopt : std::optional<T>(Dequeue()); }

    void Clear() {
        _items.clear();
        _front = 0;
    }

    void Reserve(size_t capacity) { _items.reserve(capacity); }

    void CopyTo(Queue& target) const {
        target._items.assign(begin(), end());
        target._front = 0;
    }

    void ReadBinary(BinaryReader& reader) {
        Clear();
        for (int32_t remaining = reader.ReadInt32(); remaining > 0; --remaining)
            Enqueue(Binary::Read<T>(reader));
    }

    void WriteBinary(BinaryWriter& writer) const {
        writer.WriteCount(size());
        for (const T& item : *this)
            Binary::Write(writer, item);
    }

private:
    void DropDequeued() {
        _items.erase(_items.begin(), begin());
        _front = 0;
    }

    std::vector<T> _items;
    size_t _front = 0;
};

} // namespace Dravik::ZQ::GameCore
