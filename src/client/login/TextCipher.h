#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The small cipher of the stored account preferences: single DES in CBC mode with PKCS#7 padding, the eight bytes of
/// the key serving as the initialisation vector too, and the ciphertext written as standard Base64. Stored values
/// depend on exactly this, so it is implemented here rather than taken from a library that may have dropped DES.
namespace Dravik::ZQ::TextCipher {

/// Throws an ArgumentError unless the key is exactly eight ASCII characters.
std::string Encrypt(std::string_view key, std::string_view text);
/// Throws a FormatError for text that is not Base64 of whole blocks or whose padding does not check.
std::string Decrypt(std::string_view key, std::string_view text);

std::string ToBase64(std::span<const uint8_t> bytes);
/// Throws a FormatError for anything but padded standard Base64.
std::vector<uint8_t> FromBase64(std::string_view text);

} // namespace Dravik::ZQ::TextCipher
