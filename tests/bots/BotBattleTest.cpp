/*
 * Checks path finding and complete bots on small floors built by hand: one with a hole in its
 * middle, and a yard with a narrow pocket. Each floor goes into the fixture data as a map of its
 * own, which a test battle then picks by id. The path tests query the path finder directly, from
 * the triangle a player stands on. The battle tests close a loop: the bots read the live state and
 * send input events, these are submitted to the battle, and the battle steps. Within a frame the
 * bots are updated before the step, for the frame that is about to run.
 */
#include "battle/data/StaticDataManager.h"
#include "bots/agents/ZQAIManager.h"
#include "bots/path/AStar.h"
#include "harness/arena/BotFixture.h"
#include "harness/arena/TestBattle.h"
#include "math/GroundMeshBuilder.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Dravik::ZQ::AI {
namespace {

using namespace Dravik::Testing;
using GameCore::InputEvent;
using GameCore::MapData;
using GameCore::StaticDataManager;
using Math::AStar;
using Math::FloatVec3;

constexpr int32_t kHoleMap = 77;
// Half the side of the hole, which spans -4 to 4 on both axes.
constexpr Fix16 kHole = 4_fx;

/// The fixture arena with a square hole of 8 units in the middle.
FixtureData WithHole() {
    FixtureData data;
    // A copy of the fixture's arena, so that everything except the id, the vertices and the faces
    // stays as it is there.
    MapData map = data.Get<MapData>(Ids::EmptyArena);
    map.MapID = kHoleMap;
    GroundMeshBuilder floor;
    // Six lines bound five strips of 8 units. The strip with index 2 runs from -4 to 4, so leaving
    // out the cell (2, 2) makes the hole and leaves 24 quads.
    const std::array<Fix16, 6> lines = {-20_fx, -12_fx, -4_fx, 4_fx, 12_fx, 20_fx};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        for (size_t j = 0; j + 1 < lines.size(); ++j) {
            if (i == 2 && j == 2)
                continue;
            // The corners go round in the same order for each quad, and neighbours name exactly
            // the same corner positions.
            floor.AddQuad(OnFloor(lines[i], lines[j]), OnFloor(lines[i], lines[j + 1]),
                          OnFloor(lines[i + 1], lines[j + 1]), OnFloor(lines[i + 1], lines[j]));
        }
    }
    const GroundMesh mesh = floor.Build();
    map.Vertices = mesh.Vertices;
    map.Faces = mesh.Faces;
    data.Add(map);
    return data;
}

bool InHole(float x, float z) {
    const auto hole = static_cast<float>(kHole);
    return std::abs(x) < hole && std::abs(z) < hole;
}

class PathTest : public ::testing::Test {
protected:
    PathTest() : _battle({.Players = 2, .MapID = kHoleMap}, WithHole()) {}

    // Takes the stand triangle from the state instead of searching for it. The tests place the
    // player and step the battle before they call this, so the index belongs to the new position.
    AStar::Point PointOf(int32_t player) {
        const FloatVec3 p = Math::FixVecExtension::ToFloatVec3(_battle.Position(player));
        return {p, p, _battle.State().PlayerStandTriangleIndices[player]};
    }

    TestBattle _battle;
    // The path finder asks for the state through a callback at the time it needs it. It is
    // declared after the battle and so is destroyed before the state it reads.
    AStar _aStar{[this] { return &_battle.State(); }};
};

TEST_F(PathTest, GoesRoundAHoleAndKeepsOffItsCorners) {
    _battle.Place(0, OnFloor(1_fx, -10_fx));
    _battle.Step();
    std::vector<FloatVec3> path;
    // Start and goal lie on opposite sides of the hole, and the line between them crosses its
    // middle. The 0.5 is the clearance checked further down.
    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {-1, 0, 10}, 0.5f, path));
    ASSERT_GE(path.size(), 3u) << "the straight way crosses the hole";
    EXPECT_NEAR(path.front().Z, -10, 1e-3);
    EXPECT_NEAR(path.back().X, -1, 1e-3);
    EXPECT_NEAR(path.back().Z, 10, 1e-3);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Samples each segment at steps of a hundredth of its length, since two end points outside
        // the hole do not rule out a line through it.
        for (float t = 0; t <= 1; t += 0.01f) {
            const FloatVec3 p = path[i] + (path[i + 1] - path[i]) * t;
            ASSERT_FALSE(InHole(p.X, p.Z)) << "segment " << i << " crosses the hole at " << p.X << ", " << p.Z;
        }
    }
    // The first and last points are skipped, because they are the given ends and not corners of
    // the way.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        // Taking absolute values folds the four corners of the hole onto (4, 4). A turn at (4.35,
        // -4.35) gives the hypotenuse of 0.35 and 0.35, about 0.495, which is within the
        // tolerance.
        const float clearance = std::hypot(std::abs(path[i].X) - 4, std::abs(path[i].Z) - 4);
        EXPECT_NEAR(clearance, 0.5f, 0.01f) << "corner " << i << " keeps its clearance from the rim";
    }
}

TEST_F(PathTest, WithinOneFaceIsAStraightLineAndAPointBesideTheGroundIsProjected) {
    _battle.Place(0, OnFloor(14_fx, 14_fx));
    _battle.Step();
    std::vector<FloatVec3> path;
    // Both points lie in the corner quad from 12 to 20, so there is nothing to go round and the
    // path is its two ends.
    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {14.5f, 0, 13.5f}, 0.5f, path));
    EXPECT_EQ(path.size(), 2u);

    // The goal is 10 units beyond the floor's edge at x = 20. Moving it to the nearest ground
    // changes x to 20 and keeps z at 15.
    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {30, 0, 15}, 0.5f, path));
    EXPECT_NEAR(path.back().X, 20, 1e-3) << "the goal is the nearest point of the ground";
    EXPECT_NEAR(path.back().Z, 15, 1e-3);
}

TEST(AStarCorridor, AStraightCorridorIsItsEndsAndAnIslandIsOutOfReach) {
    // A strip of four quads from x = 0 to 8, and an island at x = 20.
    GroundMeshBuilder floor;
    for (int32_t i = 0; i < 4; ++i) {
        const Fix16 x = Fix16(2 * i);
        floor.AddQuad(OnFloor(x, 0_fx), OnFloor(x, 2_fx), OnFloor(x + 2_fx, 2_fx), OnFloor(x + 2_fx, 0_fx));
    }
    floor.AddQuad(OnFloor(20_fx, 0_fx), OnFloor(20_fx, 2_fx), OnFloor(22_fx, 2_fx), OnFloor(22_fx, 0_fx));
    const GroundMesh mesh = floor.Build();
    MapData map;
    map.MeshData = ReadOnlyHalfEdgeMesh(mesh.Vertices, mesh.Faces);
    // Gives the first face whose centroid has an x strictly between the bounds, with the centroid
    // as both positions of the point. When no face matches, the result is a default point.
    const auto pointIn = [&](float minX, float maxX) {
        for (int32_t face = 0; face < map.MeshData.FaceCount(); ++face) {
            const FloatVec3 c = AStar::GetFaceCentroid(map, map.MeshData.GetFace(face));
            if (c.X > minX && c.X < maxX)
                return AStar::Point{c, c, face};
        }
        return AStar::Point{};
    };
    const AStar::Point start = pointIn(0, 2);
    const AStar::Point goal = pointIn(6, 8);
    const AStar::Point island = pointIn(20, 22);

    // No battle state is needed, since both calls below are given the map directly.
    AStar aStar{[] { return nullptr; }};
    std::vector<AStar::AStarWaypointMeshInfo> corridor;
    ASSERT_TRUE(aStar.AStarPathFinding(map, start, goal, corridor));
    ASSERT_GE(corridor.size(), 5u);
    // An index of -1 stands for no edge: the first face is not entered from another one, and the
    // last is not left.
    EXPECT_EQ(corridor.front().EnterEdgeIndex, -1);
    EXPECT_EQ(corridor.back().ExitEdgeIndex, -1);
    const auto& path = aStar.SmoothPath(map, start, goal, corridor, 0.1f);
    EXPECT_EQ(path, (std::vector<FloatVec3>{start.FixedPos, goal.FixedPos})) << "no corner on a straight way";

    // The corridor still holds the result of the successful search, so the check below shows that
    // a failed one empties it.
    EXPECT_FALSE(aStar.AStarPathFinding(map, start, island, corridor));
    EXPECT_TRUE(corridor.empty());
}

TEST(BoundaryOffset, MovesAgainstTheBisectorAndLeavesOppositeDirectionsAlone) {
    using Math::FloatVec2;
    // The directions count without their lengths: (3, 0) and (0, 2) act as (1, 0) and (0, 1),
    // whose bisector is (1, 1) divided by the root of 2. Going the root of 2 against it takes (1,
    // 1) to (0, 0).
    const FloatVec2 moved = AStar::BoundaryOffset({1, 1}, {3, 0}, {0, 2}, std::sqrt(2.0f));
    EXPECT_NEAR(moved.X, 0, 1e-6f);
    EXPECT_NEAR(moved.Y, 0, 1e-6f);
    // Opposite directions cancel out and leave no bisector, so the point stays where it is.
    EXPECT_EQ(AStar::BoundaryOffset({1, 1}, {2, 0}, {-1, 0}, 0.5f), (FloatVec2{1, 1}));
    EXPECT_EQ(AStar::BoundaryOffset({1, 1}, {3, 0}, {0, 2}, 0), (FloatVec2{1, 1})) << "no radius, no shift";
}

TEST(BotBattle, BotsRoundTheHoleFindEachOtherAndFight) {
    InstallBrawler();
    TestBattle battle({.Players = 3, .MapID = kHoleMap}, WithHole());
    // The first two players stand on either side of the hole on x = 0, so a straight walk to each
    // other would lead through it.
    battle.Place(0, OnFloor(0_fx, -9_fx));
    battle.Place(1, OnFloor(0_fx, 9_fx));
    battle.Place(2, OnFloor(15_fx, 15_fx));
    battle.Step();

    auto bots = ZQAIManagerGenerator::Generate([&] { return &battle.State(); });
    for (int32_t player = 0; player < 3; ++player)
        bots->AddAI({player, kBrawlerBrain}, true);
    // Carries the bots' decisions back into the battle. The callbacks hold the battle by
    // reference, which works because it is declared before the bots and outlives them.
    bots->OnSendInputEvent.Add([&](const InputEvent& event) { Submit(battle, event); });

    int32_t hits = 0;
    int32_t deaths = 0;
    int32_t framesInHole = 0;
    // Stops after the frame with the first death, so a player who stays dead is not counted again.
    // The limit of 2000 frames ends a fight that never gets that far.
    for (int64_t frame = 0; frame < 2000 && deaths == 0; ++frame) {
        battle.ClearEvents();
        bots->Update(battle.Frame() + 1);
        battle.Step();
        hits += battle.State().HitEventBuffer.Count();
        for (int32_t player = 0; player < 3; ++player) {
            const FixVec3 p = battle.Position(player);
            // Adds one for each player and frame inside the hole, so a single slip of any bot
            // breaks the expectation of 0 below.
            framesInHole += InHole(static_cast<float>(p.X), static_cast<float>(p.Z));
            deaths += battle.State().PlayerCharacterStates[player].LifePhase == GameCore::LifePhase::Dead;
        }
    }
    EXPECT_GT(hits, 0) << "the bots met and punched";
    EXPECT_GT(deaths, 0) << "a fight ends with a fall";
    EXPECT_EQ(framesInHole, 0);
}

constexpr int32_t kPocketMap = 78;
// The tree and the brain can share the number 2, because they go into separate tables.
constexpr int32_t kFighterTree = 2;
constexpr int32_t kFighterBrain = 2;

/// A yard from x = -8 to 8 and z = -8 to 0, and a pocket 4 wide that runs from its north wall 8 deep, to z = 8.
FixtureData WithPocket() {
    FixtureData data;
    MapData map = data.Get<MapData>(Ids::EmptyArena);
    map.MapID = kPocketMap;
    GroundMeshBuilder floor;
    // The lines at -2 and 2 cut the yard so that the middle quad's north edge is exactly the mouth
    // of the pocket. Both sides then share the same corners, and the mesh can join them there.
    const std::array<Fix16, 4> xs = {-8_fx, -2_fx, 2_fx, 8_fx};
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        floor.AddQuad(OnFloor(xs[i], -8_fx), OnFloor(xs[i], 0_fx), OnFloor(xs[i + 1], 0_fx), OnFloor(xs[i + 1], -8_fx));
    floor.AddQuad(OnFloor(-2_fx, 0_fx), OnFloor(-2_fx, 4_fx), OnFloor(2_fx, 4_fx), OnFloor(2_fx, 0_fx));
    floor.AddQuad(OnFloor(-2_fx, 4_fx), OnFloor(-2_fx, 8_fx), OnFloor(2_fx, 8_fx), OnFloor(2_fx, 4_fx));
    const GroundMesh mesh = floor.Build();
    map.Vertices = mesh.Vertices;
    map.Faces = mesh.Faces;
    data.Add(map);
    return data;
}

/// The shipped fighter's tree, with the settings of the shipped brawler's brain.
void InstallShippedFighter() {
    // Comes first, because the tables it fills are copied and extended below.
    InstallBrawler();
    std::ifstream file(ContentDir() / "gamedata/bots/trees/Fighter.json");
    ASSERT_TRUE(file) << "the shipped fighter tree";
    std::stringstream json;
    json << file.rdbuf();
    // Initialize is handed a complete table, so the records already there are copied out and
    // passed back together with the new one. The brains below go the same way.
    auto trees = StaticDataManager<GameCore::BehaviorTreeData>::Instance().Datas();
    std::vector<GameCore::BehaviorTreeData> all(trees.begin(), trees.end());
    all.push_back({kFighterTree, "Fighter", "", "1", json.str()});
    StaticDataManager<GameCore::BehaviorTreeData>::Initialize(std::move(all));
    GameCore::AIBrainData brain{};
    brain.ID = kFighterBrain;
    // Ties the brain to the tree by id. AddAI is later given the brain's id alone.
    brain.BehaviorTreeDataID = kFighterTree;
    auto& setting = brain.BehaviorTreeBrainSetting;
    setting.RandomMoveRadius = 4;
    setting.DetectEnemyRadius = 14;
    setting.LockEnemyDistance = 2;
    setting.AttackActionID = 1;
    setting.DetectLootItemRadius = 6;
    setting.RingSafeDistance = 2.5f;
    setting.LowHPPercentage = 0.35f;
    setting.UseItemIDWhenLowHP = 1;
    setting.HealItemCooldown = Frames(600);
    setting.CheckMoveDis = 0.5f;
    auto brains = StaticDataManager<GameCore::AIBrainData>::Instance().Datas();
    std::vector<GameCore::AIBrainData> allBrains(brains.begin(), brains.end());
    allBrains.push_back(brain);
    StaticDataManager<GameCore::AIBrainData>::Initialize(std::move(allBrains));
}

TEST(BotBattle, AHumansBotTeammatesKeepNearHimAndNeverPinHimInAPocket) {
    // Player 0 is a human with two bots of the shipped fighter on his team. He runs into the pocket, turns at its end
    // and runs back out past them, then along the yard's south wall: every push is into open floor, so whenever he
    // barely moves for more than a few frames, a teammate stands in his way.
    TestBattle battle({.Players = 3, .TeamSize = 3, .MapID = kPocketMap}, WithPocket());
    InstallShippedFighter();
    battle.Place(0, OnFloor(0_fx, -4_fx));
    battle.Place(1, OnFloor(-6_fx, -7_fx));
    battle.Place(2, OnFloor(6_fx, -7_fx));
    battle.Step();

    auto bots = ZQAIManagerGenerator::Generate([&] { return &battle.State(); });
    // Player 0 gets no AI; the test steers him with Run and Stop.
    for (const int32_t player : {1, 2})
        bots->AddAI({player, kFighterBrain}, true);
    bots->OnSendInputEvent.Add([&](const InputEvent& event) { Submit(battle, event); });
    const auto at = [&](int32_t player) { return Math::FixVecExtension::ToFloatVec3(battle.Position(player)); };
    // Distance on the ground plane; height is left out.
    const auto apart = [&](int32_t a, int32_t b) {
        const FloatVec3 d = at(a) - at(b);
        return std::sqrt(d.X * d.X + d.Z * d.Z);
    };

    int32_t longestHeld = 0;
    int32_t held = 0;
    // Runs one frame and measures how far player 0 got in it. `pushing` tells whether he is meant
    // to be moving, so that standing still on purpose is not taken for being held.
    const auto step = [&](bool pushing) {
        const FloatVec3 before = at(0);
        bots->Update(battle.Frame() + 1);
        battle.Step();
        const FloatVec3 moved = at(0) - before;
        // Running covers some three tenths of a unit a frame; less than a tenth of that is being held.
        held = pushing && std::sqrt(moved.X * moved.X + moved.Z * moved.Z) < 0.03f ? held + 1 : 0;
        // The count covers frames in a row: moves of 0.3, 0.01, 0.02 and 0.3 give 0, 1, 2 and 0,
        // and the longest is 2.
        longestHeld = std::max(longestHeld, held);
    };
    // Sends player 0 in one direction until `there` holds for his position, for at most 600
    // frames. The condition is asked again at the end, so running out of frames returns false.
    const auto runUntil = [&](Fix16 heading, const std::function<bool(FloatVec3)>& there) {
        battle.Run(0, heading);
        for (int32_t frame = 0; frame < 600 && !there(at(0)); ++frame)
            step(true);
        battle.Stop(0);
        return there(at(0));
    };

    // Time for the bots to come to him while he stands still. The asserts after it end the test if
    // they did not, as the rest relies on teammates close by.
    for (int32_t frame = 0; frame < 150; ++frame)
        step(false);
    ASSERT_LT(apart(1, 0), 3.6f) << "the bots came to their human";
    ASSERT_LT(apart(2, 0), 3.6f);

    // Heading 0 leads towards higher z. The way from z = -4 to 6.5 is 10.5 units, some 35 frames
    // at three tenths of a unit each, far below the limit.
    ASSERT_TRUE(runUntil(0_fx, [](FloatVec3 p) { return p.Z > 6.5f; })) << "into the pocket";
    // He waits at the end of the pocket so that the bots can close up behind him, between him and
    // the way out.
    for (int32_t frame = 0; frame < 90; ++frame)
        step(false);
    // The pocket begins at z = 0, so a positive z means that the bot is inside it.
    EXPECT_GT(at(1).Z, 0.0f) << "the bots followed him into the pocket";
    EXPECT_GT(at(2).Z, 0.0f);
    EXPECT_LT(apart(1, 0), 4.5f);
    EXPECT_LT(apart(2, 0), 4.5f);

    // Pi turns him back towards lower z. The two runs after it go along x, first to the higher
    // side and then to the lower.
    EXPECT_TRUE(runUntil(Fix16::Pi, [](FloatVec3 p) { return p.Z < -6.5f; })) << "out past the bots";
    EXPECT_TRUE(runUntil(Fix16::PiOver2, [](FloatVec3 p) { return p.X > 6.5f; })) << "along the south wall";
    EXPECT_TRUE(runUntil(-Fix16::PiOver2, [](FloatVec3 p) { return p.X < -6.5f; })) << "and back along it";
    EXPECT_LT(apart(1, 0), 6.0f) << "the bots kept up";
    EXPECT_LT(apart(2, 0), 6.0f);
    // The longest hold is kept over all four runs and not reset between them, so five held frames
    // in a row in any of them fail the test.
    EXPECT_LE(longestHeld, 4) << "a teammate held him still";
}

} // namespace
} // namespace Dravik::ZQ::AI
