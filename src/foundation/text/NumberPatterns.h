#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The number half of FormatText, which describes the patterns.
namespace Dravik::NumberPatterns {

/// A letter with an optional count of digits, such as "N0" or "x".
struct StandardFormat {
    static std::optional<StandardFormat> Parse(std::string_view format);

    char Letter;
    std::optional<size_t> Digits;
};

/// `number` is written out in full, as in "-1234.5". Working on its digits rounds it as a reader would.
std::string Format(std::string_view number, std::string_view format);

} // namespace Dravik::NumberPatterns
