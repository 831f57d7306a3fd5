#include "battle/data/BuffInstructionType.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/BuffSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

constexpr int32_t kPost = 1000;
constexpr int32_t kBuff = 1000;
constexpr int64_t kFrame = 10;

// The buff that a post gives fires the post's activation trigger when its holder kills, for as long as the post stands.
TEST(ObstacleBuff, ActivatesItsObstacleOnAKill) {
    FixtureData data;
    data.Add(ObstacleData{
        .ObstacleID = kPost,
        .Duribility = 100,
        .CollisionData = {std::vector<FixBox3D>()},
        .HurtData = {.Boxes = std::vector<FixBox3D>()},
        .ObstacleTriggerID0 = kPost,
        .ObstacleTriggerID1 = -1,
        .ObstacleTriggerID2 = -1,
        .ObstacleTriggerID3 = -1,
        .AliveFrame = Frames(400),
    });
    data.Add(ObstacleTriggerData{
        .ObstacleTriggerID = kPost,
        .Type = TriggerType::Activation,
        .TriggerEffect = TriggerEffect::TriggerWithoutEffect,
        .Boxes = {{{0_fx, 0.75_fx, 0_fx}, {0.75_fx, 0.75_fx, 0.75_fx}}},
        .TreasureCrateData = std::vector<TreasureCrateDropData>(),
    });
    data.Add(BuffData{
        .BuffID = kBuff,
        .MaxStack = 1,
        .Duration = Frames(100),
        .SubGroup = std::vector<int32_t>(),
        .Instructions = {{BuffInstructionType::TriggerObstacleByKill, std::vector<BuffInstructionParamData>()}},
    });
    const auto state = Arena(data);
    state->CurrentFrameFraction = FrameFraction(kFrame, 0);
    Stand(*state, 0, OnFloor(0_fx, 0.5_fx));
    const Entity post = SpawnObstacle(*state, kPost, FixVec3::Zero);
    ASSERT_NE(post, Entity::Null);
    state->ObstacleEventBuffer.Clear();

    BuffFactory::AttachBuff(kBuff, 1, -1, 0, -1, post, *state);
    BuffSystem::HandleBuffAttachCommand(kFrame, *state);
    ASSERT_EQ(state->BuffStore.Count(), 1);
    const auto kill = [&] {
        state->BuffSpecialCommandBuffer.Enqueue({0, 0, BuffSpecialCommand::SpecialCommandType::OnKill});
        BuffSystem::HandleBuffSpecialCommand(kFrame, *state);
        return Drain(state->ObstacleEventBuffer);
    };
    const auto fired = kill();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Type, ObstacleEventType::Trigger);

    state->RemoveObstacleCommandBuffer.Enqueue({post, -1});
    ObstacleSystem::HandleRemoveObstacleCommand(kFrame, *state);
    state->ObstacleEventBuffer.Clear();
    EXPECT_THAT(kill(), testing::IsEmpty());
}

} // namespace
} // namespace Dravik::ZQ::GameCore
