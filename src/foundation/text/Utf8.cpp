/*
 * Converts between UTF-8, code points, UTF-16 and ASCII. Reading rests on TryNext, which checks
 * one sequence and moves the offset; Next replaces its failures with kReplacement, and the other
 * readers loop over one of the two. Writing UTF-8 goes through Append, which substitutes values
 * that are not characters.
 */
#include "foundation/text/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace Dravik::Utf8 {
namespace {

/// The lowest character that needs a sequence of each length.
constexpr std::array<char32_t, 5> kFirstOfLength{0, 0, 0x80, 0x800, 0x10000};

bool IsCharacter(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

std::optional<char32_t> TryNext(std::string_view text, size_t& offset) {
    // The offset passes the lead byte before any check. A failure leaves it there, so the next
    // call starts at the following byte and loops over the text always advance.
    const auto lead = static_cast<uint8_t>(text[offset++]);
    const auto length = static_cast<size_t>(std::countl_one(lead));
    if (length == 0)
        return lead;
    // One leading 1 bit marks a trail byte, which cannot start a sequence. The size test keeps the
    // loop below from reading a sequence cut off by the end of the text.
    if (length == 1 || length > 4 || text.size() - offset < length - 1)
        return std::nullopt;

    char32_t character = lead & (0x7Fu >> length);
    for (const char trail : text.substr(offset, length - 1)) {
        if ((trail & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | static_cast<char32_t>(trail & 0x3F);
    }
    // Refuses a character spelled with more bytes than it needs, such as C0 80 for zero, as well
    // as surrogates.
    if (character < kFirstOfLength[length] || !IsCharacter(character))
        return std::nullopt;
    offset += length - 1;
    return character;
}

size_t Skip(std::string_view text, size_t offset, size_t count) {
    for (; count > 0 && offset < text.size(); --count)
        Next(text, offset);
    return offset;
}

} // namespace

char32_t Next(std::string_view text, size_t& offset) {
    return TryNext(text, offset).value_or(kReplacement);
}

void Append(std::string& text, char32_t character) {
    if (!IsCharacter(character))
        character = kReplacement;
    // U+20AC lies below the entry at index 4, so it gets 4 - 2 = 2 trail bytes.
    const auto trailCount = std::ranges::upper_bound(kFirstOfLength, character) - kFirstOfLength.begin() - 2;
    const unsigned leadMark = trailCount == 0 ? 0 : 0xFF80u >> trailCount;
    // The cast keeps the low eight bits. For U+20AC the mark ends in E0 and the top bits are 2,
    // giving E2, followed by 82 and AC.
    text += static_cast<char>(leadMark | character >> (6 * trailCount));
    for (auto trail = trailCount - 1; trail >= 0; --trail)
        text += static_cast<char>(0x80 | (character >> (6 * trail) & 0x3F));
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();)
        characters += Next(text, offset);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters)
        Append(text, character);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : Decode(text)) {
        if (character < 0x10000) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            // Subtracting 0x10000 would not change the low ten bits. U+1F600 becomes D83D DE00.
            units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const char32_t character : Decode(text))
        ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ascii;
}

bool IsValid(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        // Next would not do here, as a genuine U+FFFD in the text looks the same as a failure.
        if (!TryNext(text, offset))
            return false;
    }
    return true;
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (size_t offset = 0; offset < text.size(); ++length)
        Next(text, offset);
    return length;
}

std::string_view Substring(std::string_view text, size_t first, size_t count) {
    const size_t start = Skip(text, 0, first);
    // Skip stops at the end of the text, so `start` is at most its size and substr cannot throw.
    return text.substr(start, Skip(text, start, count) - start);
}

} // namespace Dravik::Utf8
