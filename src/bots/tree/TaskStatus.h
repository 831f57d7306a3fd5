#pragma once

#include "foundation/text/EnumNames.h"

namespace Dravik::AI::BehaviourTree {

enum class TaskStatus {
    Inactive,
    Success,
    Failure,
    Running,
};
ZQ_ENUM_NAMES(TaskStatus, Inactive, Success, Failure, Running);

} // namespace Dravik::AI::BehaviourTree
