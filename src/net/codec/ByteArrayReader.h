#pragma once

#include "foundation/bytes/BinaryReader.h"
#include "foundation/time/DateTime.h"

#include <concepts>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Net {

/// Reads what ByteArrayWriter writes, from bytes it borrows. Bad data throws FormatError, and no length is trusted
/// further than the bytes that remain.
class ByteArrayReader {
public:
    explicit ByteArrayReader(std::span<const uint8_t> bytes) : _bytes(bytes), _reader(bytes) {}

    template <typename T>
    T Read() {
        return _reader.Read<T>();
    }

    std::string ReadString();
    DateTime ReadDateTime();
    size_t Read3BytesLength();
    /// A length that counts things of at least one byte each, checked against what remains.
    size_t ReadCount();

    template <std::integral T>
    std::vector<T> ReadBytes() {
        const auto block = ReadBlock(sizeof(T));
        std::vector<T> values(block.size() / sizeof(T));
        if (!values.empty())
            std::memcpy(values.data(), block.data(), block.size());
        return values;
    }

private:
    std::span<const uint8_t> ReadBlock(size_t typeSize);

    std::span<const uint8_t> _bytes;
    BinaryReader _reader;
};

} // namespace Dravik::Net
