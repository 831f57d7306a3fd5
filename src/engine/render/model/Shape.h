#pragma once

#include "engine/render/Mesh.h"
#include "foundation/text/EnumNames.h"

#include <memory>

namespace Dravik::Engine {

/// Each fills the unit cube around the origin. A quad faces -Z; a plane, a disc and a ring face up; the round solids
/// stand along Y. A grid is a plane of Segments by Segments squares that share their corners, for surfaces that bend.
enum class ShapeKind { Quad, Plane, Disc, Ring, Cube, Sphere, Cylinder, Cone, Grid };
ZQ_ENUM_NAMES(ShapeKind, Quad, Plane, Disc, Ring, Cube, Sphere, Cylinder, Cone, Grid);

/// A mesh made from a few numbers, with normals and texture coordinates. The plain ones are "meshes/Cube" and so on.
class Shape : public Mesh {
public:
    static std::shared_ptr<Mesh> Create(ShapeKind kind);

    ShapeKind Kind = ShapeKind::Cube;
    /// Around a round shape.
    int Segments = 24;
    /// The ring's hole, as a fraction of its width. Its u runs around and its v outwards.
    float Hole = 0.8f;

    void Describe(Schema& schema) override;
    /// Builds the geometry.
    void OnLoaded() override;
};

} // namespace Dravik::Engine
