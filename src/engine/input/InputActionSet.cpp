/*
 * Reads a set of action maps and control schemes, finds maps and actions in it, and decides which
 * bindings count on which devices. The mask and the device filter do not touch the bindings
 * themselves: actions ask Admits while they resolve their controls. Changing either therefore has
 * to invalidate what was resolved before.
 */
#include "engine/input/InputActionSet.h"

#include "engine/assets/Schema.h"
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::Engine {
namespace {

// An empty list sets no restriction.
bool IsEmptyOrHolds(const std::vector<std::string>& names, const std::string& name) {
    return names.empty() || std::ranges::find(names, name) != names.end();
}

} // namespace

void ControlScheme::Describe(Schema& schema) {
    schema("Name", Name)("Group", Group)("RequiredDevices", RequiredDevices)("OptionalDevices", OptionalDevices);
}

InputActionSet::InputActionSet(const DataNode& description) {
    description.AllowOnly({"Name", "Schemes", "Maps"});
    if (const auto name = description.Find("Name"))
        _name = name->AsString();
    if (const auto schemes = description.Find("Schemes"))
        _schemes = ReadAs<std::vector<ControlScheme>>(*schemes);
    // Built in place, since a map cannot be copied and its actions hold a reference to it.
    for (const DataNode& map : description["Maps"].Items())
        _maps.emplace_back(*this, map);
}

InputActionMap* InputActionSet::FindMap(std::string_view name) {
    const auto found = std::ranges::find(_maps, name, &InputActionMap::Name);
    return found == _maps.end() ? nullptr : &*found;
}

InputActionMap& InputActionSet::Map(std::string_view name) {
    if (InputActionMap* map = FindMap(name))
        return *map;
    throw KeyNotFoundError(fmt::format("There is no action map \"{}\".", name));
}

// A slash commits to the "Map/Action" form: "Battle/Move" looks for Move in Battle alone, and an
// unknown map gives null. Without one, the first map in file order that has a match wins.
InputAction* InputActionSet::FindAction(std::string_view nameOrId) {
    if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindMap(nameOrId.substr(0, slash));
        return map ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    for (InputActionMap& map : _maps) {
        if (InputAction* action = map.FindAction(nameOrId))
            return action;
    }
    return nullptr;
}

void InputActionSet::Enable() {
    std::ranges::for_each(_maps, &InputActionMap::Enable);
}

void InputActionSet::Disable() {
    std::ranges::for_each(_maps, &InputActionMap::Disable);
}

void InputActionSet::SetBindingMask(std::string group) {
    _bindingMask = std::move(group);
    InputSystem::Get().InvalidateBindings();
}

void InputActionSet::SetDeviceFilter(std::vector<std::string> devices) {
    _deviceFilter = std::move(devices);
    InputSystem::Get().InvalidateBindings();
}

// With the mask "PC", a binding in group "Pad" is refused, while one without groups passes. Device
// names are compared exactly, case included, and a base layout's name does not count.
bool InputActionSet::Admits(const InputBinding& binding, const InputDevice& device) const {
    return (_bindingMask.empty() || IsEmptyOrHolds(binding.Groups, _bindingMask)) &&
           IsEmptyOrHolds(_deviceFilter, device.Name());
}

} // namespace Dravik::Engine
