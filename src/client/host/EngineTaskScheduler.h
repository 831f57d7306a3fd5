#pragma once

#include "foundation/scheduling/ManualTaskScheduler.h"

namespace Dravik::ZQ {

/// The main thread's scheduler: any thread hands it work, which runs in the next update or late update of the host.
class EngineTaskScheduler final : public ManualTaskScheduler {
public:
    static ISequentTaskScheduler& Default();

private:
    EngineTaskScheduler();
};

} // namespace Dravik::ZQ
