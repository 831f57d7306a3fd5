#pragma once

#include "engine/input/InputAction.h"

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class DataNode;
class InputActionSet;

/// The actions of one situation, such as the battle or the lobby, with their bindings.
class InputActionMap {
public:
    InputActionMap(InputActionSet& set, const DataNode& description);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionSet& Set() const { return _set; }

    std::deque<InputAction>& Actions() { return _actions; }
    InputAction* FindAction(std::string_view nameOrId);
    /// Throws `KeyNotFoundError`.
    InputAction& Action(std::string_view nameOrId);

    void Enable();
    void Disable();
    /// True if any action is.
    bool IsEnabled() const;

    std::span<const InputBinding> Bindings() const { return _bindings; }
    /// None goes back to the shipped path.
    void SetBindingOverride(size_t index, std::optional<std::string> path);
    void ClearBindingOverrides();

private:
    void ReadAction(const DataNode& node);
    void ReadBinding(const DataNode& node);
    void AddBinding(InputAction& action, InputBinding binding);

    InputActionSet& _set;
    std::string _name;
    std::string _id;
    std::vector<InputBinding> _bindings;
    std::deque<InputAction> _actions;
};

} // namespace Dravik::Engine
