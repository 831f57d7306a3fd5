/*
 * Converts single values to payloads and back. Numbers are bare little-endian bytes, while arrays
 * and single strings carry a three-byte count of bytes in front. A missing payload throws for a
 * number but reads as nullopt for an array or string.
 */
#include "net/codec/SingleValuePayload.h"

#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/text/Utf8.h"
#include "net/codec/Serializer.h"

#include <algorithm>
#include <limits>

namespace Dravik::ByteArrayExtension {
namespace {

using Net::Bytes;
using Net::Payload;

template <std::integral Number>
Bytes NumberToBytes(Number value) {
    Bytes bytes(sizeof(Number));
    // 258 as a 32-bit integer becomes 2, 1, 0, 0.
    WriteLittleEndian(bytes, 0, value);
    return bytes;
}

template <std::integral Number>
Number GetNumber(const Payload& bytes) {
    Number value = 0;
    // Reads from the start and ignores what follows the number, such as a zeroed trailer.
    ReadLittleEndian(Net::Serializer::RequirePayload(bytes), 0, value);
    return value;
}

template <std::integral T>
Bytes ArrayToBytes(std::span<const T> values) {
    const size_t size = std::min<size_t>(values.size_bytes(), std::numeric_limits<int32_t>::max());
    Bytes bytes(3);
    Write3BytesBigEndian(bytes, 0, static_cast<int32_t>(size));
    const auto* first = reinterpret_cast<const uint8_t*>(values.data());
    bytes.insert(bytes.end(), first, first + size);
    return bytes;
}

template <std::integral T>
std::optional<std::vector<T>> GetArray(const Payload& bytes) {
    if (!bytes)
        return std::nullopt;
    // Throws if the byte count is not a multiple of the element size.
    return Net::ByteArrayReader(*bytes).ReadBytes<T>();
}

} // namespace

std::string FromUtf16(std::span<const char16_t> units) {
    const auto isHigh = [](char32_t unit) { return (unit & 0xFC00) == 0xD800; };
    const auto isLow = [](char32_t unit) { return (unit & 0xFC00) == 0xDC00; };

    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600. The increment consumes the low
        // half, which would otherwise be replaced as a lone surrogate on the next pass.
        if (isHigh(unit) && i + 1 < units.size() && isLow(units[i + 1]))
            Utf8::Append(text, 0x10000 + ((unit & 0x3FF) << 10 | (units[++i] & 0x3FFU)));
        else
            Utf8::Append(text, isHigh(unit) || isLow(unit) ? Utf8::kReplacement : unit);
    }
    return text;
}

Bytes GetBytes(uint8_t value) {
    return {value};
}

Bytes GetBytes(int32_t value) {
    return NumberToBytes(value);
}

Bytes GetBytes(uint32_t value) {
    return NumberToBytes(value);
}

Bytes GetBytes(int64_t value) {
    return NumberToBytes(value);
}

Bytes GetBytes(std::string_view value) {
    // "ab" becomes the count 0, 0, 4 and then 61 00 62 00 in hex.
    return ArrayToBytes<char16_t>(Utf8::ToUtf16(value));
}

Bytes GetBytes(std::span<const int32_t> value) {
    return ArrayToBytes(value);
}

// Strings here take the record form, a count of UTF-16 units and then UTF-8, so GetString cannot
// read them.
Bytes GetBytes(std::span<const std::optional<std::string>> array) {
    Net::ByteArrayWriter writer;
    writer.Write(array);
    return writer.ToArray();
}

bool GetBoolean(const Payload& bytes) {
    return GetNumber<uint8_t>(bytes) != 0;
}

int32_t GetInt(const Payload& bytes) {
    return GetNumber<int32_t>(bytes);
}

int64_t GetLong(const Payload& bytes) {
    return GetNumber<int64_t>(bytes);
}

std::optional<std::vector<char16_t>> GetChars(const Payload& bytes) {
    return GetArray<char16_t>(bytes);
}

std::optional<std::vector<int32_t>> GetInts(const Payload& bytes) {
    return GetArray<int32_t>(bytes);
}

std::optional<std::string> GetString(const Payload& bytes) {
    const auto units = GetChars(bytes);
    // An empty string written by GetBytes therefore comes back as nullopt, not as "".
    if (!units || units->empty())
        return std::nullopt;
    return FromUtf16(*units);
}

} // namespace Dravik::ByteArrayExtension
