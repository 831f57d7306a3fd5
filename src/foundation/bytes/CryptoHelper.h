#pragma once

#include "foundation/text/FormatText.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Digests as upper-case hexadecimal text.
namespace Dravik::CryptoHelper {

enum class HashAlgorithm { Md5, Sha1, Sha256, Sha384 };

std::string GetHash(HashAlgorithm algorithm, std::span<const uint8_t> byteArray);

/// The text is hashed as ASCII, with one "?" for each other character. The login server does the same.
std::string GetHash(HashAlgorithm algorithm, std::string_view text);

/// The digest of the values' texts, joined.
template <typename... Values>
std::string GetSHA384(const Values&... list) {
    return GetHash(HashAlgorithm::Sha384, (std::string() + ... + FormatValue(list)));
}

} // namespace Dravik::CryptoHelper
