#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Dravik::AI::BehaviourTree {

/// A named value of a tree that its tasks, its sub-trees and the brain's sensors share.
class ISharedVariable {
public:
    explicit ISharedVariable(std::string name, std::string_view typeName)
        : _name(std::move(name)), _typeName(typeName) {}
    virtual ~ISharedVariable() = default;
    ISharedVariable(const ISharedVariable&) = delete;
    ISharedVariable& operator=(const ISharedVariable&) = delete;

    const std::string& Name() const { return _name; }
    /// How tree data names the type, such as "SharedInt".
    std::string_view TypeName() const { return _typeName; }

private:
    std::string _name;
    std::string_view _typeName;
};

template <typename T>
class SharedVariable final : public ISharedVariable {
public:
    SharedVariable(std::string name, std::string_view typeName, T value = T{})
        : ISharedVariable(std::move(name), typeName), _value(std::move(value)) {}

    T& Value() { return _value; }
    const T& Value() const { return _value; }
    void SetValue(T value) { _value = std::move(value); }

private:
    T _value;
};

/// The variables of one tree, in the order they were declared. Names are unique.
class VariableTable {
public:
    ISharedVariable* Find(std::string_view name) const {
        for (const auto& variable : _variables) {
            if (variable->Name() == name)
                return variable.get();
        }
        return nullptr;
    }

    template <typename T>
    SharedVariable<T>* Find(std::string_view name) const {
        return dynamic_cast<SharedVariable<T>*>(Find(name));
    }

    ISharedVariable& Add(std::unique_ptr<ISharedVariable> variable) {
        _variables.push_back(std::move(variable));
        return *_variables.back();
    }

    size_t Count() const { return _variables.size(); }

private:
    std::vector<std::unique_ptr<ISharedVariable>> _variables;
};

} // namespace Dravik::AI::BehaviourTree
