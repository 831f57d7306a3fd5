#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Dravik::Engine {

/// The keys of one part of one node's local pose, already in the engine's space.
struct ModelChannel {
    enum class Property { Position, Rotation, Scale };

    /// The node's names from below the model's root object down, joined by '/'.
    std::string NodePath;
    Property Target = Property::Position;
    /// Holds each key until the next instead of interpolating.
    bool IsStepped = false;
    /// In seconds, ascending, never empty.
    std::vector<float> Times;
    /// One per time: a vector in xyz, or a quaternion in xyzw.
    std::vector<Vec4> Values;
};

/// An animation as a model file stores it.
struct ModelAnimation {
    std::string Name;
    float Duration = 0;
    std::vector<ModelChannel> Channels;
};

} // namespace Dravik::Engine
