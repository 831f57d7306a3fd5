/*
 * Checks UTF-8 conversion by character and the parsing, splitting, replacing and generating of
 * strings, mostly at their edges.
 */
#include "foundation/text/StringHelper.h"

#include "foundation/text/Utf8.h"

#include <gmock/gmock.h>

namespace Dravik {
namespace {

TEST(Utf8, WorksByCharacter) {
    // One, two, three and four bytes: ten in all for four characters, so index 9 is past the end
    // although byte 9 exists.
    constexpr std::string_view text = "aé名😀";
    EXPECT_EQ(Utf8::Decode(text), U"aé名😀");
    EXPECT_EQ(Utf8::Encode(U"aé名😀"), text);
    EXPECT_EQ(Utf8::ToUtf16(text), u"aé名😀");
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Substring(text, 1, 2), "é名");
    EXPECT_EQ(Utf8::Substring(text, 9), "");
}

TEST(Utf8, ReplacesEachByteOfABrokenSequence) {
    // A stray continuation byte, a cut sequence, an overlong form, a surrogate and a value above
    // U+10FFFF.
    for (const std::string_view broken : {"\x80", "\xE5\x90", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(Utf8::IsValid(broken));
        EXPECT_EQ(Utf8::Decode(broken), std::u32string(broken.size(), Utf8::kReplacement));
    }
}

TEST(StringHelper, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(StringHelper::TryParse<int>(" +12 "), 12);
    for (const char* text : {"", "1x", "+-1", "3000000000"})
        EXPECT_FALSE(StringHelper::TryParse<int32_t>(text)) << text;
}

TEST(StringHelper, SplitsReplacesAndGenerates) {
    EXPECT_THAT(StringHelper::Split("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
    // The search goes on after the inserted text; otherwise this would never end.
    EXPECT_EQ(StringHelper::Replace("aba", "a", "aa"), "aabaa");
    EXPECT_THAT(StringHelper::GenerateRadomString(200), testing::MatchesRegex("[A-Z]{200}"));
    EXPECT_EQ(StringHelper::GenerateRadomString(-1), "");

    std::u32string symbols;
    // Codes from 128 follow Windows-1252, where 128 is € and 159 is Ÿ; control codes, unassigned
    // ones and the soft hyphen become dots.
    for (const uint8_t code : std::initializer_list<uint8_t>{31, 65, 127, 128, 129, 141, 143, 144, 157, 159, 173, 233})
        symbols += StringHelper::GetAsciiSymbol(code);
    EXPECT_EQ(symbols, U".A.€.....Ÿ.é");
}

} // namespace
} // namespace Dravik
