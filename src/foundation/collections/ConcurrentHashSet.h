#pragma once

#include <mutex>
#include <unordered_set>
#include <utility>

namespace Dravik {

/// A set that any thread may add to and remove from.
template <typename T>
class ConcurrentHashSet {
public:
    /// True if the element is new.
    bool Add(T item) {
        const std::lock_guard lock(_mutex);
        return _hashSet.insert(std::move(item)).second;
    }

    bool Remove(const T& item) {
        const std::lock_guard lock(_mutex);
        return _hashSet.erase(item) != 0;
    }

private:
    std::mutex _mutex;
    std::unordered_set<T> _hashSet;
};

} // namespace Dravik
