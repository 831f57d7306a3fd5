#pragma once

#include "foundation/time/TimeSpan.h"

#include <cstddef>
#include <memory>

namespace Dravik::Testing {

/// Runs TimeX on the system's clock, with its wall clock moved by the steps that the test makes, as the player or a
/// time server moves it; the stopwatch goes on untouched. TimeX::Now follows a step at the next heartbeat.
class SteppedWallClock {
public:
    SteppedWallClock();
    SteppedWallClock(const SteppedWallClock&) = delete;
    SteppedWallClock& operator=(const SteppedWallClock&) = delete;
    ~SteppedWallClock();

    void Step(TimeSpan step);
    /// Heartbeats so far: once one has come after a step, TimeX has seen it.
    size_t Heartbeats() const;

private:
    class Source;

    std::shared_ptr<Source> _source;
};

} // namespace Dravik::Testing
