#pragma once

#include "foundation/text/EnumNames.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Dravik {

/// One value for a run-time pattern: text, a number, a bool, an enumeration, a time, or anything with `ToString()`.
class FormatArgument {
public:
    FormatArgument() = default;
    FormatArgument(std::nullptr_t) {}
    FormatArgument(std::string text) : _value(std::move(text)) {}
    FormatArgument(std::string_view text) : _value(std::string(text)) {}
    FormatArgument(const char* text) : _value(std::string(text ? text : "")) {}
    FormatArgument(char character) : _value(std::string(1, character)) {}
    FormatArgument(float number) : _value(number) {}
    FormatArgument(double number) : _value(number) {}
    FormatArgument(DateTime time) : _value(time) {}
    FormatArgument(TimeSpan span) : _value(span) {}

    template <std::same_as<bool> Bool>
    FormatArgument(Bool flag) : FormatArgument(flag ? "True" : "False") {}

    template <std::integral Number>
    requires(!std::same_as<Number, bool>) FormatArgument(Number number)
        : _value(Integer{static_cast<uint64_t>(number), sizeof(Number), std::is_signed_v<Number>}) {}

    template <typename Enum>
    requires std::is_enum_v<Enum> FormatArgument(Enum value)
        : FormatArgument(static_cast<std::underlying_type_t<Enum>>(value)) {
        if constexpr (NamedEnum<Enum>)
            _value = EnumToString(value);
    }

    template <typename Printable>
    requires requires(const Printable& value) { std::string(value.ToString()); }
    FormatArgument(const Printable& value) : _value(std::string(value.ToString())) {}

    /// `format` is what follows the colon in a placeholder.
    std::string Format(std::string_view format = {}) const;

private:
    struct Integer {
        /// Sign-extended.
        uint64_t Bits;
        size_t Size;
        bool IsSigned;
    };

    static std::string FormatInteger(const Integer& number, std::string_view format);

    std::variant<std::string, Integer, float, double, DateTime, TimeSpan> _value;
};

/// Fills in a pattern that is only known at run time, such as a translated text. The result is the same in every
/// locale. For patterns written in code, use fmt.
///
///     {0}  {1,6}  {1,-6}          by position; padded on the left or the right; {{ and }} are braces
///     D2 X4 F1 N0 P0              digits, hexadecimal, fixed, grouped, percent; halves round away from zero
///     00  0.##  #,0  0.0%  +0;-0  pictures, with optional sections for negative numbers and zero
///     yyyy-MM-dd HH:mm:ss.fff     dates; also yy, M, MMM, MMMM, d, ddd, dddd, H, h, hh, tt
///     d\.hh\:mm\:ss               time spans, without their sign
///
/// A placeholder that is malformed or has no argument stays in the text as written.
std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments);

template <typename... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return FormatTextWith(pattern, arguments);
}

/// One value on its own: `FormatValue(1234, "N0")` is "1,234".
inline std::string FormatValue(const FormatArgument& value, std::string_view format = {}) {
    return value.Format(format);
}

} // namespace Dravik
