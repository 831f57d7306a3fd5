#include "battle/state/GameState.h"
#include "battle/steps/forcefield/ForceFieldFactory.h"
#include "battle/steps/forcefield/ForceSystem.h"
#include "tests/support/battle/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

constexpr int32_t kGate = 1000;

/// The fixture's wind, a sphere of radius 2 that lives 20 frames, and a box gate of 2 by 1 by 0.5 placed 1 ahead.
class ForceFields : public testing::Test {
protected:
    ForceFields() {
        FixtureData data;
        data.Add(ForceFieldData{
            .ForceFieldID = kGate,
            .ShapeType = ForceFieldShapeType::Box,
            .ShapeValue = {2_fx, 1_fx, 0.5_fx},
            .ForceType = ForceFieldType::Directional,
            .Transform = {OnFloor(0_fx, 1_fx)},
            .ForceVector = OnFloor(1_fx, 0_fx),
            .ForceValue = 10_fx,
            .MaxVelocity = 5_fx,
            .AliveFrame = Frames(4),
        });
        data.Install();
        _state = MakeState({});
    }

    GameState& State() { return *_state; }

    std::unique_ptr<GameState> _state;
};

TEST_F(ForceFields, ACreatedFieldHasItsEntityLeafAndSpawnEvent) {
    GameState& state = State();
    const Transform spawner{OnFloor(3_fx, -3_fx), Fix16::Zero};
    const Entity field = ForceFieldFactory::CreateForceField(state, {2, Ids::Wind, spawner});
    ASSERT_TRUE(state.ForceFieldStore.IsEntityValid(field));

    const ForceField component = state.ForceFieldStore.UnsafeGetComponentData(field);
    EXPECT_EQ(component.OwnerIndex, 2);
    EXPECT_EQ(component.ForceFieldID, Ids::Wind);
    EXPECT_EQ(component.ShapeIndex, static_cast<int32_t>(ForceFieldShapeType::Sphere));
    EXPECT_EQ(component.Shape, (UniversalShape{2_fx, 2_fx, 2_fx}));
    EXPECT_EQ(component.Transform, spawner);
    EXPECT_EQ(component.AliveFrame, state.CurrentFrame() + 20);

    const auto& leaf = state.ForceFieldAABBTree.GetNode(component.TreeNodeIndex);
    EXPECT_EQ(leaf.NodeData.Entity, field);
    EXPECT_EQ(leaf.AABB.Bound, (FixBound3D{{1_fx, -2_fx, -5_fx}, {5_fx, 2_fx, -1_fx}}));

    ASSERT_EQ(state.ForceFieldEventBuffer.Count(), 1);
    EXPECT_EQ(state.ForceFieldEventBuffer.Peek(),
              (ForceFieldEvent{state.CurrentFrame(), ForceFieldEventType::Spawn, field, 2, Ids::Wind, spawner}));
}

TEST_F(ForceFields, APlacedFieldTurnsWithItsSpawner) {
    GameState& state = State();
    // Turned a quarter round, the gate's offset of 1 ahead points along +X and its long side along Z.
    const Entity gate = ForceFieldFactory::CreateForceField(state, {-1, kGate, {OnFloor(0_fx, 0_fx), Fix16::PiOver2}});
    const ForceField component = state.ForceFieldStore.UnsafeGetComponentData(gate);
    EXPECT_NEAR(static_cast<double>(component.Transform.Position.X), 1.0, 0.01);
    EXPECT_NEAR(static_cast<double>(component.Transform.Position.Z), 0.0, 0.01);
    EXPECT_EQ(component.Transform.Rotation, Fix16::PiOver2);

    const FixBound3D bound = state.ForceFieldAABBTree.GetNodeAABB(component.TreeNodeIndex).Bound;
    EXPECT_NEAR(static_cast<double>(bound.Max.X - bound.Min.X), 1.0, 0.02);
    EXPECT_NEAR(static_cast<double>(bound.Max.Z - bound.Min.Z), 4.0, 0.02);
}

TEST_F(ForceFields, AnUnknownRecordCreatesNothing) {
    GameState& state = State();
    EXPECT_EQ(ForceFieldFactory::CreateForceField(state, {0, 999, {}}), Entity::Null);
    EXPECT_EQ(state.ForceFieldStore.Count(), 0);
    EXPECT_EQ(state.ForceFieldAABBTree.RootIndex(), -1);
    EXPECT_TRUE(state.ForceFieldEventBuffer.empty());
}

TEST_F(ForceFields, AFieldGoesInTheFrameAfterItsLast) {
    GameState& state = State();
    const Entity gate = ForceFieldFactory::CreateForceField(state, {-1, kGate, {}});
    const int64_t last = state.ForceFieldStore.UnsafeGetComponentData(gate).AliveFrame;
    state.ForceFieldEventBuffer.Clear();

    ForceSystem::UpdateForceField(last, state);
    ForceSystem::HandleRemoveForceFieldCommand(last, state);
    EXPECT_TRUE(state.ForceFieldStore.IsEntityValid(gate));

    ForceSystem::UpdateForceField(last + 1, state);
    ASSERT_EQ(state.RemoveForceFieldCommandBuffer.Count(), 1);
    ForceSystem::HandleRemoveForceFieldCommand(last + 1, state);
    EXPECT_FALSE(state.ForceFieldStore.IsEntityValid(gate));
    EXPECT_EQ(state.ForceFieldAABBTree.RootIndex(), -1);
    EXPECT_TRUE(state.RemoveForceFieldCommandBuffer.empty());
    ASSERT_EQ(state.ForceFieldEventBuffer.Count(), 1);
    EXPECT_EQ(state.ForceFieldEventBuffer.Peek(),
              (ForceFieldEvent{state.CurrentFrame(), ForceFieldEventType::Destroy, gate, 0, 0, {}}));

    // A removal that a snapshot brings for a field already gone changes nothing.
    ForceFieldFactory::RemoveForceField(state, {gate});
    EXPECT_EQ(state.ForceFieldEventBuffer.Count(), 1);
}

} // namespace
} // namespace Dravik::Testing
