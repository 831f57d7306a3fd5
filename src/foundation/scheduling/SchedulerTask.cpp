#include "foundation/scheduling/SchedulerTask.h"

#include "foundation/common/TypeName.h"

namespace Dravik {

std::string SchedulerTask::Target() const {
    return _target ? TypeName(*_target) : std::string();
}

} // namespace Dravik
