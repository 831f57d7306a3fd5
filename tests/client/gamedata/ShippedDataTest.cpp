/*
 * Loads the shipped game data and checks it against the rules that the battle, the map and the
 * texts depend on. The fixture fills the static data before each test, and the tests then read
 * either the battle's records through the static data managers or the authored assets through
 * DataTable. The ground tests share two small geometry helpers, and the pocket test drives the
 * battle's motion steps through a walker that owns a game state of its own. Most limits are
 * margins around what the maps need, so a change to a map can fail a test here without any change
 * to code.
 */
#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CriticalDataHash.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/MapData.h"
#include "battle/data/MapFeatures.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/motion/MotionSystem.h"
#include "battle/steps/motion/PlayerMoveContraintSystem.h"
#include "battle/steps/obstacle/ObstacleSystem.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/MarkTypes.h"
#include "client/gamedata/attributes/AttributeDataLoader.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "design/tables/TableFile.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "math/MathUtility.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <numbers>
#include <ranges>
#include <set>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using namespace ::Dravik::ZQ::GameCore;
using ::Dravik::ZQ::UI::LocalizeUtility;

/// The data that ships, loaded as the game loads it. Any logged error fails these tests.
class ShippedDataTest : public Testing::HostTest {
protected:
    // Loading in the constructor means that each test body starts with the static data filled.
    ShippedDataTest() : _loader(ZQDataLoadHelper::FromAddress("gamedata/DataTable")) { _loader->LoadNow(); }

    // Kept for the refill test, which fills the static data from this table a second time and then
    // checks that a fresh load gives a different table object.
    std::shared_ptr<ZQDataLoadHelper> _loader;
};

template <typename T>
void ExpectValid() {
    // DataValid gives an empty string when it has no complaint, and otherwise the text that the
    // failure shows. A type with no loaded assets passes, so a caller that needs some must count
    // them itself.
    for (T* asset : DataTable::GetDataArray<T>())
        EXPECT_EQ(asset->DataValid(), "") << asset->AssetPath();
}

TEST_F(ShippedDataTest, LoadsWithEveryTableAndAFingerprintThatARefillRepeats) {
    ASSERT_TRUE(DataController::IsStaticDataInitialized());
    ASSERT_TRUE(DataController::DataHash());
    // A copy, not a reference, so that the refills below are compared with the first result and
    // not with themselves.
    const std::vector<uint32_t> hash = *DataController::DataHash();
    EXPECT_EQ(hash.size(), 16u);
    DataController::InitializeStaticDataFromTableNow(*_loader->Table());
    EXPECT_EQ(*DataController::DataHash(), hash);

    // Read again from the files into new assets, as another run would: nothing that differs between runs, such as the
    // order of a folder's listing or of addresses in memory, may reach the fingerprint.
    Engine::Resources::Clear();
    // The resources were cleared, so the content folder is mounted again before anything can be
    // loaded from it. The check on the two table pointers then proves that the second load did not
    // hand back the first table.
    Engine::Resources::Mount(std::make_shared<Engine::FolderSource>(Testing::ContentDir()));
    const auto reread = ZQDataLoadHelper::FromAddress("gamedata/DataTable");
    ASSERT_NE(reread->Table(), _loader->Table());
    // Here the two halves of the load are called one by one: the table gathers its assets first,
    // and the static data is filled from it after.
    reread->Table()->InitializeTableNow();
    DataController::InitializeStaticDataFromTableNow(*reread->Table());
    EXPECT_EQ(*DataController::DataHash(), hash);

    for (const int32_t character : {1, 2, 3}) {
        const CharacterData* data = StaticDataManagerHelper::TryGetCharacterData(character);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(StaticDataManagerHelper::TryGetActionData(data->IdleActionID), nullptr);
        EXPECT_GT(data->DamageSustainCapPercentage, Fix16::Zero);
    }
    const GameplaySetting* setting = StaticDataManagerHelper::TryGetGameplaySetting(3);
    ASSERT_NE(setting, nullptr);
    EXPECT_GE(setting->ImmortalFrame.RawValue, 0);
    ASSERT_NE(StaticDataManagerHelper::TryGetGamePreset(1), nullptr);
}

TEST_F(ShippedDataTest, EveryAssetPassesItsSelfCheck) {
    ExpectValid<ScriptableAIBrainData>();
    ExpectValid<ScriptableAIModeData>();
    ExpectValid<ScriptableActionData>();
    ExpectValid<ScriptableBehaviorTreeData>();
    ExpectValid<ScriptableBuffData>();
    ExpectValid<ScriptableCancelList>();
    ExpectValid<ScriptableCharacterData>();
    ExpectValid<ScriptableDyeData>();
    ExpectValid<ScriptableGamePreset>();
    ExpectValid<ScriptableGameplaySetting>();
    ExpectValid<ScriptableHitData>();
    ExpectValid<ScriptableItemData>();
    ExpectValid<ScriptableLootItemData>();
    ExpectValid<ScriptableMapData>();
    ExpectValid<ScriptableMoveData>();
    ExpectValid<ScriptableObstacleData>();
    ExpectValid<ScriptableObstacleTriggerData>();
    ExpectValid<ScriptableOutfitData>();
    ExpectValid<ScriptableProjectileData>();
    ExpectValid<ScriptableTreasureData>();

    // Accessories come from a table of their own, which has to be initialised before they can be
    // checked. The count matters because the validity check would pass on an empty list.
    const auto cosmetics = Engine::Resources::Load<DataTable>("gamedata/CosmeticTable");
    cosmetics->InitializeTableNow();
    ExpectValid<ScriptableAccessoryData>();
    EXPECT_EQ(DataTable::GetDataArray<ScriptableAccessoryData>().size(), 6u);
}

TEST_F(ShippedDataTest, EveryBuffInstructionHasABehaviourWithItsParameters) {
    // The battle passes over an instruction without one, so the buff would do nothing without a word.
    const auto& buffs = StaticDataManager<BuffData>::Instance().Datas();
    ASSERT_FALSE(buffs.empty());
    for (const BuffData& buff : buffs) {
        for (const BuffInstructionData& instruction : buff.Instructions) {
            const std::string_view type = EnumName(instruction.InstructionType);
            EXPECT_NE(BuffFactory::InstructionBehaviour(instruction.InstructionType), nullptr)
                << "buff " << buff.BuffID << ": " << type
                << " has no behaviour in the table of src/battle/steps/buff/BuffFactory.cpp";
            // The first check asks by type alone and the second by the whole instruction, so the
            // messages tell a missing behaviour from one that is given too few parameters.
            EXPECT_NE(BuffFactory::UsableBehaviour(instruction), nullptr)
                << "buff " << buff.BuffID << ": " << type << " has fewer parameters than its behaviour reads";
        }
    }
}

TEST_F(ShippedDataTest, ActionsFollowTheRulesThatTheBattleReliesOn) {
    for (const ActionData& action : StaticDataManager<ActionData>::Instance().Datas()) {
        SCOPED_TRACE(action.ActionID);
        EXPECT_EQ(action.DamageTakenMultiplier, Fix16::One);
        const bool isNeutral = HasAny(action.Flags, ActionFlags::Neutral);
        if (isNeutral) {
            // A button starts an attack only through a cancel that covers the whole action.
            ASSERT_FALSE(action.ManualCancels.empty());
            // Only the first manual cancel is held to these rules, so the cancel that covers the
            // action must stand first in the list. The assertion above keeps the index valid.
            const ManualCancel& cancel = action.ManualCancels[0];
            EXPECT_TRUE(HasAny(cancel.Condition, ManualCancelCondition::OnWhiff));
            EXPECT_EQ(cancel.BufferInterval.StartFrame.RawValue, 0);
            // Buffering has to open at frame 0 and execution has to last as long as the action:
            // with a TotalFrame of 40 frames, a Duration of 39 would fail.
            EXPECT_EQ(cancel.ExecuteInterval.Duration.RawValue, action.TotalFrame.RawValue);
        }
        // A neutral action may not also be a guard, a charge or an item hold.
        EXPECT_FALSE(isNeutral &&
                     HasAny(action.Flags, ActionFlags::Guard | ActionFlags::GenericCharge | ActionFlags::ItemHold));
        for (const HitBoxData& box : action.HitBoxes) {
            EXPECT_NE(StaticDataManagerHelper::TryGetHitData(box.HitDataID), nullptr);
            EXPECT_TRUE(HasAny(box.Flags, HitDetectFlags::Standard));
        }
    }
    for (const MoveData& move : StaticDataManager<MoveData>::Instance().Datas())
        EXPECT_TRUE(HasAny(move.MatchQuadrant, JoystickQuadrant::Zero)) << move.MoveID;
    for (const ItemData& item : StaticDataManager<ItemData>::Instance().Datas())
        EXPECT_TRUE(HasAny(item.UsableActions, ActionFlags::Neutral)) << item.ItemID;
    for (const ObstacleTriggerData& trigger : StaticDataManager<ObstacleTriggerData>::Instance().Datas())
        EXPECT_GT(trigger.ObstacleTriggerID, 0);
}

/// Twice the signed area of the face seen from above, as ground projection tests it.
int64_t ClockwiseArea(const ReadOnlyHalfEdgeMesh& mesh, const Face& face) {
    // Positive when the corners run clockwise with X to the right and Z upwards. For corners (0,
    // 0), (0, 1) and (1, 0), given as X and Z in raw units, the result is 1 * 1 - 0 * 0 = 1;
    // swapping the last two gives -1. The raw values are widened to 64 bits before they are
    // multiplied, since a product of two of them can outgrow 32 bits.
    const FixVec3 c0 = mesh.CornerPosition(face, 0);
    const FixVec3 c1 = mesh.CornerPosition(face, 1);
    const FixVec3 c2 = mesh.CornerPosition(face, 2);
    const auto raw = [](Fix16 value) { return static_cast<int64_t>(value.RawValue()); };
    return raw(c2.X - c0.X) * raw(c1.Z - c0.Z) - raw(c2.Z - c0.Z) * raw(c1.X - c0.X);
}

bool IsOver(const ReadOnlyHalfEdgeMesh& mesh, const Face& face, FixVec3 point) {
    // Tests the point against the three edges in turn, each running from the previous corner to
    // its own. For the edge from (0, 0) to (0, 1) the expression reduces to the point's X, so the
    // inside of a clockwise face lies on the positive side. Zero passes, which puts a point on a
    // shared edge over both faces and leaves no gap between them. Height is ignored. On a face
    // wound the other way the inner points would fail, so the winding test below matters to the
    // users of this helper.
    for (int32_t edge = 0; edge < 3; ++edge) {
        const FixVec3 a = mesh.CornerPosition(face, EdgeReference::PrevEdgeIndex(edge));
        const FixVec3 b = mesh.CornerPosition(face, edge);
        const auto raw = [](Fix16 value) { return static_cast<int64_t>(value.RawValue()); };
        if (raw(point.X - a.X) * raw(b.Z - a.Z) - raw(point.Z - a.Z) * raw(b.X - a.X) < 0)
            return false;
    }
    return true;
}

TEST_F(ShippedDataTest, MapGroundsAreWoundClockwiseAndKnowTheirNeighbours) {
    for (const MapData& map : StaticDataManager<MapData>::Instance().Datas()) {
        SCOPED_TRACE(map.MapID);
        const ReadOnlyHalfEdgeMesh& mesh = map.MeshData;
        ASSERT_GT(mesh.FaceCount(), 0);
        for (int32_t f = 0; f < mesh.FaceCount(); ++f) {
            const Face& face = mesh.GetFace(f);
            // Strictly greater, so a face squeezed to a line is refused along with one wound the
            // wrong way.
            EXPECT_GT(ClockwiseArea(mesh, face), 0) << "face " << f;
            for (int32_t e = 0; e < 3; ++e) {
                const HalfEdge& edge = face.Edge(e);
                const int32_t start = face.Edge(EdgeReference::PrevEdgeIndex(e)).EndVertexIndex;
                // An edge without a neighbour is the ground's border, and the vertex where it ends
                // must be marked open. There is no twin to look at, so the loop moves on.
                if (!edge.OppositeEdge.IsValid()) {
                    EXPECT_TRUE(mesh.GetVertex(edge.EndVertexIndex).OpenVertex);
                    continue;
                }
                const Face& twinFace = mesh.GetFace(edge.OppositeEdge.FaceIndex);
                const HalfEdge& twin = twinFace.Edge(edge.OppositeEdge.EdgeIndex);
                // Two neighbouring clockwise faces run along their shared edge in opposite
                // directions, so the twin has to end where this edge starts. The two checks after
                // it make the link mutual: following it twice must come back to the same edge of
                // the same face.
                EXPECT_EQ(twin.EndVertexIndex, start);
                EXPECT_EQ(twin.OppositeEdge.FaceIndex, f);
                EXPECT_EQ(twin.OppositeEdge.EdgeIndex, e);
            }
        }
        // A plain search over all faces; a point counts as on the ground when at least one face
        // lies over or under it.
        const auto onGround = [&](FixVec3 point) {
            for (int32_t f = 0; f < mesh.FaceCount(); ++f) {
                if (IsOver(mesh, mesh.GetFace(f), point))
                    return true;
            }
            return false;
        };
        for (const SpawnPointData& spawn : map.TeamSpawnPoints)
            EXPECT_TRUE(onGround(spawn.Point)) << spawn.Point.ToString();
        for (const FixVec3& loot : map.LootItemPositions)
            EXPECT_TRUE(onGround(loot)) << loot.ToString();
        for (const ResurrectPoint& point : map.ResurrectPoints) {
            EXPECT_FALSE(point.ResurrectPositions.empty());
            // Positions and rotations are two arrays read side by side, so they need equal
            // lengths.
            EXPECT_EQ(point.ResurrectPositions.Length(), point.ResurrectRotations.Length());
        }
        // With the ids equal to the positions in the array, a path's id can serve as its index.
        for (int32_t i = 0; i < map.TransferPaths.Length(); ++i)
            EXPECT_EQ(map.TransferPaths[i].PathID, i);
    }
    ScriptableMapData* arena = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(1, arena));
    EXPECT_TRUE(arena->EditorData.MapAreaDataDic().contains(MapAreaData::DefaultAreaID));
    // A start at each side of the arena for the four teams of three, and one for each of twelve players alone.
    EXPECT_EQ(StaticDataManagerHelper::TryGetMapData(1)->SpawnPointsByGroup.Length(), 4);
    EXPECT_EQ(StaticDataManagerHelper::TryGetMapData(4)->SpawnPointsByGroup.Length(), 12);
    // The presentation draws each transfer path along a curve of its own.
    const auto rails = Engine::Resources::Load<TransferBezierData>(arena->EditorData.TransferBezierData.Address);
    EXPECT_EQ(rails->BezierPathDatas.size(), static_cast<size_t>(arena->EditorData.TransferPaths.size()));
}

TEST_F(ShippedDataTest, EverySpawnPointShowsItsHeroInTheOpenWithRoomToWalkOut) {
    // Under a roof, or near enough to a house that the roof stands between the hero and the camera, the player sees a
    // silhouette and does not know which way to go. An indoor area is one under a roof; near it is inside the widened
    // bounds in which the presentation starts to open it up.
    constexpr float kRoom = 1.5f;
    for (const MapData& map : StaticDataManager<MapData>::Instance().Datas()) {
        SCOPED_TRACE(map.MapID);
        ScriptableMapData* record = nullptr;
        ASSERT_TRUE(DataTable::TryGetData(map.MapID, record));
        const ReadOnlyHalfEdgeMesh& mesh = map.MeshData;
        const auto onGround = [&](float x, float z) {
            const FixVec3 point{Fix16(x), Fix16::Zero, Fix16(z)};
            for (int32_t f = 0; f < mesh.FaceCount(); ++f) {
                if (IsOver(mesh, mesh.GetFace(f), point))
                    return true;
            }
            return false;
        };
        const auto inWall = [&](float x, float z) {
            // Walls come in two lists, and one from either list blocks.
            for (const auto* walls : {&map.ArtWalls, &map.PlannerWalls}) {
                for (const Wall& wall : *walls) {
                    // Into the wall's own frame: undo its position and its turn about the vertical.
                    const float yaw = static_cast<float>(wall.Transform.Rotation);
                    const float dx = x - static_cast<float>(wall.Transform.Position.X + wall.Box.Center.X);
                    const float dz = z - static_cast<float>(wall.Transform.Position.Z + wall.Box.Center.Z);
                    // The turn by -yaw. At a yaw of a quarter turn the wall's own Z axis points
                    // along world X, so an offset of (1, 0) comes out as localX = 0 and localZ =
                    // 1.
                    const float localX = dx * std::cos(yaw) - dz * std::sin(yaw);
                    const float localZ = dx * std::sin(yaw) + dz * std::cos(yaw);
                    // A point on the face of the wall counts as inside it. Only the point is
                    // tested, with no allowance for the hero's radius.
                    if (std::abs(localX) <= static_cast<float>(wall.Box.Extend.X) &&
                        std::abs(localZ) <= static_cast<float>(wall.Box.Extend.Z))
                        return true;
                }
            }
            return false;
        };
        for (const SpawnPointData& spawn : map.TeamSpawnPoints) {
            SCOPED_TRACE(spawn.Point.ToString());
            const float x = static_cast<float>(spawn.Point.X);
            const float z = static_cast<float>(spawn.Point.Z);
            for (const auto& [id, area] : record->EditorData.MapAreaDataDic()) {
                // Areas with another shading profile are passed over, since the rule concerns
                // roofs alone.
                if (area.ShaderProfile.Address != "config/shading/Indoor")
                    continue;
                for (const auto& bounds : area.MapAreaBounds) {
                    // The distance is added to the full size before halving, so each side moves
                    // out by half of it: a size of 10 with a distance of 4 gives a half width of 7
                    // in place of 5. Only x and z are compared below.
                    const glm::vec3 half = (bounds.Bounds.Size + glm::vec3(bounds.VisableDistance)) * 0.5f;
                    EXPECT_FALSE(std::abs(x - bounds.Bounds.Center.x) <= half.x &&
                                 std::abs(z - bounds.Bounds.Center.z) <= half.z)
                        << "in or near " << area.Name;
                }
            }
            // A wall at one side is fine; what traps is a wall on most sides, or one between the hero and the ring.
            const auto open = [&](float toX, float toZ) { return onGround(toX, toZ) && !inWall(toX, toZ); };
            int32_t openSides = 0;
            // Eight points on a circle of 1.5 units, 45 degrees apart, each adding 1 when it is
            // open. Five of eight lets a start stand against a straight wall, which closes three
            // neighbouring directions.
            for (int32_t step = 0; step < 8; ++step) {
                const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 4;
                openSides += open(x + kRoom * std::cos(angle), z + kRoom * std::sin(angle));
            }
            EXPECT_GE(openSides, 5) << "walled in";
            const float towardsX = static_cast<float>(map.InitialRingCenter.X) - x;
            const float towardsZ = static_cast<float>(map.InitialRingCenter.Z) - z;
            const float length = std::hypot(towardsX, towardsZ);
            // Twelve points from 0.25 to 3 units on the way to the middle. The test on the length
            // keeps a start that stands exactly on the middle from dividing by zero, and such a
            // start has no way to check.
            for (float walked = 0.25f; walked <= 2 * kRoom && length > 0; walked += 0.25f)
                EXPECT_TRUE(open(x + towardsX / length * walked, z + towardsZ / length * walked))
                    << "blocked " << walked << " units towards the ring's middle";
        }
    }
}

/// One hero on a map with all its obstacles standing, walked by the battle's own motion steps. A turning obstacle, as
/// a turret is, turns to the hero as it does to whoever comes near.
class GroundWalker {
public:
    GroundWalker(int32_t mapID, int32_t settingID) {
        // A match of one hero, created as the game would create it, so that the map, the setting
        // and the obstacle store are those the motion steps expect.
        DefaultGameStateCreateParameter parameter{.PlayerBattleEntryDatas = {{.CharacterID = 1, .TeamID = 0}},
                                                  .RandomSeed = 7,
                                                  .SettingID = settingID,
                                                  .MapID = mapID,
                                                  .TeamSize = 1};
        _state = DefaultGameStateGenerator().Create(parameter);
        // No Game steps this state, so the length of a frame is set by hand.
        _state->FrameTime = GameConstants::FrameTime;
        // Every placed obstacle, however late it is due.
        constexpr int64_t kLate = int64_t{1} << 40;
        ObstacleSystem::HandleMapSpawnObstacle(kLate, *_state);
        ObstacleSystem::HandleSpawnObstacleCommand(kLate, *_state);
    }

    const GameState& State() const { return *_state; }

    bool IsOverGround(FixVec2 point) const {
        // The projection looks from a height of 100, and the 2D point's Y is the world's Z. A
        // result that converts to false means that there is no ground at that place.
        return static_cast<bool>(GameStateUtility::TryGetProjectionOnMesh(*_state, {point.X, 100_fx, point.Y}));
    }

    /// Whether a hero's middle may stand at `point`: over the ground, a radius clear of its border and of every
    /// obstacle as it stands now.
    bool CanStand(FixVec2 point) const {
        if (!IsOverGround(point))
            return false;
        const float radius = static_cast<float>(_state->Setting->PlayerRadius);
        const glm::vec2 p{static_cast<float>(point.X), static_cast<float>(point.Y)};
        const ReadOnlyHalfEdgeMesh& mesh = _state->Map->MeshData;
        for (int32_t f = 0; f < mesh.FaceCount(); ++f) {
            const Face& face = mesh.GetFace(f);
            for (int32_t e = 0; e < 3; ++e) {
                // An edge with a neighbour is crossed freely, so only border edges keep the hero
                // at a distance.
                if (face.Edge(e).OppositeEdge.IsValid())
                    continue;
                const FixVec3 from = mesh.CornerPosition(face, EdgeReference::PrevEdgeIndex(e));
                const FixVec3 to = mesh.CornerPosition(face, e);
                const glm::vec2 a{static_cast<float>(from.X), static_cast<float>(from.Z)};
                const glm::vec2 ab = glm::vec2{static_cast<float>(to.X), static_cast<float>(to.Z)} - a;
                // The share of the way along the edge at which the nearest point lies, held to the
                // edge's ends. For an edge from (0, 0) to (4, 0) and a point (5, 1) it is 20 / 16,
                // clamped to 1, and the distance is taken from (4, 0). An edge of no length would
                // divide by zero; the winding test rules that out, because such a face has no
                // area.
                const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                // Exactly one radius away still counts as standing clear.
                if (glm::distance(p, a + t * ab) < radius)
                    return false;
            }
        }
        for (const Entity entity : _state->ObstacleStore) {
            const Obstacle obstacle = _state->ObstacleStore.UnsafeGetComponentData(entity);
            const Transform transform = _state->ObstacleStore.UnsafeGetComponentData<Transform>(entity);
            for (const FixBox3D& box :
                 StaticDataManagerHelper::TryGetObstacleData(obstacle.ObstacleID)->CollisionData.Boxes) {
                // Put at the obstacle's own height, since the question is how near the hero comes
                // seen from above.
                const FixVec3 at{point.X, transform.Position.Y, point.Y};
                if (static_cast<float>((ObstacleSystem::GetClosestPoint(at, transform, box) - at).XZ().Magnitude()) <
                    radius)
                    return false;
            }
        }
        return true;
    }

    /// Where the hero stands after walking from `from` along `direction` at `speed` for `frames` frames.
    FixVec2 Walk(FixVec2 from, FixVec2 direction, Fix16 speed, int32_t frames) {
        GameState& state = *_state;
        // Position and triangle index are set together, because the motion steps start from the
        // triangle that the hero is said to stand on. The start has to be over the ground for both
        // to mean anything.
        const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(state, {from.X, 100_fx, from.Y});
        state.PlayerTransforms[0].Position = ground.Projection;
        state.PlayerStandTriangleIndices[0] = ground.MeshIndex;
        state.PlayerCompositeMotions[0] = {FixVec3{direction.X * speed, Fix16::Zero, direction.Y * speed},
                                           FixVec3::Zero, FixVec3::Zero};
        // Nearby turning obstacles face the hero before the first step, however an earlier walk
        // left them. Without it the end of a walk would depend on the walks made before.
        TurnToTheHero(true);
        for (int32_t frame = 0; frame < frames; ++frame) {
            TurnToTheHero(false);
            // The wanted motion is worked out first, then the limits set by players, the ground
            // and obstacles, and the position is updated last. A limit computed after the update
            // would come too late for that frame. The hero's position changes between frames,
            // which is why the obstacles are turned at the top of each one.
            MotionSystem::IntegratePlayerMotion(frame, state);
            PlayerMoveContraintSystem::UpdatePlayerMoveBound(frame, state);
            PlayerMoveContraintSystem::GetPotentialPlayerCollisionPair(frame, state);
            PlayerMoveContraintSystem::ComputeDisplacementConstraintToPlayers(frame, state);
            PlayerMoveContraintSystem::ComputeDisplacementConstraintToLandform(frame, state);
            ObstacleSystem::ComputeDisplacementConstraintToObstacle(frame, state);
            MotionSystem::UpdatePlayerPosition(frame, state);
        }
        return state.PlayerTransforms[0].Position.XZ();
    }

private:
    /// At once, or by the obstacle's turn of a frame.
    void TurnToTheHero(bool atOnce) {
        GameState& state = *_state;
        for (const Entity entity : state.ObstacleStore) {
            const Obstacle obstacle = state.ObstacleStore.UnsafeGetComponentData(entity);
            Transform transform = state.ObstacleStore.UnsafeGetComponentData<Transform>(entity);
            const FixVec3 offset = state.PlayerTransforms[0].Position - transform.Position;
            // Obstacles without a turning speed keep their rotation, and so do those more than 8
            // units from the hero.
            if (obstacle.RotateSpeed <= Fix16::Zero || offset.XZ().Magnitude() > 8_fx)
                continue;
            // X comes before Z, so the angle is measured from the Z axis towards X: a hero
            // straight along X from the obstacle gives a quarter turn.
            const Fix16 diff = MathUtility::GetRadianDiff(transform.Rotation, Fix16::Atan2(offset.X, offset.Z));
            // A step towards the hero that does not overshoot. With a turn of 0.1 a frame, a
            // difference of 0.5 gives 0.1, one of -0.5 gives -0.1, and one of 0.05 is closed in
            // full.
            const Fix16 turn = atOnce || Fix16::Abs(diff) <= obstacle.RotateSpeed ? diff
                               : diff > Fix16::Zero                               ? obstacle.RotateSpeed
                                                                                  : -obstacle.RotateSpeed;
            // Wrapped into one full circle, so 6.2 + 0.2 becomes about 0.12. The transform is a
            // copy and has to be written back to the store to take effect.
            transform.Rotation = MathUtility::Repeat(transform.Rotation + turn, Fix16::PiTimes2);
            state.ObstacleStore.UnsafeSetComponentData(entity, transform);
        }
    }

    std::unique_ptr<GameState> _state;
};

TEST_F(ShippedDataTest, EveryPlaceOfAMapThatAHeroCanWalkToLeadsBackToTheOpen) {
    // A hero in a pocket that it walked into and cannot walk out of is lost to the match. Every place of the ground is
    // tried, not only the starts: from a place every half metre and from wherever those walks end, a hero takes short
    // walks and runs in sixteen directions, and every place so reached must lead, walk by walk, to the ring's middle.
    // A hero can also be left reaching into an obstacle or over the ground's border, by an obstacle that turns or
    // appears on him or by a landing, and from there too he must get out: those places are tried every quarter metre.
    std::map<int32_t, int32_t> settingByMap;
    // Where several presets play one map, emplace keeps the setting of the first and ignores the
    // rest.
    for (const GamePreset& preset : StaticDataManager<GamePreset>::Instance().Datas())
        settingByMap.emplace(preset.MapID, preset.SettingID);
    std::vector<const MapData*> walked;
    for (const MapData& map : StaticDataManager<MapData>::Instance().Datas()) {
        SCOPED_TRACE(map.MapID);
        ASSERT_TRUE(settingByMap.contains(map.MapID)) << "no preset plays the map";
        // The maps that share another's ground and obstacles are walked once.
        if (std::ranges::any_of(walked, [&](const MapData* other) {
                // All three have to match before a map is skipped, since the same ground with
                // other obstacles can have other pockets.
                return other->Vertices == map.Vertices && other->Faces == map.Faces &&
                       other->ObstacleSpawnDatas == map.ObstacleSpawnDatas;
            }))
            continue;
        walked.push_back(&map);
        GroundWalker walker(map.MapID, settingByMap.at(map.MapID));

        // Places to a quarter metre, each walked from the first point that reached it.
        using Place = std::pair<int32_t, int32_t>;
        // Rounds to the nearest quarter: 1.30 * 4 = 5.2 becomes 5, the place at 1.25. Points that
        // round alike are treated as one place, which keeps the number of places finite.
        const auto placeOf = [](FixVec2 point) {
            return Place{static_cast<int32_t>(std::lround(static_cast<float>(point.X) * 4)),
                         static_cast<int32_t>(std::lround(static_cast<float>(point.Y) * 4))};
        };
        std::map<Place, FixVec2> reached;
        // The walks recorded backwards: for each place, the places from which a walk ended there.
        // The second search follows these links from the open middle.
        std::map<Place, std::vector<Place>> comesFrom;
        std::deque<Place> toWalk;
        const auto reach = [&](FixVec2 point) {
            const Place place = placeOf(point);
            // The emplace succeeds only for a new place, so each one is queued and walked once,
            // from the point that first reached it.
            if (reached.emplace(place, point).second)
                toWalk.push_back(place);
            return place;
        };
        float lowX = INFINITY, highX = -INFINITY, lowZ = INFINITY, highZ = -INFINITY;
        for (const Vertex& vertex : map.Vertices) {
            lowX = std::min(lowX, static_cast<float>(vertex.Position.X));
            highX = std::max(highX, static_cast<float>(vertex.Position.X));
            lowZ = std::min(lowZ, static_cast<float>(vertex.Position.Z));
            highZ = std::max(highZ, static_cast<float>(vertex.Position.Z));
        }
        size_t overlapping = 0;
        for (int32_t i = 1; lowX + 0.25f * static_cast<float>(i) < highX; ++i) {
            for (int32_t k = 1; lowZ + 0.25f * static_cast<float>(k) < highZ; ++k) {
                const FixVec2 point{Fix16(lowX + 0.25f * static_cast<float>(i)),
                                    Fix16(lowZ + 0.25f * static_cast<float>(k))};
                // The whole grid is judged before the first walk. CanStand looks at the obstacles
                // as they are turned at the moment, and a walk turns them, so mixing the two would
                // make the starting places depend on the order.
                if (!walker.IsOverGround(point))
                    continue;
                if (!walker.CanStand(point)) {
                    ++overlapping;
                    // Where the hero would overlap something, each grid point is a start, a
                    // quarter metre apart. Clear ground is sampled only where both indices are
                    // odd, which is every half metre.
                    reach(point);
                } else if (i % 2 == 1 && k % 2 == 1) {
                    reach(point);
                }
            }
        }
        // Both counts guard against a search that passes because it had almost nothing to try.
        ASSERT_GT(reached.size(), 100u);
        ASSERT_GT(overlapping, 100u);

        // A tenth of a second's walk, and a run of one frame.
        const std::pair<Fix16, int32_t> paces[] = {{3.2_fx, 2}, {6.6_fx, 1}};
        // Walks forward from each queued place until no new one turns up. The paces cover about
        // the same ground, 3.2 * 0.1 = 0.32 and 6.6 * 0.05 = 0.33 units, a little more than the
        // width of a place, so an unhindered step along an axis leaves the place it began in.
        while (!toWalk.empty()) {
            const Place from = toWalk.front();
            toWalk.pop_front();
            const FixVec2 start = reached.at(from);
            for (int32_t turn = 0; turn < 16; ++turn) {
                // Steps of 22.5 degrees, with turn 0 along Z and turn 4 along X.
                const float angle = std::numbers::pi_v<float> * static_cast<float>(turn) / 8;
                const FixVec2 direction{Fix16(std::sin(angle)), Fix16(std::cos(angle))};
                // The same source may be listed several times for one place, or a place may list
                // itself when the hero is held fast. The backward search ignores repeats, so
                // neither does harm.
                for (const auto& [speed, frames] : paces)
                    comesFrom[reach(walker.Walk(start, direction, speed, frames))].push_back(from);
            }
        }

        const FixVec2 middle = map.InitialRingCenter.XZ();
        // The goal of all walks is the reached place nearest the ring's middle, which the next
        // check requires to be within one unit of it.
        const Place open = std::ranges::min(reached | std::views::keys, {}, [&](const Place& place) {
            return static_cast<float>((reached.at(place) - middle).Magnitude());
        });
        ASSERT_LT(static_cast<float>((reached.at(open) - middle).Magnitude()), 1.0f) << "the middle is open";
        std::set<Place> leadsOut{open};
        std::deque<Place> back{open};
        while (!back.empty()) {
            const Place place = back.front();
            back.pop_front();
            // A place joins the set when one of its walks ends at a place already in it, so in the
            // end the set holds the places with some chain of walks to the middle. A place that no
            // walk ended at gets an empty list here.
            for (const Place& source : comesFrom[place])
                if (leadsOut.insert(source).second)
                    back.push_back(source);
        }
        std::vector<std::string> pockets;
        // Names up to 20 places for the message. The verdict comes from the sizes below: each
        // place in leadsOut was also reached, so equal sizes mean that none was left behind.
        for (const auto& [place, point] : reached)
            if (!leadsOut.contains(place) && pockets.size() < 20)
                pockets.push_back(
                    fmt::format("({:.2f}, {:.2f})", static_cast<float>(point.X), static_cast<float>(point.Y)));
        EXPECT_EQ(leadsOut.size(), reached.size())
            << "of " << reached.size()
            << " places, these and more lead nowhere out: " << fmt::format("{}", fmt::join(pockets, " "));
    }
    EXPECT_GE(walked.size(), 2u) << "the arena and the tutorial";
}

TEST_F(ShippedDataTest, EveryStartGroupStandsAsFarFromTheMiddleAndFromTheOthersAsTheRest) {
    // A group that starts much nearer the ring's middle than the rest reaches its loot first and meets the others
    // within seconds; one that starts close beside another fights it before anybody else fights at all.
    for (const MapData& map : StaticDataManager<MapData>::Instance().Datas()) {
        SCOPED_TRACE(map.MapID);
        const glm::vec2 middle{static_cast<float>(map.InitialRingCenter.X),
                               static_cast<float>(map.InitialRingCenter.Z)};
        std::vector<glm::vec2> centres;
        for (const ReadOnlyArray<SpawnPointData>& group : map.SpawnPointsByGroup) {
            glm::vec2 sum{0, 0};
            for (const SpawnPointData& spawn : group)
                sum += glm::vec2{static_cast<float>(spawn.Point.X), static_cast<float>(spawn.Point.Z)};
            // An empty group has no centre and would divide by zero. It is left out, so the group
            // numbers in the messages count only the groups that have starts.
            if (!group.empty())
                centres.push_back(sum / static_cast<float>(group.Length()));
        }
        // One group alone has no others to be compared with.
        if (centres.size() < 2)
            continue;
        std::vector<float> reaches;
        for (const glm::vec2& centre : centres)
            reaches.push_back(glm::distance(centre, middle));
        // A sorted copy, since the reaches have to stay in step with the centres for the loop
        // below.
        std::vector<float> sorted = reaches;
        std::ranges::sort(sorted);
        const size_t half = sorted.size() / 2;
        // The mean of the middle two for an even count: 20, 22, 24 and 30 give 23. One group far
        // out of line hardly moves the median, as it would move an average.
        const float median = sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
        // As far apart as starts spread evenly round the middle at that distance would stand, give or take.
        const float even = 2 * median * std::sin(std::numbers::pi_v<float> / static_cast<float>(centres.size()));
        for (size_t i = 0; i < centres.size(); ++i) {
            SCOPED_TRACE(fmt::format("group {} at ({:.1f}, {:.1f})", i, centres[i].x, centres[i].y));
            // Bounded from below only: with a median of 23 a group must start at least 18.4 from
            // the middle, and one that starts farther out passes.
            EXPECT_GE(reaches[i], 0.8f * median) << "the others start " << median << " from the middle";
            float nearest = std::numeric_limits<float>::max();
            for (size_t j = 0; j < centres.size(); ++j) {
                if (j != i)
                    nearest = std::min(nearest, glm::distance(centres[i], centres[j]));
            }
            // The even distance is the side of a regular polygon around the middle. Four groups at
            // a median of 20 give 2 * 20 * sin(45 degrees), about 28.3, so each pair has to be at
            // least about 17 apart.
            EXPECT_GE(nearest, 0.6f * even) << "evenly spread, the starts would stand " << even << " apart";
        }
    }
}

TEST_F(ShippedDataTest, EveryDesignTableLoadsWithUniqueIds) {
    using namespace Core::AttributeDataSystem;
    std::vector<std::string> names;
    for (const TableClass& table : TableClasses()) {
        // Tables with "Editor" in their name are left out of the load, and the count below covers
        // the others.
        if (table.Name.find("Editor") == std::string_view::npos)
            names.emplace_back(table.Name);
    }
    ASSERT_EQ(names.size(), 20u);
    bool finished = false;
    AttributeDataLoader::Load(names, [&] { finished = true; });
    // Checked straight after the call, so the load has to be complete when Load returns and not
    // some frames later.
    ASSERT_TRUE(finished);

    using namespace AttributeData;
    // A server reads the same files into the same rows, without the engine.
    const auto whole = [](auto* table) {
        ASSERT_NE(table, nullptr);
        EXPECT_GT(table->GetDataCount(), 0);
        // The container is compared with the row count because two rows with one id would leave it
        // with fewer entries than rows.
        EXPECT_EQ(table->DataContainer().size(), static_cast<size_t>(table->GetDataCount()));
        using Row = std::remove_cvref_t<decltype(table->Data().front())>;
        const std::vector<Row> read = ReadTableFile<Row>(Testing::ContentDir());
        // Asserted before the loop, which reads both lists at the same index. A failure leaves
        // only this lambda, so the remaining tables are still compared.
        ASSERT_EQ(read.size(), table->Data().size()) << Row::kTable;
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_TRUE(FieldsEqual(read[i], table->Data()[i])) << Row::kTable << " row " << i;
    };
    whole(ZQ_AbilityProbabilitySoParser::Instance());
    whole(ZQ_AccessorySoParser::Instance());
    whole(ZQ_BattleItemSoParser::Instance());
    whole(ZQ_BattleItemLevelDataSoParser::Instance());
    whole(ZQ_BattleRewardSoParser::Instance());
    whole(ZQ_BeforeBundleTextSoParser::Instance());
    whole(ZQ_CharacterSoParser::Instance());
    whole(ZQ_HideRankPointDataSoParser::Instance());
    whole(ZQ_InAppPurchaseSoParser::Instance());
    whole(ZQ_ItemSoParser::Instance());
    whole(ZQ_LuckyBagSoParser::Instance());
    whole(ZQ_RankLevelSoParser::Instance());
    whole(ZQ_RankRewardSoParser::Instance());
    whole(ZQ_ShopSoParser::Instance());
    whole(ZQ_SkinSoParser::Instance());
    whole(ZQ_StageSoParser::Instance());
    whole(ZQ_SystemSettingSoParser::Instance());
    whole(ZQ_TextSoParser::Instance());
    whole(ZQ_TrainingPathLevelSoParser::Instance());
    whole(ZQ_UITextSoParser::Instance());

    // Every text that the game data names is found by the one text lookup, in all three languages.
    LocalizeUtility::LoadTables();
    // Asks twice: the lookup must give some text in the current language, and the row itself must
    // have all three columns filled. The row is read only after TryGetData has succeeded, which
    // the order of the conditions ensures.
    const auto hasText = [](int32_t id) {
        const ZQ_TextAttrData* row = nullptr;
        return !LocalizeUtility::GetLocalize(id).empty() && ZQ_TextSoParser::Instance()->TryGetData(id, row) &&
               !row->TextZH.empty() && !row->TextCN.empty() && !row->TextEN.empty();
    };
    // Some columns hold the text id as a string. The empty ones are refused first, because
    // std::stoi throws on an empty string.
    const auto hasTextIn = [&](const std::string& column) { return !column.empty() && hasText(std::stoi(column)); };
    for (const ScriptableItemData* item : DataTable::GetDataArray<ScriptableItemData>()) {
        EXPECT_TRUE(hasText(item->EditorData.ItemNameID)) << item->AssetPath();
        EXPECT_TRUE(hasText(item->EditorData.ItemEffectID)) << item->AssetPath();
        EXPECT_TRUE(hasText(item->EditorData.ItemDescriptionID)) << item->AssetPath();
    }
    for (const ScriptableTreasureData* treasure : DataTable::GetDataArray<ScriptableTreasureData>()) {
        EXPECT_TRUE(hasText(treasure->EditorData.ItemNameID)) << treasure->AssetPath();
        EXPECT_TRUE(hasText(treasure->EditorData.ItemMessageID)) << treasure->AssetPath();
    }
    for (const ScriptableDyeData* dye : DataTable::GetDataArray<ScriptableDyeData>())
        EXPECT_TRUE(hasText(dye->EditorData.DyeName)) << dye->AssetPath();
    for (const ScriptableGamePreset* preset : DataTable::GetDataArray<ScriptableGamePreset>())
        EXPECT_TRUE(hasTextIn(preset->EditorData.StageName())) << preset->AssetPath();
    for (const ScriptableCharacterData* character : DataTable::GetDataArray<ScriptableCharacterData>()) {
        const ZQ_CharacterAttrData* row = nullptr;
        // An assertion, since the lines below read through the row that it finds.
        ASSERT_TRUE(ZQ_CharacterSoParser::Instance()->TryGetData(character->EditorData.ExcelDataID, row));
        EXPECT_TRUE(hasTextIn(row->NameLL0));
        EXPECT_TRUE(hasTextIn(row->DescriptionLL1));
    }
    for (const auto& row : ZQ_ItemSoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.NameLL0) && hasTextIn(row.DescriptionLL1)) << row.ID;
    for (const auto& row : ZQ_BattleItemSoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.BattleItemNameLL0) && hasTextIn(row.DescriptionLL1)) << row.ID;
    for (const auto& row : ZQ_SkinSoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.NameLL0)) << row.ID;
    for (const auto& row : ZQ_AccessorySoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.NameLL0)) << row.ID;
    for (const auto& row : ZQ_RankLevelSoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.NameLL0)) << row.ID;
    for (const auto& row : ZQ_StageSoParser::Instance()->Data())
        EXPECT_TRUE(hasTextIn(row.Name) && hasTextIn(row.Title) && hasTextIn(row.Info)) << row.ID;
    LocalizeUtility::UnloadTables();
}

TEST_F(ShippedDataTest, EachTextTableKeepsToTheRangeThatTheLookupGivesIt) {
    // The lookup reads ids below UITextMax from the screens' table and the others from the game data's, so an id
    // outside its table's range is never shown, and the two tables can never answer for the same id.
    using namespace AttributeData;
    ZQ_UITextSoParser::LoadSO({});
    ZQ_TextSoParser::LoadSO({});
    for (const auto& row : ZQ_UITextSoParser::Instance()->Data())
        EXPECT_LT(row.ID, LocalizeUtility::UITextMax) << "screen text " << row.ID;
    // The limit itself belongs to the game data: an id equal to UITextMax is right here and wrong
    // in the screens' table above.
    for (const auto& row : ZQ_TextSoParser::Instance()->Data())
        EXPECT_GE(row.ID, LocalizeUtility::UITextMax) << "game data text " << row.ID;
}

TEST_F(ShippedDataTest, EveryMarkTypeHasALookAndSoulsStay) {
    using ::Dravik::Gameplay::ZQ::MarkConfig;
    using ::Dravik::Gameplay::ZQ::ZQMarkType;
    // Registered before the load below, which has to make an object of this type from the file.
    Types().Add<::Dravik::Gameplay::ZQ::MarkConfigTable>();
    const auto table = Engine::Resources::Load<::Dravik::Gameplay::ZQ::MarkConfigTable>("config/MarkConfigTable");
    // The types are listed by hand, so a new mark type is covered only once it is added here.
    for (const ZQMarkType type :
         {ZQMarkType::Player, ZQMarkType::Battle, ZQMarkType::SoulNotPossessed, ZQMarkType::SoulPossessed,
          ZQMarkType::Mark, ZQMarkType::Treature, ZQMarkType::TreatureNo, ZQMarkType::Landmark, ZQMarkType::Footprint,
          ZQMarkType::Other}) {
        const MarkConfig* config = nullptr;
        EXPECT_TRUE(table->TryGetConfig(type, config)) << static_cast<int>(type);
    }
    const MarkConfig* soul = nullptr;
    ASSERT_TRUE(table->TryGetConfig(ZQMarkType::SoulPossessed, soul));
    // The table must hold both for a possessed soul: AutoRevert set, and a RevertFrame below zero
    // rather than a frame count that would run out.
    EXPECT_TRUE(soul->AutoRevert);
    EXPECT_LT(soul->RevertFrame, 0);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
