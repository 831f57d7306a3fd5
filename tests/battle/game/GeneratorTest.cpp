/*
 * Builds battle states from a parameter and fixture data and checks what the generator put into
 * teams, item slots, transforms, ring data, stores and trees. The order is fixed: a test edits its
 * FixtureData, installs it, and then the generator runs. Input that cannot make a battle has to
 * end in ArgumentError. The last test needs a generated state just to carry a small hand-made
 * ground mesh for the floor queries.
 */
#include "battle/data/MapData.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameStateUtility.h"
#include "battle/state/StateComparison.h"
#include "harness/arena/TestBattle.h"
#include "math/GroundMeshBuilder.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using testing::ElementsAre;

// The parameter is taken by value, so what Create writes into it is lost to the caller. A test
// that reads such changes has to call Create on its own parameter, as the first test does.
std::unique_ptr<GameState> Generate(const FixtureData& data, DefaultGameStateCreateParameter parameter) {
    data.Install();
    return DefaultGameStateGenerator().Create(parameter);
}

TEST(StateGenerator, StartsEveryPlayerFreshAndRecordsTheirDefaultItems) {
    FixtureData().Install();
    // Seven players at three to a team leave player 6 over: 7 / 3 gives the two teams expected
    // below, with players 3 to 5 in the second, and player 6 must still be fully set up.
    auto parameter = MakeParameter({.Players = 7, .TeamSize = 3});
    // The unknown ID sits in the middle slot on purpose of order: slot 1 has to end up empty as
    // {-1, 0}, while the Potion stays in slot 2 and does not move up.
    parameter.PlayerBattleEntryDatas[1].ItemIDs = {{Ids::Tonic, 999, Ids::Potion}};
    parameter.SystemBuffDatas = {{Ids::Might, 2, -1, 4, 77, {5, 5}}};
    const LogCapture log;

    const auto state = DefaultGameStateGenerator().Create(parameter);

    ASSERT_EQ(state->TeamInfos.Length(), 2);
    EXPECT_THAT(state->TeamInfos[1].MemberIDs, ElementsAre(3, 4, 5));
    EXPECT_THAT(state->TeamRanks, ElementsAre(2, 2));
    EXPECT_EQ(state->PlayerCharacterStates[6].HP, 1000);
    EXPECT_EQ(state->PlayerCharacterStates[6].LifePhase, LifePhase::OpeningImmortal);
    EXPECT_EQ(state->PlayerCurrencyStates[6].Frame, 20);
    EXPECT_EQ(state->PlayerItemSlotStates(1, 1), (ItemSlotState{-1, 0}));
    EXPECT_EQ(state->PlayerItemSlotStates(1, 2), (ItemSlotState{Ids::Potion, 2}));
    EXPECT_EQ(log.Count("Invalid data ID in ItemData. item id: 999"), 1U);
    EXPECT_THAT(*parameter.PlayerBattleEntryDatas[0].ItemIDs,
                ElementsAre(Ids::Potion, Ids::Tonic, Ids::TurretKit, Ids::TrapBomb));
    // The first four numbers of the system buff pass through, but 77 and {5, 5} do not: the
    // command carries -1 and Entity::Null in their places.
    EXPECT_THAT(state->BuffAttachCommandBuffer, ElementsAre(BuffAttachCommand{Ids::Might, 2, -1, 4, -1, Entity::Null}));
}

TEST(StateGenerator, DependsOnlyOnTheParameterAndDrawsOnlyForTheRing) {
    const auto parameter = MakeParameter({.Players = 6, .TeamSize = 3, .MapID = Ids::FullArena});
    const auto state = Generate({}, parameter);
    auto reseeded = parameter;
    reseeded.RandomSeed = 123456789;

    EXPECT_EQ(FindFirstDifference(*state, *Generate({}, parameter)), std::nullopt);
    // The seed does move the players, yet the check on state->Random below leaves no room for a
    // draw beyond one per ring stage.
    EXPECT_NE(Generate({}, reseeded)->PlayerTransforms, state->PlayerTransforms);

    XorshiftRandom expected(parameter.RandomSeed);
    for (size_t stage = 0; stage < state->Map->RingDatas.size(); ++stage)
        expected.NextState();
    EXPECT_EQ(state->Random, expected);
}

TEST(StateGenerator, LaysOutATutorialMapInOrder) {
    FixtureData data;
    MapData& map = data.Get<MapData>(Ids::FullArena);
    map.TutorialSpawnGroup = true;
    // Points 0 and 1 belong to group 0, point 2 to group 1. Players 0, 2 and 4 land in group 0 and
    // take its two points in turn: 0, 1, then 0 again. Player 1 gets group 1, whose single point
    // has no floor under it. The first point hangs at height 3, so its player must be moved down.
    map.TeamSpawnPoints = {
        {{1_fx, 3_fx, 2_fx}, 0_fx, 0}, {OnFloor(3_fx, 2_fx), 0_fx, 0}, {OnFloor(99_fx, 0_fx), 0_fx, 1}};
    map.InitialLootItems = {{1, 0}, {2, 3}, {3, 5}};

    const auto state = Generate(data, MakeParameter({.Players = 5, .MapID = Ids::FullArena}));

    EXPECT_EQ(state->PlayerTransforms[0].Position, OnFloor(1_fx, 2_fx)) << "dropped to the floor";
    EXPECT_EQ(state->PlayerTransforms[2].Position, OnFloor(3_fx, 2_fx)) << "teams wrap around the groups";
    EXPECT_EQ(state->PlayerTransforms[4].Position, OnFloor(1_fx, 2_fx)) << "players wrap around the points";
    EXPECT_LT(state->PlayerTransforms[1].Position.X, -10_fx) << "a point off the floor gives the first face";
    EXPECT_THAT(state->RingSequence, ElementsAre(0, 1, 2));
    EXPECT_TRUE(state->CurrentRingState.Pause);
    ASSERT_EQ(state->SpawnLootCommandBuffer.Count(), 4);
    EXPECT_EQ(state->SpawnLootCommandBuffer[3], (SpawnLootCommand{0, 3, map.LootItemPositions[3], 3}));

    EXPECT_EQ(state->ResurrectPointStore.TryGetComponentData({0, 0})->ActivatePointEntityIndex, (Entity{1, 0}));
    EXPECT_EQ(state->InteractPointAABBTree.GetNode(0).NodeData.Entity, (Entity{1, 0})) << "newest first";
    // The wall entity stores the index of its node in the tree, so the box is fetched through that
    // link and a wrong index would fail here.
    EXPECT_EQ(state->WallAABBTree.GetNodeAABB(state->WallEntities[0].TreeNodeIndex).Bound.Max,
              (FixVec3{4_fx, 3_fx, 12.5_fx}));
}

TEST(StateGenerator, RefusesABattleItCannotSetUp) {
    using Parameter = DefaultGameStateCreateParameter;
    const std::pair<const char*, void (*)(Parameter&, MapData&)> cases[] = {
        {"unknown map", [](Parameter& parameter, MapData&) { parameter.MapID = 99; }},
        {"unknown setting", [](Parameter& parameter, MapData&) { parameter.SettingID = 99; }},
        {"negative team size", [](Parameter& parameter, MapData&) { parameter.TeamSize = -5; }},
        {"negative team", [](Parameter& parameter, MapData&) { parameter.PlayerBattleEntryDatas[1].TeamID = -1; }},
        {"no items", [](Parameter& parameter, MapData&) { parameter.PlayerBattleEntryDatas[0].CharacterID = 99; }},
        {"no spawn groups", [](Parameter&, MapData& map) { map.TeamSpawnPoints = std::vector<SpawnPointData>(); }},
        {"no ring stages", [](Parameter&, MapData& map) { map.RingDatas = {}; }},
        {"no ring centres", [](Parameter&, MapData& map) { map.RingCenters = {}; }},
    };
    const LogCapture quiet;
    for (const auto& [why, spoil] : cases) {
        // The data is built anew for each case, because the map is changed in place and the damage
        // would otherwise carry over to the cases after it.
        FixtureData data;
        auto parameter = MakeParameter({.MapID = Ids::FullArena});
        spoil(parameter, data.Get<MapData>(Ids::FullArena));
        EXPECT_THROW(Generate(data, parameter), ArgumentError) << why;
    }
}

TEST(GroundQueries, FindTheFloorBelowOrTheNearestOne) {
    const auto corner = [](int32_t x, int32_t y, int32_t z) { return FixVec3{Fix16(x), Fix16(y), Fix16(z)}; };
    GroundMeshBuilder builder;
    // The first triangle is a ramp whose height is z / 2, the second a flat floor at height 8
    // above the same ground, and the third a flat one at height 1 that starts at x = 20.
    builder.AddTriangle(corner(0, 0, 0), corner(0, 4, 8), corner(8, 0, 0));
    builder.AddTriangle(corner(0, 8, 0), corner(0, 8, 8), corner(8, 8, 0));
    builder.AddTriangle(corner(20, 1, 0), corner(20, 1, 8), corner(28, 1, 0));
    const GroundMesh mesh = builder.Build();
    FixtureData data;
    data.Get<MapData>(Ids::EmptyArena).Vertices = mesh.Vertices;
    data.Get<MapData>(Ids::EmptyArena).Faces = mesh.Faces;
    const auto state = Generate(data, MakeParameter({}));
    using namespace GameStateUtility;

    // The projection looks straight down: from height 6 at z = 4 it finds the ramp at 4 / 2 = 2,
    // although the floor at 8 is nearer. From height -1 nothing lies below, so the result converts
    // to false.
    const GroundPoint onRamp = TryGetProjectionOnMesh(*state, corner(1, 6, 4));
    EXPECT_TRUE(onRamp);
    EXPECT_EQ(onRamp.Projection, corner(1, 2, 4));
    EXPECT_FALSE(TryGetProjectionOnMesh(*state, corner(1, -1, 4)));

    // The closest point may lie above: the upper floor is 2 away, the ramp about 3.6.
    EXPECT_EQ(TryGetClosestPointOnMesh(*state, corner(1, 6, 4)).Projection, corner(1, 8, 4));
    EXPECT_EQ(TryGetClosestPointOnMesh(*state, corner(18, 0, 4)).Projection, corner(20, 1, 4)) << "beside an edge";
    EXPECT_EQ(TryGetClosestPointOnMesh(*state, corner(31, 0, -1)).Projection, corner(28, 1, 0)) << "beyond a corner";
}

} // namespace
} // namespace Dravik::ZQ::GameCore
