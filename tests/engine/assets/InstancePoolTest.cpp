/*
 * Spawns and despawns instances of one template through a named pool and checks how many exist at
 * each point. Limits and culling are set on the TemplatePool that AddTemplate returns, while Spawn
 * and Despawn go through the InstancePool.
 */
#include "engine/assets/pools/InstancePool.h"

#include "engine/core/Scene.h"
#include "tests/support/engine/EngineTest.h"

namespace Dravik::Engine {
namespace {

class InstancePoolTest : public Testing::EngineTest {
protected:
    std::unique_ptr<SceneObject> spark = SceneObject::CreateTemplate("Spark");
    InstancePool& pool = InstancePool::Open("Effects");
};

TEST_F(InstancePoolTest, PreloadsOverFramesReusesAndCulls) {
    TemplatePool& sparks = pool.AddTemplate(*spark, {.Amount = 6, .OverTime = true, .Frames = 3});
    // Six over three frames makes two a frame, and the first two come at once.
    EXPECT_EQ(sparks.TotalCount(), 2);
    RunFrames(2);
    EXPECT_EQ(sparks.Despawned().size(), 6U);

    SceneObject* instance = pool.Spawn(*spark, {1, 2, 3});
    EXPECT_TRUE(instance->IsActive());
    EXPECT_EQ(instance->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(sparks.TotalCount(), 6);

    sparks.Culling = {.IsEnabled = true, .Above = 1, .Delay = 1, .MaxPerPass = 3};
    EXPECT_TRUE(pool.Despawn(*instance));
    EXPECT_FALSE(pool.Despawn(*instance));
    // A pass removes up to 3 but stops at the 1 to be kept: 6, 3, 1, 1.
    for (const int remaining : {3, 1, 1}) {
        RunSeconds(1.1);
        EXPECT_EQ(pool.Owner().ChildCount(), remaining);
    }
}

TEST_F(InstancePoolTest, ALimitRefusesOrRecyclesAndDestroyedInstancesDoNotCount) {
    TemplatePool& sparks = pool.AddTemplate(*spark);
    sparks.Limit = {.IsEnabled = true, .Amount = 2};
    SceneObject* oldest = pool.Spawn(*spark);
    // Destroyed without a Despawn, so it must free its place in the limit of 2.
    pool.Spawn(*spark)->DestroyNow();
    EXPECT_NE(pool.Spawn(*spark), nullptr);
    EXPECT_EQ(pool.Spawn(*spark), nullptr);
    sparks.Limit.RecyclesOldest = true;
    EXPECT_EQ(pool.Spawn(*spark), oldest);
}

TEST_F(InstancePoolTest, OnlyAKeptPoolOutlivesItsScene) {
    // This pool is not kept and must vanish from All with its scene.
    InstancePool::Open("Passing");
    pool.SetKeptAcrossScenes(true);
    const Ref instance = pool.Spawn(*spark);
    Scenes::UnloadAllBut(Scenes::Create("Next"));
    EXPECT_TRUE(instance);
    EXPECT_EQ(InstancePool::All(), std::vector{&pool});
}

} // namespace
} // namespace Dravik::Engine
