#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// The name of a parameter or a state, as its hash. Names convert to it, so callers need keep one only to save time.
struct AnimId {
    int32_t Hash = 0;

    constexpr AnimId() = default;
    constexpr AnimId(int32_t hash) : Hash(hash) {}
    constexpr AnimId(const char* name) : AnimId(std::string_view(name)) {}
    AnimId(const std::string& name) : AnimId(std::string_view(name)) {}

    constexpr AnimId(std::string_view name) {
        uint32_t fnv = 2166136261U;
        for (const char character : name)
            fnv = (fnv ^ static_cast<uint8_t>(character)) * 16777619U;
        Hash = static_cast<int32_t>(fnv);
    }

    constexpr bool operator==(const AnimId&) const = default;
};

} // namespace Dravik::Engine
