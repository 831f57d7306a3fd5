#pragma once

#include "engine/math/Rotation.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

// Mechanics reads the same in a mirror, so coordinates cross over unchanged although Bullet calls itself right-handed.
namespace Dravik::Engine {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace Dravik::Engine
