#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Numbers at fixed places in a buffer, and whole-buffer compression. A read or write returns the offset just past
/// itself; one that does not fit throws OutOfRangeError and changes nothing.
namespace Dravik::ByteArrayExtension {

void RequireRoom(size_t bufferSize, size_t offset, size_t count);

/// Throws ArgumentError for a number outside 0 to 16777215.
size_t Write3BytesBigEndian(std::span<uint8_t> buffer, size_t offset, int32_t number);
size_t Read3BytesBigEndian(std::span<const uint8_t> buffer, size_t offset, int32_t& number);

template <std::integral Number>
size_t WriteLittleEndian(std::span<uint8_t> buffer, size_t offset, Number number) {
    RequireRoom(buffer.size(), offset, sizeof(Number));
    for (size_t i = 0; i < sizeof(Number); ++i)
        buffer[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(number) >> (8 * i));
    return offset + sizeof(Number);
}

template <std::integral Number>
size_t ReadLittleEndian(std::span<const uint8_t> buffer, size_t offset, Number& number) {
    RequireRoom(buffer.size(), offset, sizeof(Number));
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(Number); ++i)
        bits |= uint64_t{buffer[offset + i]} << (8 * i);
    number = static_cast<Number>(bits);
    return offset + sizeof(Number);
}

/// More than any block the game writes inflates to: a match record of an hour's training holds well under a tenth.
/// A stream that inflates past it is refused before it takes more memory, however few bytes it has.
inline constexpr size_t kMostUncompressedBytes = size_t{128} << 20;

/// Raw DEFLATE, without header or trailer, at the fastest level.
std::vector<uint8_t> Compress(std::span<const uint8_t> buffer);
/// Throws FormatError for a stream that is broken, cut short, or inflates to more than `limit` bytes.
std::vector<uint8_t> Uncompress(std::span<const uint8_t> buffer, size_t limit = kMostUncompressedBytes);

} // namespace Dravik::ByteArrayExtension
