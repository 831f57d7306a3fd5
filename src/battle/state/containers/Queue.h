#pragma once

#include "battle/state/containers/SharedArray.h"
#include "foundation/records/Record.h"

#include <algorithm>
#include <optional>

namespace Dravik::ZQ::GameCore {

/// A first-in first-out queue in one block that it keeps, so a steady frame allocates nothing. Iterates front to back.
///
///     while (const auto command = queue.TryDequeue()) ...
///
/// Slots beyond the back keep the items last stored there, so that an item's arrays can take the next item's elements
/// without allocating (`EnqueueSlot`); a record that holds an array copies into them with its own `CopyTo`.
template <typename T>
class Queue {
public:
    using value_type = T;

    int32_t Count() const { return static_cast<int32_t>(size()); }
    size_t size() const { return _back - _front; }
    bool empty() const { return size() == 0; }
    auto begin() const { return _items.begin() + static_cast<ptrdiff_t>(_front); }
    auto end() const { return _items.begin() + static_cast<ptrdiff_t>(_back); }

    /// Counted from the front. The reference lasts until the queue changes.
    const T& operator[](int64_t index) const {
        if (static_cast<uint64_t>(index) >= size()) [[unlikely]]
            ThrowIndexOutOfRange(index, size());
        return begin()[index];
    }

    const T& Peek() const { return (*this)[0]; }

    void Enqueue(T item) { EnqueueSlot() = std::move(item); }

    /// Appends a slot that still holds the item last stored there, or a zeroed one: the caller sets every field.
    T& EnqueueSlot() {
        if (_back == _items.size()) {
            if (_items.size() == _items.capacity() && _front >= size())
                DropDequeued();
            if (_back == _items.size())
                _items.emplace_back();
        }
        return _items[_back++];
    }

    T Dequeue() {
        T item = Peek();
        if (++_front == _back)
            Clear();
        return item;
    }

    std::optional<T> TryDequeue() { return empty() ? std::nullopt : std::optional<T>(Dequeue()); }

    void Clear() { _front = _back = 0; }

    void Reserve(size_t capacity) { _items.reserve(capacity); }

    void CopyTo(Queue& target) const {
        target.Clear();
        for (const T& item : *this) {
            if constexpr (ICopyable<T>)
                item.CopyTo(target.EnqueueSlot());
            else
                target.EnqueueSlot() = item;
        }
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
    /// Moves the dequeued slots behind the live ones, items and all.
    void DropDequeued() {
        const auto at = [&](size_t index) { return _items.begin() + static_cast<ptrdiff_t>(index); };
        std::rotate(at(0), at(_front), at(_back));
        _back -= _front;
        _front = 0;
    }

    std::vector<T> _items;
    size_t _front = 0;
    size_t _back = 0;
};

} // namespace Dravik::ZQ::GameCore
