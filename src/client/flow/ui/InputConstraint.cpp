/*
 * Keeps one process-wide lock flag and drives a waiting indicator, which is spawned by a lock that
 * finds none. Lock either shows the indicator or starts the spawn, whose callback applies whatever
 * the flag says by then. With a time-out set, showing the indicator also starts a per-frame
 * routine, which runs the registered handlers once the time has passed and ends early when it
 * finds the indicator hidden.
 */
#include "client/flow/ui/InputConstraint.h"

#include "client/assets/ResourceFactory.h"
#include "client/host/Singleton.h"
#include "foundation/time/TimeX.h"

#include <cmath>
#include <vector>

namespace Dravik::ZQ::InputConstraint {
namespace {

struct State {
    Ref<SceneObject> WaitingUI;
    std::vector<std::function<void()>> TimeoutHandlers;
    TimeSpan WatchStart;
    bool IsLocked = false;
    bool IsLoading = false;
    float TimeoutSeconds = 0;
};

State& Shared() {
    // Allocated once and never freed, so the state stays valid for code that runs during static
    // destruction.
    static auto* state = new State;
    return *state;
}

/// Every watch reads the stopwatch that was started last.
Routine WatchTimeout() {
    Shared().WatchStart = TimeX::Elapsed();
    for (;;) {
        const double seconds = (TimeX::Elapsed() - Shared().WatchStart).TotalSeconds();
        // Only whole seconds count: with a time-out of 2.5, 2.9 elapsed seconds floor to 2 and the
        // wait goes on until 3.0.
        if (std::floor(seconds) >= Shared().TimeoutSeconds) {
            // Iterates over a copy, because a handler may add or clear handlers and so invalidate
            // the iterators of the shared list.
            for (const auto& handler : std::vector(Shared().TimeoutHandlers))
                handler();
            co_return;
        }
        if (!IsShown())
            co_return;
        co_yield Wait::NextFrame();
    }
}

} // namespace

void Lock() {
    State& state = Shared();
    state.IsLocked = true;
    if (!state.WaitingUI) {
        if (state.IsLoading)
            return;
        state.IsLoading = true;
        ResourceFactory::Instance().StartAsyncSpawnInstance<SceneObject>(
            std::string(WaitingTemplate), std::string(PoolName), [](SceneObject* waiting, const ParamArray&) {
                // Cleared before the null test, so that a Lock after a failed spawn can start
                // another.
                Shared().IsLoading = false;
                if (!waiting)
                    return;
                Shared().WaitingUI = waiting;
                waiting->SetParent(nullptr);
                // Unlock may have run during the load, so the flag decides, not the call that
                // began the spawn.
                if (Shared().IsLocked)
                    Lock();
                else
                    Unlock();
            });
        return;
    }
    state.WaitingUI->SetActive(true);
    if (std::abs(state.TimeoutSeconds) > 1e-6f)
        if (const auto helper = Singleton<>::Helper())
            helper->StartRoutine(WatchTimeout());
}

void Unlock() {
    Shared().IsLocked = false;
    if (SceneObject* waiting = Shared().WaitingUI)
        waiting->SetActive(false);
}

void LockWithTimeout(std::function<void()> callback, float timeout) {
    // Set before Lock, which reads it to decide whether to start a watch.
    Shared().TimeoutSeconds = timeout;
    SetLockTimeoutHandler([callback = std::move(callback)] {
        Unlock();
        if (callback)
            callback();
    });
    Lock();
}

void UnlockWithTimeout() {
    RemoveLockTimeoutHandler();
    Unlock();
}

void SetLockTimeoutHandler(std::function<void()> handler) {
    Shared().TimeoutHandlers.push_back(std::move(handler));
}

void RemoveLockTimeoutHandler() {
    Shared().TimeoutHandlers.clear();
}

float TimeoutSeconds() {
    return Shared().TimeoutSeconds;
}

void SetTimeoutSeconds(float seconds) {
    Shared().TimeoutSeconds = seconds;
}

bool IsLocked() {
    return Shared().IsLocked;
}

bool IsShown() {
    const SceneObject* waiting = Shared().WaitingUI;
    return waiting && waiting->IsActiveSelf();
}

} // namespace Dravik::ZQ::InputConstraint
