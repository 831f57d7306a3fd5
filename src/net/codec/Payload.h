#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Dravik::Net {

using Bytes = std::vector<uint8_t>;

/// What a command carries. The wire tells a missing payload from an empty one.
using Payload = std::optional<Bytes>;

} // namespace Dravik::Net
