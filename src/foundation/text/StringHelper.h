#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Small text operations that ignore the locale. Case and white space are those of ASCII.
namespace Dravik::StringHelper {

std::string_view Trim(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// The whole text as a number; surrounding white space and a plus sign are allowed.
template <typename Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    if (error != std::errc{} || end != last)
        return std::nullopt;
    return number;
}

/// `count` random letters from A to Z.
std::string GenerateRadomString(int32_t count);

/// The printable Windows-1252 character of a byte, or a full stop.
char32_t GetAsciiSymbol(uint8_t val);

} // namespace Dravik::StringHelper
