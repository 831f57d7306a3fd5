#pragma once

#include "foundation/bytes/BinaryWriter.h"
#include "net/codec/Payload.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Dravik::Net {

/// Builds one payload. Numbers are little-endian; lengths are three bytes, big-endian.
class ByteArrayWriter {
public:
    static constexpr size_t MaxPayloadSize = 0xFFFF00;

    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Write(T value) { _writer.Write(value); }

    /// The number of UTF-16 code units, then the text in UTF-8.
    void Write(std::string_view value);
    /// The number of elements, then a presence byte and a string for each.
    void Write(std::span<const std::optional<std::string>> array);
    void Write3BytesLength(size_t length);

    /// The number of bytes, then the elements in one block.
    template <std::integral T>
    void WriteBytes(std::span<const T> values) {
        Write3BytesLength(values.size_bytes());
        _writer.WriteBytes({reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()});
    }

    /// Throws FormatError above MaxPayloadSize.
    Bytes ToArray() const;

private:
    BinaryWriter _writer;
};

} // namespace Dravik::Net
