#pragma once

#include "engine/render/renderers/Renderer.h"

#include <memory>

namespace Dravik::Engine {

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh;

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Mat4& eyeToWorld) override;
    bool HasGeometry() const override { return SharedMesh != nullptr; }
    void Describe(Schema& schema) override;
};

} // namespace Dravik::Engine
