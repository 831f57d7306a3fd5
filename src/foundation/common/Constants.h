#pragma once

#include "foundation/common/IDisposable.h"

#include <cstdint>
#include <span>

/// Values that do nothing, for where an empty one would need a check.
namespace Dravik::Constants {

inline void NullAction() {}

inline IDisposable& NullDisposable() {
    static struct Nothing final : IDisposable {
        void Dispose() override {}
    } nothing;
    return nothing;
}

inline constexpr std::span<const uint8_t> EmptyByteArray;

} // namespace Dravik::Constants
