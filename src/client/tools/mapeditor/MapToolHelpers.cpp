/*
 * Turns objects placed in an authoring scene into map records, reading the pose from each object
 * at the moment GenerateData is called. The helpers share AuthoringPose, which converts to fixed
 * point, and add the fields a designer set on them. Describe names those fields to the schema.
 */
#include "client/tools/mapeditor/MapToolHelpers.h"

#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::MapEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

/// Single precision, as the authoring rotation has always been converted.
constexpr float kDegreesToRadians = 0.017453292f;

EditorFixVec3 AuthoringPosition(const SceneObject& object) {
    return VectorHelper::ToEditorFixVec3(VectorHelper::ToFixVector3(object.Position()));
}

} // namespace

EditorTransform AuthoringPose(const SceneObject& object) {
    EditorTransform pose;
    pose.Position = AuthoringPosition(object);
    // Yaw is the one angle kept; pitch and roll are dropped. The product is formed in float and
    // then made fixed, so 90 degrees becomes about 1.5708.
    pose.Rotation = EditorFix16{Fix16(object.EulerAngles().y * kDegreesToRadians).RawValue()};
    return pose;
}

EditorFixVec3 MapToolLootItemDataHelper::GenerateData() {
    return AuthoringPosition(Owner());
}

void MapToolLootItemDataHelper::Describe(Schema& /*schema*/) {}

EditorObstacleGroupSpawnData MapToolObstacleGroupSpawnDataHelper::GenerateData() {
    EditorObstacleGroupSpawnData data;
    data.GroupID = GroupID;
    data.Transform = AuthoringPose(Owner());
    data.Box = Box;
    return data;
}

void MapToolObstacleGroupSpawnDataHelper::Describe(Schema& schema) {
    schema("GroupID", GroupID)("Box", Box);
}

EditorMapObstacleSpawnData MapToolObstacleSpawnDataHelper::GenerateData() {
    EditorMapObstacleSpawnData data;
    data.Obstacle = Data;
    data.Transform = AuthoringPose(Owner());
    data.SpawnFrame = EditorFrameUnit{SpawnFrame};
    // The id is read from the group itself, so renumbering a group carries over to its obstacles
    // at the next generation. Zero is the default id of a group and can't stand for none.
    data.GroupID = GroupData ? GroupData->GroupID : -1;
    return data;
}

void MapToolObstacleSpawnDataHelper::Describe(Schema& schema) {
    schema("Data", Data)("SpawnFrame", SpawnFrame)("GroupData", GroupData);
}

void MapAreaTool::Describe(Schema& schema) {
    schema("OutdoorArea", OutdoorArea)("Areas", Areas);
}

void MapAreaModifier::Describe(Schema& /*schema*/) {}

} // namespace Dravik::ZQ::MapEditor
