#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// A set of layers. In content it is a list of layer names, or "All".
struct LayerMask {
    uint32_t Bits = 0;

    static constexpr LayerMask All() { return {UINT32_MAX}; }
    /// Unknown names add nothing.
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (Bits >> layer & 1U) != 0; }
    bool operator==(const LayerMask&) const = default;
};

/// The names of the 32 layers, which content/config/Layers.json lists. Layer 0 is "Default".
namespace Layers {

inline constexpr int kCount = 32;

/// -1 for an unknown name.
int FromName(std::string_view name);
const std::string& NameOf(int layer);
void SetName(int layer, std::string name);

} // namespace Layers

} // namespace Dravik::Engine
