#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

/// Lists a record's fields once, in wire order. Codecs, hashes and comparisons walk this list; the record stays an
/// aggregate.
#define ZQ_FIELD_LIST(...)                                                                                             \
    static constexpr std::string_view FieldNames() {                                                                   \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    template <typename Visitor>                                                                                        \
    constexpr decltype(auto) VisitFields(Visitor&& visitor) {                                                          \
        return visitor(__VA_ARGS__);                                                                                   \
    }                                                                                                                  \
    template <typename Visitor>                                                                                        \
    constexpr decltype(auto) VisitFields(Visitor&& visitor) const {                                                    \
        return visitor(__VA_ARGS__);                                                                                   \
    }                                                                                                                  \
    static_assert(true)

/// `ZQ_FIELD_LIST`, and `==` over the listed fields. A record with an equality of its own uses the plain list.
#define ZQ_FIELDS(...)                                                                                                 \
    ZQ_FIELD_LIST(__VA_ARGS__);                                                                                        \
    template <typename Self>                                                                                           \
    constexpr auto operator==(const Self& other)                                                                       \
        const->std::enable_if_t<std::is_same_v<const Self*, decltype(this)>, bool> {                                   \
        return ::Dravik::FieldsEqual(*this, other);                                                                    \
    }                                                                                                                  \
    static_assert(true)

namespace Dravik {

template <typename T>
concept HasFields = requires {
    T::FieldNames();
};

/// The entry at `index` of a list of names as the preprocessor spells it: "A, B, C".
constexpr std::string_view NameInList(std::string_view list, size_t index) {
    constexpr std::string_view kSeparators = ", ";
    for (; index > 0; --index)
        list.remove_prefix(list.find_first_not_of(kSeparators, list.find(',')));
    return list.substr(0, list.find_first_of(kSeparators));
}

template <HasFields T>
constexpr std::string_view FieldName(size_t index) {
    return NameInList(T::FieldNames(), index);
}

/// Calls `action(field)` for each field in order.
template <typename T, typename Action>
constexpr void ForEachField(T& record, Action&& action) {
    record.VisitFields([&](auto&... fields) { (action(fields), ...); });
}

/// Calls `predicate(fieldOfA, fieldOfB)` for each field in order, until one is false.
template <HasFields T, typename Predicate>
constexpr bool AllFieldPairs(const T& a, const T& b, Predicate&& predicate) {
    return a.VisitFields([&](const auto&... left) {
        return b.VisitFields([&](const auto&... right) { return (predicate(left, right) && ...); });
    });
}

template <typename T>
constexpr bool FieldsEqual(const T& a, const T& b) {
    return AllFieldPairs(a, b, [](const auto& left, const auto& right) { return left == right; });
}

} // namespace Dravik
