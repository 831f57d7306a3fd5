/*
 * Checks the client's views of battle objects, such as projectiles, obstacles, loot, force fields,
 * judge spheres and souls, and helpers around them such as the target lock, the ring simulator and
 * the cooldown check. The pooled managers take a view from a reuse pool on spawn, record it under
 * an index or entity and give it up on despawn, destroy or rollback. The fixture registers the
 * component types, loads the data tables and creates the LOD manager in which views hold a slot.
 * Tests that need special obstacle data copy the crate's, give the copy an ID of its own and add
 * it to the table before spawning.
 */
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
#include "client/battlescreen/FloatDamageInfo.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/settings/CustomLODManager.h"
#include "client/view/ForceFieldViews.h"
#include "client/view/InteractViews.h"
#include "client/view/JudgeBoxViews.h"
#include "client/view/LockController.h"
#include "client/view/LootItemViews.h"
#include "client/view/ObstaclePreview.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ProjectileViews.h"
#include "client/view/RingShrinkingSimulator.h"
#include "client/view/SoulViews.h"
#include "client/view/ViewModule.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderAssets.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableObstacleData;
using Gameplay::ZQ::GameData::ScriptableProjectileData;

// Both IDs have to exist in the loaded tables. Tests that read the data itself assert the lookup
// first.
constexpr int32_t kArrow = 202;
constexpr int32_t kCrate = 1;

class WorldViewsTest : public Testing::HostTest {
protected:
    WorldViewsTest() {
        // The templates below name their components as text, so the types are registered before
        // anything is spawned from one.
        Engine::RegisterRender(Types());
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterEffects(Types());
        RegisterView(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        // The engine's shutdown forgets the tables, so each test loads its own.
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        // Created before any view, because views take their slots in it and the slot test counts
        // them.
        lod = &SceneObject::Create("LOD").AddComponent<CustomLODManager>();
    }

    /// A manager on an object with a pool of at most `limit` copies of a view carrying `view`; 0 is no limit.
    template <typename TManager>
    TManager& MakeManager(std::string_view view, int limit) {
        // The pool sits on the spawned object itself and copies its inactive child "Base". `view`
        // is spliced in as the name of a component with empty settings, so "LootItemObj" yields a
        // child holding one LootItemObj.
        const std::string json = R"({"ObjectReusePool": {"Parent": ".", "Base": "Base", "PoolMaxCount": )" +
                                 std::to_string(limit) + R"(}, "Children": [{"Name": "Base", "Active": false, ")" +
                                 std::string(view) + R"(": {}}]})";
        // The manager is added last, when the pool and its base already exist on the object.
        return Spawn(json).AddComponent<TManager>();
    }

    CustomLODManager* lod = nullptr;
};

TEST_F(WorldViewsTest, AViewIsShownOnlyInViewAndWithinItsBand) {
    auto& view = SceneObject::Create("View").AddComponent<ProjectileObj>();
    EXPECT_FALSE(view.ObjVisible()) << "a new view starts hidden until the manager reports it in view";
    struct Case {
        int Band;
        bool InView;
        bool Shown;
    };
    // Both conditions are needed: bands 0 and 2 show a view that is in view, band 3 hides it, and
    // out of view no near band helps.
    for (const auto& [band, inView, shown] : {Case{0, true, true}, Case{2, true, true}, Case{3, true, false},
                                              Case{0, false, false}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << "band " << band << (inView ? ", in view" : ", out of view"));
        view.SetVisible(inView);
        view.SetDistanceBand(band);
        EXPECT_EQ(view.ObjVisible(), shown);
    }
    view.Clear();
    EXPECT_FALSE(view.ObjVisible()) << "cleared, the flag is unset";
}

TEST_F(WorldViewsTest, ARadiusOfZeroOrLessStandsForTheDefault) {
    auto& view = SceneObject::Create("View").AddComponent<ProjectileObj>();
    for (const float radius : {0.0f, -3.0f}) {
        // Setting 5 first tells the default of 2 apart from a call that was merely ignored, which
        // would leave 5.
        view.UpdateBoundingRadius(5);
        view.UpdateBoundingRadius(radius);
        EXPECT_EQ(view.BoundRadius(), 2.0f);
    }
}

TEST_F(WorldViewsTest, AnUnregisteredViewLeavesTheSlotItOnceHadAlone) {
    auto& first = SceneObject::Create("First").AddComponent<ProjectileObj>();
    auto& second = SceneObject::Create("Second").AddComponent<ProjectileObj>();
    second.Owner().SetPosition({7, 0, 7});
    second.UpdateBoundingSphere();
    ASSERT_EQ(lod->Count(), 2);
    ASSERT_EQ(first.Index(), 0);
    // Deactivating a view unregisters it. The second view moves from slot 1 to slot 0, the slot
    // number the first one held.
    first.Owner().SetActive(false);
    ASSERT_EQ(second.Index(), 0) << "the last object moves into the freed slot";

    first.Owner().SetPosition({-40, 0, -40});
    // An update that trusted the old index would write (-40, 0, -40) over the second view's
    // sphere.
    first.UpdateBoundingSphere();
    EXPECT_EQ(lod->SphereCenter(0), Vec3(7, 0, 7)) << "the stale index now belongs to the other view";
    EXPECT_FALSE(first.IsRegistered());
}

TEST_F(WorldViewsTest, AFullPoolGivesNoViewAndNothingIsRecorded) {
    // Each pool holds one view, so each second spawn finds it empty. A refused spawn must leave no
    // record behind: the count stays at 1 and, where it is asked for, the spawn frame is -1.
    auto& projectiles = MakeManager<ProjectileManager>("ProjectileObj", 1);
    auto& obstacles = MakeManager<ObstacleManager>("ObstacleObj", 1);
    auto& loot = MakeManager<LootItemManager>("LootItemObj", 1);
    auto& fields = MakeManager<ForceFieldManager>("ForceFieldObj", 1);

    const GameCore::Transform at{{Fix16(1), Fix16::Zero, Fix16(1)}, Fix16::Zero};
    EXPECT_NE(projectiles.Spawn(1, {0, 1}, kArrow, true, at), nullptr);
    EXPECT_EQ(projectiles.Spawn(1, {1, 1}, kArrow, true, at), nullptr);
    EXPECT_EQ(projectiles.Count(), 1);
    EXPECT_EQ(projectiles.SpawnFrameOf({1, 1}), -1);

    EXPECT_NE(obstacles.Spawn(1, 0, kCrate, {1, 0, 1}, 0, true), nullptr);
    EXPECT_EQ(obstacles.Spawn(1, 1, kCrate, {2, 0, 1}, 0, true), nullptr);
    EXPECT_EQ(obstacles.Count(), 1);

    // Loot is judged by its count alone, as the result of Spawn is not used here.
    loot.Spawn({0, 1}, {1, {}, 2, 0});
    loot.Spawn({1, 1}, {1, {}, 2, 0});
    EXPECT_EQ(loot.Count(), 1);

    EXPECT_NE(fields.Spawn(1, 0, 2, {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(fields.Spawn(1, 1, 2, {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(fields.Count(), 1);
    EXPECT_EQ(fields.SpawnFrameOf(1), -1);

    // A freed view serves the next spawn.
    projectiles.Despawn({0, 1});
    // The same entity that was refused above now gets a view, so the refusal did not block its
    // key.
    EXPECT_NE(projectiles.Spawn(2, {1, 1}, kArrow, true, at), nullptr);
}

TEST_F(WorldViewsTest, RollbacksKeepViewsOfTheirFrameAndDropLaterOnes) {
    auto& projectiles = MakeManager<ProjectileManager>("ProjectileObj", 0);
    auto& fields = MakeManager<ForceFieldManager>("ForceFieldObj", 0);
    const GameCore::Transform at{};
    projectiles.Spawn(10, {0, 1}, kArrow, true, at);
    projectiles.Spawn(11, {1, 1}, kArrow, false, at);
    fields.Spawn(10, 0, 2, {}, 0);
    fields.Spawn(11, 1, 2, {}, 0);
    // Index 1 is spawned again one frame later. The old view gives way and the recorded frame
    // moves from 11 to 12, so the count stays at 2.
    fields.Spawn(12, 1, 2, {}, 0);
    EXPECT_EQ(fields.Count(), 2) << "a second spawn of an index replaces its view";
    EXPECT_EQ(fields.SpawnFrameOf(1), 12);

    // Views spawned on the target frame itself stay; those from frames 11 and 12 go.
    projectiles.Rollback(10);
    fields.Rollback(10);
    EXPECT_NE(projectiles.Find({0, 1}), nullptr);
    EXPECT_EQ(projectiles.Find({1, 1}), nullptr);
    EXPECT_NE(fields.Find(0), nullptr);
    EXPECT_EQ(fields.Find(1), nullptr);
}

TEST_F(WorldViewsTest, ADelayedObstacleModelMeantForEarlierDataIsDropped) {
    auto data = std::make_shared<ScriptableObstacleData>();
    ScriptableObstacleData* crate = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(kCrate, crate));
    data->EditorData = crate->EditorData;
    data->EditorData.ObstacleID = 9901;
    data->EditorData.DelaySpawnSecond = 0.5f;
    // Spawn is given nothing but the ID, so the row has to be in the table before it. The crate's
    // own row stays as it was.
    Gameplay::ZQ::GameData::InternalTable<ScriptableObstacleData>::Instance().Add(data);

    // Models play only in the running game; here a model that starts at all fails the test with its error.
    auto& obstacles = MakeManager<ObstacleManager>("ObstacleObj", 0);
    ObstacleObj* view = obstacles.Spawn(1, 0, 9901, {}, 0, true);
    ASSERT_NE(view, nullptr);
    // Being seen starts the wait of 0.5 seconds that is left pending when the obstacle is
    // destroyed.
    view->SetVisible(true);
    EXPECT_TRUE(view->IsDelaySpawning()) << "a new obstacle waits for its spawn delay the first time it is seen";

    // Destroyed before its model came due, and its view given to another obstacle that is out of view.
    obstacles.Destroy(0);
    // Out of view, the next obstacle starts no model of its own, so whatever happens after the
    // reuse could come only from the old wait.
    view->SetVisible(false);
    ObstacleObj* next = obstacles.Spawn(2, 3, kCrate, {}, 0, true);
    // Without the same view there would be no leftover wait to test, hence an assert and not an
    // expectation.
    ASSERT_EQ(next, view) << "the pool hands the same view out again";
    EXPECT_FALSE(next->IsDelaySpawning());
    // One second runs past the old delay of 0.5, so a wait that survived the reuse would come due
    // here.
    RunSeconds(1);
    EXPECT_FALSE(next->IsDelaySpawning());
    EXPECT_EQ(next->ObstacleID(), kCrate);
}

TEST_F(WorldViewsTest, AnObstacleFloatsItsDamageAtItsAnchorOnlyWhenItsDataShowsDamage) {
    ScriptableObstacleData* crate = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(kCrate, crate));
    for (const bool showDamage : {true, false}) {
        SCOPED_TRACE(showDamage ? "shows damage" : "shows no damage");
        auto data = std::make_shared<ScriptableObstacleData>();
        data->EditorData = crate->EditorData;
        // The table keeps the first round's row while the second runs, so each round uses its own
        // ID.
        data->EditorData.ObstacleID = showDamage ? 9902 : 9903;
        data->EditorData.IsShowDamage = showDamage;
        data->EditorData.FloatDamageAnchor = {0, 1.5f, 0};
        Gameplay::ZQ::GameData::InternalTable<ScriptableObstacleData>::Instance().Add(data);

        std::vector<std::shared_ptr<UIFloatDamageInfo>> texts;
        const auto listener = MessageManager::AddListener(
            BattleScreenKeys::FloatDamageKey,
            [&texts](const std::shared_ptr<UIFloatDamageInfo>& info) { texts.push_back(info); });
        auto& obstacles = MakeManager<ObstacleManager>("ObstacleObj", 0);
        ObstacleObj* view = obstacles.Spawn(1, 0, data->EditorData.ObstacleID, {4, 0, 4}, 0, false);
        ASSERT_NE(view, nullptr);
        view->ShowFloatDamage(30);
        // The listener writes into this round's vector, and the next round adds a listener of its
        // own.
        MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, listener);

        if (!showDamage) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        // Damage of 30 travels as a change of -30. The text starts at the obstacle's position plus
        // its anchor: (4, 0, 4) + (0, 1.5, 0) = (4, 1.5, 4).
        EXPECT_EQ(texts[0]->Amount, -30);
        EXPECT_EQ(texts[0]->DamageType, FloatDamageType::Damage);
        ASSERT_TRUE(texts[0]->StartTransform);
        EXPECT_EQ(texts[0]->StartTransform->Name(), "A_FloatDamage");
        EXPECT_EQ(texts[0]->StartTransform->Position(), Vec3(4, 1.5f, 4));
    }
}

TEST_F(WorldViewsTest, ObstaclesOutlineEveryBoxOfTheirDataAndLootDrawsASphere) {
    ScriptableObstacleData* crate = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(kCrate, crate));
    auto data = std::make_shared<ScriptableObstacleData>();
    data->EditorData = crate->EditorData;
    data->EditorData.ObstacleID = 9904;
    // One collision box and two hurt boxes make three. The four trigger IDs are emptied so that no
    // trigger adds a box to the count.
    data->EditorData.CollisionData.Boxes.resize(1);
    data->EditorData.HurtData.Boxes.resize(2);
    data->EditorData.ObstacleTriggerID0 = {};
    data->EditorData.ObstacleTriggerID1 = {};
    data->EditorData.ObstacleTriggerID2 = {};
    data->EditorData.ObstacleTriggerID3 = {};
    Gameplay::ZQ::GameData::InternalTable<ScriptableObstacleData>::Instance().Add(data);

    Engine::DebugDraw::SetEnabled(true);
    auto& obstacles = MakeManager<ObstacleManager>("ObstacleObj", 0);
    ASSERT_NE(obstacles.Spawn(1, 0, 9904, {}, 0, true), nullptr);
    // The line count is a running total, so each check compares it with the value just before
    // drawing.
    int before = Engine::DebugDraw::LineCount();
    obstacles.DrawGizmos();
    EXPECT_EQ(Engine::DebugDraw::LineCount() - before, 3 * 12) << "twelve edges for each of the three boxes";

    auto& loot = MakeManager<LootItemManager>("LootItemObj", 0);
    loot.Spawn({0, 1}, {1, {}, 2, 0});
    before = Engine::DebugDraw::LineCount();
    loot.DrawGizmos();
    EXPECT_GT(Engine::DebugDraw::LineCount(), before);
    // The switch is static and would outlast this test's objects, so it is turned off again.
    Engine::DebugDraw::SetEnabled(false);
}

TEST_F(WorldViewsTest, AProjectileDrawsOnlyTheHitBoxesWhoseWindowHoldsItsFrame) {
    ScriptableProjectileData* arrow = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(kArrow, arrow));
    // The hit boxes belong to the action the projectile starts with. The asserts protect the use
    // of the first box further down.
    const auto* action = arrow->EditorData.InitActionID.Get();
    ASSERT_NE(action, nullptr);
    ASSERT_FALSE(action->EditorData.HitBoxes.empty());

    auto& projectiles = MakeManager<ProjectileManager>("ProjectileObj", 0);
    ASSERT_NE(projectiles.Spawn(1, {0, 1}, kArrow, true, {}), nullptr);
    GameCore::ActionState state{};
    state.ActionDataID = action->ID();
    Engine::DebugDraw::SetEnabled(true);
    for (const bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in the window" : "before it");
        const int64_t start = action->EditorData.HitBoxes.front().Interval.Source().StartFrame.LogicFrame();
        // The first frame of the first box's window has to draw. Frame -1 lies before the start of
        // an action, so no window holds it.
        state.FrameInAction = static_cast<int32_t>(inWindow ? start : -1);
        const int before = Engine::DebugDraw::LineCount();
        projectiles.DrawGizmos({0, 1}, 1, state);
        // No view was spawned for {1, 1}. In the round before the window it must add no lines
        // either.
        projectiles.DrawGizmos({1, 1}, 1, state);
        EXPECT_EQ(Engine::DebugDraw::LineCount() > before, inWindow);
    }
    Engine::DebugDraw::SetEnabled(false);
}

TEST_F(WorldViewsTest, ASphereShowsWithinItsIntervalAndAnEndedOneIsLeftAlone) {
    auto& player = SceneObject::Create("Player");
    auto& box = Spawn(R"({"JudgeBox": {}, "SphereCollider": {"Radius": 0.5}})").RequireComponent<JudgeBox>();
    // The numbers after the colour are start, length and current frame: the sphere runs from 4 to
    // 4 + 3 = 7, and frame 2 comes too early. Radius 1 over the collider's 0.5 gives the scale of
    // 2.
    box.SetBox({1, 0, 0, 1}, 4, 3, 2, 1.0f, {0, 1, 0}, player);
    EXPECT_FALSE(box.Owner().IsActiveSelf()) << "not yet begun";
    EXPECT_EQ(box.Owner().Parent(), &player);
    EXPECT_EQ(box.Owner().LocalScale(), Vec3(2)) << "radius over the template's own";
    EXPECT_EQ(box.Owner().LocalPosition(), Vec3(0, 1, 0)) << "at once, even though the parent just changed";
    box.SetBox({1, 0, 0, 1}, 4, 3, 7, 1.0f, {0, 1, 0}, player);
    EXPECT_TRUE(box.Owner().IsActiveSelf()) << "the last frame of the interval still shows it";
    // This interval ended at 0 + 3 = 3, before frame 7. Radius 3 would have given a scale of 6 and
    // the offset a height of 5, but only the final frame is taken over.
    box.SetBox({1, 0, 0, 1}, 0, 3, 7, 3.0f, {0, 5, 0}, player);
    EXPECT_EQ(box.Owner().LocalScale(), Vec3(2)) << "an interval that ended leaves the sphere as it was";
    EXPECT_EQ(box.FinalFrame(), 3);
}

TEST_F(WorldViewsTest, AnActionWithFewerSpheresGivesTheRestBackAndAFullPoolGivesNone) {
    constexpr int32_t kWhirl = 1035;  // six hit spheres and one hurt sphere
    constexpr int32_t kPebble = 2060; // one hit sphere
    auto& judges = Spawn(R"({"ObjectReusePool": {"Parent": ".", "Base": "Base", "PoolMaxCount": 4},
                             "JudgeBoxManager": {"JudgeBoxPool": "."},
                             "Children": [{"Name": "Base", "Active": false, "JudgeBox": {}}]})")
                       .RequireComponent<JudgeBoxManager>();
    auto& player = SceneObject::Create("Player");
    GameCore::ActionState action{};
    action.ActionDataID = kWhirl;
    judges.SetJudgeBoxes(0, player, action);
    // The pair counts hit spheres, then hurt spheres. Hit spheres are served first, so the pool's
    // four all go to them and the hurt sphere gets none.
    EXPECT_EQ(judges.BoxCount(0), std::make_pair(4, 0)) << "the pool ran dry at four: the rest go without";
    action.ActionDataID = kPebble;
    judges.SetJudgeBoxes(0, player, action);
    EXPECT_EQ(judges.BoxCount(0), std::make_pair(1, 0)) << "three spheres went back to the pool";
    // Player 0 keeps one of the four spheres, so this one can come only from those given back.
    judges.SetJudgeBoxes(1, player, action);
    EXPECT_EQ(judges.BoxCount(1), std::make_pair(1, 0)) << "and serve another player";
    // Disabling hides the spheres without returning them: none is active, yet player 0 still holds
    // one.
    judges.DisableJudgeBox(0);
    EXPECT_EQ(judges.ActiveBoxCount(0), 0);
    EXPECT_EQ(judges.BoxCount(0), std::make_pair(1, 0)) << "disabled spheres stay for reuse";
}

TEST_F(WorldViewsTest, ThePreviewMarkerFollowsTheBus) {
    auto& previews = Spawn(R"({"PreviewManager": {"PreviewObj": "Marker"}, "Children": [{"Name": "Marker"}]})");
    SceneObject* shown = previews.FindChild("Marker");
    ASSERT_NE(shown, nullptr);
    // The template does not mark the marker inactive, so hiding it is left to the manager, which
    // gets one frame before the check.
    RunFrames(1);
    EXPECT_FALSE(shown->IsActiveSelf()) << "hidden until a preview starts";
    // The preview calls are static and name no manager; the one in the scene has to hear them by
    // itself.
    PreviewManager::StartPreview();
    PreviewManager::UpdatePreview(false, {3, 0, 4});
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_EQ(shown->Position(), Vec3(3, 0, 4)) << "an illegal spot moves the marker too";
    PreviewManager::EndPreview();
    EXPECT_FALSE(shown->IsActiveSelf());
}

TEST_F(WorldViewsTest, OnlyAnOnScreenPlayerCanWinTheLock) {
    struct Case {
        Vec3 NDC;
        float Distance;
        bool Positive;
    };
    // The edges of the screen count as outside: x at 1, y at -1 and depth at 1 score nothing.
    // Depth 0 is still inside, as the full score of 3 below shows. Near a corner and 19 away, a
    // player still scores above zero.
    for (const auto& [ndc, distance, positive] :
         {Case{{0, 0, 0.5f}, 0, true}, Case{{0.99f, -0.99f, 0.5f}, 19, true}, Case{{1, 0, 0.5f}, 0, false},
          Case{{0, -1, 0}, 0, false}, Case{{0, 0, 1}, 0, false}}) {
        SCOPED_TRACE(testing::Message() << ndc.x << ", " << ndc.y << ", " << ndc.z << " at " << distance);
        EXPECT_EQ(LockController::ComputePriority(ndc, distance) > 0, positive);
    }
    EXPECT_FLOAT_EQ(LockController::ComputePriority({0, 0, 0}, 0), 3) << "the most a candidate can score";
}

TEST_F(WorldViewsTest, ALockNeedsACandidateAndEveryTargetSettingIsTold) {
    auto& lock = SceneObject::Create("Lock").AddComponent<LockController>();
    std::vector<int32_t> told;
    lock.OnLockTargetIndexChangeEvent.Add([&](int32_t index) { told.push_back(index); });
    lock.ToggleLock();
    EXPECT_FALSE(lock.IsLocking) << "no candidate, no lock";
    lock.SetLockTargetIndex(2);
    // Setting the same index again is reported again, so a listener cannot take a call to mean
    // that the target changed.
    lock.SetLockTargetIndex(2);
    EXPECT_THAT(told, testing::ElementsAre(2, 2));
    // The index set above now serves as the candidate, so the same toggle that failed before takes
    // hold.
    lock.ToggleLock();
    EXPECT_TRUE(lock.IsLocking);
    lock.ToggleLock();
    EXPECT_FALSE(lock.IsLocking);
}

TEST_F(WorldViewsTest, TheRingSimulatorFitsEachRingInsideTheLastOrFallsBackToTheFirstCentre) {
    Gameplay::ZQ::GameData::ScriptableMapData* arena = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(1, arena));
    auto& simulator = SceneObject::Create("Simulator").AddComponent<RingShrinkingSimulator>();
    simulator.SetMapData(arena);
    simulator.MassSimulateCount = 200;
    // The mass run keeps no list of centres. It tallies them instead, with one count beside each
    // key, so the counts must add up to the 200 runs.
    simulator.MassSimutation();
    ASSERT_EQ(simulator.DetailedCenters.size(), 0u);
    int runs = 0;
    for (const int32_t count : simulator.CenterCounts)
        runs += count;
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(simulator.CenterKeys.size(), simulator.CenterCounts.size());

    // Centres so far out that no ring fits inside the one before it.
    auto faraway = std::make_shared<Gameplay::ZQ::GameData::ScriptableMapData>();
    // Radius and rings come from the real map, so the centres alone force the fallback.
    faraway->EditorData.InitialRingRadius = arena->EditorData.InitialRingRadius;
    faraway->EditorData.RingDatas = arena->EditorData.RingDatas;
    faraway->EditorData.RingCenters = {VectorHelper::ToEditorFixVec3({Fix16(300), Fix16::Zero, Fix16(0)}),
                                       VectorHelper::ToEditorFixVec3({Fix16(0), Fix16::Zero, Fix16(300)})};
    // The simulator gets a plain pointer, so `faraway` has to stay alive until the run below is
    // done.
    simulator.SetMapData(faraway.get());
    simulator.DetailedSimutation();
    // There is one centre for each ring, even when all of them fall back to the same place.
    ASSERT_EQ(simulator.DetailedCenters.size(), arena->EditorData.RingDatas.size());
    for (const Vec3& center : simulator.DetailedCenters)
        EXPECT_EQ(center, Vec3(300, 50, 0)) << "the first centre of the map, at the debug height";
}

TEST_F(WorldViewsTest, ACooldownForEverybodyOrForTheLocalPlayerBlocksIt) {
    GameCore::DynamicEntityStore<GameCore::InteractPointCooldown> cooldowns(4);
    const GameCore::Entity point{3, 1};
    const GameCore::Entity other{4, 1};
    // A cooldown is a point, a player and the frames left, with -1 in place of the player for
    // everybody. This first entry blocks everybody, but at another point, so a check that ignored
    // the point would fail.
    cooldowns.AddEntity({other, -1, 99});
    cooldowns.AddEntity({point, 2, 40});
    int32_t frames = 0;
    EXPECT_FALSE(InteractPointManager::CheckCooldown(cooldowns, 1, point, frames)) << "another player's cooldown";
    EXPECT_TRUE(InteractPointManager::CheckCooldown(cooldowns, 2, point, frames));
    EXPECT_EQ(frames, 40);
    // The point now has two entries. Player 1 matches only the one for everybody and so reads 12
    // frames, not player 2's 40.
    cooldowns.AddEntity({point, -1, 12});
    EXPECT_TRUE(InteractPointManager::CheckCooldown(cooldowns, 1, point, frames)) << "one for everybody";
    EXPECT_EQ(frames, 12);
}

TEST_F(WorldViewsTest, WithoutATriggerTemplateNoPointIsMirroredAndTheNextFrameTriesAgain) {
    auto& points = SceneObject::Create("Points").AddComponent<InteractPointManager>();
    GameCore::DynamicEntityStore<GameCore::InteractPointEntity> store(2);
    GameCore::InteractPointEntity entity{};
    entity.HasPlayerInRange = true;
    store.AddEntity(entity);
    points.UpdateInteractPoint(store);
    // The second call must report the error again: a failed attempt may not mark the manager as
    // initialized, or later frames would never retry.
    points.UpdateInteractPoint(store);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("InteractTrigger is Missing"),
                                                   testing::HasSubstr("InteractTrigger is Missing")));
    EXPECT_FALSE(points.IsInitialized());
    // Looked up with the slot's own version, so a miss means that no view exists and not that the
    // handle is stale.
    EXPECT_EQ(points.Find({0, store.SlotAt(0).Version}), nullptr);
}

TEST_F(WorldViewsTest, ASoulWithoutAModelForItsTeamSlotLiesThereWithoutOne) {
    auto& souls = Spawn(R"({"ObjectReusePool": {"Parent": ".", "Base": "Base"},
                            "SoulManager": {"FriendlySoul": ["effects/objects/SoulFloat"]},
                            "Children": [{"Name": "Base", "Active": false, "SoulObj": {}}]})")
                      .RequireComponent<SoulManager>();
    // The template lists a single friendly model, so team slot 4 has none. The drop reports that
    // but still places the soul, with no model load left pending.
    souls.DropSoul(3, {Fix16(2), Fix16::Zero, Fix16(1)}, 4);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No soul model for team slot 4")));
    SoulObj* soul = nullptr;
    ASSERT_TRUE(souls.TryGetSoulObj(3, soul));
    EXPECT_EQ(soul->TargetPosition, Vec3(2, 0, 1));
    EXPECT_FALSE(soul->IsModelLoading());
    souls.DespawnSoul(3);
    // Despawning only deactivates the object; the manager keeps it under player 3, which the next
    // lookup confirms.
    EXPECT_FALSE(soul->Owner().IsActiveSelf());
    EXPECT_TRUE(souls.TryGetSoulObj(3, soul)) << "the view stays the owner's for a later drop";
}

// The cases agree with durability times meshes over maximum, rounded down and held between 0 and
// the last mesh. 74 of 100 over 4 meshes is 2.96, so mesh 2, while 75 gives exactly 3. Full
// durability would give 4 and is held to 3; 130 of 100 over 3 meshes gives 3.9 and is held to 2,
// and -5 is held to 0.
TEST_F(WorldViewsTest, TheDurabilityPicksTheMeshFromMostWornToWhole) {
    const struct {
        int32_t Durability, Maximum;
        size_t Meshes, Index;
    } cases[] = {
        {100, 100, 4, 3},
        {75, 100, 4, 3},
        {74, 100, 4, 2},
        {24, 100, 4, 0},
        {0, 100, 4, 0},
        {150, 150, 3, 2},
        {99, 150, 3, 1},
        {49, 150, 3, 0},
        {130, 100, 3, 2},
        {-5, 100, 3, 0},
        // Without a maximum the obstacle counts as worn out rather than dividing by zero.
        {5, 0, 3, 0},
        {5, -1, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Durability << " of " << c.Maximum << " over " << c.Meshes << " meshes");
        EXPECT_EQ(ChangeModelByDurability::MeshIndex(c.Durability, c.Maximum, c.Meshes), c.Index);
    }
}

} // namespace
} // namespace Dravik::ZQ
