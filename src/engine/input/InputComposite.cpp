/*
 * Reads the controls behind a binding by part name and combines the parts of a composite into one
 * value.
 */
#include "engine/input/InputComposite.h"

#include "foundation/text/StringHelper.h"

#include <algorithm>

namespace Dravik::Engine {

// Compares addresses, so an equal value or name is not enough.
bool BoundControls::Contains(const InputControl& control) const {
    return std::ranges::find(_entries, &control, &Entry::Control) != _entries.end();
}

// Gives the default value if no control has this part; plain bindings use the empty name.
InputValue BoundControls::Part(std::string_view name) const {
    InputValue furthest;
    for (const auto& [part, control] : _entries) {
        if (StringHelper::EqualsIgnoreCase(part, name) && control->Value().Magnitude() > furthest.Magnitude())
            furthest = control->Value();
    }
    return furthest;
}

namespace Composites {
namespace {

// Opposite parts offset each other: 0.8 against 0.3 gives 0.5.
float Between(const BoundControls& parts, std::string_view negative, std::string_view positive) {
    return parts.Part(positive).Magnitude() - parts.Part(negative).Magnitude();
}

} // namespace

InputValue Axis(const BoundControls& parts) {
    return Between(parts, "negative", "positive");
}

// Parts count as fully held or not at all; right and up give (1, 1), normalized to about (0.71,
// 0.71).
InputValue Vector2(const BoundControls& parts) {
    const auto held = [&](std::string_view part) { return parts.Part(part).IsPressed() ? 1.0f : 0.0f; };
    return Normalized(Vec2(held("right") - held("left"), held("up") - held("down")));
}

InputValue Vector3(const BoundControls& parts) {
    return Vec3(Between(parts, "left", "right"), Between(parts, "down", "up"), Between(parts, "backward", "forward"));
}

} // namespace Composites

} // namespace Dravik::Engine
