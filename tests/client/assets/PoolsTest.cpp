/*
 * Exercises pooled spawning through the static SceneObjectManager, the ResourceFactory that hands
 * out pooled instances, and BasicManagerWrapper, which makes new objects instead. The fixture
 * starts the pool service and writes two small templates; cases load them by path and can then
 * address them by the Name inside the file. Pools are addressed by name too, so spawning, counting
 * and despawning must use the same string. Delays, batches and queues advance while a case runs
 * frames or seconds, and the expectations around such a run pin the timing.
 */
#include "client/assets/ResourceFactory.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "client/assets/pools/SceneObjectManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class PoolsTest : public Testing::HostTest {
protected:
    PoolsTest() {
        PoolServiceSetup::Init();
        WriteContent("stock/Crate.json", R"({"Name": "Crate, large [2]"})");
        WriteContent("stock/Lamp.json", R"({"Name": "Lamp"})");
    }

    static SceneObject* Template(const std::string& path) { return &Resources::LoadTemplate(path); }

    Testing::LogCapture log;
};

TEST_F(PoolsTest, NamesWithBlanksCommasAndBracketsComeBackWholeSoEverythingIsDespawned) {
    // A list of names that was joined to text and split again would break here: "Crate, large [2]"
    // would come back as two pieces, match no template and stay spawned after DespawnAll.
    const std::string pool = "Props, inner [A]";
    SceneObject* crate = SceneObjectManager::Spawn(Template("stock/Crate"), pool);
    SceneObject* lamp = SceneObjectManager::Spawn(Template("stock/Lamp"), pool);
    ASSERT_TRUE(crate && lamp);
    EXPECT_TRUE(SceneObjectManager::ContainsPool(pool)) << "Spawning into a pool that is not there makes it.";
    EXPECT_THAT(SceneObjectManager::ListOfTemplatesInPool(pool).value(), ElementsAre("Crate, large [2]", "Lamp"));
    EXPECT_THAT(SceneObjectManager::ListOfSpawnPools().value(), testing::Contains(pool));
    EXPECT_EQ(SceneObjectManager::CountSpawned(pool), 2);

    SceneObjectManager::DespawnAll();
    EXPECT_EQ(SceneObjectManager::CountSpawned(pool), 0);
    EXPECT_FALSE(crate->IsActiveSelf());
    // Despawning parks the instance inactive below its pool object instead of destroying it, so
    // the next spawn can hand out the same lamp.
    EXPECT_EQ(crate->Parent(), SceneObjectManager::GetPoolObject(pool));
    EXPECT_EQ(SceneObjectManager::Spawn("Lamp", pool), lamp) << "A despawned instance is reused.";

    SceneObjectManager::DestroyAllPools();
    EXPECT_FALSE(SceneObjectManager::ContainsPool(pool));
    EXPECT_FALSE(SceneObjectManager::ListOfTemplatesInPool(pool));
}

TEST_F(PoolsTest, ADelayedDespawnLeavesAloneWhatWasDespawnedOrDestroyedMeanwhile) {
    SceneObject* kept = SceneObjectManager::Spawn(Template("stock/Lamp"), "Props");
    SceneObject* early = SceneObjectManager::Spawn(Template("stock/Lamp"), "Props");
    SceneObject* gone = SceneObjectManager::Spawn(Template("stock/Lamp"), "Props");
    // Each instance gets a despawn one second away. Then early is despawned by hand and gone is
    // destroyed, so two of the three delays run out on an instance they must leave alone.
    for (SceneObject* instance : {kept, early, gone})
        SceneObjectManager::Despawn(instance, "Props", 1);
    SceneObjectManager::Despawn(early, "Props");
    gone->Destroy();
    RunSeconds(1.1);
    EXPECT_FALSE(kept->IsActiveSelf());
    // Here kept and early are waiting and gone is not counted, which makes 2. The empty logs show
    // that the outdated delays passed silently.
    EXPECT_EQ(SceneObjectManager::CountDespawned("Lamp", "Props"), 2);
    EXPECT_THAT(log.Errors(), ElementsAre());
    EXPECT_THAT(log.Warnings(), ElementsAre());
}

TEST_F(PoolsTest, GrowingATemplatePoolGoesInBatchesAndShrinkingCulls) {
    SceneObjectManager::CreatePool(Template("stock/Lamp"), "Props", 2);
    EXPECT_EQ(SceneObjectManager::CountTotal("Lamp", "Props"), 2);
    // The target is 7, with batches of 2 one second apart. From the 2 that exist, the first batch
    // comes at once (4), the next after a second (6), and the last is cut to the one still missing
    // (7).
    SceneObjectManager::SetAmountOfSceneObject("Lamp", "Props", 7, 1, 2);
    EXPECT_EQ(SceneObjectManager::CountDespawned("Lamp", "Props"), 4);
    RunSeconds(1.05);
    EXPECT_EQ(SceneObjectManager::CountDespawned("Lamp", "Props"), 6);
    RunSeconds(1.05);
    EXPECT_EQ(SceneObjectManager::CountDespawned("Lamp", "Props"), 7);
}

TEST_F(PoolsTest, QueuedSpawnsHappenInTheNextFrameInTheirOrder) {
    std::vector<std::shared_ptr<AsyncSpawnRequest>> requests;
    for (int index = 0; index < 3; ++index)
        requests.push_back(SceneObjectManager::AsyncSpawn(Template("stock/Lamp"), "Props"));
    // AsyncSpawn only queues: the caller holds the request and reads Instance once a later frame
    // has set IsDone.
    EXPECT_FALSE(requests[0]->IsDone);
    RunFrames(2);
    for (const auto& request : requests)
        EXPECT_TRUE(request->IsDone && request->Instance);
    // Comparing in order catches a queue served out of turn, which the IsDone checks would not
    // notice.
    EXPECT_THAT(SceneObjectManager::ListOfSpawned("Lamp", "Props").value(),
                ElementsAre(requests[0]->Instance, requests[1]->Instance, requests[2]->Instance));

    EXPECT_FALSE(SceneObjectManager::AsyncSpawn(nullptr, "Props"));
    EXPECT_FALSE(SceneObjectManager::AsyncSpawn(Template("stock/Lamp"), ""));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Null template reference from the argument."),
                                          HasSubstr("Null or empty pool name from the argument.")));
    EXPECT_FALSE(SceneObjectManageSystemFactory::Init([] { return nullptr; }, [](auto) {}));
}

TEST_F(PoolsTest, ThePoolsCanFollowTheActiveScene) {
    SceneObject* lamp = SceneObjectManager::Spawn(Template("stock/Lamp"), "Kept");
    SceneObject* crate = SceneObjectManager::Spawn(Template("stock/Crate"), "Kept");
    // The list names the templates to despawn at the scene change: lamp goes back to its pool
    // while crate stays active. Repeating the call must not alter that outcome.
    SceneObjectManager::KeepAcrossScenes("Kept", true, true, std::vector<std::string>{"Lamp"});
    SceneObjectManager::KeepAcrossScenes("Kept", true, true, std::vector<std::string>{"Lamp"});
    Scenes::UnloadAllBut(Scenes::Create("Next"));
    ASSERT_TRUE(Ref(lamp) && Ref(crate));
    EXPECT_FALSE(lamp->IsActiveSelf());
    EXPECT_TRUE(crate->IsActiveSelf());

    SceneObjectManager::Spawn("Lamp", "Kept");
    // With the third argument false nothing is despawned at the change, so the lamp spawned again
    // stays active.
    SceneObjectManager::KeepAcrossScenes("Kept", true, false);
    Scenes::UnloadAllBut(Scenes::Create("Last"));
    EXPECT_TRUE(lamp->IsActiveSelf());
}

TEST_F(PoolsTest, TheFactoryHandsOutPooledInstancesFarAwayOrSaysWhyNot) {
    // Requests may answer in any order, so each sends its own number through the parameters and
    // the callback files the result under it. A failed request stores null, so three entries mean
    // that all three have answered.
    std::map<int, SceneObject*> received;
    const auto keep = [&](SceneObject* instance, const ParamArray& args) {
        received[std::any_cast<int>(args.at(0))] = instance;
    };
    ResourceFactory::Instance().StartAsyncSpawnInstance<SceneObject>("stock/Lamp", "", keep, {0});
    ResourceFactory::Instance().StartAsyncSpawnInstance<SceneObject>("stock/Lamp", "Scene", keep, {1});
    ResourceFactory::Instance().StartAsyncSpawnInstance<Keeper>("stock/Lamp", "Scene",
                                                                [&](Keeper* keeper, const ParamArray& args) {
                                                                    received[std::any_cast<int>(args.at(0))] =
                                                                        keeper ? &keeper->Owner() : nullptr;
                                                                },
                                                                {2});
    RunUntil([&] { return received.size() == 3; }, 20);
    // This must hold before the lookups below: operator[] inserts null for a missing key, and the
    // two expectations of null would then pass without any answer.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], nullptr);
    ASSERT_NE(received[1], nullptr);
    EXPECT_EQ(received[1]->Position(), ResourceFactory::FarPosition);
    EXPECT_TRUE(SceneObjectManager::IsSpawnedByPool(received[1], "Scene"));
    EXPECT_EQ(received[2], nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Is Invalid Pool()!!"), HasSubstr("stock/Lamp Asset Fail! Type")));

    EXPECT_EQ(ResourceFactoryHelper::Instance().GetFileName(FileType::RenderTexture), ".rendertexture");
    EXPECT_TRUE(ResourceFactory::Instance().IsAssetAndInstancePoolExist("KeepAcrossScenes"));
}

// A finish that gives no routine of its own, as every callback of the action forms does, holds the spawn routine for
// one frame after it has run, both where the asset is handed over and where the instance is.
TEST_F(PoolsTest, AFinishWithoutARoutineHoldsTheSpawnOneFrameMore) {
    Keeper& runner = Spawn(R"({"Name": "Runner"})").AddComponent<Keeper>();
    ResourceFactory& factory = ResourceFactory::Instance();
    int finished = 0;
    const ResourceFactoryBase::ParamsFunc<SceneObject> finish = [&](SceneObject*, const ParamArray&) {
        ++finished;
        return Engine::Routine();
    };
    // Looks at two moments: when the finish has just run, the spawn routine must still be running,
    // and one frame later it must have ended. The counter is reset first because both calls share
    // it, and a leftover 1 would end the wait at once.
    const auto heldAfterItsFinish = [&](Engine::Routine spawn) {
        finished = 0;
        const Engine::RoutineHandle running = runner.StartRoutine(std::move(spawn));
        if (!RunUntil([&] { return finished == 1; }, 20) || !running.IsRunning())
            return false;
        RunFrames();
        return !running.IsRunning();
    };
    EXPECT_TRUE(heldAfterItsFinish(factory.AsyncSpawnAsset<SceneObject>("stock/Lamp", "Scene", finish, {})));
    EXPECT_TRUE(
        heldAfterItsFinish(factory.AsyncSpawnInstance<SceneObject>(Template("stock/Lamp"), "Scene", finish, {})));
}

TEST_F(PoolsTest, ThePlainBackEndMakesNewObjectsKeepsTheirPlaceAndDestroysThemLater) {
    BasicManagerWrapper plain(&Spawn(R"({"Name": "Helper"})").AddComponent<Keeper>());
    // The parent is moved and turned so that world and local poses differ; a pose taken as local
    // would not end up at (1, 2, 3).
    SceneObject& parent = Spawn(R"({"Name": "Parent", "Position": [5, 0, 0], "Rotation": [0, 90, 0]})");
    const Quat turned = glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0));
    SceneObject* first = plain.Spawn(Template("stock/Lamp"), "Scene", {1, 2, 3}, turned, &parent);
    SceneObject* second = plain.Spawn(Template("stock/Lamp"), "Scene", {1, 2, 3}, turned, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Parent(), &parent);
    EXPECT_NEAR(glm::distance(first->Position(), Vec3(1, 2, 3)), 0, 1e-4f) << "The world pose given is kept.";
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(glm::abs(glm::dot(first->Rotation(), turned)), 1, 1e-4f);
    EXPECT_EQ(plain.CountSpawned("Scene"), 0);

    const Ref<SceneObject> later = second;
    plain.Despawn(second, "Scene", 2);
    // The two runs, 1.9 and then 2.1 seconds in total, bracket the delay of 2.
    RunSeconds(1.9);
    EXPECT_TRUE(later);
    RunSeconds(0.2);
    EXPECT_FALSE(later);
}

TEST(ResourceUtility, DigestsAWholeFileAndPutsResourcePathsBelowAssets) {
    const Testing::TempDir folder;
    EXPECT_EQ(ResourceUtility::GetMD5(folder.Write("abc.txt", "abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(ResourceUtility::GetMD5(folder.Path() / "missing.txt"), std::nullopt);
    EXPECT_EQ(ResourceUtility::GetMD5(folder.Path()), std::nullopt) << "A folder is no file.";

    // A bare path goes below Assets/Resources, a leading Packages/ is dropped, and a path that
    // already starts with Assets/ stays as it is.
    const std::pair<std::string_view, std::string_view> paths[] = {
        {"ui/Icon", "Assets/Resources/ui/Icon"},
        {"Packages/assets/Icon.png", "assets/Icon.png"},
        {"Assets/ResourcesAB/ZQ/FXPack/Hit", "Assets/ResourcesAB/ZQ/FXPack/Hit"},
    };
    for (const auto& [path, expected] : paths)
        EXPECT_EQ(ResourceUtility::ResourceToAssetPath(path), expected) << path;
}

} // namespace
} // namespace Dravik::ZQ
