#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Names an enumeration's values. It stands beside the enumeration, in its namespace (for one nested in a class, after
/// that class): `ZQ_ENUM_NAMES(Weather, Clear, Rain);`
#define ZQ_ENUM_NAMES(Enum, ...)                                                                                       \
    [[maybe_unused]] constexpr auto EnumTableOf(Enum) {                                                                \
        using enum Enum;                                                                                               \
        return ::Dravik::MakeEnumTable<Enum>(#__VA_ARGS__, {__VA_ARGS__});                                             \
    }                                                                                                                  \
    static_assert(true)

namespace Dravik {

template <typename E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

template <typename E, size_t N>
constexpr std::array<EnumEntry<E>, N> MakeEnumTable(const char* names, const E (&values)[N]) {
    std::array<EnumEntry<E>, N> table{};
    for (size_t i = 0; i < N; ++i) {
        while (*names == ',' || *names == ' ')
            ++names;
        const char* first = names;
        while (*names != ',' && *names != ' ' && *names != '\0')
            ++names;
        table[i] = {values[i], {first, static_cast<size_t>(names - first)}};
    }
    return table;
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumTableOf(value);
};

/// Every named value, in the order listed.
template <NamedEnum E>
inline constexpr auto kEnumEntries = EnumTableOf(E{});

/// Empty for a value without a name.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : kEnumEntries<E>) {
        if (entry.Value == value)
            return entry.Name;
    }
    return {};
}

/// The name, or the number for a value without one.
template <NamedEnum E>
std::string EnumToString(E value) {
    const auto name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : kEnumEntries<E>) {
        if (entry.Name == name)
            return entry.Value;
    }
    return std::nullopt;
}

} // namespace Dravik
