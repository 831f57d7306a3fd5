#include "battle/data/StaticDataManager.h"
#include "bots/agents/ZQAIManager.h"
#include "bots/path/AStar.h"
#include "math/GroundMeshBuilder.h"
#include "tests/support/battle/TestBattle.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::AI {
namespace {

using namespace Dravik::Testing;
using GameCore::InputEvent;
using GameCore::MapData;
using GameCore::StaticDataManager;
using Math::AStar;
using Math::FloatVec3;

constexpr int32_t kHoleMap = 77;
constexpr Fix16 kHole = 4_fx;

/// The fixture arena with a square hole of 8 units in the middle.
FixtureData WithHole() {
    FixtureData data;
    MapData map = data.Get<MapData>(Ids::EmptyArena);
    map.MapID = kHoleMap;
    GroundMeshBuilder floor;
    const std::array<Fix16, 6> lines = {-20_fx, -12_fx, -4_fx, 4_fx, 12_fx, 20_fx};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        for (size_t j = 0; j + 1 < lines.size(); ++j) {
            if (i == 2 && j == 2)
                continue;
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

    AStar::Point PointOf(int32_t player) {
        const FloatVec3 p = Math::FixVecExtension::ToFloatVec3(_battle.Position(player));
        return {p, p, _battle.State().PlayerStandTriangleIndices[player]};
    }

    TestBattle _battle;
    AStar _aStar{[this] { return &_battle.State(); }};
};

TEST_F(PathTest, GoesRoundAHoleAndKeepsOffItsCorners) {
    _battle.Place(0, OnFloor(1_fx, -10_fx));
    _battle.Step();
    std::vector<FloatVec3> path;
    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {-1, 0, 10}, 0.5f, path));
    ASSERT_GE(path.size(), 3u) << "the straight way crosses the hole";
    EXPECT_NEAR(path.front().Z, -10, 1e-3);
    EXPECT_NEAR(path.back().X, -1, 1e-3);
    EXPECT_NEAR(path.back().Z, 10, 1e-3);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        for (float t = 0; t <= 1; t += 0.01f) {
            const FloatVec3 p = path[i] + (path[i + 1] - path[i]) * t;
            ASSERT_FALSE(InHole(p.X, p.Z)) << "segment " << i << " crosses the hole at " << p.X << ", " << p.Z;
        }
    }
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const float clearance = std::hypot(std::abs(path[i].X) - 4, std::abs(path[i].Z) - 4);
        EXPECT_NEAR(clearance, 0.5f, 0.01f) << "corner " << i << " keeps its clearance from the rim";
    }
}

TEST_F(PathTest, WithinOneFaceIsAStraightLineAndAPointBesideTheGroundIsProjected) {
    _battle.Place(0, OnFloor(14_fx, 14_fx));
    _battle.Step();
    std::vector<FloatVec3> path;
    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {14.5f, 0, 13.5f}, 0.5f, path));
    EXPECT_EQ(path.size(), 2u);

    ASSERT_TRUE(_aStar.TryGetPath(PointOf(0), {30, 0, 15}, 0.5f, path));
    EXPECT_NEAR(path.back().X, 20, 1e-3) << "the goal is the nearest point of the ground";
    EXPECT_NEAR(path.back().Z, 15, 1e-3);
}

constexpr int32_t kBrain = 1;
constexpr int32_t kTree = 1;
constexpr int32_t kPunches = 1;

/// Finds the nearest living enemy, walks there round whatever is in the way, and punches once close.
constexpr const char* kBrawlerTree = R"({
  "Variables": [
    {"Name": "GameState", "Type": "SharedState"}, {"Name": "ID", "Type": "SharedInt"},
    {"Name": "FinalAction", "Type": "SharedFloatArray"}, {"Name": "TeamID", "Type": "SharedInt"},
    {"Name": "Enemies", "Type": "SharedIntList"}, {"Name": "EnemyPositions", "Type": "SharedFloatVec3List"},
    {"Name": "Target", "Type": "SharedInt"}, {"Name": "TargetPos", "Type": "SharedFloatVec3"},
    {"Name": "SelfPos", "Type": "SharedFloatVec3"}, {"Name": "Path", "Type": "SharedFloatVec3List"},
    {"Name": "MoveDir", "Type": "SharedFloatVec2"}, {"Name": "Distance", "Type": "SharedFloat"},
    {"Name": "Action", "Type": "SharedAIAction"}, {"Name": "ActionFrames", "Type": "SharedIntLongDictionary"},
    {"Name": "Rnd", "Type": "SharedRandom"}, {"Name": "Still", "Type": "SharedFloatVec2"}
  ],
  "Root": {"Task": "Sequence", "Children": [
    {"Task": "SetFinalActionSize", "Source": "@FinalAction"},
    {"Task": "SetRandomSeed", "Self": "@ID", "State": "@GameState", "Rnd": "@Rnd"},
    {"Task": "Repeater", "Children": [{"Task": "Selector", "Children": [
      {"Task": "Sequence", "Children": [
        {"Task": "GetTeamID", "Self": "@ID", "State": "@GameState", "TeamID": "@TeamID"},
        {"Task": "GetEnemys", "Self": "@ID", "TeamID": "@TeamID", "State": "@GameState", "Enemys": "@Enemies"},
        {"Task": "SelectLifePhase", "State": "@GameState", "Filter": 1, "IDs": "@Enemies"},
        {"Task": "GetPlayerPosList", "IDs": "@Enemies", "State": "@GameState", "PosList": "@EnemyPositions"},
        {"Task": "GetPlayerPos", "Target": "@ID", "State": "@GameState", "Pos": "@SelfPos"},
        {"Task": "SelectNearest", "Pos": "@SelfPos", "IDs": "@Enemies", "PosList": "@EnemyPositions",
         "NearestID": "@Target", "NearestPos": "@TargetPos"},
        {"Task": "GetDistance", "Pos1": "@SelfPos", "Pos2": "@TargetPos", "Distance": "@Distance"},
        {"Task": "Selector", "Children": [
          {"Task": "Sequence", "Children": [
            {"Task": "IsDistanceLessThan", "Pos1": "@SelfPos", "Pos2": "@TargetPos", "Threshold": 1.6},
            {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@Still",
             "IsRun": false, "FinalAction": "@FinalAction"},
            {"Task": "RandomAction", "Self": "@ID", "State": "@GameState", "ActionID": 1,
             "EnemyDistance": "@Distance", "ActionFrames": "@ActionFrames", "Rnd": "@Rnd", "Action": "@Action"},
            {"Task": "DoAction", "Self": "@ID", "State": "@GameState", "Action": "@Action",
             "ActionFrames": "@ActionFrames", "FinalAction": "@FinalAction"}]},
          {"Task": "Sequence", "Children": [
            {"Task": "GetPath", "Self": "@ID", "State": "@GameState", "BorderOffset": 0.5, "To": "@TargetPos",
             "Path": "@Path"},
            {"Task": "MoveTo", "SelfPos": "@SelfPos", "State": "@GameState", "Path": "@Path",
             "ArrivalThreshold": 0.5, "MoveDir": "@MoveDir"},
            {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@MoveDir",
             "IsRun": true, "FinalAction": "@FinalAction"}]}]}]},
      {"Task": "MoveInputToFinalAction", "Self": "@ID", "State": "@GameState", "MoveDir": "@Still",
       "IsRun": false, "FinalAction": "@FinalAction"}]}]}]}
})";

void InstallBrawler() {
    StaticDataManager<GameCore::BehaviorTreeData>::Initialize({{kTree, "Brawler", "", "1", kBrawlerTree}});
    GameCore::AIBrainData brain{};
    brain.ID = kBrain;
    brain.BehaviorTreeDataID = kTree;
    StaticDataManager<GameCore::AIBrainData>::Initialize({brain});

    GameCore::ButtonAction press{};
    press.ActionCode = GameCore::ButtonActionCode::Button;
    press.Button = 0;
    press.EndFrame = Frames(1);
    GameCore::AIAction punch{};
    punch.Weight = 1;
    punch.CoolDown = 6;
    punch.Restriction.HPThreshold = {0, 1e9f};
    punch.Restriction.APThreshold = {-1e9f, 1e9f};
    punch.Restriction.ENThreshold = {-1e9f, 1e9f};
    punch.Restriction.CurrencyThreshold = {-1e9f, 1e9f};
    punch.Restriction.DistanceThreshold = {0, 2};
    punch.ButtonActions = std::vector<GameCore::ButtonAction>{press};
    GameCore::AIActionData punches{};
    punches.ID = kPunches;
    punches.AIActions = std::vector<GameCore::AIAction>{punch};
    StaticDataManager<GameCore::AIActionData>::Initialize({punches});
}

/// Sends what the bots decide as their players' input for the next frame.
void Submit(TestBattle& battle, const InputEvent& event) {
    InputEvent& input = battle.Input(event.PlayerIndex, event.Type);
    input.JoystickState = event.JoystickState;
    input.Buttons = event.Buttons;
    input.ItemSlotIndex = event.ItemSlotIndex;
}

TEST(BotBattle, BotsRoundTheHoleFindEachOtherAndFight) {
    InstallBrawler();
    TestBattle battle({.Players = 3, .MapID = kHoleMap}, WithHole());
    battle.Place(0, OnFloor(0_fx, -9_fx));
    battle.Place(1, OnFloor(0_fx, 9_fx));
    battle.Place(2, OnFloor(15_fx, 15_fx));
    battle.Step();

    auto bots = ZQAIManagerGenerator::Generate([&] { return &battle.State(); });
    for (int32_t player = 0; player < 3; ++player)
        bots->AddAI({player, kBrain}, true);
    bots->OnSendInputEvent.Add([&](const InputEvent& event) { Submit(battle, event); });

    int32_t hits = 0;
    int32_t deaths = 0;
    int32_t framesInHole = 0;
    for (int64_t frame = 0; frame < 2000 && deaths == 0; ++frame) {
        battle.ClearEvents();
        bots->Update(battle.Frame() + 1);
        battle.Step();
        hits += battle.State().HitEventBuffer.Count();
        for (int32_t player = 0; player < 3; ++player) {
            const FixVec3 p = battle.Position(player);
            framesInHole += InHole(static_cast<float>(p.X), static_cast<float>(p.Z));
            deaths += battle.State().PlayerCharacterStates[player].LifePhase == GameCore::LifePhase::Dead;
        }
    }
    EXPECT_GT(hits, 0) << "the bots met and punched";
    EXPECT_GT(deaths, 0) << "a fight ends with a fall";
    EXPECT_EQ(framesInHole, 0);
}

} // namespace
} // namespace Dravik::ZQ::AI
