/*
 * Creates force fields from installed records, steps them and checks the traces they leave in the
 * state: an entity in the store, a leaf in the bounding box tree, an event, and a velocity given
 * to players. The fixture installs its records once per test and then makes a state; Push replaces
 * that state on every call, so each push starts without older fields. Removal takes two calls in
 * order, the update that queues a command and the handler that carries it out.
 */
#include "battle/state/GameState.h"
#include "battle/steps/forcefield/ForceFieldFactory.h"
#include "battle/steps/forcefield/ForceSystem.h"
#include "battle/steps/motion/PlayerMoveContraintSystem.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::Testing {
namespace {

// Records added to the fixture's own. 999 must stay unused, since a test below takes it for an
// unknown record.
constexpr int32_t kGate = 1000;
constexpr int32_t kBurst = 1001;
constexpr int32_t kPillar = 1002;

/// The fixture's wind, a sphere of radius 2 that lives 20 frames, and a box gate of 2 by 1 by 0.5 placed 1 ahead.
class ForceFields : public testing::Test {
protected:
    ForceFields() {
        FixtureData data;
        // The shape holds half extents: the box is 4 wide and 1 deep, centred 1 ahead of its
        // spawner. Its face along X therefore lies at 2.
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
        // A point field has no vector: the push runs from its centre to the player, and is nothing
        // at the centre itself.
        data.Add(ForceFieldData{.ForceFieldID = kBurst,
                                .ShapeType = ForceFieldShapeType::Sphere,
                                .ShapeValue = {2_fx, 0_fx, 0_fx},
                                .ForceType = ForceFieldType::Point,
                                .ForceValue = 10_fx,
                                .MaxVelocity = 5_fx,
                                .AliveFrame = Frames(4)});
        // A radius of 2 and a core of length 5, which gives the bound of 2 + 5 / 2 = 4.5 up and
        // down.
        data.Add(ForceFieldData{.ForceFieldID = kPillar,
                                .ShapeType = ForceFieldShapeType::Capsule,
                                .ShapeValue = {2_fx, 5_fx, 0_fx},
                                .ForceType = ForceFieldType::Directional,
                                .ForceVector = OnFloor(1_fx, 0_fx),
                                .ForceValue = 10_fx,
                                .MaxVelocity = 5_fx,
                                .AliveFrame = Frames(4)});
        data.Install();
        _state = MakeState({});
        // A force is given per second; the frame time turns it into the share of one frame. Push
        // has to set it again on its new state.
        _state->FrameTime = GameConstants::FrameTime;
    }

    /// Player 1's external velocity after one push of a fresh field, player 0 standing far off.
    FixVec3 Push(int32_t fieldID, Transform spawner, int32_t owner, FixVec3 position, FixVec3 velocity) {
        // Destroys the previous state, so a reference taken from State() before this call no
        // longer holds.
        _state = MakeState({});
        GameState& state = *_state;
        state.FrameTime = GameConstants::FrameTime;
        state.PlayerTransforms[0].Position = OnFloor(-15_fx, -15_fx);
        state.PlayerTransforms[1].Position = position;
        state.PlayerCompositeMotions[1].ExternalVelocity = velocity;
        PlayerMoveContraintSystem::UpdatePlayerMoveBound(1, state);
        ForceFieldFactory::CreateForceField(state, {owner, fieldID, spawner});
        ForceSystem::UpdateForceFieldToPlayers(1, state);
        return state.PlayerCompositeMotions[1].ExternalVelocity;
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
    // An absolute frame, not a count of frames left: the frame of creation plus the record's 20.
    EXPECT_EQ(component.AliveFrame, state.CurrentFrame() + 20);

    const auto& leaf = state.ForceFieldAABBTree.GetNode(component.TreeNodeIndex);
    EXPECT_EQ(leaf.NodeData.Entity, field);
    // The centre (3, 0, -3) with 2 taken off and added on each axis.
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
    // Turning the offset works in fixed point, so the result is only near to whole numbers.
    EXPECT_NEAR(static_cast<double>(component.Transform.Position.X), 1.0, 0.01);
    EXPECT_NEAR(static_cast<double>(component.Transform.Position.Z), 0.0, 0.01);
    EXPECT_EQ(component.Transform.Rotation, Fix16::PiOver2);

    const FixBound3D bound = state.ForceFieldAABBTree.GetNodeAABB(component.TreeNodeIndex).Bound;
    // Across X lies the short side, 2 x 0.5 = 1, and across Z the long one, 2 x 2 = 4.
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

    // AliveFrame is the last frame the field lives in: at that number the field survives both
    // calls, at one more it is queued for removal.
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
    // Only the entity is filled in: owner, record and transform stay zero, even though the gate's
    // owner is -1. The frame is the state's current one, not the last + 1 passed in.
    EXPECT_EQ(state.ForceFieldEventBuffer.Peek(),
              (ForceFieldEvent{state.CurrentFrame(), ForceFieldEventType::Destroy, gate, 0, 0, {}}));

    // A removal that a snapshot brings for a field already gone changes nothing.
    ForceFieldFactory::RemoveForceField(state, {gate});
    EXPECT_EQ(state.ForceFieldEventBuffer.Count(), 1);
}

TEST_F(ForceFields, PushEnemiesInsideTheirShapeUpToTheirSpeed) {
    struct Case {
        const char* Why;
        int32_t Field;
        Transform Spawner;
        // Player 1 is the one pushed, so owner 0 makes it an enemy, owner 1 spares it, and -1
        // spares nobody.
        int32_t Owner;
        FixVec3 Position;
        FixVec3 Velocity;
        FixVec3 Expected;
    };
    const Transform turned{FixVec3::Zero, Fix16::PiOver2};
    // A wind of 20 a second adds about 20 x 51 / 1024 in a frame, a field of 10 half as much; the unit vector of the
    // push is a little short, being the force times the rounded reciprocal of its length.
    const Case cases[] = {
        {"a sphere's vector is not turned", Ids::Wind, turned, 0, OnFloor(1_fx, 0_fx), {}, OnFloor(0_fx, 0.996_fx)},
        {"the rim of a sphere is inside", Ids::Wind, {}, 0, OnFloor(2_fx, 0_fx), {}, OnFloor(0_fx, 0.996_fx)},
        {"beyond the rim", Ids::Wind, {}, 0, OnFloor(2.1_fx, 0_fx), {}, {}},
        {"the owner's side is spared", Ids::Wind, {}, 1, OnFloor(1_fx, 0_fx), {}, {}},
        {"a field without owner pushes all", Ids::Wind, {}, -1, OnFloor(1_fx, 0_fx), {}, OnFloor(0_fx, 0.996_fx)},
        {"faster than the limit", Ids::Wind, {}, 0, OnFloor(1_fx, 0_fx), OnFloor(0_fx, 6_fx), OnFloor(0_fx, 6_fx)},
        // The unit push direction comes out as 0.996, so the speed measured along it reaches 5 at 5.018.
        {"up to the limit", Ids::Wind, {}, 0, OnFloor(1_fx, 0_fx), OnFloor(0_fx, 4.8_fx), OnFloor(0_fx, 5.018_fx)},
        {"against the push", Ids::Wind, {}, 0, OnFloor(1_fx, 0_fx), OnFloor(0_fx, -6_fx), OnFloor(0_fx, -5.004_fx)},
        // Placed 1 ahead of its spawner and turned with it: +X becomes -Z.
        {"a box's vector turns", kGate, turned, 0, OnFloor(1_fx, 0_fx), {}, OnFloor(0_fx, -0.498_fx)},
        {"inside a box", kGate, {}, 0, OnFloor(1.9_fx, 1_fx), {}, OnFloor(0.498_fx, 0_fx)},
        {"on a box's face", kGate, {}, 0, OnFloor(2_fx, 1_fx), {}, {}},
        {"away from a point", kBurst, {}, 0, OnFloor(0_fx, 1_fx), {}, OnFloor(0_fx, 0.498_fx)},
        {"at the point itself", kBurst, {}, 0, OnFloor(0_fx, 0_fx), {}, {}},
        // The capsule's bound reaches 4.5 up and down, its push only its radius of 2.
        {"a capsule pushes within its radius",
         kPillar,
         {{0_fx, -1_fx, 0_fx}},
         0,
         FixVec3::Zero,
         {},
         OnFloor(0.498_fx, 0_fx)},
        {"a capsule's core does not push", kPillar, {{0_fx, -3_fx, 0_fx}}, 0, FixVec3::Zero, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        const FixVec3 pushed = Push(test.Field, test.Spawner, test.Owner, test.Position, test.Velocity);
        EXPECT_NEAR(static_cast<double>(pushed.X), static_cast<double>(test.Expected.X), 0.01);
        // No push here has a vertical part, so the height must come out exactly zero, while the
        // floor axes allow for rounding.
        EXPECT_EQ(pushed.Y, Fix16::Zero);
        EXPECT_NEAR(static_cast<double>(pushed.Z), static_cast<double>(test.Expected.Z), 0.01);
    }
}

} // namespace
} // namespace Dravik::Testing
