#pragma once

#include "foundation/common/Errors.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace Dravik {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from the wire as they are.");

/// The one way to read bytes from outside: little-endian, and never past the end (`EndOfDataError`).
/// It borrows the bytes. Read each value in a statement of its own: argument lists have no order.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    size_t Position() const { return _position; }
    size_t Remaining() const { return _bytes.size() - _position; }

    /// A number, an enumeration (as its underlying type) or a bool (one byte; any but 0 is true).
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<uint8_t>() != 0;
        } else {
            T value;
            std::memcpy(&value, ReadBytes(sizeof(T)).data(), sizeof(T));
            return value;
        }
    }

    bool ReadBoolean() { return Read<bool>(); }
    uint8_t ReadByte() { return Read<uint8_t>(); }
    uint16_t ReadUInt16() { return Read<uint16_t>(); }
    int32_t ReadInt32() { return Read<int32_t>(); }
    uint32_t ReadUInt32() { return Read<uint32_t>(); }
    int64_t ReadInt64() { return Read<int64_t>(); }

    std::span<const uint8_t> ReadBytes(size_t count) {
        if (count > Remaining())
            throw EndOfDataError();
        _position += count;
        return _bytes.subspan(_position - count, count);
    }

    /// The UTF-8 byte count in groups of seven bits, then the bytes.
    std::string ReadString();

    /// An int32 count that is safe to allocate for: see `CheckCount`.
    size_t ReadCount(size_t minElementSize = 1) { return CheckCount(ReadInt32(), minElementSize); }

    /// Fails with `FormatError` for a negative count, and with `EndOfDataError` when the remaining bytes cannot hold
    /// that many elements.
    size_t CheckCount(int64_t count, size_t minElementSize = 1) const;

private:
    std::span<const uint8_t> _bytes;
    size_t _position = 0;
};

} // namespace Dravik
