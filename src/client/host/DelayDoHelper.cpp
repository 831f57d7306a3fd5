/*
 * Runs actions later, once or repeatedly, as routines on the persistent host. The DelayDoAction
 * overloads start what the matching IDelayDoAction overloads build, and these can also be run by a
 * caller with its own host. Delays in seconds are converted to whole milliseconds, which also key
 * a shared cache of wait objects.
 */
#include "client/host/DelayDoHelper.h"

#include "client/host/Singleton.h"
#include "foundation/common/Errors.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Dravik::ZQ::DelayDoHelper {
namespace {

Milliseconds ToMilliseconds(float seconds) {
    constexpr float kLimit = 1e18f;
    // NaN becomes 0, and the clamp keeps huge or infinite delays within int64_t, where the cast
    // would otherwise be undefined. Fractions of a millisecond are cut off.
    return Milliseconds(std::isnan(seconds) ? 0 : static_cast<int64_t>(std::clamp(seconds * 1000, -kLimit, kLimit)));
}

RoutineHandle Start(Routine routine) {
    const auto helper = Singleton<>::Helper();
    // Without a host nothing is scheduled, and the caller gets an empty handle.
    return helper ? helper->StartRoutine(std::move(routine)) : RoutineHandle();
}

void Run(const Action& action) {
    // A missing action is found only when it is due, so the error surfaces inside the routine, not
    // at the scheduling call.
    if (!action)
        throw ArgumentError("The delayed action is missing.");
    action();
}

Routine RunAfter(Action action, Wait wait) {
    co_yield wait;
    Run(action);
}

} // namespace

RoutineHandle DelayDoAction(Action action) {
    return Start(IDelayDoAction(std::move(action)));
}

RoutineHandle DelayDoAction(Action action, Routine nested) {
    return Start(IDelayDoAction(std::move(action), std::move(nested)));
}

RoutineHandle DelayDoAction(Action action, float delay) {
    return Start(IDelayDoAction(std::move(action), delay));
}

RoutineHandle DelayDoAction(Action action, float delay, float interval) {
    return Start(IDelayDoAction(std::move(action), delay, interval));
}

void StopDelayDo(const RoutineHandle& handle) {
    handle.Stop();
}

Routine IDelayDoAction(Action action) {
    return RunAfter(std::move(action), Wait::NextFrame());
}

Routine IDelayDoAction(Action action, Routine nested) {
    // A nested routine that is already done is replaced by a wait for the next frame.
    return RunAfter(std::move(action), nested.IsDone() ? Wait::NextFrame() : Wait(std::move(nested)));
}

Routine IDelayDoAction(Action action, float delay) {
    return IDelayDoAction(std::move(action), ToMilliseconds(delay));
}

Routine IDelayDoAction(Action action, float delay, float interval) {
    return IDelayDoAction(std::move(action), ToMilliseconds(delay), ToMilliseconds(interval));
}

Routine IDelayDoAction(Action action, Milliseconds delay) {
    return RunAfter(std::move(action), GetWaitObject(delay));
}

Routine IDelayDoAction(Action action, Milliseconds delay, Milliseconds interval) {
    if (delay.count() > 0)
        co_yield GetWaitObject(delay);
    // Expiry is tested before each run, so an expired action ends the routine. With a delay of 1 s
    // and an interval of 0.5 s, runs fall due at about 1, 1.5 and 2 s.
    while (!action.IsExpired()) {
        Run(action);
        co_yield GetWaitObject(interval);
    }
}

const Wait& GetWaitObject(float seconds) {
    return GetWaitObject(ToMilliseconds(seconds));
}

const Wait& GetWaitObject(Milliseconds duration) {
    static std::unordered_map<int64_t, Wait> waitCache;
    const Wait wait = Wait::Seconds(static_cast<float>(duration.count()) * 0.001f);
    // Entries are never erased, and unordered_map keeps its elements in place when it grows, so
    // returned references stay valid. Delays of 0.25 and 0.2504 s share the entry for 250.
    return waitCache.try_emplace(duration.count(), wait).first->second;
}

} // namespace Dravik::ZQ::DelayDoHelper
