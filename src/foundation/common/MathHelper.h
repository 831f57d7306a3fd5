#pragma once

#include <cstdint>

namespace Dravik::MathHelper {

/// Converts ten-thousandths. Battle results depend on this being one multiplication in single precision.
constexpr float Int2Float(int32_t value) {
    return static_cast<float>(value) * 0.0001f;
}

} // namespace Dravik::MathHelper
