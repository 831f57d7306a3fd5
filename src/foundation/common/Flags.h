#pragma once

#include <type_traits>

/// Makes an enumeration a set of bits, with `|`, `&`, `^`, `~`, `HasAny` and `HasAll`. It stands beside the
/// enumeration, in its namespace: `ZQ_FLAGS(Buttons);`
#define ZQ_FLAGS(Enum)                                                                                                 \
    [[maybe_unused]] constexpr Enum operator|(Enum a, Enum b) {                                                        \
        return Enum(::Dravik::BitsOf(a) | ::Dravik::BitsOf(b));                                                        \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator&(Enum a, Enum b) {                                                        \
        return Enum(::Dravik::BitsOf(a) & ::Dravik::BitsOf(b));                                                        \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator^(Enum a, Enum b) {                                                        \
        return Enum(::Dravik::BitsOf(a) ^ ::Dravik::BitsOf(b));                                                        \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator~(Enum a) {                                                                \
        return Enum(~::Dravik::BitsOf(a));                                                                             \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator|=(Enum& a, Enum b) {                                                     \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator&=(Enum& a, Enum b) {                                                     \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    static_assert(true)

namespace Dravik {

template <typename E>
concept FlagsEnum = std::is_enum_v<E> && requires(E flags) {
    flags |= flags;
};

template <typename E>
constexpr std::underlying_type_t<E> BitsOf(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <FlagsEnum E>
constexpr bool HasAny(E value, E flags) {
    return (value & flags) != E{};
}

template <FlagsEnum E>
constexpr bool HasAll(E value, E flags) {
    return (value & flags) == flags;
}

} // namespace Dravik
