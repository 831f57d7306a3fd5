#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Works on UTF-8 text by character (code point). Each byte of a broken sequence counts as one kReplacement.
namespace Dravik::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `offset`, which must lie inside the text, and moves past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
std::u16string ToUtf16(std::string_view text);
/// One "?" for each character above 127.
std::string ToAscii(std::string_view text);

bool IsValid(std::string_view text);
size_t Length(std::string_view text);
/// Both bounds count characters and are clamped to the text.
std::string_view Substring(std::string_view text, size_t first, size_t count = std::string_view::npos);

} // namespace Dravik::Utf8
