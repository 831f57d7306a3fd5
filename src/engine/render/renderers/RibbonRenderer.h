#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/text/EnumNames.h"

#include <vector>

namespace Dravik::Engine {

/// Which way a ribbon's flat side looks: at the camera, or along its object's Y or Z axis.
enum class RibbonFacing { Camera, Up, Forward };
ZQ_ENUM_NAMES(RibbonFacing, Camera, Up, Forward);

/// Base of the renderers that draw a flat band through a row of points. Curves and the texture's u run from 0 at the
/// first point to 1 at the last, by length.
class RibbonRenderer : public Renderer {
public:
    float Width = 0.1f;
    Curve WidthAlong = Curve::Constant(1);
    Gradient ColorAlong;
    RibbonFacing Facing = RibbonFacing::Camera;
    /// Makes u count world units instead.
    bool TilesTexture = false;

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Mat4& eyeToWorld) override;
    void Describe(Schema& schema) override;

protected:
    RibbonRenderer() { CastsShadows = false; }

    /// Appends the points, in world space.
    virtual void CollectPoints(std::vector<Vec3>& points) const = 0;

private:
    const std::vector<Vec3>& DistinctPoints() const;
    Vec3 NormalAt(const Vec3& point, const Mat4& eyeToWorld) const;

    mutable std::vector<Vec3> _worldPoints;
    Mesh _band;
};

} // namespace Dravik::Engine
