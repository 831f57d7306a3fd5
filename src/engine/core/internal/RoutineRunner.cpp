/*
 * Runs routines as stacks of nested coroutines and resumes them when their waits end. Start takes
 * the first step at once; after that, Resume checks each routine's wait at the given moment and
 * steps it until it waits again or finishes. All user code runs through Execute, which ends a
 * routine that fails or was told to stop while running. The shared list owns the routines, and
 * handles only observe them.
 */
#include "engine/core/internal/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"

#include <utility>
#include <vector>

namespace Dravik::Engine {

struct RunningRoutine {
    Ref<Component> Owner;
    /// The routine and those nested in it, innermost last.
    std::vector<std::shared_ptr<Routine>> Stack;
    Wait Waiting;
    double DueTime = 0;
    int64_t WaitFrame = 0;
    bool IsOver = false;
    /// While its code runs, a routine can be told to stop but must not be taken apart.
    bool IsExecuting = false;

    void Stop() {
        IsOver = true;
        if (IsExecuting)
            return;
        // The innermost routine goes first, since it may refer to locals of the routine that
        // awaits it.
        Waiting = {};
        while (!Stack.empty())
            Stack.pop_back();
    }
};

namespace {

using RoutineRunner::Moment;

/// Durations are floats and the clock is a sum of frame times; neither should cost a frame by rounding.
constexpr double kTimeTolerance = 1e-6;

std::vector<std::shared_ptr<RunningRoutine>>& Running() {
    static auto* routines = new std::vector<std::shared_ptr<RunningRoutine>>;
    return *routines;
}

void BeginWait(RunningRoutine& routine, const Wait& wait) {
    const bool isReal = wait.Type() == Wait::Kind::RealSeconds;
    routine.Waiting = wait;
    // A wait of 0.1 seconds begun at 2.0 is due at 2.099999, on the scaled or the unscaled clock
    // according to its kind.
    routine.DueTime = (isReal ? Time::PreciseUnscaledNow() : Time::PreciseNow()) + wait.Duration() - kTimeTolerance;
    routine.WaitFrame = Time::FrameCount();
}

void StepUntilItWaits(RunningRoutine& routine) {
    // A routine may stop itself during its step, which ends the loop here. When a nested routine
    // finishes, the one around it continues in the same call, without losing a frame.
    while (!routine.IsOver) {
        Routine& innermost = *routine.Stack.back();
        if (!innermost.Step()) {
            routine.Stack.pop_back();
            routine.IsOver |= routine.Stack.empty();
        } else if (const Wait& wait = innermost.Current(); wait.Type() == Wait::Kind::Nested) {
            routine.Stack.push_back(wait.Nested());
        } else {
            return BeginWait(routine, wait);
        }
    }
}

bool IsWaitOver(const RunningRoutine& routine, Moment moment) {
    const Wait::Kind kind = routine.Waiting.Type();
    if (kind == Wait::Kind::EndOfFrame)
        return moment == Moment::EndOfFrame;
    if (kind == Wait::Kind::FixedStep)
        return moment == Moment::FixedStep;
    // The remaining kinds never end in the frame they began in: a wait of zero seconds begun in
    // frame 7 ends in frame 8 at the earliest.
    if (moment != Moment::AfterUpdate || routine.WaitFrame == Time::FrameCount())
        return false;

    switch (kind) {
    case Wait::Kind::Seconds: return Time::PreciseNow() >= routine.DueTime;
    case Wait::Kind::RealSeconds: return Time::PreciseUnscaledNow() >= routine.DueTime;
    case Wait::Kind::Condition: return routine.Waiting.Condition()();
    default: return true;
    }
}

template <typename Action>
void Execute(RunningRoutine& routine, Action action) {
    routine.IsExecuting = true;
    const bool succeeded = EngineLog::Guard(action, routine.Owner);
    // Has to be cleared before Stop, which would otherwise return without releasing the stack.
    routine.IsExecuting = false;
    if (!succeeded || routine.IsOver)
        routine.Stop();
}

} // namespace

bool RoutineHandle::IsRunning() const {
    // The lock fails once the routine has been dropped from the list, so an old handle simply
    // reads as not running.
    const auto routine = _routine.lock();
    return routine && !routine->IsOver;
}

void RoutineHandle::Stop() const {
    if (const auto routine = _routine.lock())
        routine->Stop();
}

RoutineHandle RoutineRunner::Start(Routine routine, Component& owner, std::vector<RoutineHandle>& ownersRoutines) {
    const auto running = std::make_shared<RunningRoutine>();
    running->Owner = &owner;
    running->Stack.push_back(std::make_shared<Routine>(std::move(routine)));
    Running().push_back(running);

    // The owner must know the routine before the first step, which may already deactivate it.
    RoutineHandle handle(running);
    ownersRoutines.push_back(handle);
    Execute(*running, [&] { StepUntilItWaits(*running); });
    return handle;
}

void RoutineRunner::Resume(Moment moment) {
    auto& routines = Running();
    // The count is fixed up front: a routine started during the loop has already taken its first
    // step and waits for the next Resume. Nothing is erased until the loop ends.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        // Refers to the routine itself and not to its slot, so it stays valid when a start makes
        // the vector grow.
        RunningRoutine& routine = *routines[i];
        if (routine.IsOver)
            continue;
        Execute(routine, [&] {
            if (IsWaitOver(routine, moment))
                StepUntilItWaits(routine);
        });
    }
    std::erase_if(routines, [](const auto& routine) { return routine->IsOver; });
}

void RoutineRunner::Clear() {
    // The list is emptied first, so that a routine started by a destructor during the stopping
    // does not disturb the loop.
    for (const auto& routine : std::exchange(Running(), {}))
        routine->Stop();
}

} // namespace Dravik::Engine
