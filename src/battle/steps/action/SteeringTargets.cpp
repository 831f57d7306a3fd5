/*
 * Picks what a player's action steers towards, either an enemy player or a hurt box of an
 * obstacle. Both searches build one SearchCone from the player's position and aim, then walk their
 * candidates once. Each accepted candidate shrinks the distance that the next one has to meet, so
 * the last one accepted is the nearest. The state is only read.
 */
#include "battle/steps/action/SteeringTargets.h"

#include "battle/data/ActionData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"

namespace Dravik::ZQ::GameCore {

namespace {

/// Where the search looks: along the stick, or along the facing while the stick rests.
struct SearchCone {
    FixVec3 Source;
    FixVec3 Facing;
    // Compared with the dot product of two unit vectors, so no candidate needs an inverse cosine.
    Fix16 CosHalfAngle;
    Fix16 Height;

    SearchCone(const GameState& state, int32_t player, Fix16 height, Fix16 angleDegrees)
        : Source(state.PlayerTransforms[player].Position), Height(height) {
        const JoystickState& stick = state.PlayerJoystickStates[player];
        // The stick's angle is relative to the camera, so the camera's yaw is added to get a world
        // yaw; the player's own rotation already is one.
        const Fix16 yaw = stick.Level != 0 ? state.PlayerTransformAugments[player].CameraRotation + stick.Radians()
                                           : state.PlayerTransforms[player].Rotation;
        Facing = {Fix16::Sin(yaw), Fix16::Zero, Fix16::Cos(yaw)};
        // Converts the whole opening in degrees to half of it in radians: 90 becomes 45 degrees, a
        // cosine of about 0.707.
        CosHalfAngle = Fix16::Cos(angleDegrees * (Fix16::Pi / Fix16(180)) * Fix16::Half);
    }

    /// The ground distance to a point that lies in the cone and nearer than `bestDistance`, ties included.
    std::optional<Fix16> Accepts(FixVec3 point, Fix16 bestDistance) const {
        // Height is a separate band above and below the source, both ends included; the cone
        // itself is flat.
        if (Fix16::Abs(point.Y - Source.Y) > Height)
            return std::nullopt;
        FixVec3 offset = point - Source;
        offset.Y = Fix16::Zero;
        const Fix16 distance = offset.Magnitude();
        // A point straight above or below the source has no ground direction, and its zero length
        // would be a divisor below.
        if (distance > bestDistance || distance <= Fix16::Zero)
            return std::nullopt;
        // What `Normalized` gives for a length of at least one raw unit, without taking the root again.
        if (FixVec3::Dot(offset / distance, Facing) < CosHalfAngle)
            return std::nullopt;
        return distance;
    }
};

} // namespace

int32_t ActionSystem::GetSteeringTargetPlayer(const GameState& state, int32_t sourcePlayerIndex, Fix16 proximityHeight,
                                              Fix16 proximityDistance, Fix16 proximityAngle) {
    const SearchCone cone(state, sourcePlayerIndex, proximityHeight, proximityAngle);
    const int32_t team = state.Players[sourcePlayerIndex].TeamID;
    int32_t best = -1;
    // Starts as the full range, so an enemy at exactly that distance still counts.
    Fix16 bestDistance = proximityDistance;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (player == sourcePlayerIndex || state.Players[player].TeamID == team ||
            state.PlayerCharacterStates[player].LifePhase != LifePhase::Alive)
            continue;
        // As ties are accepted, the higher index wins between two equally distant enemies.
        if (const auto distance = cone.Accepts(state.PlayerTransforms[player].Position, bestDistance)) {
            best = player;
            bestDistance = *distance;
        }
    }
    return best;
}

ObstacleSteerTarget ActionSystem::GetSteeringTargetObstacle(const GameState& state, int32_t sourcePlayerIndex,
                                                            const ActionData& actionData) {
    ObstacleSteerTarget result{Entity::Null, FixVec3::Zero};
    if (!actionData.IsHomingAction)
        return result;

    const SearchCone cone(state, sourcePlayerIndex, actionData.HomingHeight, actionData.HomingAngle);
    const int32_t team = GameStateUtility::TeamID(state, sourcePlayerIndex);
    Fix16 bestDistance = actionData.HomingDistance;
    const auto& store = state.ObstacleStore;
    for (const Entity entity : store) {
        const Obstacle obstacle = store.UnsafeGetComponentData<Obstacle>(entity);
        if (!obstacle.CanBeHomingTarget || obstacle.OwnerIndex == sourcePlayerIndex)
            continue;
        // A negative owner means no owner; testing that first keeps the index out of the team
        // lookup.
        if (obstacle.OwnerIndex >= 0 && GameStateUtility::TeamID(state, obstacle.OwnerIndex) == team)
            continue;
        const ObstacleData* data = StaticDataManagerHelper::TryGetObstacleData(obstacle.ObstacleID);
        if (!data)
            continue;

        // Box centres are relative to the obstacle. The rotation turns only X and Z, so the 2D
        // vector's Y is the world's Z, while the height is just added.
        const Transform transform = store.UnsafeGetComponentData<Transform>(entity);
        const FixMatrix2 rotation(transform.Rotation);
        // Only the centre of a box is tested, not its extent. The boxes of all obstacles compete
        // for the same best distance.
        for (const FixBox3D& box : data->HurtData.Boxes) {
            const FixVec2 turned = rotation * box.Center.XZ();
            const FixVec3 point = transform.Position + FixVec3{turned.X, box.Center.Y, turned.Y};
            if (const auto distance = cone.Accepts(point, bestDistance)) {
                result = {entity, point};
                bestDistance = *distance;
            }
        }
    }
    return result;
}

} // namespace Dravik::ZQ::GameCore
