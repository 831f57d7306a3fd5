/*
 * Runs coroutines one step at a time and builds the waits they yield. Step resumes the coroutine,
 * yield_value stores the wait in the promise, and the caller can read it through Current. Waits on
 * a handle, an operation or a negated condition all become one polled condition.
 */
#include "engine/core/Routine.h"

#include <utility>

namespace Dravik::Engine {

Wait::Wait(Routine nested) : _kind(Kind::Nested), _nested(std::make_shared<Routine>(std::move(nested))) {}

Wait::Wait(const RoutineHandle& running)
    : Wait(Until(std::function<bool()>([running] { return !running.IsRunning(); }))) {}

Wait Wait::Until(std::function<bool()> condition) {
    Wait wait(Kind::Condition, 0);
    wait._condition = std::move(condition);
    return wait;
}

Wait Wait::While(std::function<bool()> condition) {
    return Until(std::function<bool()>([condition = std::move(condition)] { return !condition(); }));
}

Wait Wait::ForOperation(std::shared_ptr<AsyncOperation> operation) {
    // A null operation counts as done, so waiting on it ends.
    return Until(
        std::function<bool()>([operation = std::move(operation)] { return !operation || operation->IsDone(); }));
}

std::suspend_always Routine::promise_type::yield_value(Wait wait) {
    Current = std::move(wait);
    return {};
}

Routine::Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    Routine taken(std::move(other));
    // The old coroutine moves into `taken` and is destroyed with it; self-assignment gets its own
    // handle back.
    std::swap(_handle, taken._handle);
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

bool Routine::Step() {
    if (IsDone())
        return false;
    promise_type& promise = _handle.promise();
    // Cleared first, so a routine that ends or throws leaves no old wait behind.
    promise.Current = {};
    _handle.resume();
    if (promise.Failure)
        std::rethrow_exception(std::exchange(promise.Failure, nullptr));
    return !_handle.done();
}

const Wait& Routine::Current() const {
    static const Wait kNothing;
    return _handle ? _handle.promise().Current : kNothing;
}

} // namespace Dravik::Engine
