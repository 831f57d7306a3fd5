/*
 * Checks when an obstacle's trigger fires and what it then does. AddPost builds an obstacle with a
 * single trigger whose data is filled in for many effects at once, so a test picks the behaviour
 * by type and effect. A table runs trigger kinds through spawning, updating, proximity checks,
 * activation and removal, and later tests cover loops, counters, teams and aiming turrets.
 * CheckTriggerObstacle looks for players in reach, while UpdateObstacle turns the post and ends
 * its life; both report through command and event buffers, which the tests drain.
 */
#include "battle/steps/obstacle/ObstacleTriggerHandlers.h"
#include "tests/battle/steps/world/WorldFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

constexpr int32_t kPost = 1000;
constexpr int32_t kPostTrigger = 1000;
// Centre, then half the size on each axis: x and z run from -0.75 to 0.75 and y from 0 to 1.5.
constexpr FixBox3D kReach{{0_fx, 0.75_fx, 0_fx}, {0.75_fx, 0.75_fx, 0.75_fx}};

/// A post with one trigger of the given kind, whose box reaches 0.75 around it.
ObstacleTriggerData& AddPost(FixtureData& data, TriggerType type, TriggerEffect effect) {
    // The post has no collision or hurt boxes, and -1 leaves the other three trigger slots empty.
    // The turn speed is in radians a frame; 4 is more than half a turn, so one update is enough to
    // face any direction.
    data.Add(ObstacleData{
        .ObstacleID = kPost,
        .Duribility = 100,
        .RotateSpeed = 4_fx,
        .CollisionData = {std::vector<FixBox3D>()},
        .HurtData = {.Boxes = std::vector<FixBox3D>()},
        .ObstacleTriggerID0 = kPostTrigger,
        .ObstacleTriggerID1 = -1,
        .ObstacleTriggerID2 = -1,
        .ObstacleTriggerID3 = -1,
        .AliveFrame = Frames(400),
    });
    // Returns a reference into the fixture's data, so that a test can adjust the trigger before
    // Arena builds the state.
    return data.Add(ObstacleTriggerData{
        .ObstacleTriggerID = kPostTrigger,
        .Type = type,
        .TriggerEffect = effect,
        .Boxes = {kReach},
        .SpawnProjectileID = Ids::Bolt,
        .SpawnRandomProjectileIDs = {Ids::Bolt},
        .SpawnProjectileTransform = {{0_fx, 1_fx, 1_fx}},
        .LootCrateData = {{.Group = 0, .SpawnLootID = Ids::MightOrb, .Weighting = 1}},
        .TreasureCrateData = std::vector<TreasureCrateDropData>(),
        .LootScatterDistance = 1_fx,
        .GiveBuffID = Ids::Might,
        .GiveBuffStack = 1,
        .ObstacleSpawnDatas = {{Ids::Crate, {{2_fx, 0_fx, 0_fx}}}},
        .SpawnBelongToTriggerer = true,
        .ForceFieldID = Ids::Wind,
        .RingIndex = 1,
    });
}

void SetFrame(GameState& state, int64_t frame) {
    state.CurrentFrameFraction = FrameFraction(frame, 0);
}

// The data id is compared too, because obstacles that the post spawns can raise trigger events of
// their own.
int32_t TriggerEvents(const std::vector<ObstacleEvent>& events) {
    return static_cast<int32_t>(std::ranges::count_if(events, [](const ObstacleEvent& event) {
        return event.Type == ObstacleEventType::Trigger && event.DataID == kPostTrigger;
    }));
}

struct TriggerKind {
    TriggerType Type;
    TriggerEffect Effect;
    // Counted over all phases, so 1 also proves that the trigger stays quiet in the others.
    int32_t Firings;
    int32_t Projectiles;
    /// Of the projectiles; the triggering player when the trigger fired on proximity.
    int32_t ProjectileOwner;
    int32_t Buffs;
    int32_t Loot;
    // Obstacles beyond the post itself, whether already spawned or still queued.
    int32_t Obstacles;
    int32_t ForceFields;
    // The lock on the ring index afterwards; -1 means that it is not locked.
    int32_t RingLock;
};

// clang-format off
const TriggerKind kTriggerKinds[] = {
    // type                  effect                                    fire proj owner buff loot obst field lock
    {TriggerType::Natural,    TriggerEffect::SpawnProjectile,             1,  1,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Natural,    TriggerEffect::GiveBuff,                    0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Natural,    TriggerEffect::TriggerWithoutEffect,        0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::SpawnProjectile,             1,  1,   0,   0,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::SpawnRandomProjectile,       1,  1,   0,   0,   0,   0,   0,   -1},
    // It picks its target, but has not turned towards it yet.
    {TriggerType::Proximity,  TriggerEffect::SpawnAutoAimingProjectile,   1,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::GiveBuff,                    1,  0,  -1,   1,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::SpawnForceField,             1,  0,  -1,   0,   0,   0,   1,   -1},
    {TriggerType::Proximity,  TriggerEffect::ProgressRing,                1,  0,  -1,   0,   0,   0,   0,    1},
    {TriggerType::Proximity,  TriggerEffect::None,                        0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::SpawnLoot,                   0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Proximity,  TriggerEffect::TriggerWithoutEffect,        0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Destroy,    TriggerEffect::SpawnProjectile,             1,  1,   0,   0,   0,   0,   0,   -1},
    {TriggerType::Destroy,    TriggerEffect::SpawnLoot,                   1,  0,  -1,   0,   1,   0,   0,   -1},
    {TriggerType::Destroy,    TriggerEffect::SpawnObstacle,               1,  0,  -1,   0,   0,   1,   0,   -1},
    {TriggerType::Destroy,    TriggerEffect::TriggerWithoutEffect,        1,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Destroy,    TriggerEffect::GiveBuff,                    0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Spawn,      TriggerEffect::SpawnObstacle,               1,  0,  -1,   0,   0,   1,   0,   -1},
    {TriggerType::Spawn,      TriggerEffect::None,                        1,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Spawn,      TriggerEffect::SpawnLoot,                   0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Activation, TriggerEffect::TriggerWithoutEffect,        1,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Activation, TriggerEffect::SpawnProjectile,             0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::Activation, TriggerEffect::None,                        0,  0,  -1,   0,   0,   0,   0,   -1},
    {TriggerType::None,       TriggerEffect::SpawnProjectile,             0,  0,  -1,   0,   0,   0,   0,   -1},
};
// clang-format on

class EachTriggerKind : public testing::TestWithParam<TriggerKind> {};

// Runs every phase of an obstacle's life once, with player 0 inside the trigger's box, and counts what came of it.
TEST_P(EachTriggerKind, FiresOnlyInItsOwnPhaseAndDoesWhatItsEffectSays) {
    const TriggerKind& kind = GetParam();
    FixtureData data;
    AddPost(data, kind.Type, kind.Effect);
    const auto state = Arena(data);
    SetFrame(*state, 10);
    // 0.5 from the post is within the box's 0.75, while player 1 at 9 is far outside, so one
    // player at most can set it off.
    Stand(*state, 0, OnFloor(0_fx, 0.5_fx));
    Stand(*state, 1, OnFloor(9_fx, 9_fx));

    const Entity post = SpawnObstacle(*state, kPost, FixVec3::Zero);
    ASSERT_NE(post, Entity::Null);
    // Updating before the proximity check means that an aiming post has a target but has not
    // turned when the run ends, hence no projectile in its row.
    ObstacleSystem::UpdateObstacle(10, *state);
    ObstacleSystem::CheckTriggerObstacle(10, *state);
    ObstacleTriggers::Activate(*state, post, state->ObstacleStore.UnsafeGetComponentData(post), 0);
    // Player 0 is named as the destroyer, which makes him the owner of what a destroy trigger
    // shoots.
    state->RemoveObstacleCommandBuffer.Enqueue({post, 0});
    ObstacleSystem::HandleRemoveObstacleCommand(10, *state);

    // Drained once and kept, since both the firings and the spawned obstacles are counted from it.
    const auto events = Drain(state->ObstacleEventBuffer);
    EXPECT_EQ(TriggerEvents(events), kind.Firings);
    const auto projectiles = Drain(state->SpawnProjectileCommandBuffer);
    ASSERT_EQ(std::ssize(projectiles), kind.Projectiles);
    for (const SpawnProjectileCommand& projectile : projectiles) {
        EXPECT_EQ(projectile.PlayerIndex, kind.ProjectileOwner);
        EXPECT_EQ(projectile.TeamID, kind.ProjectileOwner < 0 ? -1 : 0);
        EXPECT_EQ(projectile.ProjectileID, Ids::Bolt);
        // One ahead of the post and one up.
        EXPECT_EQ(projectile.Transform.Position, (FixVec3{0_fx, 1_fx, 1_fx}));
    }
    const auto buffs = Drain(state->BuffAttachCommandBuffer);
    ASSERT_EQ(std::ssize(buffs), kind.Buffs);
    for (const BuffAttachCommand& buff : buffs)
        EXPECT_EQ(buff, (BuffAttachCommand{Ids::Might, 1, -1, 0, -1, post}));
    EXPECT_EQ(state->SpawnLootCommandBuffer.Count(), kind.Loot);
    const auto spawned = std::ranges::count(events, ObstacleEventType::Spawn, &ObstacleEvent::Type) - 1;
    // The post's own spawn event was taken off above. A child may appear in the same step or wait
    // in the command buffer, so the two counts are added: one child gives either 1 + 0 or 0 + 1.
    EXPECT_EQ(spawned + state->SpawnObstacleCommandBuffer.Count(), kind.Obstacles);
    EXPECT_EQ(state->ForceFieldEventBuffer.Count(), kind.ForceFields);
    EXPECT_EQ(state->CurrentRingState.IndexLock, kind.RingLock);
}

INSTANTIATE_TEST_SUITE_P(ObstacleTrigger, EachTriggerKind, testing::ValuesIn(kTriggerKinds));

TEST(ObstacleTrigger, FiresOncePerLoopForEveryoneInReachAndCountsItsFiringsDown) {
    FixtureData data;
    ObstacleTriggerData& trap = AddPost(data, TriggerType::Proximity, TriggerEffect::GiveBuff);
    // A firing at frame 100 blocks the trigger up to frame 139; 100 + 40 = 140 is the first frame
    // that can fire again.
    trap.TriggerLoopFrame = Frames(40);
    // Two firings are allowed, and the second one queues the post's removal.
    trap.IsCounter = true;
    trap.TriggerCounter = 2;
    const auto state = Arena(data, {.Players = 3});
    Stand(*state, 0, OnFloor(0_fx, 0.5_fx));
    Stand(*state, 1, OnFloor(0.5_fx, 0_fx));
    Stand(*state, 2, OnFloor(9_fx, 9_fx));
    SetFrame(*state, 100);
    const Entity trapEntity = SpawnObstacle(*state, kPost, FixVec3::Zero);

    // Both players in reach are offered the trigger; the first fires it and starts the loop, which stops the second.
    ObstacleSystem::CheckTriggerObstacle(100, *state);
    const auto buffs = Drain(state->BuffAttachCommandBuffer);
    ASSERT_EQ(buffs.size(), 2U);
    EXPECT_EQ(buffs[0].Target, 0);
    EXPECT_EQ(buffs[1].Target, 1);
    EXPECT_TRUE(state->RemoveObstacleCommandBuffer.empty());

    SetFrame(*state, 139);
    ObstacleSystem::CheckTriggerObstacle(139, *state);
    EXPECT_TRUE(state->BuffAttachCommandBuffer.empty());

    SetFrame(*state, 140);
    ObstacleSystem::CheckTriggerObstacle(140, *state);
    EXPECT_EQ(state->BuffAttachCommandBuffer.Count(), 2);
    ASSERT_EQ(state->RemoveObstacleCommandBuffer.Count(), 1);
    EXPECT_EQ(state->RemoveObstacleCommandBuffer.Peek(), (RemoveObstacleCommand{trapEntity, -1}));
    // Four buffs but two events, one for each firing.
    EXPECT_EQ(TriggerEvents(Drain(state->ObstacleEventBuffer)), 2);
}

TEST(ObstacleTrigger, WaitsForTheMapsActivationFrame) {
    FixtureData data;
    AddPost(data, TriggerType::Proximity, TriggerEffect::GiveBuff);
    data.Get<MapData>(Ids::EmptyArena).ObstacleActivateFrame = Frames(50);
    const auto state = Arena(data);
    Stand(*state, 0, OnFloor(0_fx, 0.5_fx));
    SpawnObstacle(*state, kPost, FixVec3::Zero);

    // Player 0 is in reach the whole time, so it is the frame passed in that keeps the trigger
    // quiet; frame 50 itself already counts as active.
    ObstacleSystem::CheckTriggerObstacle(49, *state);
    EXPECT_TRUE(state->BuffAttachCommandBuffer.empty());
    ObstacleSystem::CheckTriggerObstacle(50, *state);
    EXPECT_EQ(state->BuffAttachCommandBuffer.Count(), 1);
}

// Owner and Player are player indices; an Owner of -1 means that nobody owns the post.
struct Camp {
    TriggerCondition Condition;
    int32_t Owner;
    int32_t Player;
    bool Fires;
};

class CampCondition : public testing::TestWithParam<Camp> {};

// A post without an owner treats a player as an enemy and not as an ally. With the condition None
// even a teammate of the owner sets it off.
TEST_P(CampCondition, ComparesThePlayersTeamWithTheOwners) {
    const Camp& camp = GetParam();
    FixtureData data;
    AddPost(data, TriggerType::Proximity, TriggerEffect::SpawnProjectile).TriggerCondition = camp.Condition;
    const auto state = Arena(data, {.Players = 4, .TeamSize = 2});
    Stand(*state, camp.Player, OnFloor(0_fx, 0.5_fx));
    SpawnObstacle(*state, kPost, FixVec3::Zero, camp.Owner);

    ObstacleSystem::CheckTriggerObstacle(0, *state);
    EXPECT_EQ(state->SpawnProjectileCommandBuffer.Count(), camp.Fires ? 1 : 0);
}

// Players 0 and 1 are one team, 2 and 3 the other.
INSTANTIATE_TEST_SUITE_P(
    ObstacleTrigger, CampCondition,
    testing::Values(Camp{TriggerCondition::Enemy, 0, 0, false}, Camp{TriggerCondition::Enemy, 0, 1, false},
                    Camp{TriggerCondition::Enemy, 0, 2, true}, Camp{TriggerCondition::Ally, 0, 1, true},
                    Camp{TriggerCondition::Ally, 0, 3, false}, Camp{TriggerCondition::Enemy, -1, 3, true},
                    Camp{TriggerCondition::Ally, -1, 3, false}, Camp{TriggerCondition::None, 2, 3, true}));

TEST(ObstacleTrigger, TurretTurnsTowardsItsTargetBeforeItShootsAndKeepsIt) {
    FixtureData data;
    ObstacleTriggerData& trigger = AddPost(data, TriggerType::Proximity, TriggerEffect::SpawnAutoAimingProjectile);
    // Reaches 6 along x and z, so players at distances 3 and 1 are both inside.
    trigger.Boxes = {{{0_fx, 1_fx, 0_fx}, {6_fx, 1_fx, 6_fx}}};
    // Shots then belong to no player, which the loop below checks as index -1.
    trigger.SpawnBelongToTriggerer = false;
    // Pi / 2 is about 1.571: after turns to 0.5, 1.0 and 1.5 the fourth covers the last 0.071 and
    // stops at the goal.
    data.Get<ObstacleData>(kPost).RotateSpeed = 0.5_fx;
    data.Get<ObstacleData>(kPost).AliveFrame = Frames(8);
    const auto state = Arena(data);
    // A quarter turn away, so four turns of half a radian reach it.
    Stand(*state, 0, OnFloor(3_fx, 0_fx));
    const Entity turret = SpawnObstacle(*state, kPost, FixVec3::Zero);

    std::vector<int64_t> shots;
    // The check runs before the update. It picks the target at frame 0, the updates of frames 0 to
    // 3 make the four turns, and so frame 4 is the first whose check finds the turret facing
    // player 0.
    for (int64_t frame = 0; frame < 6; ++frame) {
        SetFrame(*state, frame);
        if (frame == 2)
            Stand(*state, 1, OnFloor(0_fx, 1_fx)); // nearer, but the turret keeps its target
        ObstacleSystem::CheckTriggerObstacle(frame, *state);
        ObstacleSystem::UpdateObstacle(frame, *state);
        for (const SpawnProjectileCommand& shot : Drain(state->SpawnProjectileCommandBuffer)) {
            EXPECT_EQ(shot.PlayerIndex, -1);
            shots.push_back(frame);
        }
    }
    EXPECT_THAT(shots, testing::ElementsAre(4, 4, 5, 5)) << "one shot per player in reach, once it faces player 0";
    const Obstacle obstacle = state->ObstacleStore.UnsafeGetComponentData(turret);
    EXPECT_EQ(obstacle.ObstacleTriggerList[0].CurrentAimingTarget, 0);
    EXPECT_EQ(state->ObstacleStore.UnsafeGetComponentData<Transform>(turret).Rotation, Fix16::Atan2(3_fx, Fix16::Zero));
    const auto turns =
        std::ranges::count(Drain(state->ObstacleEventBuffer), ObstacleEventType::Rotate, &ObstacleEvent::Type);
    // Frames 4 and 5 add no event, as the turret already faces its target.
    EXPECT_EQ(turns, 4);

    // Its time is up at its spawn frame and 8.
    SetFrame(*state, 8);
    ObstacleSystem::UpdateObstacle(8, *state);
    ASSERT_EQ(state->RemoveObstacleCommandBuffer.Count(), 1);
    EXPECT_EQ(state->RemoveObstacleCommandBuffer.Peek(), (RemoveObstacleCommand{turret, -1}));
}

TEST(ObstacleTrigger, TurretDropsATargetThatDiesAndTakesTheNextOne) {
    FixtureData data;
    ObstacleTriggerData& trigger = AddPost(data, TriggerType::Proximity, TriggerEffect::SpawnAutoAimingProjectile);
    trigger.Boxes = {{{0_fx, 1_fx, 0_fx}, {6_fx, 1_fx, 6_fx}}};
    const auto state = Arena(data);
    Stand(*state, 0, OnFloor(0_fx, 3_fx));
    const Entity turret = SpawnObstacle(*state, kPost, FixVec3::Zero);
    const auto target = [&] {
        return state->ObstacleStore.UnsafeGetComponentData(turret).ObstacleTriggerList[0].CurrentAimingTarget;
    };

    ObstacleSystem::CheckTriggerObstacle(0, *state);
    ObstacleSystem::UpdateObstacle(0, *state);
    ASSERT_EQ(target(), 0);
    state->PlayerCharacterStates[0].HP = 0;
    Leave(*state, 0);
    // The update is what lets go of a dead target; the next proximity check then picks a new one,
    // here player 1 behind the turret.
    ObstacleSystem::UpdateObstacle(1, *state);
    EXPECT_EQ(target(), -1);
    Stand(*state, 1, OnFloor(0_fx, -3_fx));
    ObstacleSystem::CheckTriggerObstacle(2, *state);
    EXPECT_EQ(target(), 1);
}

TEST(ObstacleTrigger, ReachTestLogsAPlayerIndexOutsideTheBattle) {
    FixtureData data;
    AddPost(data, TriggerType::Proximity, TriggerEffect::GiveBuff);
    const auto state = Arena(data);
    const Entity post = SpawnObstacle(*state, kPost, FixVec3::Zero);
    // Created after the post, so that just the two calls below are counted.
    const LogCapture log;

    // This battle has players 0 and 1, so 2 is the first index past the end. Each refusal returns
    // false and logs one message.
    EXPECT_FALSE(TriggerConditionUtility::CheckIntersection(*state, post, 2, 0));
    EXPECT_FALSE(TriggerConditionUtility::CheckIntersection(*state, post, -1, 0));
    EXPECT_EQ(log.Count("invalid player index"), 2U);
}

TEST(ObstacleTrigger, HandlerListsKeepTheirOrderAndRemoveTheLastEqualHandler) {
    FixtureData().Install();
    TriggerHandlers handlers = TriggerHandlers::Of(-1);
    EXPECT_TRUE(handlers.OnAfterProximityHandler.empty());
    handlers.OnAfterProximityHandler.Add(TriggerUtility::UpdateTriggerFrame);
    handlers.OnAfterProximityHandler.Add(TriggerUtility::EnqueueTriggerEvent);
    handlers.OnAfterProximityHandler.Add(TriggerUtility::UpdateTriggerFrame);
    // The list is Update, Enqueue, Update before this. Taking out the last match leaves Update,
    // Enqueue; taking out the first would leave Enqueue, Update and so change the order of the
    // handlers that remain.
    handlers.OnAfterProximityHandler.Remove(TriggerUtility::UpdateTriggerFrame);
    const std::vector<TriggerSlotHandler> left(handlers.OnAfterProximityHandler.begin(),
                                               handlers.OnAfterProximityHandler.end());
    EXPECT_THAT(left, testing::ElementsAre(TriggerUtility::UpdateTriggerFrame, TriggerUtility::EnqueueTriggerEvent));
}

} // namespace
} // namespace Dravik::ZQ::GameCore
