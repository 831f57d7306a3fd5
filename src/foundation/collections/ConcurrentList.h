#pragma once

#include "foundation/common/Errors.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace Dravik {

/// A list whose single operations are atomic; a sequence of them is not. Walk a ToArray snapshot.
template <typename T>
class ConcurrentList {
public:
    T operator[](int32_t index) const {
        const std::lock_guard lock(_mutex);
        if (index < 0 || std::cmp_greater_equal(index, _list.size()))
            throw OutOfRangeError("Index was out of range.");
        return _list[static_cast<size_t>(index)];
    }

    int32_t Count() const {
        const std::lock_guard lock(_mutex);
        return static_cast<int32_t>(_list.size());
    }

    void Add(T item) {
        const std::lock_guard lock(_mutex);
        _list.push_back(std::move(item));
    }

    void Clear() {
        // Destroyed after the lock is released: an element's destructor may come back to this list.
        std::vector<T> removed;
        const std::lock_guard lock(_mutex);
        _list.swap(removed);
    }

    bool Contains(const T& item) const {
        const std::lock_guard lock(_mutex);
        return std::find(_list.begin(), _list.end(), item) != _list.end();
    }

    /// Removes the first equal element.
    bool Remove(const T& item) {
        const std::lock_guard lock(_mutex);
        const auto found = std::find(_list.begin(), _list.end(), item);
        if (found == _list.end())
            return false;
        _list.erase(found);
        return true;
    }

    std::vector<T> ToArray() const {
        const std::lock_guard lock(_mutex);
        return _list;
    }

private:
    mutable std::mutex _mutex;
    std::vector<T> _list;
};

} // namespace Dravik
