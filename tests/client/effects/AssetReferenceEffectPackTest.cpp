/*
 * Plays an effect pack through a reference whose asset loads asynchronously, and records the
 * handle that each play's callback receives. Plays made before the pack is there are queued, and
 * the queue is answered in order when the load ends, whether it succeeds, fails or is released.
 * Once loaded, the pack plays inside the call, until a release of the group sends the reference
 * back to loading.
 */
#include "client/effects/AssetReferenceEffectPack.h"
#include "client/assets/AssetsModule.h"
#include "client/effects/EffectsModule.h"
#include "client/rendering/RenderingModule.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::Ne;

class EffectPackReference : public Testing::HostTest {
protected:
    EffectPackReference() {
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
        RegisterAssets(Types());
        RegisterEffects(Types());
        // The pack names fx/Puff as its effect, so both files are written before any test asks for
        // fx/Spark.
        WriteContent("fx/Puff.json", R"({"Name": "Puff"})");
        WriteContent("fx/Spark.json", R"({"Type": "EffectPack", "LifeTime": 1,
                                         "Attributes": [{"Effect": "fx/Puff", "IsAttach": false}]})");
    }

    /// Plays and keeps the order of the handle callbacks.
    AssetReferenceEffectPack::UidCallback Heard(int tag) {
        // The tag tells the plays apart, so the list shows both the order of the answers and the
        // handle each one got. The callback keeps a pointer to the fixture and must not outlive
        // it.
        return [this, tag](int uid) { heard.emplace_back(tag, uid); };
    }

    std::vector<std::pair<int, int>> heard;
    Testing::LogCapture log;
};

TEST_F(EffectPackReference, PlaysAskedForBeforeThePackArrivesWaitForOneLoadAndPlayInOrder) {
    AssetReferenceEffectPack spark("fx/Spark");
    SceneObject& target = Spawn(R"({"Name": "Target"})");
    SceneObject& gone = Spawn(R"({"Name": "Gone"})");
    // The five calls go through different forms of PlayEffect: on an object, at a point in the
    // world, under an optional parent, and with defaulted arguments. All of them have to share one
    // queue.
    spark.PlayEffect(target, 1, Heard(1));
    spark.PlayEffect(gone, 2, Heard(2));
    spark.PlayEffect(Vec3(1, 2, 3), Quat(1, 0, 0, 0), 1, Heard(3));
    spark.PlayEffect(&target, Vec3(0), Quat(1, 0, 0, 0), 1, Heard(4));
    spark.PlayEffect(target, {}, {}, Heard(5));
    EXPECT_EQ(spark.QueuedCount(), 5u);
    // The second play loses its target while it waits. It is still answered in its place and with
    // a handle other than 0, so a lost target neither blocks nor reorders the queue.
    gone.DestroyNow();
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 5; }, 5));
    EXPECT_THAT(heard, ElementsAre(testing::Pair(1, Ne(0)), testing::Pair(2, Ne(0)), testing::Pair(3, Ne(0)),
                                   testing::Pair(4, Ne(0)), testing::Pair(5, Ne(0))));
    EXPECT_EQ(spark.QueuedCount(), 0u);

    spark.PlayEffect(target, 1, Heard(6));
    // No frame runs between the call and this check, so the callback must have come before
    // PlayEffect returned.
    ASSERT_EQ(heard.size(), 6u) << "A loaded pack plays inside the call.";

    // Release drops the loaded asset but leaves the reference usable: the next play is queued
    // again and needs frames to be answered.
    AssetReferenceManager::Release();
    EXPECT_FALSE(spark.Asset());
    spark.PlayEffect(target, 1, Heard(7));
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 7; }, 5));
    EXPECT_TRUE(AssetReferenceManager::Holds(spark, "Common")) << "After the scene's release the pack loads again.";
}

TEST_F(EffectPackReference, AFailedOrReleasedLoadStillEmptiesTheQueueWithTheHandleZero) {
    AssetReferenceEffectPack missing("fx/Missing");
    SceneObject& target = Spawn(R"({"Name": "Target"})");
    missing.PlayEffect(target, 1, Heard(1));
    missing.PlayEffect(target, 1, Heard(2));
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }, 5));
    // A handle of 0 tells the caller that nothing was played; both waiting callers are told, in
    // the order they asked.
    EXPECT_THAT(heard, ElementsAre(testing::Pair(1, 0), testing::Pair(2, 0)));
    log.Errors();

    AssetReferenceEffectPack spark("fx/Spark");
    spark.PlayEffect(target, 1, Heard(3));
    // The load is still under way here, as no frame has run since the play. Its callback has to be
    // called from inside Release, or the caller would wait for an answer that never comes.
    AssetReferenceManager::Release();
    ASSERT_EQ(heard.size(), 3u) << "Releasing the group answers the waiting play.";
    spark.PlayEffect(target, 1, Heard(4));
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 4; }, 5)) << "and the next play asks for the pack again.";
    EXPECT_NE(heard.back().second, 0);

    // The general way to get the asset is refused for packs: the callback must not run, and the
    // error names the call to use.
    spark.GetAssetAsync([](auto) { ADD_FAILURE() << "Packs are only played."; });
    EXPECT_THAT(log.Errors().back(), testing::HasSubstr("Use PlayEffect instead."));
}

} // namespace
} // namespace Dravik::ZQ
