#include "foundation/text/HexColor.h"

#include <charconv>

namespace Dravik {

std::optional<std::array<uint8_t, 4>> ParseHexColor(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const size_t digits = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * digits && text.size() != 4 * digits)
        return std::nullopt;

    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        if (std::from_chars(first, first + digits, bytes[i], 16).ptr != first + digits)
            return std::nullopt;
        if (digits == 1)
            bytes[i] *= 0x11;
    }
    return bytes;
}

} // namespace Dravik
