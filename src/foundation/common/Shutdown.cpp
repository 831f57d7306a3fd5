#include "foundation/common/Shutdown.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace Dravik::Shutdown {
namespace {

struct Steps {
    Steps() { std::atexit(Run); }

    std::mutex Mutex;
    std::multimap<Stage, std::function<void()>> Pending;
};

Steps& TheSteps() {
    static auto& steps = *new Steps;
    return steps;
}

std::function<void()> TakeNext() {
    Steps& steps = TheSteps();
    const std::lock_guard lock(steps.Mutex);
    if (steps.Pending.empty())
        return nullptr;
    return std::move(steps.Pending.extract(steps.Pending.begin()).mapped());
}

} // namespace

void Register(Stage stage, std::function<void()> step) {
    Steps& steps = TheSteps();
    const std::lock_guard lock(steps.Mutex);
    steps.Pending.emplace_hint(steps.Pending.lower_bound(stage), stage, std::move(step));
}

void Run() {
    // One at a time, because a step may start a service that registers a step of its own.
    while (const auto step = TakeNext())
        step();
}

} // namespace Dravik::Shutdown
