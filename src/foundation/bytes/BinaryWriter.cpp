/*
 * Appends raw bytes and length-prefixed text to the buffer.
 */
#include "foundation/bytes/BinaryWriter.h"

namespace Dravik {

void BinaryWriter::WriteBytes(std::span<const uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::WriteString(std::string_view text) {
    size_t length = text.size();
    // The cast keeps the low byte, with its top bit marking more to come: 300 becomes AC 02.
    for (; length >= 0x80; length >>= 7)
        Write(static_cast<uint8_t>(length | 0x80));
    Write(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

} // namespace Dravik
