#pragma once

#include <cstdint>

namespace Dravik::Bench {

/// The number of allocations made so far by every thread of the benchmark program.
uint64_t AllocationCount();

} // namespace Dravik::Bench
