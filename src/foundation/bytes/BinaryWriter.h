#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Dravik {

/// Appends values to a growing buffer in the forms that `BinaryReader` reads.
class BinaryWriter {
public:
    size_t Position() const { return _bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> TakeBytes() { return std::exchange(_bytes, {}); }
    /// Keeps the storage.
    void Clear() { _bytes.clear(); }

    /// The width on the wire is that of the argument's type.
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Write(T value) { WriteBytes({reinterpret_cast<const uint8_t*>(&value), sizeof(T)}); }

    void WriteCount(size_t count) { Write(static_cast<int32_t>(count)); }
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteString(std::string_view text);

private:
    std::vector<uint8_t> _bytes;
};

} // namespace Dravik
