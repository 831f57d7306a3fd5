/*
 * Keeps positions and UVs of a fixed set of quads in arrays and copies them into one mesh. The
 * indices are written once, at construction; the setters touch only the arrays, and nothing
 * reaches the mesh until UploadChanges.
 */
#include "client/rendering/QuadPool.h"

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace Dravik::ZQ {

QuadPool::QuadPool(int size)
    : _mesh(std::make_shared<Engine::Mesh>()), _count(size), _verticesArray(static_cast<size_t>(size) * 4, Vec3(0)),
      _uvArray(static_cast<size_t>(size) * 4, Vec2(0)), _trianglesArray(static_cast<size_t>(size) * 6) {
    _mesh->SetAssetName("FakeShadow_Mesh");
    for (uint32_t quad = 0; quad < static_cast<uint32_t>(size); ++quad) {
        const uint32_t first = quad * 4;
        uint32_t* indices = &_trianglesArray[quad * 6];
        // Quad 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 9, 10, 11, which share the
        // edge from top-left to bottom-right.
        indices[0] = first;
        indices[1] = first + 1;
        indices[2] = first + 2;
        indices[3] = first + 1;
        indices[4] = first + 2;
        indices[5] = first + 3;
    }
    _mesh->EditPositions() = _verticesArray;
    _mesh->EditUvs() = _uvArray;
    _mesh->EditIndices() = _trianglesArray;
    // The quads move all over the world; culling the one draw by stale bounds would lose them.
    _mesh->SetBounds(Bounds{Vec3(0), Vec3(1e6f)});
}

// The index is not checked here; callers must keep to IsInRange.
void QuadPool::SetQuadVertices(int quadID, const Vec3& vBL, const Vec3& vTL, const Vec3& vBR, const Vec3& vTR) {
    Vec3* corners = &_verticesArray[static_cast<size_t>(quadID) * 4];
    corners[0] = vBL;
    corners[1] = vTL;
    corners[2] = vBR;
    corners[3] = vTR;
}

// Does not raise IsStaticNeedUpdate; the caller must, or the new UVs stay in the array.
void QuadPool::SetQuadUVs(int quadID, const Vec2& uvBL, const Vec2& uvTL, const Vec2& uvBR, const Vec2& uvTR) {
    Vec2* corners = &_uvArray[static_cast<size_t>(quadID) * 4];
    corners[0] = uvBL;
    corners[1] = uvTL;
    corners[2] = uvBR;
    corners[3] = uvTR;
}

void QuadPool::UploadChanges() {
    if (!_mesh)
        return;
    if (IsStaticNeedUpdate) {
        _mesh->EditUvs() = _uvArray;
        IsStaticNeedUpdate = false;
    }
    _mesh->EditPositions() = _verticesArray;
}

// With a count of 0 IsInRange refuses every index, and the null mesh makes UploadChanges return
// early.
void QuadPool::Clear() {
    _mesh = nullptr;
    std::fill(_verticesArray.begin(), _verticesArray.end(), Vec3(0));
    std::fill(_uvArray.begin(), _uvArray.end(), Vec2(0));
    std::fill(_trianglesArray.begin(), _trianglesArray.end(), 0u);
    _count = 0;
}

} // namespace Dravik::ZQ
