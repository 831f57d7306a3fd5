/*
 * Turns dates and time spans into text by formatting one pattern token at a time. Both Format
 * functions choose a default for an empty pattern and go through FormatTokens, where the type of
 * the time selects the FormatToken overload. The DateTime overload handles calendar fields and the
 * twelve-hour clock itself and passes the rest to the TimeSpan overload as the time of day.
 */
#include "foundation/text/TimePatterns.h"

#include "foundation/text/PatternToken.h"

#include <fmt/core.h>

#include <array>
#include <cstdlib>

namespace Dravik::TimePatterns {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// The width is a minimum, so longer values are not cut. The sign is dropped, because the fields of
// a negative span would otherwise each carry one.
std::string Padded(int value, size_t width) {
    return fmt::format("{:0{}}", std::abs(value), width);
}

std::string Name(std::string_view name, size_t width) {
    // Three letters ask for the short name, as in "MMM" for "Jan"; other widths reaching this
    // point give the full name.
    return std::string(width == 3 ? name.substr(0, 3) : name);
}

std::string FormatToken(TimeSpan span, const PatternToken& token) {
    const size_t width = token.Text.size();
    switch (token.Symbol) {
    case 'd': return Padded(span.Days(), width);
    case 'h':
    case 'H': return Padded(span.Hours(), width);
    case 'm': return Padded(span.Minutes(), width);
    case 's': return Padded(span.Seconds(), width);
    // Pads to seven digits before cutting, so the fraction is truncated and not rounded: a
    // remainder of 50000 ticks becomes "0050000", and "fff" prints "005".
    case 'f': return Padded(static_cast<int>(span.Ticks % TimeSpan::TicksPerSecond), 7).substr(0, width);
    default: return std::string(token.Text);
    }
}

std::string FormatToken(DateTime time, const PatternToken& token) {
    const size_t width = token.Text.size();
    switch (token.Symbol) {
    case 'y': return Padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
    case 'M':
        return width <= 2 ? Padded(time.Month(), width)
                          : Name(kMonths.at(static_cast<size_t>(time.Month() - 1)), width);
    case 'd':
        return width <= 2 ? Padded(time.Day(), width)
                          : Name(kWeekdays.at(static_cast<size_t>(time.DayOfWeek())), width);
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    case 'h': return Padded((time.Hour() + 11) % 12 + 1, width);
    case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, width);
    default: return FormatToken(time.TimeOfDay(), token);
    }
}

template <typename Time>
std::string FormatTokens(Time time, std::string_view pattern) {
    std::string text;
    for (const PatternToken& token : TokenizePattern(pattern))
        text += FormatToken(time, token);
    return text;
}

} // namespace

std::string Format(DateTime time, std::string_view pattern) {
    return FormatTokens(time, pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern);
}

std::string Format(TimeSpan span, std::string_view pattern) {
    if (!pattern.empty())
        return FormatTokens(span, pattern);
    // The sign is written here as literal text, since Padded drops it. A pattern given by the
    // caller gets no sign added.
    std::string whole = span.Ticks < 0 ? "-" : "";
    whole += span.Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss";
    if (span.Ticks % TimeSpan::TicksPerSecond != 0)
        whole += ".fffffff";
    return FormatTokens(span, whole);
}

} // namespace Dravik::TimePatterns
