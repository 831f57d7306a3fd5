#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Routine.h"
#include "foundation/events/Delegate.h"

#include <chrono>

/// Runs actions later on the main thread, as routines of the host, so they outlive scenes. Delays are game time, cut to
/// whole milliseconds. Write `{this, [this] {...}}` or `{this, &Class::Method}` for an action that is to be dropped
/// when its object is gone.
///
/// After teardown nothing starts and the handle is empty.
namespace Dravik::ZQ::DelayDoHelper {

using Action = Delegate<>;
using Milliseconds = std::chrono::milliseconds;

/// In the next frame.
RoutineHandle DelayDoAction(Action action);
/// When `nested` has ended; in the next frame if there is nothing to it.
RoutineHandle DelayDoAction(Action action, Routine nested);
/// Never in this frame, whatever the delay.
RoutineHandle DelayDoAction(Action action, float delay);
/// Again and again until stopped; without a delay, the first time inside this call.
RoutineHandle DelayDoAction(Action action, float delay, float interval);
void StopDelayDo(const RoutineHandle& handle);

/// The same routines, not started.
Routine IDelayDoAction(Action action);
Routine IDelayDoAction(Action action, Routine nested);
Routine IDelayDoAction(Action action, float delay);
Routine IDelayDoAction(Action action, float delay, float interval);
Routine IDelayDoAction(Action action, Milliseconds delay);
Routine IDelayDoAction(Action action, Milliseconds delay, Milliseconds interval);

/// One shared wait for each whole number of milliseconds.
const Wait& GetWaitObject(float seconds);
const Wait& GetWaitObject(Milliseconds duration);

} // namespace Dravik::ZQ::DelayDoHelper
