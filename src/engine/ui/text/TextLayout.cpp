/*
 * Breaks styled characters into lines and positions each glyph. The constructor runs the steps in
 * a fixed order: Shape computes advances with kerning, FindLineEnd and AddLine take turns to build
 * the lines, and Truncate may cut the result and add an ellipsis. Lines are index ranges into
 * _glyphs, each beginning where the one before ended. A glyph's X counts from the start of its own
 * line.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Font.h"

#include <algorithm>
#include <string_view>

namespace Dravik::Engine {
namespace {

/// Lets a text fit the very size that it was measured to need.
constexpr float kTolerance = 0.01f;
constexpr char32_t kEllipsis = U'…';

bool IsBlank(char32_t code) {
    return code <= U' ' || code == U'\u3000';
}

bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFFEF) || code >= 0x20000;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kClosing = U"，。、！？：；）》」』】”’…,.!?:;)]%";
    constexpr std::u32string_view kOpening = U"（《「『【“‘([";
    // Wrapping never breaks before a blank, so blanks stay at the end of the line they follow.
    if (IsBlank(after))
        return false;
    if (IsBlank(before))
        return true;
    // Must come before the ideographic rule, which would otherwise let a line begin with a Chinese
    // full stop or end with an opening bracket.
    if (kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos)
        return false;
    // A hyphen before a digit may be a minus sign, so -5 stays whole.
    const bool afterHyphen = before == U'-' && (after < U'0' || after > U'9');
    return afterHyphen || IsIdeographic(before) || IsIdeographic(after);
}

float AdvanceOf(Font& font, const StyledCharacter& character) {
    constexpr float kSpacesPerTab = 4;
    if (character.Code == U'\t')
        return kSpacesPerTab * font.Advance(U' ', false);
    // Line feeds and other control characters take no width, whatever the font holds for them.
    return character.Code < U' ' ? 0 : font.Advance(character.Code, character.Bold);
}

} // namespace

TextLayout::TextLayout(Font& font, std::span<const StyledCharacter> characters, const TextLayoutOptions& options) {
    Shape(font, characters, options);
    const float width = options.Wrap ? options.Limit.x + kTolerance : TextLayoutOptions::kUnlimited;
    // FindLineEnd returns more than `begin`, so the loop advances even when a single glyph is
    // wider than the limit.
    for (size_t begin = 0; begin < _glyphs.size(); begin = _lines.back().End)
        AddLine(begin, FindLineEnd(begin, width), options);
    if (options.Truncate && !_lines.empty())
        Truncate(font, options.Limit + Vec2{kTolerance, kTolerance});
}

Vec2 TextLayout::Size() const {
    Vec2 size{0, 0};
    for (const Line& line : _lines)
        size = {std::max(size.x, line.Width), line.Bottom};
    return size;
}

bool TextLayout::SplitsWords() const {
    return std::ranges::any_of(_lines, [this](const Line& line) {
        // A line splits a word when no break rule allows its end and it does not end in a blank.
        // The blank test covers a line feed followed by another blank, where CanBreakBetween says
        // no.
        return line.End < _glyphs.size() &&
               !CanBreakBetween(_glyphs[line.End - 1].Character.Code, _glyphs[line.End].Character.Code) &&
               !IsBlank(_glyphs[line.End - 1].Character.Code);
    });
}

void TextLayout::Shape(Font& font, std::span<const StyledCharacter> characters, const TextLayoutOptions& options) {
    _glyphs.reserve(characters.size());
    for (StyledCharacter character : characters) {
        character.Bold |= options.Bold;
        const float size = character.Size.value_or(options.FontSize) * options.Scale;
        // Kerning is added to the left glyph's advance, so the later steps can sum advances
        // without looking at pairs.
        if (!_glyphs.empty())
            _glyphs.back().Advance += font.Kerning(_glyphs.back().Character.Code, character.Code) * size;
        _glyphs.push_back({character, size, 0, AdvanceOf(font, character) * size});
    }
}

size_t TextLayout::FindLineEnd(size_t begin, float width) const {
    float used = 0;
    size_t lastBreak = begin;
    for (size_t index = begin; index < _glyphs.size(); ++index) {
        const char32_t code = _glyphs[index].Character.Code;
        if (code == U'\n')
            return index + 1;
        used += _glyphs[index].Advance;
        // The first glyph is taken whatever its width, or the line would be empty.
        if (index == begin)
            continue;
        if (CanBreakBetween(_glyphs[index - 1].Character.Code, code))
            lastBreak = index;
        // Blanks may hang over the edge. With glyphs 1 wide and a width of 4, "ab cd" overflows at
        // d and breaks at index 3, before c. Without an earlier break, the line ends right before
        // the glyph that overflows.
        if (used > width && !IsBlank(code))
            return lastBreak > begin ? lastBreak : index;
    }
    return _glyphs.size();
}

void TextLayout::AddLine(size_t begin, size_t end, const TextLayoutOptions& options) {
    Line line{.Begin = begin, .End = end};
    float pen = 0;
    float tallest = 0;
    for (Glyph& glyph : std::span(_glyphs).subspan(begin, end - begin)) {
        glyph.X = pen;
        pen += glyph.Advance;
        tallest = std::max(tallest, glyph.Size);
        // Only visible glyphs move the width on, so trailing blanks are left out of it.
        if (!IsBlank(glyph.Character.Code))
            line.Width = pen;
    }
    const float height = tallest * Font::kLineHeight;
    // Extra spacing goes above each line but the first: a height of 25 and a spacing of 1.2 add 5.
    const float top = _lines.empty() ? 0 : _lines.back().Bottom + height * (options.LineSpacing - 1);
    line.Baseline = top + tallest * Font::kAscent;
    line.Bottom = top + height;
    _lines.push_back(line);
}

void TextLayout::Truncate(Font& font, Vec2 limit) {
    size_t last = 0;
    // Finds the last line to keep: the first that is too wide, or the one before a line that ends
    // too low. With line bottoms at 25, 50 and 75 and a limit of 60, that is the second. The first
    // line is kept even if it is too tall.
    while (last + 1 < _lines.size() && _lines[last].Width <= limit.x && _lines[last + 1].Bottom <= limit.y)
        ++last;
    if (last + 1 == _lines.size() && _lines[last].Width <= limit.x)
        return;

    _lines.resize(last + 1);
    Line& line = _lines.back();
    // The ellipsis takes its style and size from the line's last glyph, which has to be copied
    // before the glyphs are cut.
    Glyph ellipsis = _glyphs[line.End - 1];
    ellipsis.Character.Code = kEllipsis;
    ellipsis.Advance = AdvanceOf(font, ellipsis.Character) * ellipsis.Size;

    const auto leavesRoom = [&](const Glyph& glyph) {
        return !IsBlank(glyph.Character.Code) && glyph.X + glyph.Advance + ellipsis.Advance <= limit.x;
    };
    _glyphs.resize(line.End);
    // Blanks go too, so the ellipsis follows a visible character. If no glyph leaves room, the
    // ellipsis stands alone at 0, even when it is wider than the limit.
    while (_glyphs.size() > line.Begin && !leavesRoom(_glyphs.back()))
        _glyphs.pop_back();

    ellipsis.X = _glyphs.size() > line.Begin ? _glyphs.back().X + _glyphs.back().Advance : 0;
    _glyphs.push_back(ellipsis);
    line.End = _glyphs.size();
    line.Width = ellipsis.X + ellipsis.Advance;
}

} // namespace Dravik::Engine
