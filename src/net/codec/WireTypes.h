#pragma once

#include "foundation/collections/OrderedMap.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

/// `ZQ_FIELDS` for a record of reference kind: one that can be missing, and so starts with a presence byte of its own.
#define ZQ_REFERENCE_FIELDS(...)                                                                                       \
    static constexpr bool IsReferenceKind = true;                                                                      \
    ZQ_FIELDS(__VA_ARGS__)

namespace Dravik::Net {

template <typename T>
concept ReferenceRecord = T::IsReferenceKind;

/// How a record stands in a payload or a list: optional if it is of reference kind.
template <typename T>
using Wire = std::conditional_t<ReferenceRecord<T>, std::optional<T>, T>;

using WireString = std::optional<std::string>;

/// Arrays of 32- and 64-bit integers are counted in bytes, all others in elements.
template <typename T>
using WireArray = std::optional<std::vector<Wire<T>>>;

/// Integers that are counted in elements.
struct IntList : std::vector<int32_t> {
    using vector::vector;
};

using WireDictionary = std::optional<OrderedMap<int32_t, int32_t>>;

/// Reads a missing string or collection as an empty one.
template <typename T>
const T& OrEmpty(const std::optional<T>& value) {
    static const T empty{};
    return value ? *value : empty;
}

template <typename T>
T OrEmpty(std::optional<T>&& value) {
    return std::move(value).value_or(T{});
}

} // namespace Dravik::Net
