/*
 * Pins down how the design records compare, hash, serialise and derive their fields. Field counts
 * are checked at compile time, hashes and byte sizes against fixed numbers. The tests of derived
 * data fill in the loaded fields, call Initialize and then read what it worked out, so the order
 * of these steps matters. The lookup test checks which spheres of an action are active in a logic
 * frame and which box encloses them.
 */
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MapFeatures.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "math/GroundMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::ZQ::GameCore {
namespace {

// Counts the commas between the names and adds one, so "A, B, C" gives 3; an empty list would give
// 1 as well.
template <typename T>
constexpr size_t kFieldCount = std::ranges::count(T::FieldNames(), ',') + 1;

// A field added to one of these changes the fingerprint that the server expects.
static_assert(kFieldCount<ActionData> == 34 && kFieldCount<HitData> == 23 && kFieldCount<ItemData> == 18);
static_assert(kFieldCount<ObstacleData> == 13 && kFieldCount<ObstacleTriggerData> == 24 && kFieldCount<MapData> == 24);
static_assert(kFieldCount<GameplaySetting> == 33 && kFieldCount<GamePreset> == 11 && kFieldCount<BuffData> == 11);

FixVec3 At(int32_t x, int32_t z) {
    return {Fix16(x), 0_fx, Fix16(z)};
}

// One triangle gives Initialize a ground to build its tree from; a bare MapData makes it throw.
MapData OneTriangleMap() {
    const GroundMesh ground = GroundMeshBuilder().AddTriangle(At(0, 0), At(0, 4), At(4, 0)).Build();
    return {.TeamSpawnPoints = ReadOnlyArray<SpawnPointData>::Empty(),
            .Vertices = ground.Vertices,
            .Faces = ground.Faces,
            .ObstacleSpawnDatas = ReadOnlyArray<MapObstacleSpawnData>::Empty()};
}

/// Whether a record equals the all-zero one, and whether it hashes like it.
template <typename T>
std::pair<bool, bool> LikeZero(const T& record) {
    return {record == T{}, record.GetHashCode() == T{}.GetHashCode()};
}

TEST(DesignRecords, SomeFieldsAreLeftOutOfEqualityOrHash) {
    // The first value stands for equality, the second for the hash. A kOnlyHashed record equals
    // the zero one but hashes differently, so equal records need not share a hash.
    constexpr std::pair kIgnored{true, true};
    constexpr std::pair kOnlyHashed{true, false};
    constexpr std::pair kCounts{false, false};

    EXPECT_EQ(LikeZero(CharacterData{.CharacterID = 1}), kCounts);
    EXPECT_EQ(LikeZero(CharacterData{.ExcelDataID = 1}), kIgnored);
    EXPECT_EQ(LikeZero(CharacterData{.DefaultOutfitID = 1}), kOnlyHashed);
    EXPECT_EQ(LikeZero(BuffData{.SubGroup = {1}}), kOnlyHashed);
    EXPECT_EQ(LikeZero(MapData{.TutorialSpawnGroup = true}), kIgnored);
    EXPECT_EQ(LikeZero(MapData{.RingHitDataID = 1}), kCounts);
    EXPECT_EQ(LikeZero(ObstacleData{.HurtData = {.InvincibleFrame = {9}}}), kIgnored);
    // An empty array is not the same value as the unset one of a default record.
    EXPECT_EQ(LikeZero(ActionData{.HitBoxes = ReadOnlyArray<HitBoxData>::Empty()}), kCounts);
    // Minus zero has other bits than zero, yet it compares and hashes alike.
    EXPECT_EQ(LikeZero(TreasureData{.Radius = -0.0F}), kIgnored);
    EXPECT_EQ(LikeZero(BuffInstructionParamData{.Fix16Value = 1_fx}), kCounts);

    // A plain float comparison would fail here, as NaN differs from itself.
    EXPECT_TRUE(TreasureData{.Radius = NAN} == TreasureData{.Radius = NAN});
    const BuffInstructionParamData five{BuffParamType::Int, 5};
    // Fix16Value is ignored when the type is Int, although it counts under the default type above.
    EXPECT_TRUE(five == (BuffInstructionParamData{BuffParamType::Int, 5, 1_fx}));
    EXPECT_FALSE(five == (BuffInstructionParamData{BuffParamType::Int, 6}));
}

TEST(DesignRecords, HashesFollowTheirChains) {
    // 3 * 397 is 1191, and 1191 ^ 4 is 1187.
    EXPECT_EQ((ItemUseAction{3, 4}.GetHashCode()), 1187);
    // 532 is the hash of the list {5}: 17 * 31 + 5.
    EXPECT_EQ((CancelList{3, {5}}.GetHashCode()), (3 * 397) ^ 532);
    // -268435585 is 3 * -1521134295 + 4 wrapped to 32 bits. The number added to it differs between
    // record types, so equal fields in two types give different hashes.
    EXPECT_EQ((BuffPriorityData{3, 4}.GetHashCode()), -268435585 + 160790709);
    EXPECT_EQ((FrameInterval{{3}, {4}}.GetHashCode()), -268435585 - 1458457947);
    // The inner pair gives 2 * -1521134295 + 4 and the leading 1 adds the factor once more, which
    // makes the same sum as for {3, 4}.
    EXPECT_EQ((HalfEdge{1, {2, 4}}.GetHashCode()), -268435585 + 732922337);
    EXPECT_EQ(CharacterData{.DefaultOutfitID = 1}.GetHashCode() - CharacterData{}.GetHashCode(), 1);
}

TEST(DesignRecords, SpheresHaveAPackedBinaryForm) {
    const HitBoxData hit{
        HitFlags::BreakGuard, HitDetectFlags::Downed, AttackAttributes::Skill, 2, {{3}, {-4}}, {At(5, 6), 7_fx}, 8};
    const std::vector<uint8_t> bytes = Binary::ToBytes(hit);
    // Neither 46 nor 43 is a multiple of four, so the narrow fields are not padded to the
    // alignment of an int32_t.
    EXPECT_EQ(bytes.size(), 46U);
    EXPECT_EQ(Binary::FromBytes<HitBoxData>(bytes), hit);
    EXPECT_EQ(Binary::ToBytes(HurtBoxData{}).size(), 43U);
}

TEST(ObstacleTriggerData, RanksDropsByGroupWithLootFirst) {
    // The first number is the group. Group 7 is listed first but comes out second, loot precedes
    // treasure within group 3, and the two loot drops of group 7 keep their order.
    ObstacleTriggerData trigger{.LootCrateData = {{7, 1, 10}, {3, 2, 20}, {7, 3, 30}},
                                .TreasureCrateData = {{3, 4, 40}}};
    trigger.Initialize();

    using enum DropItemType;
    ASSERT_EQ(trigger.DropDataByGroup.Length(), 2);
    EXPECT_EQ(trigger.DropDataByGroup[0], (ReadOnlyArray<DropData>{{3, 2, 20, LootItem}, {3, 4, 40, Treasure}}));
    EXPECT_EQ(trigger.DropDataByGroup[1], (ReadOnlyArray<DropData>{{7, 1, 10, LootItem}, {7, 3, 30, LootItem}}));
}

TEST(MapData, DerivesItsTreeItsSpawnGroupsAndItsSpawnOrder) {
    MapData map = OneTriangleMap();
    // The groups 4, 1, 4, 2 come out in the order in which they first appear, not sorted by number
    // as the drops are.
    map.TeamSpawnPoints = {{At(0, 0), 0_fx, 4}, {At(1, 0), 0_fx, 1}, {At(2, 0), 0_fx, 4}, {At(3, 0), 0_fx, 2}};
    // 9, 6 and 3 units convert to the logic frames 2, 1 and 1. Sorting by the raw units would put
    // obstacle 3 first.
    map.ObstacleSpawnDatas = {
        {.Obstacle = 1, .SpawnFrame = {9}}, {.Obstacle = 2, .SpawnFrame = {6}}, {.Obstacle = 3, .SpawnFrame = {3}}};
    map.Initialize();

    // With a single triangle the root is itself the leaf.
    const auto& leaf = map.TriangleAABBTree->GetNode(map.TriangleAABBTree->RootIndex());
    EXPECT_EQ(leaf.NodeData.Index, 0);
    // The box is 10 raw units wider than the triangle on the ground. Upwards and downwards it
    // reaches 522 raw units, which is half a unit, 512, plus the same 10.
    EXPECT_EQ(leaf.AABB.Bound.Min, (FixVec3{Fix16::FromRaw(-10), -0.509765625_fx, Fix16::FromRaw(-10)}));
    EXPECT_EQ(leaf.AABB.Bound.Max.Y, 0.509765625_fx);

    const auto& points = map.TeamSpawnPoints;
    EXPECT_EQ(map.SpawnPointsByGroup,
              (ReadOnlyArray<ReadOnlyArray<SpawnPointData>>{{points[0], points[2]}, {points[1]}, {points[3]}}));

    // 6 and 3 frame units are the same logic frame, so those two keep their order.
    EXPECT_EQ(map.ObstacleSpawnDatas[0].Obstacle, 2);
    EXPECT_EQ(map.ObstacleSpawnDatas[1].Obstacle, 3);
    EXPECT_EQ(map.ObstacleSpawnDatas[2].Obstacle, 1);

    EXPECT_THROW(MapData{}.Initialize(), FormatError);
}

TEST(BotData, NumbersActionsAndRejectsACharacterWithTwoBrains) {
    // The loaded IDs do not survive Initialize: each is replaced by the position in the list, so
    // duplicates do no harm here.
    AIActionData actions{.AIActions = {{.ID = 9}, {.ID = 9}}};
    actions.Initialize();
    EXPECT_EQ(actions.AIActions[0].ID, 0);
    EXPECT_EQ(actions.AIActions[1].ID, 1);

    AIModeData mode{.BrainDatas = {{1, 10}, {2, 20}}};
    mode.Initialize();
    EXPECT_EQ(mode.BrainIDByCharacter.at(2), 20);
    // A second entry for character 1 raises an error instead of replacing the first.
    mode.BrainDatas = {{1, 10}, {1, 20}};
    EXPECT_THROW(mode.Initialize(), ArgumentError);
}

TEST(FrameBoundDataLookup, ListsAndEnclosesTheActiveSpheres) {
    // Start and duration convert separately: sphere 0 starts at frame 1 and lasts two, sphere 1
    // lasts none, and sphere 2 starts at frame 2 and lasts one.
    const ActionData action{.ActionID = 5,
                            .HitBoxes = {{.Interval = {{6}, {9}}, .Range = {At(0, 0), 1_fx}},
                                         {.Interval = {{6}, {0}}, .Range = {At(9, 9), 1_fx}},
                                         {.Interval = {{9}, {3}}, .Range = {At(4, 0), 2_fx}}},
                            .HurtBoxes = {{.Interval = {{0}, {3}}}}};
    const FrameBoundDataLookup lookup(std::span(&action, 1));
    // Turns null into an empty list, so a frame without an entry and an entry without spheres look
    // alike here.
    const auto hitSpheres = [&](int32_t frame) {
        const FrameBoundData* data = lookup.TryGetHitFrameBoundData({5, frame});
        return data ? data->SphereDataIndices : std::vector<int32_t>();
    };

    EXPECT_TRUE(hitSpheres(-1).empty());
    EXPECT_TRUE(hitSpheres(0).empty());
    EXPECT_EQ(hitSpheres(1), std::vector{0});
    // Indices are positions in the action's own list, so the inactive sphere 1 leaves a gap. The
    // test stops on failure because the entry of this frame is dereferenced below.
    ASSERT_EQ(hitSpheres(2), (std::vector{0, 2}));
    EXPECT_TRUE(hitSpheres(3).empty());
    // On x, sphere 0 spans -1 to 1 and sphere 2 spans 2 to 6, so the box runs from -1 to 6. The
    // larger radius sets the other two axes.
    EXPECT_EQ(lookup.TryGetHitFrameBoundData({5, 2})->Bound, (FixBound3D{{-1_fx, -2_fx, -2_fx}, {6_fx, 2_fx, 2_fx}}));
    EXPECT_NE(lookup.TryGetHurtFrameBoundData({5, 0}), nullptr);
    EXPECT_EQ(lookup.TryGetHurtFrameBoundData({6, 0}), nullptr);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
