/*
 * Converts the text of XML elements into integers, booleans and floats for ElementValue and
 * ElementValueListAdd. Each Parse overload returns false unless the whole trimmed text is a value
 * of its type, and the callers then hand the text to FailConversion, which logs and throws.
 */
#include "client/gamedata/attributes/XElementExtension.h"

#include "foundation/logging/Log.h"

#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace Dravik::Gameplay::Common::XElementExtension::Detail {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool Parse(std::string_view text, int32_t& value) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so " +12 " needs this step to give 12.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters such as "12a"; the error check covers empty text
    // and values outside int32.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool Parse(std::string_view text, bool& value) {
    text = Trim(text);
    const auto is = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // Only the text is lowered, so the words passed to `is` must be lower case.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("true"))
        value = true;
    else if (is("false"))
        value = false;
    else
        return false;
    return true;
}

bool Parse(std::string_view text, float& value) {
    std::string digits;
    for (const char c : Trim(text)) {
        // Commas are dropped wherever they stand, without checking the grouping: "1,234.5" is read
        // as 1234.5.
        if (c != ',')
            digits += c;
    }
    std::string_view number = digits;
    if (number.starts_with('+'))
        number.remove_prefix(1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return !number.empty() && error == std::errc() && end == number.data() + number.size();
}

void FailConversion(std::string_view member, std::string_view pattern, std::string_view element, std::string_view text,
                    std::string_view typeName) {
    // The pattern is chosen by the caller at run time; its {0}, {1} and {2} are element, text and
    // type name.
    const std::string message = fmt::format(fmt::runtime(pattern), element, text, typeName);
    FuncError(CallSite("XElementExtension", member), message);
    throw FormatError(message);
}

} // namespace Dravik::Gameplay::Common::XElementExtension::Detail
