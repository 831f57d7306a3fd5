#include "client/tools/mapeditor/ObstacleTriggerPreview.h"
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "client/assets/AssetsModule.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/tools/ToolsModule.h"
#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "client/view/ViewModule.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <optional>

namespace Dravik::ZQ::MapEditor {
namespace {

using namespace Gameplay::ZQ::GameData;

constexpr int32_t kArena = 1;
constexpr int32_t kCrate = 1;
constexpr int32_t kTurret = 3;
constexpr int32_t kSpikeTrap = 4;
constexpr int32_t kTurretFire = 3;
// Obstacles and triggers made for these tests, beside the shipped ones.
constexpr int32_t kSpawner = 901;   // spawns a turret and two crates around itself
constexpr int32_t kLooped = 902;    // spawns itself
constexpr int32_t kVolley = 903;    // shoots a bolt that splits
constexpr int32_t kDudVolley = 904; // a proximity projectile trigger without a projectile
constexpr int32_t kTwice = 905;     // the spawner's trigger in two slots

/// The shipped arena's obstacle spawns shown by the editor's obstacle tab, over real obstacle and projectile views.
class ObstacleTriggerPreviewTest : public Testing::HostTest {
protected:
    ObstacleTriggerPreviewTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterEffects(Types());
        RegisterView(Types());
        RegisterTools(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        // The engine's shutdown forgets the tables, so each test loads its own.
        ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        AddTestData();
        ScriptableMapData* arena = nullptr;
        EXPECT_TRUE(DataTable::TryGetData(kArena, arena));
        map = arena->EditorData;
        SaveTriggers();
        SceneObject& root = Spawn(R"({"Name": "Editor", "MapEditorObstacles": {"ObstacleManager": "Obstacles",
            "ProjectileManager": "Projectiles", "MainCamera": "Camera"},
            "Children": [
              {"Name": "Camera", "Active": false},
              {"Name": "Obstacles", "ObstacleManager": {}, "ObjectReusePool": {"Parent": "Obstacles", "Base": "Obstacles/Base"},
               "Children": [{"Name": "Base", "Active": false, "ObstacleObj": {}}]},
              {"Name": "Projectiles", "ProjectileManager": {}, "ObjectReusePool": {"Parent": "Projectiles", "Base": "Projectiles/Base"},
               "Children": [{"Name": "Base", "Active": false, "ProjectileObj": {}}]},
              {"Name": "Points", "ObjectReusePool": {"Parent": "Points", "Base": "Points/Base"},
               "Children": [{"Name": "Base", "Active": false, "TransformChangedManager": {},
                             "MapPointProjector": {"_transformChangedManager": "Points/Base"}}]}]})");
        tab = root.GetComponent<MapEditorObstacles>();
        obstacles = root.FindChild("Obstacles")->GetComponent<ObstacleManager>();
        projectiles = root.FindChild("Projectiles")->GetComponent<ProjectileManager>();
        points = root.FindChild("Points")->GetComponent<ObjectReusePool>();
        camera = root.FindChild("Camera");
        tab->SetMap(&map);
        clock.emplace();
    }

    void TearDown() override {
        RestoreTriggers();
        HostTest::TearDown();
    }

    static std::shared_ptr<ScriptableObstacleTriggerData> Trigger(int32_t id, EditorTriggerType type,
                                                                  EditorTriggerEffect effect) {
        auto trigger = std::make_shared<ScriptableObstacleTriggerData>();
        trigger->EditorData.ObstacleTriggerID = id;
        trigger->EditorData.Type = type;
        trigger->EditorData.TriggerEffect = effect;
        return trigger;
    }
    template <typename T>
    static void Link(DataReference<T>& reference, int32_t id) {
        T* target = nullptr;
        ASSERT_TRUE(DataTable::TryGetData(id, target)) << id;
        reference.Address = "test";
        reference.Target = target;
    }
    static EditorTriggerObstacleSpawnData Record(int32_t obstacleID, Vec3 offset, float rotation = 0) {
        EditorTriggerObstacleSpawnData record;
        Link(record.Obstacle, obstacleID);
        record.Transform.Position = {
            {Fix16(offset.x).RawValue()}, {Fix16(offset.y).RawValue()}, {Fix16(offset.z).RawValue()}};
        record.Transform.Rotation = {Fix16(rotation).RawValue()};
        return record;
    }
    /// Looks like the barricade, which has no trigger.
    static std::shared_ptr<ScriptableObstacleData> Obstacle(int32_t id) {
        ScriptableObstacleData* barricade = nullptr;
        EXPECT_TRUE(DataTable::TryGetData(5, barricade));
        auto obstacle = std::make_shared<ScriptableObstacleData>();
        obstacle->EditorData = barricade->EditorData;
        obstacle->EditorData.ObstacleID = id;
        return obstacle;
    }

    /// Test obstacles: a spawner whose trigger places a turret 2 along X and two crates, one that places itself, a
    /// volley whose bolt launches a second bolt 5 frame units into its flight and a third past its end, and a volley
    /// with no projectile.
    static void AddTestData() {
        auto& triggers = InternalTable<ScriptableObstacleTriggerData>::Instance();
        auto& obstacles = InternalTable<ScriptableObstacleData>::Instance();
        auto& projectilesTable = InternalTable<ScriptableProjectileData>::Instance();
        auto& actions = InternalTable<ScriptableActionData>::Instance();

        auto spawn = Trigger(kSpawner, EditorTriggerType::Spawn, EditorTriggerEffect::SpawnObstacle);
        triggers.Add(spawn);
        auto loop = Trigger(kLooped, EditorTriggerType::Spawn, EditorTriggerEffect::SpawnObstacle);
        triggers.Add(loop);
        auto volley = Trigger(kVolley, EditorTriggerType::Proximity, EditorTriggerEffect::SpawnProjectile);
        triggers.Add(volley);
        auto dud = Trigger(kDudVolley, EditorTriggerType::Proximity, EditorTriggerEffect::SpawnProjectile);
        triggers.Add(dud);

        // A bolt of 12 frame units whose action launches the turret's bolt at frame unit 5 and another at 40.
        ScriptableProjectileData* turretBolt = nullptr;
        ASSERT_TRUE(DataTable::TryGetData(901, turretBolt));
        auto splitAction = std::make_shared<ScriptableActionData>();
        splitAction->EditorData = turretBolt->EditorData.InitActionID.Get()->EditorData;
        splitAction->EditorData.ActionID = 9901;
        splitAction->EditorData.TotalFrame = EditorFrameUnit{12};
        for (const int32_t frame : {5, 40}) {
            EditorProjectileSpawn child;
            child.Frame = EditorFrameUnit{frame};
            child.ProjectileID.Address = "test";
            child.ProjectileID.Target = turretBolt;
            splitAction->EditorData.Projectiles.push_back(child);
        }
        actions.Add(splitAction);
        auto split = std::make_shared<ScriptableProjectileData>();
        split->EditorData = turretBolt->EditorData;
        split->EditorData.ProjectileID = 9902;
        split->EditorData.InitActionID.Address = "test";
        split->EditorData.InitActionID.Target = splitAction.get();
        projectilesTable.Add(split);
        volley->EditorData.SpawnProjectileID.Address = "test";
        volley->EditorData.SpawnProjectileID.Target = split.get();

        for (const auto& [id, trigger] :
             {std::pair{kSpawner, spawn}, {kLooped, loop}, {kVolley, volley}, {kDudVolley, dud}}) {
            auto obstacle = Obstacle(id);
            obstacle->EditorData.ObstacleTriggerID0.Address = "test";
            obstacle->EditorData.ObstacleTriggerID0.Target = trigger.get();
            obstacles.Add(obstacle);
        }
        auto twice = Obstacle(kTwice);
        for (auto* slot : {&twice->EditorData.ObstacleTriggerID0, &twice->EditorData.ObstacleTriggerID2}) {
            slot->Address = "test";
            slot->Target = spawn.get();
        }
        obstacles.Add(twice);
        spawn->EditorData.ObstacleSpawnDatas = {Record(kTurret, {2, 0, 0}), Record(kCrate, {0, 0, 2}),
                                                Record(kCrate, {-2, 0, 0})};
        loop->EditorData.ObstacleSpawnDatas = {Record(kLooped, {3, 0, 0})};
    }

    static TriggerData& TriggerOf(int32_t id) {
        TriggerData* trigger = nullptr;
        EXPECT_TRUE(DataTable::TryGetData(id, trigger));
        return *trigger;
    }
    /// Tests edit the spawner's records and the turret's trigger type; each starts from the shipped ones.
    void SaveTriggers() {
        savedSpawner = TriggerOf(kSpawner).EditorData.ObstacleSpawnDatas;
        savedFireType = TriggerOf(kTurretFire).EditorData.Type;
    }
    void RestoreTriggers() {
        TriggerOf(kSpawner).EditorData.ObstacleSpawnDatas = savedSpawner;
        TriggerOf(kTurretFire).EditorData.Type = savedFireType;
    }

    /// Puts obstacle `obstacleID` at spawn `index` of the map.
    void Place(size_t index, int32_t obstacleID, Vec3 at = {0, 0, 0}) {
        if (map.ObstacleSpawnDatas.size() <= index)
            map.ObstacleSpawnDatas.resize(index + 1);
        auto& spawn = map.ObstacleSpawnDatas[index];
        Link(spawn.Obstacle, obstacleID);
        spawn.Transform.Position = {{Fix16(at.x).RawValue()}, {Fix16(at.y).RawValue()}, {Fix16(at.z).RawValue()}};
    }
    /// Lets `ms` pass, then runs the previews once.
    void Play(int64_t ms) {
        clock->Advance(ms);
        RunFrames(1);
    }
    const ProjectileObj* ViewOf(const ProjectileMovement& movement) const {
        return projectiles->Find(GameCore::Entity{movement.EntityIndex, 0});
    }
    static bool Shown(const ProjectileMovement& movement) {
        return movement.ProjectileObject && movement.ProjectileObject->IsActiveSelf();
    }

    EditorMapData map;
    TriggerObstacleRecords savedSpawner;
    EditorTriggerType savedFireType{};
    MapEditorObstacles* tab = nullptr;
    ObstacleManager* obstacles = nullptr;
    ProjectileManager* projectiles = nullptr;
    ObjectReusePool* points = nullptr;
    SceneObject* camera = nullptr;
    std::optional<Dravik::ManualClock> clock;
};

// The arena's turrets fire through a proximity trigger, and each (spawns 10 and 11) previews its bolt: it leaves 1
// above and 1 ahead of the turret, flies along +Z, one trajectory point per logic frame, and disappears once the 49
// frame units of its action have passed as logic frames, at a third of battle speed. The same trigger as a natural one
// launches nothing in a battle and so previews nothing. Crates, gold crates, spikes, barricades and the fan have
// triggers that launch nothing: their previews stop at once.
TEST_F(ObstacleTriggerPreviewTest, TheArenaTurretsReplayTheirBoltFlightAndTheOtherObstaclesPreviewNothing) {
    tab->CheckObstacleData();
    ASSERT_EQ(tab->Obstacles.size(), 18u);
    EXPECT_EQ(obstacles->Count(), 18);
    EXPECT_THAT(tab->ObstacleEntityIndexes(),
                testing::ElementsAreArray({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(tab->NewObstacleCache().size(), 18u) << "every view is new";
    EXPECT_TRUE(camera->IsActiveSelf());
    EXPECT_EQ(projectiles->Count(), 2) << "one bolt per turret";

    const auto spawns = map.ObstacleSpawnDatas;
    map.ObstacleSpawnDatas.clear();
    tab->CheckObstacleData();
    EXPECT_EQ(tab->Preview(10), nullptr) << "removed obstacles take their previews";
    TriggerOf(kTurretFire).EditorData.Type = EditorTriggerType::Natural;
    map.ObstacleSpawnDatas = spawns;
    tab->CheckObstacleData();
    EXPECT_EQ(projectiles->Count(), 0) << "a natural trigger previews nothing";

    map.ObstacleSpawnDatas.clear();
    tab->CheckObstacleData();
    TriggerOf(kTurretFire).EditorData.Type = EditorTriggerType::Proximity;
    map.ObstacleSpawnDatas = spawns;
    tab->CheckObstacleData();
    ASSERT_EQ(projectiles->Count(), 2) << "one bolt per turret";

    for (int32_t i = 0; i < 18; ++i) {
        const ObstacleSpawnData* preview = tab->Preview(i);
        ASSERT_NE(preview, nullptr) << i;
        EXPECT_EQ(preview->Projectiles().size(), i == 10 || i == 11 ? 1u : 0u) << i;
        EXPECT_TRUE(preview->IsPlayProjectiles()) << "a new obstacle starts its preview at once";
    }
    const ProjectileMovement& bolt = tab->Preview(10)->Projectiles()[0];
    EXPECT_EQ(bolt.ProjectileID, 901);
    EXPECT_EQ(bolt.EndFrame, 49);
    ASSERT_EQ(bolt.Positions.size(), 50u) << "the start and one point per frame unit";
    EXPECT_NEAR(glm::distance(bolt.Positions[0], Vec3(16.5f, 2.2f, 17.5f)), 0, 1e-3f);
    EXPECT_NEAR(bolt.Positions[49].x, 16.5f, 1e-3f);
    EXPECT_NEAR(bolt.Positions[49].z - bolt.Positions[0].z, 12 * 49 / 60.0f, 0.05f) << "12 a second for 49 units";
    EXPECT_TRUE(Shown(bolt));

    Play(50);
    EXPECT_FALSE(tab->Preview(0)->IsPlayProjectiles()) << "a crate drops loot: nothing to replay";
    EXPECT_TRUE(tab->Preview(10)->IsPlayProjectiles());

    Play(1000); // logic frame 21
    EXPECT_EQ(tab->Preview(10)->CurrentFrame(), 21);
    EXPECT_EQ(ViewOf(bolt)->TargetPosition(), bolt.Positions[21]);
    EXPECT_TRUE(Shown(bolt));

    Play(1400); // logic frame 49: past the end
    EXPECT_FALSE(Shown(bolt));
    EXPECT_FALSE(tab->Preview(10)->IsPlayProjectiles());

    tab->PlayAllObstacles();
    EXPECT_TRUE(Shown(bolt)) << "played again from the start";
    EXPECT_TRUE(tab->Preview(0)->IsPlayProjectiles());
    EXPECT_EQ(ViewOf(bolt)->TargetPosition(), bolt.Positions[0]);
}

// Spawn 1 changes from a crate to a turret: its view is replaced at the same entity index and only it counts as new,
// and its preview, playing before, is switched off and then on again with the turret's bolt. Removing the last
// obstacle takes its view and its preview's bolt with it and frees its entity index for the next new obstacle.
TEST_F(ObstacleTriggerPreviewTest, ARefreshReplacesChangedViewsInPlaceAndRemovedObstaclesTakeTheirPreviews) {
    tab->CheckObstacleData();
    Place(1, kTurret, {7.5f, 0, -4.5f});
    tab->CheckObstacleData();
    EXPECT_THAT(tab->NewObstacleCache(), testing::ElementsAre(1));
    EXPECT_EQ(tab->ObstacleEntityIndexes()[1], 1);
    ASSERT_NE(tab->Obstacles[1].Get(), nullptr);
    EXPECT_EQ(tab->Obstacles[1]->ObstacleID(), kTurret);
    EXPECT_EQ(obstacles->GetObstacleObj(1), tab->Obstacles[1].Get());
    EXPECT_TRUE(tab->Preview(1)->IsPlayProjectiles()) << "switched off, then on again";
    ASSERT_EQ(tab->Preview(1)->Projectiles().size(), 1u);
    EXPECT_EQ(projectiles->Count(), 3);

    // Spawn 11 is the second turret; dropping the last seven obstacles takes its bolt along.
    map.ObstacleSpawnDatas.resize(11);
    tab->CheckObstacleData();
    EXPECT_EQ(tab->Obstacles.size(), 11u);
    EXPECT_EQ(obstacles->Count(), 11);
    EXPECT_EQ(tab->Preview(11), nullptr);
    EXPECT_EQ(projectiles->Count(), 2) << "spawn 10's turret and spawn 1's";
    map.ObstacleSpawnDatas.resize(10);
    tab->CheckObstacleData();
    EXPECT_EQ(projectiles->Count(), 1);
    EXPECT_THAT(tab->PreviewOwner().ObstacleEntityIndexesPool(), testing::ElementsAre(17, 16, 15, 14, 13, 12, 11, 10));

    Place(10, kSpikeTrap);
    tab->CheckObstacleData();
    EXPECT_EQ(tab->ObstacleEntityIndexes()[10], 17) << "the oldest freed index first";

    // Moving a view by code reports like a designer's drag, once, on the next frame.
    std::vector<int32_t> moved;
    tab->OnObstacleTransformChangedEvent.Add([&](int32_t index) { moved.push_back(index); });
    RunFrames(1);
    moved.clear();
    tab->Obstacles[4]->Owner().SetPosition({1, 0, 1});
    RunFrames(2);
    EXPECT_THAT(moved, testing::ElementsAre(4));
}

// Moving a turret rebuilds its preview, whose new bolt waits unplayed: hidden, not standing at the spawn transform,
// until the preview is played again.
TEST_F(ObstacleTriggerPreviewTest, AMovedObstaclesRebuiltBoltStaysHiddenUntilItIsPlayedAgain) {
    TriggerOf(kTurretFire).EditorData.Type = EditorTriggerType::Proximity;
    tab->CheckObstacleData();
    ASSERT_EQ(tab->Obstacles[10]->ObstacleID(), kTurret);
    map.ObstacleSpawnDatas[10].Transform.Position.X.Raw += 1024;
    tab->CheckObstacleData();
    ASSERT_EQ(tab->Preview(10)->Projectiles().size(), 1u);
    const ProjectileMovement& bolt = tab->Preview(10)->Projectiles()[0];
    ASSERT_NE(ViewOf(bolt), nullptr);
    EXPECT_FALSE(Shown(bolt));
    Play(100);
    EXPECT_FALSE(Shown(bolt));

    tab->PlayAllObstacles();
    EXPECT_TRUE(Shown(bolt));
}

// The spawner's trigger places a turret 2 along X and two crates around it; the turret child previews its own bolt
// and plays it at once. Moving the turret 2 further writes its offset and yaw back into the trigger, shrinking the
// trigger's list to one record and rebuilding leaves one child, and clearing the pack returns every index.
TEST_F(ObstacleTriggerPreviewTest, ASpawnTriggerPlacesItsObstaclesWhoseMovesWriteBackIntoTheTrigger) {
    Place(0, kSpawner, {1, 0, 1});
    map.ObstacleSpawnDatas.resize(1);
    tab->CheckObstacleData();
    TriggerData& trigger = TriggerOf(kSpawner);
    ObstaclePack* pack = tab->Preview(0)->Pack(trigger);
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->Obstacles.size(), 3u);
    EXPECT_THAT(pack->EntityIndex, testing::ElementsAre(1, 2, 3)) << "children share the obstacle queue";
    EXPECT_EQ(pack->Obstacles[0]->ObstacleID(), kTurret);
    EXPECT_NEAR(glm::distance(pack->Obstacles[0]->Owner().Position(), Vec3(3, 0, 1)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(pack->Obstacles[1]->Owner().Position(), Vec3(1, 0, 3)), 0, 1e-4f);
    const ObstacleSpawnData& turret = *pack->ObstacleSpawnDatas[0];
    ASSERT_EQ(turret.Projectiles().size(), 1u);
    EXPECT_TRUE(turret.IsPlayProjectiles()) << "a new child plays in the same call";
    EXPECT_NEAR(glm::distance(turret.Projectiles()[0].Positions[0], Vec3(3, 1, 2)), 0, 1e-3f);
    Play(1000);
    EXPECT_EQ(ViewOf(turret.Projectiles()[0])->TargetPosition(), turret.Projectiles()[0].Positions[20])
        << "the children replay beside their parent";

    RunFrames(1);
    SceneObject* child = tab->SelectTriggerObstacle(0, trigger, 0);
    ASSERT_EQ(child, &pack->Obstacles[0]->Owner());
    EXPECT_EQ(tab->SelectTriggerObstacle(0, trigger, 3), nullptr);
    child->SetPosition({5, 0, 1});
    child->SetEulerAngles({0, 90, 0});
    RunFrames(2);
    const EditorTransform& written = trigger.EditorData.ObstacleSpawnDatas[0].Transform;
    EXPECT_EQ(written.Position.X.Raw, 4096) << "4 along X from the parent";
    EXPECT_EQ(written.Position.Y.Raw, 0);
    EXPECT_EQ(written.Position.Z.Raw, 0);
    EXPECT_NEAR(static_cast<float>(written.Rotation.Source()), 1.5708f, 2e-3f) << "the parent's yaw is 0";

    trigger.EditorData.ObstacleSpawnDatas.resize(1);
    tab->CheckObstacleTriggerData(trigger);
    EXPECT_EQ(pack->Obstacles.size(), 1u);
    EXPECT_EQ(pack->ObstacleSpawnDatas.size(), 1u);
    EXPECT_EQ(pack->TransformManagers.size(), 1u);
    EXPECT_EQ(obstacles->Count(), 2);
    EXPECT_NEAR(glm::distance(pack->Obstacles[0]->Owner().Position(), Vec3(5, 0, 1)), 0, 1e-4f);

    map.ObstacleSpawnDatas.clear();
    tab->CheckObstacleData();
    EXPECT_EQ(obstacles->Count(), 0) << "the removed spawner takes its pack with it";
    EXPECT_EQ(projectiles->Count(), 0);
}

// An obstacle whose trigger spawns itself gets one child view with no pack of its own, so the preview ends. Removing
// it returns both indexes. An obstacle naming the same spawn trigger twice gets one pack.
TEST_F(ObstacleTriggerPreviewTest, ATriggerThatSpawnsItsOwnObstacleStopsAtTheFirstChild) {
    Place(0, kLooped);
    Place(1, kTwice, {10, 0, 0});
    map.ObstacleSpawnDatas.resize(2);
    tab->CheckObstacleData();
    ObstaclePack* pack = tab->Preview(0)->Pack(TriggerOf(kLooped));
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->ObstacleSpawnDatas.size(), 1u);
    EXPECT_EQ(pack->ObstacleSpawnDatas[0]->PackCount(), 0u);
    EXPECT_EQ(tab->Preview(1)->PackCount(), 1u);
    EXPECT_EQ(obstacles->Count(), 2 + 1 + 3);

    map.ObstacleSpawnDatas.clear();
    tab->CheckObstacleData();
    EXPECT_EQ(obstacles->Count(), 0);
    EXPECT_EQ(tab->PreviewOwner().ObstacleEntityIndexesPool().size(), 6u);
}

// A loop through another obstacle: the spawner places the self-spawning obstacle, whose trigger is made to place the
// spawner again. That spawner is the third view and makes no pack, as its id is already above it.
TEST_F(ObstacleTriggerPreviewTest, ATriggerLoopThroughAnotherObstacleStopsWhereAnIdRepeats) {
    const TriggerObstacleRecords savedLoop = TriggerOf(kLooped).EditorData.ObstacleSpawnDatas;
    TriggerOf(kSpawner).EditorData.ObstacleSpawnDatas = {Record(kLooped, {2, 0, 0})};
    TriggerOf(kLooped).EditorData.ObstacleSpawnDatas = {Record(kSpawner, {2, 0, 0})};
    Place(0, kSpawner);
    map.ObstacleSpawnDatas.resize(1);
    tab->CheckObstacleData();
    TriggerOf(kLooped).EditorData.ObstacleSpawnDatas = savedLoop;

    const ObstaclePack* first = tab->Preview(0)->Pack(TriggerOf(kSpawner));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->ObstacleSpawnDatas.size(), 1u);
    const ObstaclePack* second = first->ObstacleSpawnDatas[0]->Pack(TriggerOf(kLooped));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->ObstacleSpawnDatas.size(), 1u);
    EXPECT_EQ(second->ObstacleSpawnDatas[0]->ObstacleID(), kSpawner);
    EXPECT_EQ(second->ObstacleSpawnDatas[0]->PackCount(), 0u);
    EXPECT_EQ(obstacles->Count(), 3);
}

// The volley's bolt launches a child at frame unit 5, which stays hidden until logic frame 5, then shows without
// moving and follows its own trajectory from the parent's point 5. The spawn at 40 lies past the parent's 12 units
// and is skipped, as is the volley that names no projectile and a turret trigger of type Natural: no index, no view.
TEST_F(ObstacleTriggerPreviewTest, AChildProjectileShowsFromItsSpawnFrameAndUnpreviewableOnesTakeNothing) {
    Place(0, kVolley);
    Place(1, kDudVolley, {5, 0, 0});
    map.ObstacleSpawnDatas.resize(2);
    tab->CheckObstacleData();
    ASSERT_EQ(tab->Preview(0)->Projectiles().size(), 1u);
    EXPECT_TRUE(tab->Preview(1)->Projectiles().empty());
    const ProjectileMovement& bolt = tab->Preview(0)->Projectiles()[0];
    ASSERT_EQ(bolt.Projectiles.size(), 1u) << "the spawn past the parent's flight is skipped";
    EXPECT_EQ(projectiles->Count(), 2);
    EXPECT_EQ(tab->PreviewOwner().ProjectileEntityNewIndex(), 2);
    const ChildProjectileMovement& split = bolt.Projectiles[0];
    EXPECT_EQ(split.StartFrame, 5);
    EXPECT_EQ(split.EndFrame, 5 + 49);
    EXPECT_EQ(split.Positions[0], bolt.Positions[5]);
    EXPECT_TRUE(Shown(bolt));
    EXPECT_FALSE(Shown(split));

    Play(200); // logic frame 4
    EXPECT_FALSE(Shown(split));
    Play(50); // logic frame 5
    EXPECT_TRUE(Shown(split));
    EXPECT_EQ(ViewOf(split)->TargetPosition(), split.Positions[0]) << "its first visible step does not move it";
    Play(100); // logic frame 7
    EXPECT_EQ(ViewOf(split)->TargetPosition(), split.Positions[2]);
    EXPECT_TRUE(Shown(bolt)) << "its 12 frame units last 12 logic frames";
    Play(300); // logic frame 13
    EXPECT_FALSE(Shown(bolt));
    EXPECT_EQ(ViewOf(split)->TargetPosition(), split.Positions[8]);
    EXPECT_TRUE(tab->Preview(0)->IsPlayProjectiles()) << "while the child flies";

    TriggerOf(kTurretFire).EditorData.Type = EditorTriggerType::Natural;
    Place(1, kTurret, {5, 0, 0});
    tab->CheckObstacleData();
    EXPECT_TRUE(tab->Preview(1)->Projectiles().empty()) << "a natural trigger shows no projectile";
    EXPECT_EQ(projectiles->Count(), 2);
}

// The map data display's copy: a pack gets a point marker per record at its child, a trigger named twice moves the
// same views again, and clearing the preview returns the markers, the child views with their own packs and bolts,
// and every index.
TEST_F(ObstacleTriggerPreviewTest, TheDisplaysPreviewClearsEverythingItMadeAtEveryDepth) {
    TriggerPreviewOwner owner(TriggerPreviewOwner::Kind::Display, obstacles, projectiles, camera, points);
    auto preview = owner.MakePreview(kTwice, {1, 0, 1}, Fix16::Zero, Quat{1, 0, 0, 0});
    ObstaclePack* pack = preview->Pack(TriggerOf(kSpawner));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(preview->PackCount(), 1u);
    ASSERT_EQ(pack->Cubes.size(), 3u);
    EXPECT_NEAR(glm::distance(pack->Cubes[0]->Owner().Position(), Vec3(3, 0, 1)), 0, 1e-4f);
    EXPECT_EQ(pack->ObstacleSpawnDatas.size(), 3u) << "the second slot made no new previews";
    EXPECT_EQ(obstacles->Count(), 3);
    EXPECT_EQ(projectiles->Count(), 1) << "the turret child's bolt";
    EXPECT_TRUE(pack->ObstacleSpawnDatas[0]->IsPlayProjectiles());

    auto looped = owner.MakePreview(kLooped, {-5, 0, -5}, Fix16::Zero, Quat{1, 0, 0, 0});
    EXPECT_EQ(obstacles->Count(), 4);

    preview->ClearAllObj();
    looped->ClearAllObj();
    EXPECT_EQ(obstacles->Count(), 0);
    EXPECT_EQ(projectiles->Count(), 0);
    EXPECT_EQ(owner.ObstacleEntityIndexesPool().size(), 4u);
    EXPECT_EQ(owner.ProjectileEntityIndexesPool().size(), 1u);
    EXPECT_EQ(preview->PackCount(), 0u);
    int shownMarkers = 0;
    for (const SceneObject* child : points->Owner().Children())
        shownMarkers += child->IsActiveSelf() && child->GetComponent<MapPointProjector>() ? 1 : 0;
    EXPECT_EQ(shownMarkers, 0) << "the markers went back to their pool";
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
