#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// Steps a routine and the routines nested in it by hand, as the engine would, so that the caller sees every wait
/// that is not a nested routine and catches what any of them throws.
class RoutineStack {
public:
    explicit RoutineStack(Routine root);

    /// Runs up to the next wait that is not a nested routine; false once the root has ended. A nested routine's first
    /// step runs at once, and so does its caller's next step after its last.
    bool Step();
    /// What the last step waits for.
    const Wait& Current() const { return _current; }

private:
    std::vector<std::shared_ptr<Routine>> _stack;
    Wait _current;
};

/// Runs the routine's steps that ask only for the next frame back to back, until at least `minMilliseconds` of real
/// time have passed in the frame; a step that waits for anything else ends the frame's run at once. With 0, one step
/// per frame.
Routine RunFast(Routine routine, int minMilliseconds);

} // namespace Dravik::ZQ
