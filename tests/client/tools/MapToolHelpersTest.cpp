/*
 * Checks that the map editor's helper components turn the pose of their scene object into
 * fixed-point map records, and that the minimap gizmo measures the rectangle between two corner
 * objects. The helper tests attach a component to a posed child, call GenerateData and compare
 * positions exactly but rotation within one raw step. In the gizmo test the order matters: the
 * debug draw pass refreshes the measurements, and only a later CopyToData brings them into the
 * map.
 */
#include "client/tools/mapeditor/MapToolHelpers.h"
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/MapData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "client/tools/mapeditor/CalculateMapGizmos.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Dravik::ZQ::MapEditor {
namespace {

using namespace Gameplay::ZQ::GameData;

EditorFixVec3 FixedAt(float x, float y, float z) {
    return {EditorFix16{Fix16(x).RawValue()}, EditorFix16{Fix16(y).RawValue()}, EditorFix16{Fix16(z).RawValue()}};
}

class MapToolHelpersTest : public Testing::HostTest {
protected:
    /// An object at a world position of (1.5, 2, -3.25), turned by 90 degrees in all: 30 from its parent, 60 of its
    /// own.
    SceneObject& Posed() {
        // The parent is moved and turned so that local and world pose differ. A helper that read
        // the local rotation would report 60 degrees instead of 90.
        auto& parent = SceneObject::Create("Parent");
        parent.SetPosition({1, 0, 0});
        parent.SetEulerAngles({0, 30, 0});
        auto& child = SceneObject::Create("Child", &parent);
        child.SetPosition({1.5f, 2, -3.25f});
        child.SetLocalEulerAngles({0, 60, 0});
        return child;
    }

    // With 1024 raw steps per unit a quarter turn is about 1608.5 steps, so a tiny float error
    // from the combined rotations can tip the result to the neighbouring step.
    static void ExpectQuarterTurn(const EditorFix16& rotation) {
        // A quarter turn in radians, within a step of the fixed-point grid.
        EXPECT_LE(std::abs(rotation.Raw - Fix16(1.5707964f).RawValue()), 1) << rotation.Raw;
    }
};

TEST_F(MapToolHelpersTest, LootHelperGivesTheWorldPositionInFixedPoint) {
    auto& loot = Posed().AddComponent<MapToolLootItemDataHelper>();
    EXPECT_EQ(loot.GenerateData(), FixedAt(1.5f, 2, -3.25f));
}

TEST_F(MapToolHelpersTest, GroupHelperGivesItsIdPoseAndBoxUnchanged) {
    auto& group = Posed().AddComponent<MapToolObstacleGroupSpawnDataHelper>();
    group.GroupID = 7;
    group.Box = {FixedAt(0, 1, 0), FixedAt(2, 1, 3)};

    const EditorObstacleGroupSpawnData data = group.GenerateData();

    EXPECT_EQ(data.GroupID, 7);
    EXPECT_EQ(data.Transform.Position, FixedAt(1.5f, 2, -3.25f));
    ExpectQuarterTurn(data.Transform.Rotation);
    // The box is passed on as stored: neither the object's position nor its turn is applied to it.
    EXPECT_EQ(data.Box, group.Box);
}

TEST_F(MapToolHelpersTest, ObstacleHelperTakesItsGroupsIdOrMinusOne) {
    auto& obstacle = Posed().AddComponent<MapToolObstacleSpawnDataHelper>();
    obstacle.Data.Address = "gamedata/obstacles/Crate";

    // GroupData is still unset here, which is the case that yields -1.
    const EditorMapObstacleSpawnData alone = obstacle.GenerateData();
    EXPECT_EQ(alone.GroupID, -1);
    EXPECT_EQ(alone.SpawnFrame.RawValue, 1) << "a fresh helper spawns after one frame unit";
    EXPECT_EQ(alone.Obstacle.Address, "gamedata/obstacles/Crate");
    EXPECT_EQ(alone.Transform.Position, FixedAt(1.5f, 2, -3.25f));
    ExpectQuarterTurn(alone.Transform.Rotation);

    auto& group = SceneObject::Create("Group").AddComponent<MapToolObstacleGroupSpawnDataHelper>();
    group.GroupID = 4;
    obstacle.GroupData = &group;
    obstacle.SpawnFrame = 180;
    const EditorMapObstacleSpawnData grouped = obstacle.GenerateData();
    EXPECT_EQ(grouped.GroupID, 4);
    EXPECT_EQ(grouped.SpawnFrame.RawValue, 180);
}

TEST_F(MapToolHelpersTest, GizmosMeasureFromTheLeftTopCornerAndOutlineTheRectangle) {
    auto& gizmos = SceneObject::Create("Gizmos").AddComponent<CalculateMapGizmos>();
    auto map = std::make_shared<CalculateMapGizmos::MapData>();
    gizmos._mapData = map;
    // Without corners there is nothing measured, and copying must leave the map's size at zero.
    gizmos.CopyToData();
    EXPECT_FALSE(gizmos.Measure()) << "no rectangle without both corners";
    EXPECT_EQ(map->EditorData.MiniMapData.Size, (Vec2{0, 0}));

    auto& leftTop = SceneObject::Create("LeftTop");
    // The corners differ in height on purpose of the check: the size uses x and z only, while the
    // reported centre keeps this corner's height of 5.
    leftTop.SetPosition({-30, 5, 20});
    auto& rightBot = SceneObject::Create("RightBot");
    rightBot.SetPosition({10, 0, 50});
    gizmos._pointLeftTop = &leftTop;
    gizmos._pointRightBot = &rightBot;
    gizmos._screenResolution = 1080;

    Engine::DebugDraw::SetEnabled(true);
    // The line count is a running total, so the four edges are found as a difference.
    const int before = Engine::DebugDraw::LineCount();
    Engine::FrameLoop::RunDebugDrawPass();
    EXPECT_EQ(Engine::DebugDraw::LineCount() - before, 4);
    // This fixture does not reset the switch itself. The check above is an EXPECT, which continues
    // after a failure, so this line is still reached and drawing does not stay on for later tests.
    Engine::DebugDraw::SetEnabled(false);

    // 40 along x, 30 along z: the longer side sets the scale.
    EXPECT_EQ(gizmos._center, (Vec3{-30, 5, 20}));
    EXPECT_EQ(gizmos._size, (Vec2{40, 30}));
    // 1080 / 40 = 27; the shorter side would have given 36.
    EXPECT_FLOAT_EQ(gizmos._scale, 27);

    gizmos.CopyToData();
    EXPECT_EQ(map->EditorData.MiniMapData.Center, (Vec3{-30, 5, 20}));
    EXPECT_EQ(map->EditorData.MiniMapData.Size, (Vec2{40, 30}));
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
