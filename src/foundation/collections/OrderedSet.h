#pragma once

#include "foundation/collections/OrderedTable.h"

#include <initializer_list>

namespace Dravik {

/// A hash set that iterates in insertion order.
template <typename Key, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class OrderedSet : public OrderedTable<Key, Key, Hash, Equal> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys) { this->insert(keys.begin(), keys.end()); }

    template <typename Iterator>
    OrderedSet(Iterator first, Iterator last) {
        this->insert(first, last);
    }
};

} // namespace Dravik
