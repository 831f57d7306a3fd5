#pragma once

#include "foundation/records/Fields.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Portable 32-bit value hashes. The state hash and the data fingerprint are built from them and compared between
// peers, so every constant and every field order is part of the protocol.

namespace Dravik {

/// The hash of a number, an enumeration, a record with a `GetHashCode()` or a collection of those.
template <typename T>
constexpr int32_t HashOf(const T& value);

/// Depends on the order of the elements. 17 for an empty collection, 0 for an absent one.
template <typename Collection>
constexpr int32_t HashCollection(const Collection& elements) {
    if constexpr (requires { elements.IsAbsent(); }) {
        if (elements.IsAbsent())
            return 0;
    }
    uint32_t hash = 17;
    for (const auto& element : elements)
        hash = hash * 31 + static_cast<uint32_t>(HashOf(element));
    return static_cast<int32_t>(hash);
}

template <typename T>
constexpr int32_t HashOf(const T& value) {
    if constexpr (requires { value.GetHashCode(); }) {
        return value.GetHashCode();
    } else if constexpr (std::is_enum_v<T>) {
        return HashOf(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return value == 0.0F ? 0 : std::bit_cast<int32_t>(value);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == sizeof(uint64_t)) {
        return static_cast<int32_t>(value ^ (value >> 32));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<int32_t>(value);
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? HashOf(*value) : 0;
    } else {
        return HashCollection(value);
    }
}

/// The 397 chain: `hash = hash * 397 ^ field`.
template <typename... Fields>
constexpr int32_t Hash397(const Fields&... fields) {
    uint32_t hash = 0;
    ((hash = (hash * 397) ^ static_cast<uint32_t>(HashOf(fields))), ...);
    return static_cast<int32_t>(hash);
}

/// The seeded chain, starting from `seed`.
template <typename... Fields>
constexpr int32_t HashFromSeed(int32_t seed, const Fields&... fields) {
    constexpr auto kMultiplier = static_cast<uint32_t>(-1521134295);
    auto hash = static_cast<uint32_t>(seed);
    ((hash = hash * kMultiplier + static_cast<uint32_t>(HashOf(fields))), ...);
    return static_cast<int32_t>(hash);
}

/// The seeded chain, starting from zero and adding the record's own constant at the end.
template <typename... Fields>
constexpr int32_t HashSeeded(int32_t constant, const Fields&... fields) {
    return static_cast<int32_t>(int64_t{HashFromSeed(0, fields...)} + constant);
}

template <HasFields T>
constexpr int32_t HashFields397(const T& record) {
    return record.VisitFields([](const auto&... fields) { return Hash397(fields...); });
}

template <HasFields T>
constexpr int32_t HashFieldsSeeded(int32_t constant, const T& record) {
    return record.VisitFields([=](const auto&... fields) { return HashSeeded(constant, fields...); });
}

/// Lets a record be the key of a hash table.
struct ValueHasher {
    template <typename T>
    constexpr size_t operator()(const T& value) const {
        return static_cast<uint32_t>(HashOf(value));
    }
};

} // namespace Dravik
