#pragma once

#include "bots/tree/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Dravik::AI::BehaviourTree {

/// The task and variable types that tree data may name. Filled once, before the first tree is built, by explicit calls:
/// `RegisterCompositeTasks(types)`, then the program's own.
class TreeTypes {
public:
    using TaskFactory = std::function<std::unique_ptr<Task>()>;

    template <std::derived_from<Task> T>
    void AddTask(std::string name) {
        _tasks.insert_or_assign(std::move(name), [] { return std::make_unique<T>(); });
    }

    /// A variable type; tree data may give a first value when the type can be read.
    template <typename T>
    void AddVariable(const std::string& name) {
        const auto [entry, isNew] = _variablesByName.try_emplace(name);
        // Map keys stay where they are, so variables can keep a view of their type's name.
        const std::string_view typeName = entry->first;
        entry->second = [typeName](std::string variableName, const TreeData* first) {
            auto variable = std::make_unique<SharedVariable<T>>(std::move(variableName), typeName);
            if (first) {
                if constexpr (TreeReadable<T>)
                    ReadTreeValue(*first, variable->Value());
                else
                    first->Fail("a variable of this type takes no first value");
            }
            return std::unique_ptr<ISharedVariable>(std::move(variable));
        };
        _namesByType.insert_or_assign(typeid(T), typeName);
    }

    std::unique_ptr<Task> MakeTask(const std::string& name) const;
    std::unique_ptr<ISharedVariable> MakeVariable(const std::string& typeName, std::string name,
                                                  const TreeData* first) const;
    bool HasVariableType(const std::string& typeName) const { return _variablesByName.contains(typeName); }
    std::string_view NameOf(std::type_index type) const;

private:
    std::unordered_map<std::string, TaskFactory> _tasks;
    std::map<std::string, std::function<std::unique_ptr<ISharedVariable>(std::string, const TreeData*)>>
        _variablesByName;
    std::unordered_map<std::type_index, std::string_view> _namesByType;
};

} // namespace Dravik::AI::BehaviourTree
