/*
 * Converts bytes to hexadecimal text through a digit table.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Dravik::HexConvertor {

/// Two upper-case digits for each byte.
inline std::string ToHexString(std::span<const uint8_t> data) {
    constexpr std::string_view lookup = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * data.size());
    // The high half comes first, so 0x3C becomes "3C"; leading zeros stay, as in "0A".
    for (const uint8_t byte : data)
        text += {lookup[byte >> 4], lookup[byte & 0xF]};
    return text;
}

} // namespace Dravik::HexConvertor
