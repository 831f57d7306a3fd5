/*
 * Provides ASCII-based text operations on bytes. Upper-casing and case-blind comparison share the
 * two letter mappings, which leave bytes outside A to Z and a to z alone, so UTF-8 sequences pass
 * through intact. The random generator is the only state kept between calls.
 */
#include "foundation/text/StringHelper.h"

#include <algorithm>
#include <random>

namespace Dravik::StringHelper {
namespace {

char LowerOf(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperOf(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string Transformed(std::string_view text, char (*transform)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), transform);
    return result;
}

} // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    // The result is a view into the caller's text and lives no longer than that text does.
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string ToUpper(std::string_view text) {
    return Transformed(text, UpperOf);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerOf, LowerOf);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == separator)
            pieces.emplace_back();
        else
            pieces.back() += character;
    }
    return pieces;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at offset 0 forever, so it ends the loop at once and the text
    // comes back unchanged.
    for (size_t found = text.find(from); !from.empty() && found != std::string_view::npos; found = text.find(from)) {
        result.append(text.substr(0, found)).append(to);
        // The search goes on behind the match, so inserted text is not searched again: replacing
        // "aa" by "b" in "aaa" gives "ba".
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string GenerateRadomString(int32_t count) {
    // Each thread seeds its own generator once, so concurrent calls need no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> letters('A', 'Z');
    std::string text(static_cast<size_t>(std::max(count, 0)), ' ');
    std::ranges::generate(text, [&] { return static_cast<char>(letters(random)); });
    return text;
}

char32_t GetAsciiSymbol(uint8_t val) {
    constexpr std::u32string_view codes128To159 = U"€.‚ƒ„…†‡ˆ‰Š‹Œ.Ž..‘’“”•–—˜™š›œ.žŸ";
    constexpr uint8_t softHyphen = 173;
    if (val < 32 || val == 127 || val == softHyphen)
        return U'.';
    // From 160 on, Windows-1252 and Unicode agree, so the byte is already the code point.
    return val >= 128 && val < 160 ? codes128To159[val - 128u] : val;
}

} // namespace Dravik::StringHelper
