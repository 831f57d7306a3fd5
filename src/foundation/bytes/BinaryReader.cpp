/*
 * Decodes length-prefixed text and checks element counts against the bytes that remain.
 */
#include "foundation/bytes/BinaryReader.h"

#include <algorithm>

namespace Dravik {

std::string BinaryReader::ReadString() {
    constexpr int kMaxLengthBits = 35;
    uint64_t length = 0;
    // Low groups come first, five at most: the bytes AC 02 give 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < kMaxLengthBits; shift += 7) {
        const uint8_t group = ReadByte();
        length |= uint64_t{group & 0x7Fu} << shift;
        if ((group & 0x80) == 0) {
            const auto bytes = ReadBytes(length);
            return {bytes.begin(), bytes.end()};
        }
    }
    throw FormatError("The length of a text has too many bytes.");
}

size_t BinaryReader::CheckCount(int64_t count, size_t minElementSize) const {
    if (count < 0)
        throw FormatError("A count is negative: " + std::to_string(count));
    // Dividing cannot overflow as multiplying the count could; the maximum avoids a division by
    // zero.
    if (static_cast<size_t>(count) > Remaining() / std::max<size_t>(minElementSize, 1))
        throw EndOfDataError();
    return static_cast<size_t>(count);
}

} // namespace Dravik
