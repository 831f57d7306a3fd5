#pragma once

#include "engine/core/AsyncOperation.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace Dravik::Engine {

class Routine;
struct RunningRoutine;

/// Names a started routine. An empty handle, or one whose routine has ended, is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)), _wasStarted(true) {}

    bool IsRunning() const;
    void Stop() const;
    /// Whether a routine was started for this handle, even if it has ended since.
    explicit operator bool() const { return _wasStarted; }

private:
    std::weak_ptr<RunningRoutine> _routine;
    bool _wasStarted = false;
};

/// A temporary lambda whose captures have destructors. GCC 12 destroys one twice when it is written inside a co_yield
/// expression, whatever it is passed to.
template <typename T>
concept OwningTemporary =
    !std::is_reference_v<T> && !std::is_trivially_destructible_v<T> && !std::same_as<T, std::function<bool()>>;

/// What a routine waits for. It holds no progress of its own, so one value can serve many routines.
class Wait {
public:
    enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition, Nested };

    Wait() = default;
    /// Runs the routine to its end. Its first step runs at once, and so does the caller's next step after its last.
    Wait(Routine nested);
    Wait(const RoutineHandle& running);
    template <std::derived_from<AsyncOperation> Operation>
    Wait(const std::shared_ptr<Operation>& operation) : Wait(ForOperation(operation)) {}

    static Wait NextFrame() { return {}; }
    static Wait Seconds(float seconds) { return {Kind::Seconds, seconds}; }
    static Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds}; }
    /// Ends after this frame's draw.
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0}; }
    static Wait FixedStep() { return {Kind::FixedStep, 0}; }
    /// The condition is tested once per frame, from the next frame on.
    static Wait Until(std::function<bool()> condition);
    static Wait While(std::function<bool()> condition);
    /// Give such a lambda a name first, and pass that.
    static Wait Until(OwningTemporary auto&& condition) = delete;
    static Wait While(OwningTemporary auto&& condition) = delete;

    Kind Type() const { return _kind; }
    bool IsNextFrame() const { return _kind == Kind::NextFrame; }
    float Duration() const { return _seconds; }
    const std::function<bool()>& Condition() const { return _condition; }
    const std::shared_ptr<Routine>& Nested() const { return _nested; }

private:
    Wait(Kind kind, float seconds) : _kind(kind), _seconds(seconds) {}
    static Wait ForOperation(std::shared_ptr<AsyncOperation> operation);

    Kind _kind = Kind::NextFrame;
    float _seconds = 0;
    std::function<bool()> _condition;
    std::shared_ptr<Routine> _nested;
};

/// Work spread over several frames: a coroutine that yields what it waits for.
///
///     Routine Door::Swing(float seconds) {
///         co_yield Wait::Seconds(seconds);
///         co_yield Creak();
///     }
///
/// Nothing runs until it is started on a component or stepped by hand. Take parameters by value, and never write one
/// as a lambda with captures: references and captures are gone by the second step.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait Current;
        std::exception_ptr Failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait wait);
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };

    /// A routine that has nothing to do.
    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs up to the next yield; false if the routine ended instead. An exception in it reaches the caller.
    bool Step();
    /// What the last step yielded.
    const Wait& Current() const;
    bool IsDone() const { return !_handle || _handle.done(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

} // namespace Dravik::Engine
