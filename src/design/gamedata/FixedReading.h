#pragma once

#include "design/gamedata/EditorFix16.h"
#include "math/Fix16.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

// How content writes the battle's fixed-point values, for every reader of a JSON node: a number as a decimal, rounded
// to the nearest 1/1024 alike on every machine, or exactly as {"Raw": 1536}; a vector as a list of those.
namespace Dravik::ZQ::FixedReading {

/// A decimal at or beyond it does not fit.
inline constexpr double kLimit = 1 << 21;

/// `readExact(node)` reads {"Raw": ...} as a Fix16Wrapper.
template <typename Node, typename ReadExact>
Fix16 ReadFix16(const Node& node, const ReadExact& readExact) {
    if (node.IsObject())
        return Fix16::FromRaw(readExact(node).Raw);
    if (std::abs(node.AsDouble()) >= kLimit)
        node.Fail("too large for a fixed-point number");
    return Fix16(node.AsDouble());
}

/// `readList(node)` reads a list of Fix16, which must hold exactly N.
template <size_t N, typename Node, typename ReadList>
std::array<Fix16, N> ReadComponents(const Node& node, const ReadList& readList) {
    const std::vector<Fix16> read = readList(node);
    if (read.size() != N)
        node.Fail("expected " + std::to_string(N) + " numbers");
    std::array<Fix16, N> components;
    for (size_t i = 0; i < N; ++i)
        components[i] = read[i];
    return components;
}

} // namespace Dravik::ZQ::FixedReading
