#pragma once

#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

namespace Dravik {

/// The source behind TimeX. It is read from any thread.
class IClock {
public:
    virtual ~IClock() = default;

    /// Monotonic, from any origin.
    virtual TimeSpan Stopwatch() const = 0;
    /// The system's idea of the time, which may jump.
    virtual DateTime UtcNow() const = 0;
};

} // namespace Dravik
