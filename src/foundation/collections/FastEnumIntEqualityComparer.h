#pragma once

#include <cstddef>
#include <cstdint>

namespace Dravik {

/// Compares and hashes an enumeration by its 32-bit value. It serves as both the hash and the equality of a map.
template <typename TEnum>
struct FastEnumIntEqualityComparer {
    static constexpr int32_t ToInt(TEnum value) { return static_cast<int32_t>(value); }
    static constexpr bool Equals(TEnum a, TEnum b) { return ToInt(a) == ToInt(b); }
    static constexpr int32_t GetHashCode(TEnum value) { return ToInt(value); }

    constexpr bool operator()(TEnum a, TEnum b) const { return Equals(a, b); }
    constexpr size_t operator()(TEnum value) const { return static_cast<uint32_t>(GetHashCode(value)); }
};

} // namespace Dravik
