#include "battle/steps/forcefield/ForceFieldFactory.h"

#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "math/FixQuat.h"

namespace Dravik::ZQ::GameCore::ForceFieldFactory {

namespace {

FixAABB3D ForceFieldBound(const ForceFieldData& data, const UniversalShape& shape, const Transform& transform) {
    const FixQuat rotation(FixVec3::Up, transform.Rotation);
    FixBound3D bound{FixVec3::Max, FixVec3::Min};
    switch (data.ShapeType) {
    case ForceFieldShapeType::Sphere: bound = Sphere::FromUniversalShape(shape).ComputeBound(rotation); break;
    case ForceFieldShapeType::Capsule: bound = Capsule::FromUniversalShape(shape).ComputeBound(rotation); break;
    case ForceFieldShapeType::Box: bound = Box::FromUniversalShape(shape).ComputeBound(rotation); break;
    default: break;
    }
    return {bound.Translate(transform.Position)};
}

} // namespace

Entity CreateForceField(GameState& state, const SpawnForceFieldCommand& command) {
    const ForceFieldData* data = StaticDataManagerHelper::TryGetForceFieldData(command.DataID);
    if (!data)
        return Entity::Null;
    const Entity entity = state.ForceFieldStore.AddEntity();
    const Transform transform = Transform::CalcTransform(command.Transform, data->Transform);
    const UniversalShape shape{data->ShapeValue.X, data->ShapeValue.Y, data->ShapeValue.Z};
    const int32_t node =
        state.ForceFieldAABBTree.Insert(ForceFieldBound(*data, shape, transform), EntityNodeData{entity});
    const int64_t frame = state.CurrentFrame();
    state.ForceFieldStore.UnsafeSetComponentData(entity, ForceField{
                                                             .OwnerIndex = command.OwnerIndex,
                                                             .ForceFieldID = command.DataID,
                                                             .TreeNodeIndex = node,
                                                             .ShapeIndex = static_cast<int32_t>(data->ShapeType),
                                                             .Shape = shape,
                                                             .Transform = transform,
                                                             .AliveFrame = frame + data->AliveFrame.LogicFrame(),
                                                         });
    state.ForceFieldEventBuffer.Enqueue(
        {frame, ForceFieldEventType::Spawn, entity, command.OwnerIndex, command.DataID, transform});
    return entity;
}

void RemoveForceField(GameState& state, const RemoveForceFieldCommand& command) {
    const ForceField field = state.ForceFieldStore.GetComponentDataOrZero(command.ForceFieldEntity);
    state.ForceFieldAABBTree.Remove(field.TreeNodeIndex);
    state.ForceFieldStore.RemoveEntity(command.ForceFieldEntity);
    state.ForceFieldEventBuffer.Enqueue(
        {state.CurrentFrame(), ForceFieldEventType::Destroy, command.ForceFieldEntity, 0, 0, {}});
}

} // namespace Dravik::ZQ::GameCore::ForceFieldFactory
