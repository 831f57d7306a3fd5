#pragma once

#include "foundation/text/EnumNames.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The plain cases of reading a value from a JSON node (numbers, enumerations, vectors, optionals, maps and lists),
// shared by the readers of every module. A reader handles its own types and hands the rest to ReadPlain with a function
// that reads an inner value, which leads back to the reader.
namespace Dravik::JsonReading {

template <typename T, template <typename...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <typename...> class Template, typename... Args>
inline constexpr bool kIsInstanceOf<Template<Args...>, Template> = true;

template <typename T>
concept Map = requires {
    typename T::mapped_type;
};
template <typename T>
concept Resizable = requires(T& list) {
    list.resize(0);
};
template <typename T>
concept Sequence = requires(T& list) {
    std::size(list);
    list[0];
};
/// What ReadPlain reads.
template <typename T>
concept Plain =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsInstanceOf<T, std::optional> || Map<T> || Sequence<T>;

template <typename E, typename Node>
E EnumFromName(const Node& node, std::string_view name) {
    if constexpr (NamedEnum<E>) {
        if (const auto value = ParseEnum<E>(name))
            return *value;
    }
    node.Fail("unknown value \"" + std::string(name) + "\"");
}

/// A name, a number, or a list of flags.
template <typename E, typename Node>
E ReadEnum(const Node& node) {
    int64_t bits = 0;
    for (const Node& item : node.OneOrMany())
        bits |= item.IsString() ? static_cast<int64_t>(EnumFromName<E>(item, item.AsString())) : item.AsInteger();
    return static_cast<E>(bits);
}

/// The key of a map's entry, from the entry's name.
template <typename Key, typename Node>
Key ReadKey(const Node& entry, std::string_view name) {
    if constexpr (std::is_enum_v<Key>)
        return EnumFromName<Key>(entry, name);
    else if constexpr (std::is_integral_v<Key>)
        return static_cast<Key>(Node::Parse(name, entry.FileName()).AsInteger());
    else
        return Key(name);
}

/// A single number stands for all components.
template <glm::length_t N, typename Node>
glm::vec<N, float> ReadVector(const Node& node) {
    if (node.IsNumber())
        return glm::vec<N, float>(node.AsFloat());
    const auto numbers = node.Floats(N);
    glm::vec<N, float> vector(0);
    for (glm::length_t i = 0; i < N; ++i)
        vector[i] = numbers[static_cast<size_t>(i)];
    return vector;
}

/// A list, or a single value for a list of one. A list of fixed size takes at most that many.
template <typename Node, Sequence T, typename ReadItem>
void ReadSequence(const Node& node, T& list, const ReadItem& read) {
    const auto items = node.OneOrMany();
    if constexpr (Resizable<T>) {
        list.clear();
        for (const Node& item : items) {
            typename T::value_type element{};
            read(item, element);
            list.push_back(std::move(element));
        }
    } else {
        if (items.size() > std::size(list))
            node.Fail("too many entries");
        for (size_t i = 0; i < items.size(); ++i)
            read(items[i], list[i]);
    }
}

/// `read(node, value)` reads an inner value: an optional's, an entry's or an item's.
template <typename Node, Plain T, typename ReadItem>
void ReadPlain(const Node& node, T& value, const ReadItem& read) {
    if constexpr (std::same_as<T, bool>) {
        value = node.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto kMax = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        value = static_cast<T>(node.AsInteger(std::numeric_limits<T>::min(), static_cast<int64_t>(kMax)));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(node.AsDouble());
    } else if constexpr (std::is_enum_v<T>) {
        value = ReadEnum<T>(node);
    } else if constexpr (kIsInstanceOf<T, std::optional>) {
        if (node.IsNull())
            value.reset();
        else
            read(node, value ? *value : value.emplace());
    } else if constexpr (Map<T>) {
        for (const auto& [name, entry] : node.Members())
            read(entry, value[ReadKey<typename T::key_type>(entry, name)]);
    } else {
        ReadSequence(node, value, read);
    }
}

} // namespace Dravik::JsonReading
