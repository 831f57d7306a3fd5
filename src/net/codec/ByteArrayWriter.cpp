/*
 * Encodes strings, string arrays and lengths at the end of a growing buffer, which ToArray copies
 * out once its size is checked.
 */
#include "net/codec/ByteArrayWriter.h"

#include "foundation/common/Errors.h"
#include "foundation/text/Utf8.h"

namespace Dravik::Net {

void ByteArrayWriter::Write(std::string_view value) {
    // Broken sequences are replaced, or the receiver would count them differently and lose its place.
    const std::string text = Utf8::Encode(Utf8::Decode(value));
    // For "é" the count is 1, though two bytes follow.
    Write3BytesLength(Utf8::ToUtf16(text).size());
    _writer.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void ByteArrayWriter::Write(std::span<const std::optional<std::string>> array) {
    Write3BytesLength(array.size());
    for (const auto& element : array) {
        Write(element.has_value());
        if (element)
            Write(*element);
    }
}

void ByteArrayWriter::Write3BytesLength(size_t length) {
    // The cast keeps one byte per step: 258 becomes 0, 1, 2, and bits above the 24th are dropped.
    for (const int shift : {16, 8, 0})
        Write(static_cast<uint8_t>(length >> shift));
}

Bytes ByteArrayWriter::ToArray() const {
    if (_writer.Position() > MaxPayloadSize)
        throw FormatError("Dravik.Framework.PayloadSystemV2.ByteArrayWriter");
    return _writer.Bytes();
}

} // namespace Dravik::Net
