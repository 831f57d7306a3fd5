/*
 * Pins the battle state's records to literal numbers: serialised widths, rounding, event keys,
 * hash codes and the way fixed slots fill up. Each test builds its own records from defaults or
 * short lists of fields, so no state passes between tests and their order is free. The hash tests
 * feed known fields through one record at a time, then through the records that contain it. The
 * last test asks a whole game state which hit records have expired.
 */
#include "battle/state/GameState.h"
#include "battle/state/GameStateExtension.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using testing::ElementsAre;

// Serialises one value-initialised record of each type. The braces keep the sizes in the order of
// the type list, so each expected width belongs to the type at the same position: LootItem 28,
// TreasureItem 36, and so on.
template <typename... Records>
std::vector<size_t> WireSizes() {
    return {Binary::ToBytes(Records{}).size()...};
}

TEST(StateRecords, HaveTheWidthsThatTheServersUse) {
    EXPECT_THAT(
        (WireSizes<LootItem, TreasureItem, ForceField, ObstacleTriggerList, ObstacleGroup, BuffState, ShadowClone>()),
        ElementsAre(28, 36, 52, 132, 180, 44, 21));
    EXPECT_THAT(
        (WireSizes<InteractPointEntity, InteractPointCooldown, ResurrectPointEntity, TransferPointEntity, RingState>()),
        ElementsAre(67, 16, 25, 25, 33));
    EXPECT_THAT(
        (WireSizes<PotentialHit, HitResult, HitRecord, ObstacleHitRecord, HitDetectionState, PerFrameOnHitState>()),
        ElementsAre(40, 127, 36, 28, 152, 29));
    EXPECT_THAT((WireSizes<SpawnObstacleCommand, SpawnProjectileCommand, BuffSpecialCommand, TreasureCommand,
                           PlayerDamagedCommand, RingEvent>()),
                ElementsAre(36, 32, 8, 24, 28, 12));
}

TEST(Modifier, RoundsAsEveryPeerDoes) {
    // Both numbers of a modifier are in ten-thousandths, and the results fit a sum that adds 5000
    // and then divides by 10000, dropping the fraction. For 3 that is (45000 + 5000) / 10000 = 5,
    // for -3 it is (-45000 + 5000) / 10000 = -4. The last row shows the 32-bit wrap: 300000 *
    // 10000 becomes -1294967296, which ends as -129496.
    const std::tuple<Modifier, int32_t, int32_t> whole[] = {
        {{0, 15000}, 3, 5},
        {{0, 15000}, -3, -4},
        {{5000, 10000}, 0, 1},
        {{4999, 10000}, 0, 0},
        {Modifier::Default, 300000, -129496},
    };
    for (const auto& [modifier, value, expected] : whole)
        EXPECT_EQ(modifier.GetModifiedValue(value), expected) << value;

    EXPECT_EQ((Modifier{10000, 10000}).GetModifiedValue(2_fx), 4_fx) << "the constant counts twice";
    EXPECT_EQ((Modifier{0, 15000}).GetModifiedValue(-2.5_fx), -3.75_fx);
    // The default modifier must give back every raw value unchanged, down to the lowest bit and on
    // both sides of zero. The assertion stops at the first mismatch instead of reporting
    // thousands.
    for (int32_t raw = -2048; raw <= 2048; ++raw)
        ASSERT_EQ(Modifier::Default.GetModifiedValue(Fix16::FromRaw(raw)).RawValue(), raw);
}

TEST(EventKeys, IdentifyTheOccurrenceAndNotItsDetails) {
    static_assert(IGameEvent<HitEvent> && IGameEvent<ApplyMoveFailEvent> && !IGameEvent<PlayerStateHashEvent>);

    // The fourth field stays out of the key, so 50 and 70 name the same occurrence. Swapping the
    // second and third fields names another one.
    EXPECT_EQ((HealEvent{10, 1, 2, 50}).Key(), (HealEvent{10, 1, 2, 70}).Key());
    EXPECT_NE((HealEvent{10, 1, 2, 50}).Key(), (HealEvent{10, 2, 1, 50}).Key());
    // This event has two frames, and its key takes the start frame.
    EXPECT_EQ((CrateSpawnLootEvent{.StartFrame = 4, .TotalFrame = 9}).Key().Frame, 4);

    // The key chains its fields by 397: 10 * 397 ^ 1 = 3971, then 3971 * 397 ^ 2 = 1576485. The
    // next key works the same way: 10 * 397 ^ 3 = 3969, then 3969 * 397 ^ 5 = 1575688.
    EXPECT_EQ(HashOf(HealEvent{10, 1, 2}.Key()), 1576485);
    EXPECT_EQ(HashOf(ApplyMoveFailEvent{10, 3, 5}.Key()), 1575688);
    EXPECT_EQ(HashOf(BattleLogEventFactory::CreateActionEvent(5, 2, 7).Key()), -1470877573);
    // Numbers are laid out low byte first, so 0x0201 appears as 1, 2, 0, 0. The unused tail of the
    // twelve bytes must be zero.
    EXPECT_TRUE(std::ranges::equal(BattleLogEventFactory::CreateDeathEvent(3, 0x0201).Bytes,
                                   std::array{3, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(StateRecords, ABuffAttachCommandPrintsItsFields) {
    EXPECT_EQ(testing::PrintToString(BuffAttachCommand{2, 3, -1, 4, 5, {6, 7}}),
              "{BuffID 2, Stack 3, Source -1, Target 4, SourceBuffIndex 5, SourceObstacleEntity 6.7}");
}

TEST(StateRecords, FixedSlotsDropWhatDoesNotFit) {
    InteractPointEntity point{};
    point.ClearPlayersInRange();
    // Six players are offered to five slots. Player 5 is dropped, and those already stored keep
    // their places.
    for (int32_t player = 0; player < 6; ++player)
        point.AddPlayerInRange(player);
    EXPECT_THAT(point.PlayersInRange, ElementsAre(0, 1, 2, 3, 4));

    ObstacleGroup group(0, {}, {}, -1);
    // Each round fills a slot and empties it again, so the group never holds more than one member.
    // After Capacity rounds it is empty and yet full for good, because removal doesn't give a slot
    // back.
    for (int32_t member = 0; member < ObstacleGroup::Capacity; ++member)
        group.RemoveEntity(group.EnqueueEntity({member, 0}));
    EXPECT_EQ(group.EnqueueEntity({99, 0}), -1) << "a slot is handed out once";
    EXPECT_TRUE(group.IsEmpty());
}

TEST(StateRecords, ObstacleHashesChainEverySlotAsAFieldOfItsOwn) {
    // 2, then * 397 ^ 5, ^ (3 ^ 1) for the two halves of the spawn frame, ^ 7, ^ 1, ^ -1, ^ 1 for the flag.
    const ObstacleTrigger trigger{2, 5, (int64_t{1} << 32) + 3, 7, 1, -1, true};
    EXPECT_EQ(trigger.GetHashCode(), -881800087);
    EXPECT_EQ(ObstacleTrigger::Default.GetHashCode(), -2046705188);

    ObstacleTriggerList triggers = ObstacleTriggerList::Default;
    triggers.SaveTrigger(0, trigger);
    EXPECT_EQ(triggers.GetHashCode(), -227472055) << "the trigger, then three empty slots";

    ObstacleGroup group(1, {}, {}, 3);
    group.EnqueueEntity({4, 2});
    // A member is 4 * 397 ^ 2 = 1590; each of the 15 empty slots, (-1) * 397 ^ -1, is 396.
    std::vector<int32_t> fields{1, HashOf(FixBox3D{}), HashOf(Transform{}), 3, 1, 1590};
    fields.resize(fields.size() + 15, 396);
    // Unsigned arithmetic lets the product wrap, where signed overflow would be undefined.
    // Starting from 0 lets the first field enter unchanged: 0 * 397 ^ 1 = 1.
    uint32_t expected = 0;
    for (const int32_t field : fields)
        expected = expected * 397 ^ static_cast<uint32_t>(field);
    EXPECT_EQ(group.GetHashCode(), static_cast<int32_t>(expected));
}

/// A vector, a matrix and a bound of raw fixed-point numbers.
FixVec3 Raw(int32_t x, int32_t y, int32_t z) {
    return {Fix16::FromRaw(x), Fix16::FromRaw(y), Fix16::FromRaw(z)};
}
FixMatrix2 Raw(int32_t m00, int32_t m01, int32_t m10, int32_t m11) {
    FixMatrix2 matrix;
    matrix.M00 = Fix16::FromRaw(m00);
    matrix.M01 = Fix16::FromRaw(m01);
    matrix.M10 = Fix16::FromRaw(m10);
    matrix.M11 = Fix16::FromRaw(m11);
    return matrix;
}

// The dirty flags and the camera of a player chain from zero and add their own constants; the other records of the
// world's motion chain by 397 from their first field. The values are worked out by hand from those rules.
TEST(StateRecords, MotionRecordsHashByTheirOwnChains) {
    using Flags = TransformDirtyFlags;
    EXPECT_EQ(TransformDirtyState().GetHashCode(), 1832641771);
    EXPECT_EQ(TransformDirtyState(Flags::Position | Flags::CameraRotation).GetHashCode(), 1832641780);
    EXPECT_EQ(TransformDirtyState(Flags::Position | Flags::Rotation | Flags::JoystickRotation | Flags::CameraRotation)
                  .GetHashCode(),
              1832641786);
    EXPECT_EQ((PlayerTransformAugment{Fix16::FromRaw(51472), Fix16::FromRaw(-13107), true}.GetHashCode()), 628070389);
    EXPECT_EQ(PlayerTransformAugment{}.GetHashCode(), 735107087);

    EXPECT_EQ((PlayerRotationState{Raw(65536, 0, 0, 65536), Raw(46341, 46341, -46341, 46341), Raw(0, -65536, 65536, 0)}
                   .GetHashCode()),
              -1680406684);
    EXPECT_EQ(Motion{Raw(65536, -131072, 3)}.GetHashCode(), -1703477893);
    // The position's hash, as the motion's above, times 397, xor the yaw's raw value; peers compare it in the state
    // hash.
    EXPECT_EQ((Transform{Raw(65536, -131072, 3), Fix16::FromRaw(1608)}.GetHashCode()), -1970859529);
    EXPECT_EQ((PlayerCompositeMotion{Raw(1, 2, 3), Raw(-4, 5, -6), Raw(7, 8, 9)}.GetHashCode()), 784588121);
    const BoundState bound{7, {Raw(1, 2, 3), Raw(4, 5, 6)}, {Raw(-10, 0, 10), Raw(20, 30, 40)}, FixBound3D::Empty};
    EXPECT_EQ(bound.GetHashCode(), 1843374129);
    EXPECT_EQ(BoundState::Empty.GetHashCode(), -1464206918);
    // The two bounds differ on purpose: in a chain by 397 the order counts, so swapping them would
    // give another hash.
    EXPECT_EQ((HitDetectionState{bound, BoundState::Empty}.GetHashCode()), -881972665);
}

TEST(HitRecords, LastAsLongAsTheActionThatMadeThem) {
    GameState state;
    GameStateExtension::AllocatePlayerState(state, 1, 0, 0);
    state.PlayerActionStates[0].ActionStartFrame = 5;
    const Entity bolt = state.ProjectileStore.AddEntity({.ActionState = {8, 0, 0, 0}}, {}, {}, {});
    // Builds a record from only the three fields that matter here: the player, the projectile and
    // the start frame of the action that made the hit.
    const auto expired = [&](int32_t player, Entity projectile, int64_t start) {
        return state.ExpiredHitRecordPredicate(
            {.SourcePlayerIndex = player, .SourceProjectileEntity = projectile, .SourceActionStartFrame = start});
    };

    // With no projectile the player's action decides. It started in frame 5, so a record from
    // frame 5 stays and one from frame 4 has expired.
    EXPECT_FALSE(expired(0, Entity::Null, 5));
    EXPECT_TRUE(expired(0, Entity::Null, 4));
    EXPECT_FALSE(expired(-1, bolt, 8));
    EXPECT_TRUE(expired(0, bolt, 5)) << "a living projectile is judged by its own action";
    // Once the projectile is gone its records expire, even with the start frame 8 that kept them a
    // moment ago.
    state.ProjectileStore.RemoveEntity(bolt);
    EXPECT_TRUE(expired(-1, bolt, 8));
}

} // namespace
} // namespace Dravik::ZQ::GameCore
