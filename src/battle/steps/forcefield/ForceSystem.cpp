#include "battle/steps/forcefield/ForceSystem.h"

#include "battle/data/ForceFieldData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/forcefield/ForceFieldFactory.h"
#include "battle/steps/obstacle/ObstacleSystem.h"
#include "math/FixMatrix3.h"
#include "math/Shapes.h"

namespace Dravik::ZQ::GameCore {

namespace {

/// The push of a field on a player at `position`, in world axes; none outside the field.
std::optional<FixVec3> GetSphereForce(const ForceField& field, const ForceFieldData& data, FixVec3 position) {
    const Fix16 radius = Sphere::FromUniversalShape(field.Shape).Radius;
    Fix16 distance;
    const FixVec3 away = (position - field.Transform.Position).Normalize(distance);
    if (distance > radius)
        return std::nullopt;
    switch (data.ForceType) {
    case ForceFieldType::Point: return away * data.ForceValue;
    case ForceFieldType::Directional:
        // Not turned by the field's yaw.
        return data.ForceVector.Normalized() * data.ForceValue;
    }
    return FixVec3::Zero;
}

/// Only within its radius of the centre, although its bound covers the whole capsule.
std::optional<FixVec3> GetCapsuleForce(const ForceField& field, const ForceFieldData& data, FixVec3 position) {
    return GetSphereForce(field, data, position);
}

std::optional<FixVec3> GetEmptyForce() {
    return std::nullopt;
}

std::optional<FixVec3> GetBoxForce(const ForceField& field, const ForceFieldData& data, FixVec3 position) {
    const Box box = Box::FromUniversalShape(field.Shape);
    const FixMatrix3 rotation = FixMatrix3::CreateFromQuaternion(FixQuat(FixVec3::Up, field.Transform.Rotation));
    const FixVec3 local = rotation.Transposed() * (position - field.Transform.Position);
    // The faces of the box are outside.
    if (Fix16::Abs(local.X) >= box.Extends.X || Fix16::Abs(local.Y) >= box.Extends.Y ||
        Fix16::Abs(local.Z) >= box.Extends.Z)
        return std::nullopt;
    FixVec3 force = FixVec3::Zero;
    if (data.ForceType == ForceFieldType::Directional)
        force = data.ForceVector.Normalized() * data.ForceValue;
    else if (data.ForceType == ForceFieldType::Point)
        force = local.Normalized() * data.ForceValue;
    return rotation * force;
}

std::optional<FixVec3> GetForce(const ForceField& field, const ForceFieldData& data, FixVec3 position) {
    switch (data.ShapeType) {
    case ForceFieldShapeType::Sphere: return GetSphereForce(field, data, position);
    case ForceFieldShapeType::Capsule: return GetCapsuleForce(field, data, position);
    case ForceFieldShapeType::Box: return GetBoxForce(field, data, position);
    }
    return GetEmptyForce();
}

} // namespace

void ForceSystem::UpdateForceFieldToPlayers(int64_t /*simulateFrame*/, GameState& state) {
    if (state.ForceFieldAABBTree.RootIndex() < 0)
        return;
    ObstacleSystem::GetPotentialIntersection(state, state.ForceFieldAABBTree);
    for (const auto [playerNode, fieldNode] : state.ReuseIndexPairList) {
        const int32_t player = state.PlayerMoveAABBTree.GetNode(playerNode).NodeData.Index;
        const Entity entity = state.ForceFieldAABBTree.GetNode(fieldNode).NodeData.Entity;
        const ForceField field = state.ForceFieldStore.UnsafeGetComponentData(entity);
        const ForceFieldData* data = StaticDataManagerHelper::TryGetForceFieldData(field.ForceFieldID);
        // An ownerless field belongs to no team and pushes everybody.
        if (!data || GameStateUtility::IsAlly(state, field.OwnerIndex, player))
            continue;
        const std::optional<FixVec3> force = GetForce(field, *data, state.PlayerTransforms[player].Position);
        if (!force)
            continue;

        // Up to the field's speed along its push; a player already faster that way is not slowed.
        Fix16 strength;
        const FixVec3 direction = force->Normalize(strength);
        FixVec3& velocity = state.PlayerCompositeMotions[player].ExternalVelocity;
        const Fix16 along = FixVec3::Dot(velocity, direction);
        const Fix16 room = Fix16Extension::Max(Fix16::Zero, Fix16::FastSub(data->MaxVelocity, along));
        const Fix16 added = Fix16Extension::Min(Fix16::FastMul(strength, state.FrameTime), room);
        velocity = velocity + direction * added;
    }
}

void ForceSystem::UpdateForceField(int64_t simulateFrame, GameState& state) {
    // A field is still felt in the frame after its last one, and goes in that frame's removal step.
    for (const Entity entity : state.ForceFieldStore) {
        if (state.ForceFieldStore.UnsafeGetComponentData(entity).AliveFrame < simulateFrame)
            state.RemoveForceFieldCommandBuffer.Enqueue({entity});
    }
}

void ForceSystem::HandleRemoveForceFieldCommand(int64_t /*simulateFrame*/, GameState& state) {
    while (const auto command = state.RemoveForceFieldCommandBuffer.TryDequeue())
        ForceFieldFactory::RemoveForceField(state, *command);
}

} // namespace Dravik::ZQ::GameCore
