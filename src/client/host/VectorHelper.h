/*
 * Converts vectors, quaternions and bounds between fixed-point and float types, and enums to
 * int32_t. The functions are stateless and work component by component; the compound ones, for
 * bounds and for fixed-point to networking vectors, build on the simpler ones and share their
 * rounding.
 */
#pragma once

#include "client/host/ClientNames.h"
#include "design/gamedata/EditorFix16.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rotation.h"
#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/FixQuat.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Dravik::ZQ {

/// Three floats as networking code carries them.
struct SystemVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;
    ZQ_FIELDS(X, Y, Z);
};

/// Between the battle's fixed-point geometry and the engine's floats. A value below 8192 survives the round trip.
namespace VectorHelper {

inline FixVec2 ToFixVector2(const Vec2& v) {
    return {Fix16(v.x), Fix16(v.y)};
}

inline FixVec3 ToFixVector3(const Vec3& v) {
    return {Fix16(v.x), Fix16(v.y), Fix16(v.z)};
}

/// Does not normalise.
inline FixQuat ToFixQuaternion(const Quat& q) {
    return {Fix16(q.x), Fix16(q.y), Fix16(q.z), Fix16(q.w)};
}

inline Vec2 ToVector2(const FixVec2& v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y)};
}

inline Vec3 ToVector3(const FixVec3& v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

inline Vec3 ToVector3(const SystemVector3& v) {
    return {v.X, v.Y, v.Z};
}

inline Quat ToQuaternion(const FixQuat& q) {
    // Quat takes W first, whereas FixQuat is filled as X, Y, Z, W above. Both orders compile with
    // four numbers, so a mix-up would only show as a wrong rotation.
    return {static_cast<float>(q.W), static_cast<float>(q.X), static_cast<float>(q.Y), static_cast<float>(q.Z)};
}

inline SystemVector3 ToSystemVector3(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline SystemVector3 ToSystemVector3(const FixVec3& v) {
    return ToSystemVector3(ToVector3(v));
}

inline EditorFixVec3 ToEditorFixVec3(const FixVec3& v) {
    // Copies the raw values and never passes through float, so nothing is rounded.
    return {{v.X.RawValue()}, {v.Y.RawValue()}, {v.Z.RawValue()}};
}

/// In effect, equal in every component.
inline bool Approximately(const Vec3& a, const Vec3& b) {
    // The limit is the smallest normal float, about 1.2e-38. Near 1.0 neighbouring floats already
    // lie about 6e-8 apart, so a difference in the last bit counts as unequal; so does a NaN in
    // either vector.
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(std::numeric_limits<float>::min())));
}

} // namespace VectorHelper

namespace BoundsHelper {

inline FixBound3D ToFixBound3D(const Bounds& bounds) {
    return {VectorHelper::ToFixVector3(bounds.Min()), VectorHelper::ToFixVector3(bounds.Max())};
}

} // namespace BoundsHelper

namespace EnumInt32ToInt {

template <typename E>
constexpr int32_t Convert(E value) {
    // Refuses, at compile time, an enum with any other underlying type, so the cast can neither
    // narrow nor change a sign.
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    return static_cast<int32_t>(value);
}

} // namespace EnumInt32ToInt

} // namespace Dravik::ZQ
