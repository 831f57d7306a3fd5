#pragma once

#include "engine/math/Matrix.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {

class GltfFile;
class Mesh;

/// Between glTF's right-handed space and ours.
inline Vec3 MirrorX(const Vec3& v) {
    return {-v.x, v.y, v.z};
}

inline Mat4 MirrorX(const Mat4& matrix) {
    const Mat4 mirror = ComposeMatrix(Vec3(0), kNoRotation, MirrorX(Vec3(1)));
    return mirror * matrix * mirror;
}

inline Quat MirrorX(const Quat& q) {
    return {q.w, q.x, -q.y, -q.z};
}

/// One of the file's meshes, with a sub-mesh per primitive.
std::shared_ptr<Mesh> ReadGltfMesh(const GltfFile& file, int index);
/// The bind poses of one of the file's skins.
std::vector<Mat4> ReadGltfBindPoses(const GltfFile& file, int skin);

} // namespace Dravik::Engine
