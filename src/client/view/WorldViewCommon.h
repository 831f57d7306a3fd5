#pragma once

#include "battle/state/Entity.h"
#include "client/host/ClientNames.h"
#include "engine/math/Rotation.h"

#include <cmath>
#include <tuple>

namespace Dravik::ZQ {

/// Orders entities by index, then version, for the views' tables.
struct EntityLess {
    bool operator()(const GameCore::Entity& a, const GameCore::Entity& b) const {
        return std::tie(a.Index, a.Version) < std::tie(b.Index, b.Version);
    }
};

/// A turn of `radians` about the up axis.
inline Quat YawRotation(float radians) {
    return {std::cos(radians / 2), 0, std::sin(radians / 2), 0};
}

} // namespace Dravik::ZQ
