/*
 * Checks line breaking, truncation and markup parsing on plain strings, without a canvas. Set lays
 * a text out with the default font and turns the glyphs of each line back into UTF-8, so the
 * expected lines can be written as they read.
 */
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"
#include "foundation/text/Utf8.h"

#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

using Lines = std::vector<std::string>;

// Spaces and line breaks at the end of a line are kept in the result, since they belong to its
// range of glyphs.
Lines Set(std::string_view text, const TextLayoutOptions& options) {
    const TextLayout layout(Font::Default(), Markup::Parse(text), options);
    Lines lines;
    for (const TextLayout::Line& line : layout.Lines()) {
        lines.emplace_back();
        for (size_t index = line.Begin; index < line.End; ++index)
            Utf8::Append(lines.back(), layout.Glyphs()[index].Character.Code);
    }
    return lines;
}

TEST(TextLayout, BreaksLinesByTheRulesOfEachScript) {
    // At size 20 a Chinese character is 20 wide, and an "m" some 18.
    const TextLayoutOptions options{.FontSize = 20, .Limit = {81, 1000}};
    // A width of 81 holds four Chinese characters or four "m". A comma may not begin a line and an
    // opening bracket may not end one, so the character before the comma moves down with it. An
    // empty text has no lines at all.
    const std::pair<std::string_view, Lines> cases[] = {
        {"mmm mmm", {"mmm ", "mmm"}},
        {"a\n\nb", {"a\n", "\n", "b"}},
        {"mmmmmm", {"mmmm", "mm"}},
        {"一二三四五", {"一二三四", "五"}},
        {"一二三四，五", {"一二三", "四，五"}},
        {"一二三（四）", {"一二三", "（四）"}},
        {"", {}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(Set(text, options), lines) << text;
}

TEST(TextLayout, EndsInAnEllipsisOnlyWhereItMust) {
    // A height of 30 leaves room for one line at size 20.
    const TextLayoutOptions options{.FontSize = 20, .Truncate = true, .Limit = {81, 30}};
    EXPECT_EQ(Set("一二三四", options), Lines{"一二三四"});
    // The fourth character gives way so that the ellipsis itself fits into the width.
    EXPECT_EQ(Set("一二三四五", options), Lines{"一二三…"});
}

TEST(Markup, NestsTagsAndLeavesEverythingElseAsText) {
    const auto characters = Markup::Parse("a<color=red>b<color=#00ff00ff><b>c</b></color>d</color><size=9>e</size>");
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_FALSE(characters[0].Tint);
    EXPECT_EQ(characters[2].Tint, Color::Green);
    EXPECT_TRUE(characters[2].Bold);
    // Closing the inner colour returns to the outer one instead of clearing the tint.
    EXPECT_EQ(characters[3].Tint, Color::Red);
    EXPECT_EQ(characters[4].Size, 9);

    // A stray closing tag, an unknown colour, a negative size and an unfinished tag stay as text,
    // so nothing the user wrote disappears.
    for (const std::string_view text : {"1 < 2 > 0", "</b>", "<color=nope>x", "<size=-1>", "<b"})
        EXPECT_EQ(Markup::Strip(text), text);
    // Escaped text must come back unchanged, with its tag shown rather than applied.
    EXPECT_EQ(Markup::Strip(Markup::Escape("<size=400>me")), "<size=400>me");
}

} // namespace
} // namespace Dravik::Engine
