#include "bots/tree/Composites.h"

#include "bots/tree/TreeTypes.h"

namespace Dravik::AI::BehaviourTree {

TaskStatus Sequence::OnUpdate() {
    const auto& children = Children();
    for (; _index < children.size(); ++_index) {
        const TaskStatus status = children[_index]->Tick();
        if (status != TaskStatus::Success)
            return status;
    }
    return TaskStatus::Success;
}

TaskStatus Selector::OnUpdate() {
    const auto& children = Children();
    for (; _index < children.size(); ++_index) {
        const TaskStatus status = children[_index]->Tick();
        if (status != TaskStatus::Failure)
            return status;
    }
    return TaskStatus::Failure;
}

TaskStatus PrioritySelector::OnUpdate() {
    const auto& children = Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const TaskStatus status = children[i]->Tick();
        if (status == TaskStatus::Failure)
            continue;
        if (_running != SIZE_MAX && _running != i)
            children[_running]->Abort();
        _running = status == TaskStatus::Running ? i : SIZE_MAX;
        return status;
    }
    _running = SIZE_MAX;
    return TaskStatus::Failure;
}

void Parallel::OnStart() {
    _isDone.assign(Children().size(), false);
}

TaskStatus Parallel::OnUpdate() {
    const auto& children = Children();
    bool isRunning = false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (_isDone[i])
            continue;
        const TaskStatus status = children[i]->Tick();
        if (status == TaskStatus::Failure) {
            for (const auto& child : children)
                child->Abort();
            return TaskStatus::Failure;
        }
        _isDone[i] = status == TaskStatus::Success;
        isRunning |= !_isDone[i];
    }
    return isRunning ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus Inverter::OnUpdate() {
    if (Children().empty())
        return TaskStatus::Failure;
    switch (Children()[0]->Tick()) {
    case TaskStatus::Success: return TaskStatus::Failure;
    case TaskStatus::Failure: return TaskStatus::Success;
    default: return TaskStatus::Running;
    }
}

TaskStatus Succeeder::OnUpdate() {
    if (!Children().empty() && Children()[0]->Tick() == TaskStatus::Running)
        return TaskStatus::Running;
    return TaskStatus::Success;
}

void Repeater::Bind(TaskFields& fields) {
    fields.Plain("Count", _count);
    fields.Plain("EndOnFailure", _endOnFailure);
}

TaskStatus Repeater::OnUpdate() {
    if (Children().empty())
        return TaskStatus::Failure;
    const TaskStatus status = Children()[0]->Tick();
    if (status == TaskStatus::Running)
        return TaskStatus::Running;
    if (status == TaskStatus::Failure && _endOnFailure)
        return TaskStatus::Failure;
    ++_done;
    return _count > 0 && _done >= _count ? TaskStatus::Success : TaskStatus::Running;
}

void RegisterCompositeTasks(TreeTypes& types) {
    types.AddTask<Sequence>("Sequence");
    types.AddTask<Selector>("Selector");
    types.AddTask<PrioritySelector>("PrioritySelector");
    types.AddTask<Parallel>("Parallel");
    types.AddTask<Inverter>("Inverter");
    types.AddTask<Succeeder>("Succeeder");
    types.AddTask<Repeater>("Repeater");
    types.AddVariable<int32_t>("SharedInt");
    types.AddVariable<float>("SharedFloat");
    types.AddVariable<bool>("SharedBool");
    types.AddVariable<std::string>("SharedString");
}

} // namespace Dravik::AI::BehaviourTree
