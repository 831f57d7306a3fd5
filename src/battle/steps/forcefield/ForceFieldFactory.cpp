/*
 * Creates and removes force fields, keeping the record in `ForceFieldStore`, the leaf in
 * `ForceFieldAABBTree` and the spawn and destroy events in step. The two structures point at each
 * other: the leaf carries the entity, and the record keeps the leaf's index so that removal can
 * find it.
 */
#include "battle/steps/forcefield/ForceFieldFactory.h"

#include "battle/data/ForceFieldData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "math/Shapes.h"

namespace Dravik::ZQ::GameCore {

namespace {

/// The world bound of the record's shape, turned by the field's yaw.
FixBound3D ForceFieldBound(const ForceFieldData& data, const Transform& transform) {
    const FixQuat rotation(FixVec3::Up, transform.Rotation);
    const FixVec3 value = data.ShapeValue;
    switch (data.ShapeType) {
    case ForceFieldShapeType::Sphere: return Sphere{value.X}.ComputeBound(rotation).Translate(transform.Position);
    case ForceFieldShapeType::Capsule:
        return Capsule{value.X, value.Y}.ComputeBound(rotation).Translate(transform.Position);
    case ForceFieldShapeType::Box: return Box{value}.ComputeBound(rotation).Translate(transform.Position);
    }
    // A shape that the field does not know covers nothing.
    return FixBound3D::Empty;
}

} // namespace

Entity ForceFieldFactory::CreateForceField(GameState& state, const SpawnForceFieldCommand& command) {
    const ForceFieldData* data = StaticDataManagerHelper::TryGetForceFieldData(command.DataID);
    // Tested before anything is created, so that a missing record leaves no entity, leaf or event
    // behind.
    if (!data)
        return Entity::Null;

    // The order follows the links: the leaf needs the entity, and the component set below needs
    // the leaf's index.
    const Entity entity = state.ForceFieldStore.AddEntity();
    const Transform transform = Transform::CalcTransform(command.Transform, data->Transform);
    const int32_t node = state.ForceFieldAABBTree.Insert({ForceFieldBound(*data, transform)}, {entity});
    const int64_t frame = state.CurrentFrame();
    // `AliveFrame` is an absolute frame: a field made in frame 100 to live 50 frames gets 150, and
    // `UpdateForceField` queues its removal in frame 151.
    state.ForceFieldStore.UnsafeSetComponentData(
        entity, ForceField{
                    .OwnerIndex = command.OwnerIndex,
                    .ForceFieldID = command.DataID,
                    .TreeNodeIndex = node,
                    .ShapeIndex = static_cast<int32_t>(data->ShapeType),
                    .Shape = {data->ShapeValue.X, data->ShapeValue.Y, data->ShapeValue.Z},
                    .Transform = transform,
                    .AliveFrame = frame + data->AliveFrame.LogicFrame(),
                });
    state.ForceFieldEventBuffer.Enqueue(
        {frame, ForceFieldEventType::Spawn, entity, command.OwnerIndex, command.DataID, transform});
    return entity;
}

void ForceFieldFactory::RemoveForceField(GameState& state, const RemoveForceFieldCommand& command) {
    const Entity entity = command.ForceFieldEntity;
    // A command from a snapshot may name a field that is already gone.
    if (!state.ForceFieldStore.IsEntityValid(entity))
        return;
    // Copied while the entity is still valid, because the leaf's index is stored nowhere but in
    // this record.
    const ForceField field = state.ForceFieldStore.UnsafeGetComponentData(entity);
    state.ForceFieldAABBTree.Remove(field.TreeNodeIndex);
    state.ForceFieldStore.RemoveEntity(entity);
    // Owner, data ID and transform are left blank, so a reader has to recognise the field by its
    // entity.
    state.ForceFieldEventBuffer.Enqueue({state.CurrentFrame(), ForceFieldEventType::Destroy, entity, 0, 0, {}});
}

} // namespace Dravik::ZQ::GameCore
