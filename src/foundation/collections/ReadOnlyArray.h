#pragma once

#include "foundation/common/Errors.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Dravik {

/// An array that never changes, shared by its copies and safe to read from any thread. Indexing is checked.
///
/// Default-constructed, it is *absent*: it reads as empty, but neither equals nor hashes like `Empty()`.
template <typename T>
class ReadOnlyArray {
public:
    using value_type = T;

    ReadOnlyArray() = default;
    ReadOnlyArray(std::vector<T> elements)
        : _storage(std::make_shared<const std::vector<T>>(std::move(elements))), _elements(*_storage) {}
    ReadOnlyArray(std::initializer_list<T> elements) : ReadOnlyArray(std::vector<T>(elements)) {}
    // Declaring the copies makes a move copy too, so the view never outlives this object's share of the storage.
    ReadOnlyArray(const ReadOnlyArray&) = default;
    ReadOnlyArray& operator=(const ReadOnlyArray&) = default;

    static ReadOnlyArray Empty() { return std::vector<T>(); }

    bool IsAbsent() const { return _storage == nullptr; }
    int32_t Length() const { return static_cast<int32_t>(size()); }
    size_t size() const { return _elements.size(); }
    bool empty() const { return _elements.empty(); }
    const T* data() const { return _elements.data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[Length() - 1]; }

    const T& operator[](int64_t index) const {
        if (static_cast<uint64_t>(index) >= size()) [[unlikely]]
            ThrowOutOfRange();
        return _elements[static_cast<size_t>(index)];
    }

    bool Contains(const T& value) const { return std::find(begin(), end(), value) != end(); }
    std::vector<T> ToVector() const { return {begin(), end()}; }

    bool operator==(const ReadOnlyArray& other) const {
        if (_storage == other._storage)
            return true;
        return !IsAbsent() && !other.IsAbsent() && std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    [[noreturn]] static void ThrowOutOfRange() { throw OutOfRangeError("Index was outside the bounds of the array."); }

    std::shared_ptr<const std::vector<T>> _storage;
    std::span<const T> _elements;
};

} // namespace Dravik
