/*
 * Runs tables of pattern, value and expected text through FormatText, covering numbers, times,
 * other values and malformed placeholders.
 */
#include "foundation/text/FormatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace Dravik {
namespace {

enum class Weather { Clear, Rain };
ZQ_ENUM_NAMES(Weather, Clear, Rain);

// The field order matters: the tables fill it by position and ExpectAll unpacks it the same way.
struct Case {
    std::string_view Pattern;
    FormatArgument Value;
    std::string_view Expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const auto& [pattern, value, expected] : cases)
        EXPECT_EQ(FormatText(pattern, value), expected) << pattern;
}

TEST(FormatText, FormatsNumbers) {
    // Halves round away from zero, so 2.5 gives 3 and 12.5% gives 13%, and a result rounded to
    // zero loses its minus. With sections, -3 takes the second one; without, the minus goes before
    // the literal plus, giving "-+3".
    ExpectAll({
        {"{0}", 0.1f, "0.1"},
        {"{0:D2}", -7, "-07"},
        {"{0:X4}", 255, "00FF"},
        {"{0:x}", int16_t{-1}, "ffff"},
        {"{0:N0}", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:N1}", 999.95, "1,000.0"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0:P0}", 0.125, "13%"},
        {"{0:0.0%}", 0.256f, "25.6%"},
        {"{0:0.##}", 3.0, "3"},
        {"{0:#.0#}", 0.456, ".46"},
        {"{0:00:00}", 930, "09:30"},
        {"{0:#,##0' 0z'}", 1234567, "1,234,567 0z"},
        {"{0:+0;(0);none} {0:+0}", -3, "(3) -+3"},
        {"{0:+0;(0);none}", 0, "none"},
    });
}

TEST(FormatText, FormatsTimesAndOtherValues) {
    const auto time = DateTime::FromCalendar(2024, 3, 5, 14, 7, 9, 42);
    // Width counts characters, not bytes: 名字 is two, so a width of 4 adds two spaces.
    ExpectAll({
        {"{0:yyyy-MM-dd HH:mm:ss.fff}", time, "2024-03-05 14:07:09.042"},
        {"{0:ddd, MMMM d 'at' h tt}", time, "Tue, March 5 at 2 PM"},
        {"{0:yy年M月d日}", time, "24年3月5日"},
        {"{0:mm\\:ss}", TimeSpan::FromSeconds(125), "02:05"},
        {"{0}", TimeSpan::FromHours(-25.5), "-1.01:30:00"},
        {"{0}", true, "True"},
        {"{0}", Weather::Rain, "Rain"},
        {"[{0,4}|{0,-4}]", "名字", "[  名字|名字  ]"},
    });
}

TEST(FormatText, LeavesMalformedPlaceholdersAndArgumentsAsTheyAre) {
    // Inserted text is not scanned again, and {1} stays because there is no second argument. An
    // unclosed quote runs to the end of its format.
    ExpectAll({
        {"{{{0}}}", 1, "{1}"},
        {"{0} {1}", "{0}", "{0} {1}"},
        {"{ {0} } {} {x} {-1} {0", 1, "{ 1 } {} {x} {-1} {0"},
        {"{0,2000000000}", 1, "{0,2000000000}"},
        {"{0:0'open}{0:0\\}", 1, "1open1"},
    });
}

} // namespace
} // namespace Dravik
