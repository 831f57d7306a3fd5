/*
 * Hands out its shared mesh unchanged with its object's matrix, so the eye plays no part and
 * nothing is rebuilt per camera.
 */
#include "engine/render/renderers/MeshRenderer.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace Dravik::Engine {

Bounds MeshRenderer::WorldBounds() const {
    return (SharedMesh ? SharedMesh->LocalBounds() : Bounds{}).Transformed(Owner().LocalToWorld());
}

Geometry MeshRenderer::GeometryFor(const Mat4&) {
    return {SharedMesh.get(), Owner().LocalToWorld()};
}

void MeshRenderer::Describe(Schema& schema) {
    Renderer::Describe(schema);
    schema("Mesh", SharedMesh);
}

} // namespace Dravik::Engine
