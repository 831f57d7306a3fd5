/*
 * Checks two kinds of reuse: ObjectReusePool, a component that copies a base object up to a limit,
 * and StaticReusePool, which recycles plain data objects by type. The fixture registers the asset
 * types first, since the pool component is created from JSON that names it.
 */
#include "client/assets/pools/ReusePools.h"
#include "client/assets/AssetsModule.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ReusePoolsTest : public Testing::HostTest {
protected:
    ReusePoolsTest() { RegisterAssets(Types()); }

    ObjectReusePool& Pool(int maxCount) {
        SceneObject& object = Spawn(fmt::format(R"({{"Name": "Rows", "Layer": 5,
            "ObjectReusePool": {{"Parent": "List", "Base": "Row", "PoolMaxCount": {}}},
            "Children": [{{"Name": "List"}}, {{"Name": "Row", "Active": false, "Scale": 3}}]}})",
                                                maxCount));
        object.FindChild("List")->SetLayer(5);
        return object.RequireComponent<ObjectReusePool>();
    }

    Testing::LogCapture log;
};

TEST_F(ReusePoolsTest, ACopyIsReusedAndTheLimitCountsEveryCopyEverMade) {
    ObjectReusePool& pool = Pool(2);
    SceneObject* first = pool.Spawn();
    SceneObject* second = pool.Spawn();
    ASSERT_TRUE(first && second);
    // The base row has scale 3 and no layer in the JSON, yet the copy has scale 1 and the layer 5
    // of the list.
    EXPECT_EQ(first->LocalScale(), Vec3(1));
    EXPECT_EQ(first->Layer(), 5);
    EXPECT_EQ(pool.Spawn(), nullptr);

    pool.Despawn(*first);
    // The repeated despawn is refused with an error; a copy queued twice could be handed to two
    // users.
    pool.Despawn(*first);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(pool.Spawn(), first);

    pool.Despawn(*second);
    // The destroyed copy still counts towards the limit of 2, so no replacement is made.
    second->DestroyNow();
    EXPECT_EQ(pool.Spawn(), nullptr) << "A copy destroyed while it waited is gone for good.";
    EXPECT_EQ(pool.Spawn<Keeper>(), nullptr);
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("Component already Despawn."), HasSubstr("The type used is different")));
}

TEST_F(ReusePoolsTest, ADespawnBeforeAnySpawnIsRefused) {
    ObjectReusePool& pool = Pool(0);
    pool.Despawn(*pool.Base());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("The type despawned is different from spawned.")));
}

struct PlayData final : IStaticReusePoolData {
    int Speed = 0;
    void Clear() override { Speed = 0; }
};

TEST(StaticReusePool, HandsBackWhatWasDespawnedCleared) {
    auto data = StaticReusePool<PlayData>::SpawnData();
    data->Speed = 3;
    // The address is noted before ownership moves into the pool, to recognise the object when it
    // returns.
    PlayData* kept = data.get();
    StaticReusePool<PlayData>::DespawnData(std::move(data));
    const auto again = StaticReusePool<PlayData>::SpawnData();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->Speed, 0);
    // The recycled object is still held by again, so this spawn must yield another one.
    EXPECT_NE(StaticReusePool<PlayData>::SpawnData().get(), kept);
}

} // namespace
} // namespace Dravik::ZQ
