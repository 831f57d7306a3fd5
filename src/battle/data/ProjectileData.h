#pragma once

#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// What becomes of a projectile that is reflected.
enum class ReflectedAction : int32_t {
    Default = 0,
    Unblockable = 1,
    BounceBack = 2,
    Nullify = 3,
    Protection = 4,
};
ZQ_ENUM_NAMES(ReflectedAction, Default, Unblockable, BounceBack, Nullify, Protection);

/// A projectile. Its flight and its spheres are those of its action.
struct ProjectileData {
    static constexpr std::string_view TableName = "ProjectileData";

    int32_t ProjectileID{};
    int32_t HitLimit{};
    int32_t ClashLevel{}; ///< Its strength against another projectile.
    int32_t InitActionID{};
    GameCore::ReflectedAction ReflectedAction{};
    bool CanPassObstacle{};
    bool Gravity{};
    bool Controllable{};
    bool IsHumanCreateForLogRecord{}; ///< The battle log counts it as the player's own.
    bool FixHeight{};                 ///< Stays `Height` above the ground.
    Fix16 Height{};
    Fix16 ClimbingHeightLimit{};

    ZQ_FIELDS(ProjectileID, HitLimit, ClashLevel, InitActionID, ReflectedAction, CanPassObstacle, Gravity, Controllable,
              IsHumanCreateForLogRecord, FixHeight, Height, ClimbingHeightLimit);

    int32_t ID() const { return ProjectileID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
