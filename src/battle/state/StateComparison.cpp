/*
 * Walks two battle states in step and returns the path and values of the first mismatch, or
 * nothing when none is found. Compare picks the method by type: records go field by field, ranges
 * element by element, and anything else by value, with overloads for entity stores and log events.
 * Each level that receives a difference puts its own member name or index in front of it as the
 * recursion returns. The setting and the map are compared by ID alone.
 */
#include "battle/state/StateComparison.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"

#include <fmt/format.h>
#include <ranges>

namespace Dravik::ZQ::GameCore {

namespace {

/// The rest of the path to a difference. It is put together on the way out, so equal states build no text.
using Difference = std::optional<std::string>;

template <typename T>
Difference Compare(const T& a, const T& b);

// Has to be declared before CompareFields, whose call would otherwise settle on the generic
// template. A store is also a range of its live entities, so that template would compare handles
// and miss the components.
template <typename... Components>
Difference Compare(const DynamicEntityStore<Components...>& a, const DynamicEntityStore<Components...>& b);

Difference Compare(const BattleLogEvent& a, const BattleLogEvent& b);

// No difference passes straight through, so callers can wrap a comparison without testing it
// first. Within "Position", ": 1 != 2" becomes ".Position: 1 != 2".
Difference Within(std::string_view member, const Difference& difference) {
    return difference ? Difference(fmt::format(".{}{}", member, *difference)) : std::nullopt;
}

Difference At(size_t index, const Difference& difference) {
    return difference ? Difference(fmt::format("[{}]{}", index, *difference)) : std::nullopt;
}

template <typename T>
Difference CompareFields(const T& a, const T& b) {
    Difference difference;
    // Counts the fields passed before the mismatch, which makes it the index of the field that
    // differs: if the third field differs, it stands at 2.
    size_t equalFields = 0;
    const bool equal = AllFieldPairs(a, b, [&](const auto& left, const auto& right) {
        difference = Compare(left, right);
        equalFields += difference ? 0 : 1;
        return !difference;
    });
    return equal ? std::nullopt : Within(FieldName<T>(equalFields), difference);
}

template <typename Range>
Difference CompareElements(const Range& a, const Range& b) {
    // The loop below tests only the end of the left range, so a shorter right range would be read
    // past its end.
    if (auto lengths = Within("size", Compare(std::ranges::distance(a), std::ranges::distance(b))))
        return lengths;
    size_t index = 0;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right, ++index) {
        if (const auto difference = Compare(*left, *right))
            return At(index, difference);
    }
    return std::nullopt;
}

template <typename T>
Difference CompareValues(const T& a, const T& b) {
    // Only nullopt means equal; any text returned, whatever it holds, counts as a difference.
    if (a == b)
        return std::nullopt;
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return fmt::format(": {} != {}", static_cast<int64_t>(a), static_cast<int64_t>(b));
    else if constexpr (requires { a.ToString(); })
        return fmt::format(": {} != {}", a.ToString(), b.ToString());
    else
        return "";
}

template <typename T>
Difference Compare(const T& a, const T& b) {
    // Fields are tested first, so a record that can also be iterated still goes by its fields. The
    // equality test spares equal records the walk.
    if constexpr (HasFields<T>)
        return a == b ? std::nullopt : CompareFields(a, b);
    else if constexpr (std::ranges::range<const T>)
        return CompareElements(a, b);
    else
        return CompareValues(a, b);
}

Difference CompareSlots(const EntitySlots& a, const EntitySlots& b) {
    if (auto difference = Within("Count", Compare(a.Count(), b.Count())))
        return difference;
    if (auto difference = Within("UsedSlotCount", Compare(a.UsedSlotCount(), b.UsedSlotCount())))
        return difference;
    // The counts are known to be equal here, so one bound serves both stores. Never-used slots can
    // be left out: their links follow from their index alone, whatever the capacity.
    for (int32_t index = 0, used = a.UsedSlotCount(); index < used; ++index) {
        if (auto difference = At(index, Compare(a.SlotAt(index), b.SlotAt(index))))
            return difference;
    }
    return Within("FreeHead", Compare(a.FreeHead(), b.FreeHead()));
}

/// Freed slots count too: an obstacle group goes on reading its removed members.
template <typename... Components>
Difference Compare(const DynamicEntityStore<Components...>& a, const DynamicEntityStore<Components...>& b) {
    // The count of a also fits b, because the arrays are reached only after CompareSlots has found
    // no difference. Cutting them there keeps spare capacity out of the result.
    const auto used = [count = a.UsedSlotCount()](const auto& array) { return std::span(array).first(count); };
    Difference difference = CompareSlots(a, b);
    const auto compare = [&](const auto& left, const auto& right) {
        if (!difference)
            difference = CompareElements(used(left), used(right));
    };
    (compare(a.template GetComponentArray<Components>(), b.template GetComponentArray<Components>()), ...);
    return difference;
}

Difference Compare(const BattleLogEvent& a, const BattleLogEvent& b) {
    // For these two types Bytes holds the time next to the player index, so only Type is compared.
    // Looking at a is enough: if b has another type, either branch reports a difference.
    const bool hasWallClock = a.Type == BattleLogEventType::Death || a.Type == BattleLogEventType::Resurrect;
    return hasWallClock ? Within("Type", Compare(a.Type, b.Type)) : CompareFields(a, b);
}

/// The path starts at a member of the state, so without a dot.
template <typename... Groups>
Difference CompareGroups(const GameState& a, const GameState& b) {
    Difference difference;
    // The fold stops at the first group that differs, so a later group cannot overwrite the
    // difference found.
    const bool differs = ((difference = CompareFields<Groups>(a, b)).has_value() || ...);
    return differs ? Difference(difference->substr(1)) : std::nullopt;
}

} // namespace

std::optional<std::string> FindFirstDifference(const GameState& a, const GameState& b) {
    // Both states must already have their setting and map, since the pointers are followed
    // unchecked.
    if (const auto difference = Compare(a.Setting->SettingID, b.Setting->SettingID))
        return "Setting" + *difference;
    if (const auto difference = Compare(a.Map->MapID, b.Map->MapID))
        return "Map" + *difference;
    // The order of the groups decides which difference counts as the first when several exist.
    return CompareGroups<GameState, PlayerArrays, EntityStores, CommandQueues, SpatialTrees, PerFrameData>(a, b);
}

std::optional<std::string> FindFirstEventDifference(const GameState& a, const GameState& b) {
    return CompareGroups<OutputEventQueues>(a, b);
}

} // namespace Dravik::ZQ::GameCore
