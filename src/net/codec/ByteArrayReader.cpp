/*
 * Decodes the variable-length and checked values of a record. Each length is read first as three
 * bytes, and the reader then advances past exactly the bytes it covers, so calls must follow the
 * order in which the fields were written.
 */
#include "net/codec/ByteArrayReader.h"

#include "foundation/common/Errors.h"
#include "foundation/text/Utf8.h"

#include <string_view>

namespace Dravik::Net {

// The count is in UTF-16 units but the text is UTF-8, so the byte length is found only by
// decoding.
std::string ByteArrayReader::ReadString() {
    const size_t unitCount = ReadCount();
    const std::string_view rest(reinterpret_cast<const char*>(_bytes.data()) + _reader.Position(), _reader.Remaining());

    std::string text;
    size_t offset = 0;
    size_t units = 0;
    while (units < unitCount) {
        if (offset == rest.size())
            throw EndOfDataError();
        const char32_t character = Utf8::Next(rest, offset);
        Utf8::Append(text, character);
        units += character > 0xFFFF ? 2 : 1;
    }
    // A count of 1 before a character above U+FFFF ends with units at 2.
    if (units != unitCount)
        throw FormatError("A string ends in the middle of a character.");
    _reader.ReadBytes(offset);
    return text;
}

DateTime ByteArrayReader::ReadDateTime() {
    const DateTime time{_reader.ReadInt64()};
    if (time < DateTime{} || time > DateTime::MaxValue())
        throw FormatError("A date lies outside the years 1 to 9999.");
    return time;
}

size_t ByteArrayReader::Read3BytesLength() {
    const auto bytes = _reader.ReadBytes(3);
    // Bytes 0, 1, 2 give 258.
    return size_t{bytes[0]} << 16 | size_t{bytes[1]} << 8 | bytes[2];
}

size_t ByteArrayReader::ReadCount() {
    return _reader.CheckCount(static_cast<int64_t>(Read3BytesLength()));
}

std::span<const uint8_t> ByteArrayReader::ReadBlock(size_t typeSize) {
    const auto block = _reader.ReadBytes(Read3BytesLength());
    if (block.size() % typeSize != 0)
        throw FormatError("The length of an array is not a multiple of its element size.");
    return block;
}

} // namespace Dravik::Net
