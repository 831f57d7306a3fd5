/*
 * Drives nested routines by hand: Step works on the innermost one at the back of the stack, and
 * RunFast uses it to swallow next-frame waits within a time budget.
 */
#include "client/flow/RoutineStack.h"

namespace Dravik::ZQ {

RoutineStack::RoutineStack(Routine root) {
    _stack.push_back(std::make_shared<Routine>(std::move(root)));
}

bool RoutineStack::Step() {
    _current = {};
    while (!_stack.empty()) {
        const std::shared_ptr<Routine> innermost = _stack.back();
        if (!innermost->Step()) {
            _stack.pop_back();
            continue;
        }
        const Wait& wait = innermost->Current();
        if (wait.Type() != Wait::Kind::Nested) {
            _current = wait;
            return true;
        }
        _stack.push_back(wait.Nested());
    }
    return false;
}

Routine RunFast(Routine routine, int minMilliseconds) {
    using Clock = std::chrono::steady_clock;
    RoutineStack stack(std::move(routine));
    auto start = Clock::now();
    while (stack.Step()) {
        const Wait& wait = stack.Current();
        // With 30 ms, a next-frame wait after 12 ms is skipped and one after 31 ms is passed on;
        // the clock restarts on resuming.
        if (!wait.IsNextFrame() || Clock::now() - start >= std::chrono::milliseconds(minMilliseconds)) {
            co_yield wait;
            start = Clock::now();
        }
    }
}

} // namespace Dravik::ZQ
