#include "foundation/text/FormatText.h"

#include "foundation/text/NumberPatterns.h"
#include "foundation/text/StringHelper.h"
#include "foundation/text/TimePatterns.h"
#include "foundation/text/Utf8.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Dravik {
namespace {

constexpr int kWidestPadding = 1000;

/// Starts from the shortest digits that identify the value, so 0.1f is 0.1.
template <std::floating_point Real>
std::string FormatReal(Real number, std::string_view format) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    std::array<char, 400> buffer;
    const Real withoutNegativeZero = number == 0 ? 0 : number;
    char* end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), withoutNegativeZero, std::chars_format::fixed).ptr;
    return NumberPatterns::Format({buffer.data(), end}, format);
}

/// Cuts the text at the first separator and returns what followed it.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    const size_t position = text.find(separator);
    if (position == std::string_view::npos)
        return std::nullopt;
    const auto tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

/// `placeholder` is "index,width:format" without the braces.
std::optional<std::string> FillPlaceholder(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const auto format = CutAt(placeholder, ':').value_or("");
    const auto width = StringHelper::TryParse<int>(CutAt(placeholder, ',').value_or("0"));
    const auto index = StringHelper::TryParse<size_t>(placeholder);
    if (!index || *index >= arguments.size() || !width || *width < -kWidestPadding || *width > kWidestPadding)
        return std::nullopt;

    std::string text = arguments[*index].Format(format);
    if (*width != 0) {
        const auto columns = static_cast<size_t>(std::abs(*width));
        text.insert(*width < 0 ? text.size() : 0, columns - std::min(columns, Utf8::Length(text)), ' ');
    }
    return text;
}

} // namespace

std::string FormatArgument::Format(std::string_view format) const {
    return std::visit(
        [format]<typename Value>(const Value& value) {
            if constexpr (std::same_as<Value, std::string>)
                return value;
            else if constexpr (std::same_as<Value, Integer>)
                return FormatInteger(value, format);
            else if constexpr (std::floating_point<Value>)
                return FormatReal(value, format);
            else
                return TimePatterns::Format(value, format);
        },
        _value);
}

std::string FormatArgument::FormatInteger(const Integer& number, std::string_view format) {
    const auto standard = NumberPatterns::StandardFormat::Parse(format);
    if (standard && (standard->Letter == 'X' || standard->Letter == 'x')) {
        const uint64_t bits = number.Bits & (~uint64_t{0} >> (64 - 8 * number.Size));
        const auto hex = fmt::format("{:0{}x}", bits, std::max<size_t>(standard->Digits.value_or(1), 1));
        return standard->Letter == 'X' ? StringHelper::ToUpper(hex) : hex;
    }
    const auto digits =
        number.IsSigned ? std::to_string(static_cast<int64_t>(number.Bits)) : std::to_string(number.Bits);
    return NumberPatterns::Format(digits, format);
}

std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            text += pattern.front();
            pattern.remove_prefix(2);
            continue;
        }
        const size_t closing = pattern.front() == '{' ? pattern.find('}') : std::string_view::npos;
        if (closing != std::string_view::npos) {
            if (const auto filled = FillPlaceholder(pattern.substr(1, closing - 1), arguments)) {
                text += *filled;
                pattern.remove_prefix(closing + 1);
                continue;
            }
        }
        text += pattern.front();
        pattern.remove_prefix(1);
    }
    return text;
}

} // namespace Dravik
