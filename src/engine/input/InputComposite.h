#pragma once

#include "engine/input/InputDevice.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// The controls behind a binding, each under the name of the part that bound it.
class BoundControls {
public:
    void Add(std::string part, const InputControl& control) { _entries.push_back({std::move(part), &control}); }
    bool Contains(const InputControl& control) const;

    /// The value of the part's control that is moved furthest.
    InputValue Part(std::string_view name) const;

private:
    struct Entry {
        std::string Part;
        const InputControl* Control;
    };

    std::vector<Entry> _entries;
};

/// Makes one value of several controls.
using InputComposite = std::function<InputValue(const BoundControls&)>;

namespace Composites {

/// "1DAxis": the parts "negative" and "positive".
InputValue Axis(const BoundControls& parts);
/// "2DVector": the buttons "up", "down", "left" and "right". A diagonal has length one too.
InputValue Vector2(const BoundControls& parts);
/// "3DVector": "up", "down", "left", "right", "forward" and "backward", each axis by itself.
InputValue Vector3(const BoundControls& parts);

} // namespace Composites

} // namespace Dravik::Engine
