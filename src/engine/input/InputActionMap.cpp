/*
 * Builds a map's actions and bindings from its data description and looks them up by name or id.
 * All bindings sit in one list in file order, a composite directly followed by its parts, and each
 * action keeps the indices of its own. Bindings refer to actions by name or id, so the actions are
 * read first. A changed override path is followed by a notice to the input system, because actions
 * cache the controls that their paths resolve to.
 */
#include "engine/input/InputActionMap.h"

#include "engine/assets/Schema.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::Engine {
namespace {

// A missing field gives the fallback; one that is present is always read as T.
template <class T>
T Field(const DataNode& node, std::string_view key, T fallback = {}) {
    const auto field = node.Find(key);
    return field ? ReadAs<T>(*field) : fallback;
}

std::string Text(const DataNode& node, std::string_view key) {
    return Field<std::string>(node, key);
}

} // namespace

InputActionMap::InputActionMap(InputActionSet& set, const DataNode& description)
    : _set(set), _name(description["Name"].AsString()), _id(Text(description, "Id")) {
    description.AllowOnly({"Name", "Id", "Actions", "Bindings"});
    for (const DataNode& action : description["Actions"].Items())
        ReadAction(action);
    for (const DataNode& binding : description["Bindings"].Items())
        ReadBinding(binding);
}

void InputActionMap::ReadAction(const DataNode& node) {
    node.AllowOnly({"Name", "Id", "Type", "Expects", "InitialStateCheck"});
    const std::string& name = node["Name"].AsString();
    // The lookup covers ids as well, so a name equal to the id of an earlier action is refused
    // too.
    if (FindAction(name))
        node.Fail("there already is an action of this name");
    // Read first because the type sets the other defaults: a button expects "Button" and ignores
    // controls already held, while a value action expects anything and checks them.
    const auto type = Field(node, "Type", ActionType::Button);
    InputAction::Definition definition{name, Text(node, "Id"), type,
                                       Field<std::string>(node, "Expects", type == ActionType::Button ? "Button" : ""),
                                       Field(node, "InitialStateCheck", type == ActionType::Value)};
    _actions.emplace_back(*this, std::move(definition));
}

void InputActionMap::ReadBinding(const DataNode& node) {
    node.AllowOnly({"Id", "Action", "Name", "Path", "Composite", "Parts", "Interaction", "Groups"});
    InputAction* action = FindAction(node["Action"].AsString());
    if (!action)
        node["Action"].Fail("no such action");

    InputBinding binding;
    binding.Id = Text(node, "Id");
    binding.Name = Text(node, "Name");
    binding.Composite = Text(node, "Composite");
    binding.Interaction = Text(node, "Interaction");
    binding.Groups = Field<std::vector<std::string>>(node, "Groups");
    // Checked while reading, since a name that resolves to nothing would later pass for a binding
    // without interaction.
    if (!binding.Interaction.empty() && !InputSystem::Get().FindInteraction(binding.Interaction))
        node["Interaction"].Fail("no such interaction");
    if (!binding.IsComposite()) {
        binding.Path = node["Path"].AsString();
        AddBinding(*action, std::move(binding));
        return;
    }

    if (!InputSystem::Get().FindComposite(binding.Composite))
        node["Composite"].Fail("no such composite");
    // Passes a copy, as the parts still need the groups below.
    AddBinding(*action, binding);
    for (const DataNode& partNode : node["Parts"].Items()) {
        partNode.AllowOnly({"Id", "Name", "Path"});
        InputBinding part;
        part.Id = Text(partNode, "Id");
        part.Name = partNode["Name"].AsString();
        part.Path = partNode["Path"].AsString();
        part.IsPart = true;
        // Parts share the composite's groups, so that a binding mask admits or drops them
        // together.
        part.Groups = binding.Groups;
        AddBinding(*action, std::move(part));
    }
}

// The index is taken before the push: with three bindings in the map, the new one gets index 3.
// Indices stay valid because bindings are only ever appended.
void InputActionMap::AddBinding(InputAction& action, InputBinding binding) {
    binding.Action = action.Name();
    action._bindings.push_back(_bindings.size());
    _bindings.push_back(std::move(binding));
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) {
    const auto found = std::ranges::find_if(
        _actions, [&](const InputAction& action) { return action.Name() == nameOrId || action.Id() == nameOrId; });
    // Actions without an id have an empty one, so an empty query would otherwise find the first of
    // them.
    return nameOrId.empty() || found == _actions.end() ? nullptr : &*found;
}

InputAction& InputActionMap::Action(std::string_view nameOrId) {
    if (InputAction* action = FindAction(nameOrId))
        return *action;
    throw KeyNotFoundError(fmt::format("The map \"{}\" has no action \"{}\".", _name, nameOrId));
}

void InputActionMap::Enable() {
    std::ranges::for_each(_actions, &InputAction::Enable);
}

void InputActionMap::Disable() {
    std::ranges::for_each(_actions, &InputAction::Disable);
}

bool InputActionMap::IsEnabled() const {
    return std::ranges::any_of(_actions, &InputAction::IsEnabled);
}

// An index out of range throws before anything changes. Without the notice, actions would go on
// using the controls of the old path.
void InputActionMap::SetBindingOverride(size_t index, std::optional<std::string> path) {
    _bindings.at(index).OverridePath = std::move(path);
    InputSystem::Get().InvalidateBindings();
}

// Goes through SetBindingOverride, so the system is notified once for each binding, overridden or
// not.
void InputActionMap::ClearBindingOverrides() {
    for (size_t index = 0; index < _bindings.size(); ++index)
        SetBindingOverride(index, std::nullopt);
}

} // namespace Dravik::Engine
