/*
 * Runs a frame as a fixed sequence of hooks, component passes and routine resumes, over one shared
 * state of hooks, posted actions and flags. RunFrame advances the clock first, catches up on fixed
 * steps, then updates, destroys what is due, lays out and draws. Hooks and posted actions run
 * under Guard, so a std::exception from one does not cut the frame short. The mutex covers the
 * posted actions alone; the rest belongs to the main thread.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/FrameClock.h"
#include "engine/core/internal/Lifecycle.h"
#include "engine/core/internal/RoutineRunner.h"

#include <array>
#include <map>
#include <mutex>
#include <ranges>
#include <utility>
#include <vector>

namespace Dravik::Engine {
namespace {

using Action = std::function<void()>;
using RoutineRunner::Moment;

struct State {
    /// A multimap keeps equal orders as added, and lets a hook add another.
    std::array<std::multimap<int, Action>, static_cast<size_t>(Phase::Shutdown) + 1> Hooks;
    std::mutex PostedMutex;
    std::vector<Action> Posted;
    bool IsPaused = false;
    bool IsQuitRequested = false;
};

State& Shared() {
    // The state is never deleted, so it outlives static destructors that might still reach it.
    static auto* state = new State;
    return *state;
}

std::multimap<int, Action>& HooksOf(Phase phase) {
    return Shared().Hooks[static_cast<size_t>(phase)];
}

void RunHooks(Phase phase) {
    // A hook added meanwhile with the same or a higher order still runs in this round; a lower one
    // waits for the next.
    for (const auto& [order, hook] : HooksOf(phase))
        EngineLog::Guard(hook);
}

std::vector<Action> TakePosted() {
    const std::lock_guard lock(Shared().PostedMutex);
    // The actions are taken out whole and run without the lock, so one may call Post without a
    // deadlock, and what it posts waits for the next frame.
    return std::exchange(Shared().Posted, {});
}

} // namespace

void FrameLoop::AddHook(Phase phase, std::function<void()> hook, int order) {
    HooksOf(phase).emplace(order, std::move(hook));
}

void FrameLoop::Post(std::function<void()> action) {
    const std::lock_guard lock(Shared().PostedMutex);
    Shared().Posted.push_back(std::move(action));
}

void FrameLoop::RunFrame(double elapsedSeconds, bool draw) {
    FrameClock& clock = FrameClock::Get();
    clock.Advance(elapsedSeconds);

    RunHooks(Phase::Input);
    for (const Action& action : TakePosted())
        EngineLog::Guard(action);

    while (clock.TakeFixedStep()) {
        Lifecycle::RunPass(Pass::FixedStep);
        RunHooks(Phase::Physics);
        RoutineRunner::Resume(Moment::FixedStep);
    }

    Lifecycle::RunPass(Pass::Update);
    RoutineRunner::Resume(Moment::AfterUpdate);
    RunHooks(Phase::Animation);
    Lifecycle::RunPass(Pass::LateUpdate);
    RunHooks(Phase::AfterLateUpdate);
    Lifecycle::DestroyDue();

    RunHooks(Phase::Layout);
    // At a RenderInterval of 3, only frames whose number divides by 3 are drawn, such as 6 and 9.
    if (draw && clock.Frame % clock.RenderInterval == 0)
        RunHooks(Phase::Draw);

    RoutineRunner::Resume(Moment::EndOfFrame);
    RunHooks(Phase::EndOfFrame);
    Lifecycle::FreeBuried();
}

void FrameLoop::Redraw() {
    RunHooks(Phase::Layout);
    RunHooks(Phase::Draw);
}

void FrameLoop::RunGuiPass() {
    Lifecycle::RunPass(Pass::Gui);
}

void FrameLoop::RunDebugDrawPass() {
    Lifecycle::RunPass(Pass::DebugDraw);
}

void FrameLoop::SetPaused(bool paused) {
    if (std::exchange(Shared().IsPaused, paused) != paused)
        Lifecycle::NotifyPaused(paused);
}

void FrameLoop::RequestQuit() {
    Shared().IsQuitRequested = true;
}

bool FrameLoop::IsQuitRequested() {
    return Shared().IsQuitRequested;
}

void FrameLoop::Shutdown() {
    // The quit is announced first, while the components still exist.
    Lifecycle::NotifyQuit();
    Scenes::Clear();
    RoutineRunner::Clear();
    TakePosted();
    Lifecycle::FreeBuried();

    // The highest order goes first and, among equals, the last added: A and B at 0 and C at 5 run
    // as C, B, A.
    for (const auto& [order, hook] : HooksOf(Phase::Shutdown) | std::views::reverse)
        EngineLog::Guard(hook);

    State& state = Shared();
    state.Hooks = {};
    state.IsPaused = false;
    state.IsQuitRequested = false;
    Lifecycle::Reset();
    FrameClock::Get() = {};
}

} // namespace Dravik::Engine
