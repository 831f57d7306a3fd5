#pragma once

#include "engine/math/Rotation.h"

namespace Dravik::Engine {

/// Column-major, `matrix[column][row]`; both start as the identity.
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// Scales, then rotates, then translates.
inline Mat4 ComposeMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1)) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

inline Mat4 Inverse(const Mat4& matrix) {
    return glm::inverse(matrix);
}

/// For affine matrices.
inline Vec3 MultiplyPoint(const Mat4& matrix, const Vec3& point) {
    return Vec3(matrix * Vec4(point, 1));
}
/// Leaves the translation out.
inline Vec3 MultiplyVector(const Mat4& matrix, const Vec3& vector) {
    return Vec3(matrix * Vec4(vector, 0));
}

/// With the perspective division; zero for a point in the plane of the eye.
inline Vec3 ProjectPoint(const Mat4& matrix, const Vec3& point) {
    const Vec4 clip = matrix * Vec4(point, 1);
    return clip.w == 0 ? Vec3(0) : Vec3(clip) / clip.w;
}

inline Vec3 PositionOf(const Mat4& matrix) {
    return Vec3(matrix[3]);
}
inline Quat RotationOf(const Mat4& matrix) {
    return LookRotation(Vec3(matrix[2]), Normalized(Vec3(matrix[1])));
}

/// A mirroring matrix reports a negative X.
inline Vec3 ScaleOf(const Mat4& matrix) {
    const Mat3 axes(matrix);
    return {Length(axes[0]) * Sign(glm::determinant(axes)), Length(axes[1]), Length(axes[2])};
}

} // namespace Dravik::Engine
