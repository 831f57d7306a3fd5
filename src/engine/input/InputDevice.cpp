/*
 * Holds a device's controls, matches them against binding paths and reports which ones a new value
 * changes. Controls with two dimensions get child controls for their axes, and sticks for their
 * four directions too. The children are stored right behind their parent in the order of the
 * projection table; Write depends on that order to update them along with it.
 */
#include "engine/input/InputDevice.h"

#include "foundation/text/StringHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace Dravik::Engine {
namespace {

using StringHelper::EqualsIgnoreCase;

// A child control whose value is the parent's vector taken along Direction.
struct Projection {
    std::string_view Name;
    std::string_view DisplayName;
    ControlKind Kind;
    Vec2 Direction;
};

// x and y must stay in front, because kinds other than Stick take just the first two entries.
constexpr Projection kProjections[] = {
    {"x", "X", ControlKind::Axis, {1, 0}},          {"y", "Y", ControlKind::Axis, {0, 1}},
    {"up", "Up", ControlKind::Button, {0, 1}},      {"down", "Down", ControlKind::Button, {0, -1}},
    {"left", "Left", ControlKind::Button, {-1, 0}}, {"right", "Right", ControlKind::Button, {1, 0}},
};

std::span<const Projection> ProjectionsOf(ControlKind kind) {
    if (kind == ControlKind::Button || kind == ControlKind::Axis)
        return {};
    return std::span(kProjections).first(kind == ControlKind::Stick ? std::size(kProjections) : 2);
}

bool MatchesName(std::string_view pattern, std::string_view name) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return EqualsIgnoreCase(pattern, name);
    if (!EqualsIgnoreCase(pattern.substr(0, star), name.substr(0, star)))
        return false;
    const size_t segmentEnd = std::min(name.find('/', star), name.size());
    // Tries each length that the star could cover and matches the rest of the pattern, further
    // stars included, from there.
    for (size_t rest = star; rest <= segmentEnd; ++rest) {
        if (MatchesName(pattern.substr(star + 1), name.substr(rest)))
            return true;
    }
    return false;
}

/// The text between the brackets; empty if they do not enclose it.
std::string_view Inside(std::string_view text, char open, char close) {
    return text.size() > 2 && text.front() == open && text.back() == close ? text.substr(1, text.size() - 2) : "";
}

} // namespace

InputControl::InputControl(const InputDevice& device, ControlLayout layout, const InputControl* parent)
    : _device(device), _layout(std::move(layout)), _parent(parent) {
    if (_layout.DisplayName.empty())
        _layout.DisplayName = _layout.Name;
}

std::string InputControl::Path() const {
    return fmt::format("<{}>/{}", _device.Name(), Name());
}

// The device part is "*" or a layout in angle brackets, which may also name a layout that the
// device is based on. The control part is a name pattern, or a usage in braces.
bool InputControl::Matches(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view device = path.substr(0, slash);
    if (device != "*" && !_device.IsOfLayout(Inside(device, '<', '>')))
        return false;

    const std::string_view control = path.substr(slash + 1);
    const std::string_view usage = Inside(control, '{', '}');
    return usage.empty() ? MatchesName(control, Name()) : EqualsIgnoreCase(usage, _layout.Usage);
}

InputDevice::InputDevice(const DeviceLayout& layout, const InputDevice* base) : _name(layout.Name), _base(base) {
    if (base) {
        for (const InputControl& control : base->_controls) {
            // Children are left out because AddControl derives them from their parent again;
            // copying them would double them.
            if (!control.Parent())
                AddControl(control._layout);
        }
    }
    for (const ControlLayout& control : layout.Controls)
        AddControl(control);
}

// Children keep the address of their parent, so _controls must not move its elements as it grows.
void InputDevice::AddControl(ControlLayout layout) {
    const InputControl& parent = _controls.emplace_back(*this, std::move(layout), nullptr);
    for (const Projection& projection : ProjectionsOf(parent.Kind())) {
        ControlLayout child{fmt::format("{}/{}", parent.Name(), projection.Name), projection.Kind,
                            fmt::format("{} {}", parent.DisplayName(), projection.DisplayName)};
        _controls.emplace_back(*this, std::move(child), &parent);
    }
}

bool InputDevice::IsOfLayout(std::string_view layout) const {
    return EqualsIgnoreCase(layout, _name) || (_base && _base->IsOfLayout(layout));
}

// Unlike path matching, this compares the full name exactly, as in "leftStick/x".
const InputControl* InputDevice::FindControl(std::string_view name) const {
    const auto found = std::ranges::find(_controls, name, &InputControl::Name);
    return found == _controls.end() ? nullptr : &*found;
}

// Returns the changed controls, parent first, and nothing for an unknown name.
std::vector<const InputControl*> InputDevice::Write(std::string_view name, InputValue value) {
    std::vector<const InputControl*> changed;
    auto control = std::ranges::find(_controls, name, &InputControl::Name);
    if (control == _controls.end())
        return changed;

    // Moving as far as in the frame before is a new movement all the same.
    const bool isMovement = control->Kind() == ControlKind::Delta;
    const auto set = [&](InputControl& target, InputValue next) {
        if (target._value != next || (isMovement && next != InputValue{}))
            changed.push_back(&target);
        target._value = next;
    };

    set(*control, value);
    // A stick at (-0.6, 0.8) sets x to -0.6, y and up to 0.8, left to 0.6, and down and right to
    // 0, as buttons drop the negative side. Each step moves to the next stored control, which must
    // be the child of this projection.
    for (const Projection& projection : ProjectionsOf(control->Kind())) {
        const float along = Dot(value.As<Vec2>(), projection.Direction);
        set(*++control, projection.Kind == ControlKind::Button ? std::max(along, 0.0f) : along);
    }
    return changed;
}

} // namespace Dravik::Engine
