/*
 * Reads rich text into characters that each carry their own style. Parse decodes the text and
 * offers what stands between angle brackets to OpenTags, which keeps one stack per kind of tag; a
 * refused tag stays in the text, character by character. Strip runs the same parser and keeps only
 * the codes. Escape puts a word joiner behind each opening bracket, so that no tag matches, and
 * Parse drops the joiner again.
 */
#include "engine/ui/text/Markup.h"

#include "foundation/text/Utf8.h"

#include <algorithm>
#include <charconv>

namespace Dravik::Engine::Markup {
namespace {

constexpr float kLargestSize = 500;

std::optional<Color> ParseColor(std::string_view value) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"black", Color::Black},     {"blue", Color::Blue},          {"cyan", Color::Cyan},     {"gray", Color::Gray},
        {"green", Color::Green},     {"grey", Color::Gray},          {"red", Color::Red},       {"white", Color::White},
        {"magenta", Color::Magenta}, {"orange", Color{1, 0.65f, 0}}, {"yellow", Color::Yellow},
    };
    for (const auto& [name, color] : kNames) {
        if (name == value)
            return color;
    }
    // Names match in lower case only. For any other value without a leading # the result is empty,
    // and the tag then stays in the text.
    return value.starts_with('#') ? Color::Parse(value) : std::nullopt;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0;
    const char* end = value.data() + value.size();
    // The whole value must be a number, so 40px is refused. The negated comparison refuses NaN as
    // well, and a number too large for a float leaves `size` at 0 and is refused too.
    if (std::from_chars(value.data(), end, size).ptr != end || !(size > 0))
        return std::nullopt;
    return std::min(size, kLargestSize);
}

/// The tags that are open at some point of a text.
class OpenTags {
public:
    /// False when `tag`, given without its brackets, is none of ours or closes nothing.
    bool Apply(std::string_view tag) {
        constexpr std::string_view kColor = "color=";
        constexpr std::string_view kSize = "size=";
        if (tag.starts_with(kColor))
            return Push(_colors, ParseColor(tag.substr(kColor.size())));
        if (tag.starts_with(kSize))
            return Push(_sizes, ParseSize(tag.substr(kSize.size())));
        if (tag == "b")
            return Push(_bold, std::optional(true));
        // A closing tag pops only its own kind, so tags may overlap: after b, color=red and /b,
        // the colour is still open.
        return (tag == "/color" && Pop(_colors)) || (tag == "/size" && Pop(_sizes)) || (tag == "/b" && Pop(_bold));
    }

    StyledCharacter Style(char32_t code) const { return {code, Top(_colors), Top(_sizes), !_bold.empty()}; }

private:
    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty())
            return false;
        stack.pop_back();
        return true;
    }

    template <class T>
    static std::optional<T> Top(const std::vector<T>& stack) {
        return stack.empty() ? std::nullopt : std::optional(stack.back());
    }

    // The last entry belongs to the innermost open tag and is the one that counts; popping it
    // brings back the value around it.
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    std::vector<bool> _bold;
};

} // namespace

std::vector<StyledCharacter> Parse(std::string_view text) {
    constexpr size_t kLongestTag = 24;
    const std::u32string codes = Utf8::Decode(text);
    std::vector<StyledCharacter> characters;
    OpenTags tags;
    for (size_t index = 0; index < codes.size(); ++index) {
        if (codes[index] == U'<') {
            // The window includes the closing bracket, so a tag has at most 23 characters. It also
            // keeps a stray bracket from causing a search through the whole text.
            const auto rest = std::u32string_view(codes).substr(index + 1, kLongestTag);
            const size_t length = rest.find(U'>');
            if (length != rest.npos && tags.Apply(Utf8::Encode(rest.substr(0, length)))) {
                // Lands on the closing bracket, and the loop's own step moves past it. For a b tag
                // that opens at index 5, `length` is 1 and `index` becomes 7.
                index += length + 1;
                continue;
            }
        }
        if (codes[index] != kWordJoiner)
            characters.push_back(tags.Style(codes[index]));
    }
    return characters;
}

std::vector<StyledCharacter> Literal(std::string_view text) {
    std::vector<StyledCharacter> characters;
    // Brackets and word joiners are kept here, and the style fields stay at their defaults.
    for (const char32_t code : Utf8::Decode(text))
        characters.emplace_back().Code = code;
    return characters;
}

std::string Strip(std::string_view text) {
    std::u32string codes;
    for (const StyledCharacter& character : Parse(text))
        codes += character.Code;
    return Utf8::Encode(codes);
}

std::string Escape(std::string_view text) {
    std::u32string codes;
    for (const char32_t code : Utf8::Decode(text)) {
        codes += code;
        if (code == U'<')
            codes += kWordJoiner;
    }
    return Utf8::Encode(codes);
}

} // namespace Dravik::Engine::Markup
