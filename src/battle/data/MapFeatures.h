#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/Transform.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/FixBox3D.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct SpawnPointData {
    FixVec3 Point{};
    Fix16 Rotation{};
    int32_t Group{};
    ZQ_FIELDS(Point, Rotation, Group);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// One phase of the shrinking ring.
struct RingData {
    Fix16 Radius{};       ///< At the end of the phase.
    FrameUnit Interval{}; ///< The wait before it moves.
    FrameUnit FramesToComplete{};
    FrameUnit DamageInterval{};
    Fix16 DamagePercentage{};
    FrameUnit AlarmFrames{};
    ZQ_FIELDS(Radius, Interval, FramesToComplete, DamageInterval, DamagePercentage, AlarmFrames);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

struct Wall {
    GameCore::Transform Transform{};
    FixBox3D Box{};
    ZQ_FIELDS(Transform, Box);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// An obstacle placed by a map.
struct MapObstacleSpawnData {
    int32_t Obstacle{};
    GameCore::Transform Transform{};
    FrameUnit SpawnFrame{};
    int32_t GroupID{}; ///< An index into the map's obstacle groups; -1 for none.
    ZQ_FIELDS(Obstacle, Transform, SpawnFrame, GroupID);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// An area whose obstacles are handled together.
struct ObstacleGroupSpawnData {
    int32_t GroupID{};
    GameCore::Transform Transform{};
    FixBox3D Box{};
    ZQ_FIELDS(GroupID, Transform, Box);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

enum class InteractTargetType : int32_t {
    TransferPoint = 0,
    ResurrectPoint = 1,
};
ZQ_ENUM_NAMES(InteractTargetType, TransferPoint, ResurrectPoint);

/// Where, and for how long, a player interacts with something.
struct InteractPoint {
    FixVec3 Position{};
    Fix16 Radius{};
    FrameUnit InteractFrames{};
    ZQ_FIELDS(Position, Radius, InteractFrames);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// One end of a rail, where players get on.
struct TransferPoint {
    InteractPoint ActivationPoint{};
    FixVec3 EndPosition{};
    FrameUnit RequiredFrames{};
    FrameUnit CooldownFrames{};
    int32_t PathID{};
    bool ReversePath{}; ///< Travels from the tail to the head.
    ZQ_FIELDS(ActivationPoint, EndPosition, RequiredFrames, CooldownFrames, PathID, ReversePath);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The course of a rail.
struct TransferPath {
    int32_t PathID{};
    ReadOnlyArray<FixVec3> WayPoints{};
    Fix16 PathLength{};
    ZQ_FIELDS(PathID, WayPoints, PathLength);

    FixVec3 PathHeadPoint() const { return WayPoints.empty() ? FixVec3::Zero : WayPoints.front(); }
    FixVec3 PathTailPoint() const { return WayPoints.empty() ? FixVec3::Zero : WayPoints.back(); }

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// Where a player brings fallen teammates back.
struct ResurrectPoint {
    InteractPoint ActivationPoint{};
    int32_t UsageLimit{};
    FrameUnit CooldownTime{};
    ReadOnlyArray<FixVec3> ResurrectPositions{};
    ReadOnlyArray<Fix16> ResurrectRotations{};
    ZQ_FIELDS(ActivationPoint, UsageLimit, CooldownTime, ResurrectPositions, ResurrectRotations);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
