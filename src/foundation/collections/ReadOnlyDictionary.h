#pragma once

#include "foundation/collections/OrderedMap.h"

#include <cstddef>
#include <ranges>
#include <utility>

namespace Dravik {

/// A live view of a dictionary, which must outlive it. Writing through it does not compile.
template <typename TKey, typename TValue>
class ReadOnlyDictionary {
public:
    explicit ReadOnlyDictionary(const OrderedMap<TKey, TValue>& dictionary) : _dictionary(&dictionary) {}
    explicit ReadOnlyDictionary(OrderedMap<TKey, TValue>&&) = delete;

    /// Throws KeyNotFoundError if the key is absent.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    const TValue* TryGetValue(const TKey& key) const { return _dictionary->TryGet(key); }
    bool ContainsKey(const TKey& key) const { return _dictionary->contains(key); }
    size_t Count() const { return _dictionary->size(); }

    bool Contains(const std::pair<TKey, TValue>& item) const {
        const TValue* value = TryGetValue(item.first);
        return value && *value == item.second;
    }

    auto Keys() const { return std::views::keys(*_dictionary); }
    auto Values() const { return std::views::values(*_dictionary); }
    auto begin() const { return _dictionary->begin(); }
    auto end() const { return _dictionary->end(); }

private:
    const OrderedMap<TKey, TValue>* _dictionary;
};

} // namespace Dravik
