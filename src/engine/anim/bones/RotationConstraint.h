#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"

namespace Dravik::Engine {

/// Turns its object towards the world rotation of another, once the frame's animation is done.
class RotationConstraint final : public Component {
public:
    Ref<SceneObject> Source;
    /// Applied after the source's rotation, in the source's own axes.
    Quat Offset = kNoRotation;
    /// 0 leaves the object at the local rotation that it woke with, 1 follows the source fully.
    float Weight = 1;

    void Describe(Schema& schema) override;

private:
    struct Running;

    void Awake() override { _rest = Owner().LocalRotation(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void Apply();

    Quat _rest = kNoRotation;
};

} // namespace Dravik::Engine
