#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Matrix.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {

class Material;

/// Lays its material over the opaque surfaces inside the box or pyramid in front of its object, along the object's Z
/// axis: decals, ground rings and soft shadows that follow slopes. The object's scale plays no part. The material's
/// shader reads "_Projector", which takes a world point to (0, 0, 0) .. (1, 1, 1) across the volume, and
/// "_ProjectorDirection", the world direction it shines in.
class Projector : public Component {
public:
    std::shared_ptr<Material> Surface;
    bool Orthographic = true;
    /// Half the height of the orthographic volume, in units.
    float OrthographicSize = 0.5f;
    /// The vertical angle, in degrees, of a perspective projector.
    float FieldOfView = 60;
    /// Width over height.
    float AspectRatio = 1;
    float NearClip = 0.1f;
    float FarClip = 10;
    /// Surfaces on these layers are left bare.
    LayerMask IgnoreLayers;

    /// The projectors that are active and enabled, in the order they were enabled; they are drawn in that order.
    static const std::vector<Projector*>& All();

    /// World to the view of the projector, then to its clip space.
    Mat4 ViewProjection() const;
    /// World to the unit cube of the volume, as "_Projector" holds it.
    Mat4 WorldToProjector() const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Dravik::Engine
