#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Dravik {

/// RGB, RGBA, RRGGBB or RRGGBBAA in hexadecimal, with or without a leading '#': the bytes of red, green, blue and
/// alpha, which is 255 where the text gives none. None for any other text.
std::optional<std::array<uint8_t, 4>> ParseHexColor(std::string_view text);

} // namespace Dravik
