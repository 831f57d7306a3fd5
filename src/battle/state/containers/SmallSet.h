#pragma once

#include "foundation/records/Record.h"

#include <algorithm>
#include <vector>

namespace Dravik::ZQ::GameCore {

/// A set of a few dozen values in insertion order. At that size a scan beats hashing, and a copy is one block move.
template <typename T>
class SmallSet {
public:
    using value_type = T;

    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    /// False when the value was already there.
    bool Add(const T& item) {
        if (Contains(item))
            return false;
        _items.push_back(item);
        return true;
    }

    template <typename Predicate>
    void RemoveWhere(Predicate predicate) {
        std::erase_if(_items, predicate);
    }

    void Clear() { _items.clear(); }

    void ReadBinary(BinaryReader& reader) {
        Clear();
        for (int32_t remaining = reader.ReadInt32(); remaining > 0; --remaining)
            Add(Binary::Read<T>(reader));
    }

    void WriteBinary(BinaryWriter& writer) const { Binary::Write(writer, _items); }

private:
    std::vector<T> _items;
};

} // namespace Dravik::ZQ::GameCore
