#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <memory>

class btCollisionShape;

namespace Dravik::Engine {

/// A volume that rays hit and bodies rest on or, as a trigger, that reports what is inside it. It follows its object's
/// pose and scale, and is on its object's layer.
class Collider : public Component {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center) { Change(_center, center); }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { Change(_isTrigger, isTrigger); }

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    template <typename T>
    void Change(T& field, const T& value) {
        field = value;
        _isStale = true;
    }

private:
    friend class PhysicsBody;

    /// The shape at the object's scale; null when there is nothing to collide with.
    virtual std::shared_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;

    Vec3 _center{0};
    bool _isTrigger = false;
    bool _isStale = true;
};

} // namespace Dravik::Engine
