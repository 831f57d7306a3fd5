/*
 * Maps layer names to indices through one table and builds masks from them.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <array>

namespace Dravik::Engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}

} // namespace

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        // The name "Default" sets bit 0, which alone makes a mask of 1.
        if (const int layer = Layers::FromName(name); layer >= 0)
            mask.Bits |= 1U << layer;
    }
    return mask;
}

int Layers::FromName(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // Unnamed layers hold an empty string, so an empty name could match one of them and is turned
    // away.
    return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

const std::string& Layers::NameOf(int layer) {
    // An index outside 0 to 31 makes at() throw std::out_of_range; a negative one becomes huge in
    // the cast.
    return Names().at(static_cast<size_t>(layer));
}

void Layers::SetName(int layer, std::string name) {
    Names().at(static_cast<size_t>(layer)) = std::move(name);
}

} // namespace Dravik::Engine
