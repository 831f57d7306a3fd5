#include "bots/tree/Task.h"

#include "bots/tree/TreeTypes.h"

#include <algorithm>

namespace Dravik::AI::BehaviourTree {

TaskFields::TaskFields(const TreeData& node, VariableTable& variables, const TreeTypes& types,
                       std::vector<std::unique_ptr<ISharedVariable>>& anonymous)
    : _node(node), _variables(variables), _types(types), _anonymous(anonymous) {}

void TaskFields::CheckAllBound() const {
    for (const auto& [key, value] : _node.Members()) {
        if (key == "Task" || key == "Children" || key == "Comment")
            continue;
        if (std::find(_bound.begin(), _bound.end(), key) == _bound.end())
            value.Fail("the task has no such field");
    }
}

std::string_view TaskFields::TypeName(std::type_index type) const {
    return _types.NameOf(type);
}

TaskStatus Task::Tick() {
    if (!_isRunning) {
        _isRunning = true;
        OnStart();
    }
    const TaskStatus status = OnUpdate();
    if (status != TaskStatus::Running)
        _isRunning = false;
    return status;
}

void Task::Abort() {
    if (!_isRunning)
        return;
    _isRunning = false;
    for (const auto& child : _children)
        child->Abort();
}

TaskStatus SubTreeTask::OnUpdate() {
    if (Children().empty())
        return TaskStatus::Failure;
    return Children()[0]->Tick();
}

std::unique_ptr<Task> TreeTypes::MakeTask(const std::string& name) const {
    const auto found = _tasks.find(name);
    return found == _tasks.end() ? nullptr : found->second();
}

std::unique_ptr<ISharedVariable> TreeTypes::MakeVariable(const std::string& typeName, std::string name,
                                                         const TreeData* first) const {
    return _variablesByName.at(typeName)(std::move(name), first);
}

std::string_view TreeTypes::NameOf(std::type_index type) const {
    const auto found = _namesByType.find(type);
    return found == _namesByType.end() ? std::string_view("an unnamed type") : found->second;
}

} // namespace Dravik::AI::BehaviourTree
