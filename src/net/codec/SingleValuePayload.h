#pragma once

#include "net/codec/Payload.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Payloads that are one bare value. A number that is missing or cut short throws ArgumentError.
namespace Dravik::ByteArrayExtension {

Net::Bytes GetBytes(uint8_t value);
Net::Bytes GetBytes(int32_t value);
Net::Bytes GetBytes(uint32_t value);
Net::Bytes GetBytes(int64_t value);
/// A byte count and UTF-16, unlike a string inside a record.
Net::Bytes GetBytes(std::string_view value);
Net::Bytes GetBytes(std::span<const int32_t> value);
Net::Bytes GetBytes(std::span<const std::optional<std::string>> array);

bool GetBoolean(const Net::Payload& bytes);
int32_t GetInt(const Net::Payload& bytes);
int64_t GetLong(const Net::Payload& bytes);
std::optional<std::vector<char16_t>> GetChars(const Net::Payload& bytes);
std::optional<std::vector<int32_t>> GetInts(const Net::Payload& bytes);
/// The empty string reads as missing.
std::optional<std::string> GetString(const Net::Payload& bytes);

/// UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::span<const char16_t> units);

} // namespace Dravik::ByteArrayExtension
