#pragma once

#include "engine/physics/Collider.h"

namespace Dravik::Engine {

class Mesh;

class BoxCollider final : public Collider {
public:
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) { Change(_size, size); }

    void Describe(Schema& schema) override;

private:
    std::shared_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

    Vec3 _size{1};
};

/// Stays round: the largest of the object's scales counts.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }

    void Describe(Schema& schema) override;

private:
    std::shared_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

    float _radius = 0.5f;
};

/// Stands along Y. The height includes both caps.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height); }

    void Describe(Schema& schema) override;

private:
    std::shared_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

    float _radius = 0.5f;
    float _height = 2;
};

/// The triangles of a mesh, from both sides. It is a surface without an inside, and forces never move it.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    /// The triangles are copied, so set the mesh again after editing it.
    void SetSharedMesh(const std::shared_ptr<Mesh>& mesh) { Change(_mesh, mesh); }

    void Describe(Schema& schema) override;

private:
    std::shared_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

    std::shared_ptr<Mesh> _mesh;
};

} // namespace Dravik::Engine
