#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"
#include "foundation/events/Delegate.h"

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// What the character showcase may do with the lobby's cameras: hear when the showcase set is entered (true) or left
/// (false), and frame its model.
class IShowcaseCamera {
public:
    virtual ~IShowcaseCamera() = default;
    virtual void AddOnCharacterShowcaseEvent(Delegate<bool> handler) = 0;
    virtual void RemoveOnCharacterShowcaseEvent(const Delegate<bool>& handler) = 0;
    /// World positions of the point the showcase camera stands on and of the point it looks at.
    virtual void SetCharacterShowcasePosition(const Vec3& rootPosi, const Vec3& targetPosi) = 0;
};

/// What the salon scene does with its orbit camera.
class ISalonCamera {
public:
    virtual ~ISalonCamera() = default;
    /// Null clears both the followed and the looked-at target.
    virtual void SetSalonVirtualTarget(Engine::SceneObject* target) = 0;
    /// Yaw in degrees, and 0 (bottom orbit) to 1 (top orbit).
    virtual void SetCameraAxis(float x, float y) = 0;
};

} // namespace Dravik::ZQ
