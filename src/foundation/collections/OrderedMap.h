/*
 * Adds dictionary access by key to OrderedTable, which supplies the lookup and the storage.
 * Lookups go through TryGet, and at turns its null into an exception. Operations that may insert
 * call find first and Append only when the key is absent, so they add no key twice and move no
 * existing entry.
 */
#pragma once

#include "foundation/collections/OrderedTable.h"
#include "foundation/common/Errors.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace Dravik {

/// A hash map that iterates in insertion order. Assigning to a key that is present keeps its place.
template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class OrderedMap : public OrderedTable<Key, std::pair<const Key, Value>, Hash, Equal> {
    using Table = OrderedTable<Key, std::pair<const Key, Value>, Hash, Equal>;

public:
    using mapped_type = Value;
    using typename Table::iterator;
    using typename Table::value_type;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { this->insert(entries.begin(), entries.end()); }

    /// Null if the key is absent.
    Value* TryGet(const Key& key) {
        // The pointer leads to the stored value itself, so writing through it changes the map.
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    const Value* TryGet(const Key& key) const {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    /// Throws KeyNotFoundError if the key is absent.
    Value& at(const Key& key) { return Require(TryGet(key)); }
    const Value& at(const Key& key) const { return Require(TryGet(key)); }

    // Reading an absent key inserts it, with a value built from no arguments; use TryGet to look
    // without adding.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// Throws ArgumentError if the key is present.
    Value& Add(const Key& key, Value value) {
        // The value is handed on as an rvalue and is moved from only if the key is new. A present
        // key keeps its old value when this throws.
        const auto [entry, added] = try_emplace(key, std::move(value));
        if (!added)
            throw ArgumentError("An item with the same key has already been added.");
        return entry->second;
    }

    // If the key is present, the parts are left untouched and no value is built, so a caller's
    // rvalue is still intact.
    template <typename... Parts>
    std::pair<iterator, bool> try_emplace(const Key& key, Parts&&... parts) {
        if (const auto found = this->find(key); found != this->end())
            return {found, false};
        // Piecewise construction builds the value in place from any number of parts, none
        // included, without a temporary value to move.
        return {this->Append(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Parts>(parts)...)),
                true};
    }

    std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
        const auto found = this->find(key);
        if (found == this->end())
            return {this->Append(key, std::move(value)), true};
        // Only the value is assigned, since the key is const within the pair; the entry therefore
        // keeps its place. The flag tells the two cases apart: true for added, false for replaced.
        found->second = std::move(value);
        return {found, false};
    }

private:
    // Found is deduced as Value or const Value, so one check serves both forms of at.
    template <typename Found>
    static Found& Require(Found* value) {
        if (!value)
            throw KeyNotFoundError("The given key was not present in the dictionary.");
        return *value;
    }
};

} // namespace Dravik
