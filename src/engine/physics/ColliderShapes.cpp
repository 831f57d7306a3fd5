/*
 * Builds Bullet shapes with the object's scale already applied. Box, sphere and capsule take the
 * scale by magnitude, while a mesh multiplies its corners by it and so is mirrored by a negative
 * one.
 */
#include "engine/physics/ColliderShapes.h"

#include "engine/assets/Schema.h"
#include "engine/physics/bullet/Conversions.h"
#include "engine/render/Mesh.h"

#include <btBulletCollisionCommon.h>

namespace Dravik::Engine {
namespace {

/// Bullet's mesh shape only points at its triangles; this keeps the two together.
struct TriangleShape {
    // Declared before the shape that points at it, so that it is destroyed after it.
    btTriangleMesh Triangles;
    // Empty until the triangles are in, since Bullet builds the shape's tree from them on
    // construction.
    std::optional<btBvhTriangleMeshShape> Shape;
};

} // namespace

void BoxCollider::Describe(Schema& schema) {
    Collider::Describe(schema);
    schema("Size", _size);
}

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // Bullet takes half extents.
    return std::make_shared<btBoxShape>(ToBullet(glm::abs(_size * scale) * 0.5f));
}

void SphereCollider::Describe(Schema& schema) {
    Collider::Describe(schema);
    schema("Radius", _radius);
}

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const Vec3 radii = glm::abs(scale * _radius);
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, -3)
    // gives 1.5.
    return std::make_shared<btSphereShape>(std::max({radii.x, radii.y, radii.z}));
}

void CapsuleCollider::Describe(Schema& schema) {
    Collider::Describe(schema);
    schema("Radius", _radius);
    schema("Height", _height);
}

std::shared_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale * Vec3(_radius, _height, _radius));
    const float radius = std::max(size.x, size.z);
    // Bullet's height runs between the centres of the two caps: height 2 with radius 0.5 passes 1.
    // A height below the diameter leaves a sphere.
    return std::make_shared<btCapsuleShape>(radius, std::max(size.y - 2 * radius, 0.0f));
}

void MeshCollider::Describe(Schema& schema) {
    Collider::Describe(schema);
    schema("Mesh", _mesh);
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    if (!_mesh || _mesh->Indices().size() < 3)
        return nullptr;
    const auto corner = [&](size_t index) { return ToBullet(_mesh->Positions().at(_mesh->Indices()[index]) * scale); };

    const auto holder = std::make_shared<TriangleShape>();
    // One or two indices left over at the end are ignored.
    for (size_t first = 0; first + 2 < _mesh->Indices().size(); first += 3)
        holder->Triangles.addTriangle(corner(first), corner(first + 1), corner(first + 2));
    holder->Shape.emplace(&holder->Triangles, /*useQuantizedAabbCompression=*/true);
    // Shares ownership of the holder while pointing at the shape inside it, so the triangles live
    // as long as the shape is held.
    return {holder, &*holder->Shape};
}

} // namespace Dravik::Engine
