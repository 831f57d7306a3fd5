#include "client/host/EngineTaskScheduler.h"

#include "client/host/Singleton.h"

namespace Dravik::ZQ {
namespace {

constexpr int32_t kSlowTaskMilliseconds = 100;

} // namespace

ISequentTaskScheduler& EngineTaskScheduler::Default() {
    // Never destroyed: other threads may hand over work until the process ends.
    static auto* scheduler = new EngineTaskScheduler;
    return *scheduler;
}

EngineTaskScheduler::EngineTaskScheduler()
    : ManualTaskScheduler(kSlowTaskMilliseconds, "Dravik.Framework.Concurrency.EngineTaskScheduler") {
    Singleton<>::OnUpdate().Add(this, &ManualTaskScheduler::Update);
    Singleton<>::OnLateUpdate().Add(this, &ManualTaskScheduler::Update);
}

} // namespace Dravik::ZQ
