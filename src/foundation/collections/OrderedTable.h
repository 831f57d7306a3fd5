#pragma once

#include <cstddef>
#include <list>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Dravik {

/// What OrderedMap and OrderedSet share: entries in insertion order behind a hash index, with the vocabulary of the
/// standard containers. References and iterators stay valid until their own entry is erased.
template <typename Key, typename Entry, typename Hash, typename Equal>
class OrderedTable {
    static constexpr bool kIsSet = std::is_same_v<Key, Entry>;
    using Entries = std::list<Entry>;

public:
    using key_type = Key;
    using value_type = Entry;
    using size_type = size_t;
    using const_iterator = typename Entries::const_iterator;
    using iterator = std::conditional_t<kIsSet, const_iterator, typename Entries::iterator>;

    OrderedTable() = default;
    OrderedTable(const OrderedTable& other) { insert(other.begin(), other.end()); }
    OrderedTable(OrderedTable&&) noexcept = default;
    OrderedTable& operator=(const OrderedTable& other) { return *this = OrderedTable(other); }
    OrderedTable& operator=(OrderedTable&&) noexcept = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& front() const { return _entries.front(); }
    const Entry& back() const { return _entries.back(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const Key& key) const { return _index.contains(key); }
    void reserve(size_t count) { _index.reserve(count); }

    iterator find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? _entries.end() : found->second;
    }

    const_iterator find(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : const_iterator(found->second);
    }

    /// An entry whose key is present changes neither the value nor the order.
    std::pair<iterator, bool> insert(Entry entry) {
        if (const auto found = find(KeyOf(entry)); found != end())
            return {found, false};
        return {Append(std::move(entry)), true};
    }

    template <typename Iterator>
    void insert(Iterator first, Iterator last) {
        for (; first != last; ++first)
            insert(*first);
    }

    template <typename... Parts>
    std::pair<iterator, bool> emplace(Parts&&... parts) {
        return insert(Entry(std::forward<Parts>(parts)...));
    }

    iterator erase(const_iterator position) {
        _index.erase(KeyOf(*position));
        return _entries.erase(position);
    }

    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end())
            return 0;
        erase(const_iterator(found));
        return 1;
    }

    template <typename Predicate>
    size_t EraseIf(Predicate predicate) {
        const size_t before = size();
        for (auto entry = begin(); entry != end();) {
            if (predicate(*entry))
                entry = erase(const_iterator(entry));
            else
                ++entry;
        }
        return before - size();
    }

    void clear() {
        _index.clear();
        _entries.clear();
    }

    /// Equal entries in the same order.
    bool operator==(const OrderedTable& other) const { return _entries == other._entries; }

protected:
    template <typename... Parts>
    iterator Append(Parts&&... parts) {
        const auto entry = _entries.emplace(_entries.end(), std::forward<Parts>(parts)...);
        _index.emplace(KeyOf(*entry), entry);
        return entry;
    }

private:
    static const Key& KeyOf(const Entry& entry) {
        if constexpr (kIsSet)
            return entry;
        else
            return entry.first;
    }

    Entries _entries;
    std::unordered_map<Key, typename Entries::iterator, Hash, Equal> _index;
};

} // namespace Dravik
