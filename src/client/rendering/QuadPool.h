#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Mesh;
}

namespace Dravik::ZQ {

/// One mesh of a fixed number of independent quads, rewritten in place and uploaded in bulk. An unused quad has its
/// corners at the origin and covers nothing. Corners go bottom-left, top-left, bottom-right, top-right; the two
/// triangles of a quad wind in opposite directions, so whatever draws it must cull neither face.
class QuadPool {
public:
    struct QuadData {
        Vec3 Vert0{0}, Vert1{0}, Vert2{0}, Vert3{0};
    };

    /// UVs go up with the next UploadChanges.
    bool IsStaticNeedUpdate = true;

    explicit QuadPool(int size);

    const std::shared_ptr<Engine::Mesh>& BaseMesh() const { return _mesh; }
    int Count() const { return _count; }
    bool IsInRange(int quadID) const { return quadID >= 0 && quadID < _count; }

    void SetQuadVertices(int quadID, const Vec3& vBL, const Vec3& vTL, const Vec3& vBR, const Vec3& vTR);
    void SetQuadUVs(int quadID, const Vec2& uvBL, const Vec2& uvTL, const Vec2& uvBR, const Vec2& uvTR);
    void UploadChanges();
    /// Lets the mesh go; a cleared pool is not used again.
    void Clear();

    const std::vector<Vec3>& Vertices() const { return _verticesArray; }
    const std::vector<Vec2>& Uvs() const { return _uvArray; }
    const std::vector<uint32_t>& Triangles() const { return _trianglesArray; }

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    int _count = 0;
    std::vector<Vec3> _verticesArray;
    std::vector<Vec2> _uvArray;
    std::vector<uint32_t> _trianglesArray;
};

} // namespace Dravik::ZQ
