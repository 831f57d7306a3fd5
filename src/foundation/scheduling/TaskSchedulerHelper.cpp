#include "foundation/scheduling/TaskSchedulerHelper.h"

#include "foundation/collections/ConcurrentHashSet.h"
#include "foundation/time/AccurateTimer.h"

namespace Dravik::TaskSchedulerHelper {
namespace {

ConcurrentHashSet<const ITaskScheduler*>& TaskSchedulers() {
    static auto& schedulers = *new ConcurrentHashSet<const ITaskScheduler*>;
    return schedulers;
}

} // namespace

Event<std::string_view, const SchedulerTask&, TimeSpan, int32_t>& OnTaskOverTime() {
    static auto& event = *new Event<std::string_view, const SchedulerTask&, TimeSpan, int32_t>;
    return event;
}

void LogTaskOverTime(std::string_view scheduler, const SchedulerTask& task, TimeSpan overTime) {
    OnTaskOverTime().Raise(scheduler, task, overTime, AccurateTimer::ConcurrentTaskCount());
}

void Add(const ITaskScheduler& scheduler) {
    TaskSchedulers().Add(&scheduler);
}

void Remove(const ITaskScheduler& scheduler) {
    TaskSchedulers().Remove(&scheduler);
}

} // namespace Dravik::TaskSchedulerHelper
