#pragma once

#include "bots/tree/SharedVariable.h"
#include "bots/tree/TaskStatus.h"
#include "bots/tree/TreeData.h"
#include "foundation/text/EnumNames.h"

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Dravik::AI::BehaviourTree {

class TreeTypes;

/// What tree data writes for a task's plain field, and for the first value of a variable.
inline void ReadTreeValue(const TreeData& data, bool& value) {
    value = data.AsBool();
}
inline void ReadTreeValue(const TreeData& data, std::string& value) {
    value = data.AsString();
}
template <typename T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)void ReadTreeValue(const TreeData& data, T& value) {
    const int64_t number = data.AsInteger();
    if (number < int64_t{std::numeric_limits<T>::min()} ||
        (number > 0 && static_cast<uint64_t>(number) > uint64_t{std::numeric_limits<T>::max()}))
        data.Fail(fmt::format("{} does not fit", number));
    value = static_cast<T>(number);
}
template <std::floating_point T>
void ReadTreeValue(const TreeData& data, T& value) {
    value = static_cast<T>(data.AsDouble());
}
template <NamedEnum E>
void ReadTreeValue(const TreeData& data, E& value) {
    if (data.IsNumber()) {
        value = static_cast<E>(data.AsInteger());
        return;
    }
    const std::string name = data.AsString();
    const auto parsed = ParseEnum<E>(name);
    if (!parsed)
        data.Fail(fmt::format("\"{}\" names no value", name));
    value = *parsed;
}
template <typename E>
requires std::is_enum_v<E> &&(!NamedEnum<E>)void ReadTreeValue(const TreeData& data, E& value) {
    value = static_cast<E>(data.AsInteger());
}
template <typename T>
void ReadTreeValue(const TreeData& data, std::vector<T>& values);

template <typename T>
concept TreeReadable = requires(const TreeData& data, T& value) {
    ReadTreeValue(data, value);
};

template <typename T>
void ReadTreeValue(const TreeData& data, std::vector<T>& values) {
    values.clear();
    for (const TreeData& item : data.Items()) {
        T value{};
        ReadTreeValue(item, value);
        values.push_back(std::move(value));
    }
}

/// A task's view of a shared variable. Bound at load, it is never empty.
template <typename T>
class Shared {
public:
    T& Value() const { return _variable->Value(); }
    T& operator*() const { return Value(); }
    T* operator->() const { return &Value(); }
    SharedVariable<T>* Variable() const { return _variable; }
    void Bind(SharedVariable<T>& variable) { _variable = &variable; }

private:
    SharedVariable<T>* _variable = nullptr;
};

/// Binds a task's fields to the values of one node of tree data.
class TaskFields {
public:
    TaskFields(const TreeData& node, VariableTable& variables, const TreeTypes& types,
               std::vector<std::unique_ptr<ISharedVariable>>& anonymous);

    /// "@Name" binds the tree's variable of that name, which must have exactly this type; a value binds a variable of
    /// the task's own; nothing binds one of its own that holds the type's default.
    template <typename T>
    void Shared(std::string_view field, BehaviourTree::Shared<T>& target) {
        _bound.emplace_back(field);
        const auto data = _node.Find(field);
        if (data) {
            if (const auto name = data->VariableName()) {
                target.Bind(FindVariable<T>(*data, *name));
                return;
            }
        }
        auto variable = std::make_unique<SharedVariable<T>>(std::string(), TypeName(typeid(T)));
        if (data) {
            if constexpr (TreeReadable<T>)
                ReadTreeValue(*data, variable->Value());
            else
                data->Fail("this field takes only a variable");
        }
        target.Bind(*variable);
        _anonymous.push_back(std::move(variable));
    }

    /// Left as it is when the node does not give it.
    template <TreeReadable T>
    void Plain(std::string_view field, T& target) {
        _bound.emplace_back(field);
        if (const auto data = _node.Find(field))
            ReadTreeValue(*data, target);
    }

    /// The tree's variable that the field names, whatever its type; null when the field names none.
    ISharedVariable* AnyVariable(std::string_view field) {
        _bound.emplace_back(field);
        const auto data = _node.Find(field);
        if (!data)
            return nullptr;
        const auto name = data->VariableName();
        if (!name)
            data->Fail("this field takes only a variable");
        ISharedVariable* variable = _variables.Find(*name);
        if (!variable)
            data->Fail(fmt::format("the tree declares no variable \"{}\"", *name));
        return variable;
    }

    const TreeData& Node() const { return _node; }
    /// Fails on a member that no field took.
    void CheckAllBound() const;

private:
    template <typename T>
    SharedVariable<T>& FindVariable(const TreeData& data, const std::string& name) {
        ISharedVariable* variable = _variables.Find(name);
        if (!variable)
            data.Fail(fmt::format("the tree declares no variable \"{}\"", name));
        auto* typed = dynamic_cast<SharedVariable<T>*>(variable);
        if (!typed)
            data.Fail(fmt::format("\"{}\" is a {}, not a {}", name, variable->TypeName(), TypeName(typeid(T))));
        return *typed;
    }

    std::string_view TypeName(std::type_index type) const;

    const TreeData& _node;
    VariableTable& _variables;
    const TreeTypes& _types;
    std::vector<std::unique_ptr<ISharedVariable>>& _anonymous;
    std::vector<std::string> _bound;
};

/// One node of a tree. A task object lasts as long as its loaded tree, so what it keeps survives the tree's restarts.
/// `OnStart` runs each time the task begins and `OnUpdate` at each tick while it runs. There is no end hook.
class Task {
public:
    virtual ~Task() = default;
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual void Bind(TaskFields&) {}
    /// Once, when the tree that holds it has been built.
    virtual void OnLoad() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;

    /// Whether tree data may give it children, and how many at most.
    virtual size_t MaxChildren() const { return 0; }

    TaskStatus Tick();
    /// Stops it and what runs below it, without telling them: the next tick starts it afresh.
    void Abort();
    bool IsRunning() const { return _isRunning; }

    void SetTaskName(std::string name) { _taskName = std::move(name); }
    const std::vector<std::unique_ptr<Task>>& Children() const { return _children; }
    void AddChild(std::unique_ptr<Task> child) { _children.push_back(std::move(child)); }

private:
    std::string _taskName;
    std::vector<std::unique_ptr<Task>> _children;
    bool _isRunning = false;
};

/// The source of a tree: its JSON text and what describes it.
struct TreeSource {
    std::string Name;
    std::string Description;
    std::string Version;
    std::string JSON;
};

/// A task whose child is another tree, which shares the variables of the tree that runs it. The runtime asks for the
/// source when it builds the tree; without one, the task fails.
class SubTreeTask : public Task {
public:
    virtual std::optional<TreeSource> GetSource() = 0;
    TaskStatus OnUpdate() override;
};

} // namespace Dravik::AI::BehaviourTree
