#pragma once

#include "engine/input/InputActionMap.h"

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class Schema;

/// A way to play: the devices that it takes, and the group that its bindings are in.
struct ControlScheme {
    std::string Name;
    std::string Group;
    std::vector<std::string> RequiredDevices;
    std::vector<std::string> OptionalDevices;

    void Describe(Schema& schema);
};

/// Action maps read from JSON. Only names, paths and the lists are required; an action is a button by default.
///
///     {"Name": "Controls", "Schemes": [{"Name": "PC", "Group": "PC", "RequiredDevices": ["<Keyboard>"]}],
///      "Maps": [{"Name": "Battle", "Id": "...",
///         "Actions": [{"Name": "Move", "Id": "...", "Type": "Value", "Expects": "Vector2", "InitialStateCheck":
///         true}], "Bindings": [{"Id": "...", "Action": "Move", "Path": "<Gamepad>/leftStick", "Groups": ["PC"]},
///                      {"Action": "Move", "Name": "Keys", "Composite": "2DVector", "Interaction": "...",
///                       "Parts": [{"Id": "...", "Name": "up", "Path": "<Keyboard>/w"}]}]}]}
class InputActionSet {
public:
    /// Throws `ContentError`.
    explicit InputActionSet(const DataNode& description);
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& Name() const { return _name; }
    std::span<const ControlScheme> Schemes() const { return _schemes; }

    std::deque<InputActionMap>& Maps() { return _maps; }
    InputActionMap* FindMap(std::string_view name);
    /// Throws `KeyNotFoundError`.
    InputActionMap& Map(std::string_view name);
    /// By id, by name, or as "Map/Action".
    InputAction* FindAction(std::string_view nameOrId);

    void Enable();
    void Disable();

    /// Leaves only the bindings of this group, and those of none, in force. Empty for all.
    void SetBindingMask(std::string group);

    /// Listens only to the devices of these names. Empty for all.
    void SetDeviceFilter(std::vector<std::string> devices);

    bool Admits(const InputBinding& binding, const InputDevice& device) const;

private:
    std::string _name;
    std::vector<ControlScheme> _schemes;
    std::string _bindingMask;
    std::vector<std::string> _deviceFilter;
    std::deque<InputActionMap> _maps;
};

} // namespace Dravik::Engine
