/*
 * Checks how named pools keep loaded assets: when a request is answered at once, what a failed
 * load leaves behind, and when unused assets are let go. Most tests make a pool, load templates
 * from content written on the spot and then ask the pool what it holds. Loads finish while frames
 * run, so a helper runs frames until the callback comes. Time for the sweep comes from a manual
 * clock that the test moves itself.
 */
#include "client/assets/AssetManager.h"
#include "client/assets/SpriteLoadUtility.h"
#include "engine/assets/Template.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::HasSubstr;

class AssetManagerTest : public Testing::HostTest {
protected:
    AssetManagerTest() { WriteContent("stock/Crate.json", R"({"Name": "Crate"})"); }

    /// The asset, and whether it came inside the call.
    std::pair<std::shared_ptr<Template>, bool> Get(const std::string& path, const std::string& pool) {
        // Both locals are filled by the callback, which also runs for a failed load and then
        // leaves a null asset.
        std::shared_ptr<Template> received;
        bool called = false;
        const auto request = AssetManager::GetAssetAsync<Template>(path, pool, [&](auto asset, const ParamArray&) {
            received = asset;
            called = true;
        });
        // Taken before any frame runs, so it is true only if the callback came inside
        // GetAssetAsync.
        const bool atOnce = called;
        RunUntil([&] { return called; }, 5);
        return {received, atOnce};
    }

    Dravik::ManualClock clock;
};

TEST_F(AssetManagerTest, APoolAnswersAtOnceWhatItHoldsAndAnEmptyPoolNameKeepsNothing) {
    AssetManager::CreatePool("Props", AssetPoolType::Level);
    const auto [first, firstAtOnce] = Get("stock/Crate", "Props");
    ASSERT_TRUE(first);
    EXPECT_FALSE(firstAtOnce);
    EXPECT_TRUE(AssetManager::Contains("stock/Crate", "Props"));
    EXPECT_EQ(AssetManager::GetPath(*first, "Props"), "stock/Crate");

    // Without a callback the request itself must already be finished, as the pool holds the crate
    // and no frame runs in between.
    const auto request = AssetManager::GetAssetAsync<Template>("stock/Crate", "Props");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Progress(), 1);
    EXPECT_EQ(request->Result(), first);
    EXPECT_TRUE(Get("stock/Crate", "Props").second);

    // Props was made as a Level pool and so is emptied here. Afterwards Remove reports false and
    // GetPath gives an empty string, although the test still holds the template itself.
    AssetManager::ClearLevelPool();
    EXPECT_FALSE(AssetManager::Contains("stock/Crate", "Props"));
    EXPECT_FALSE(AssetManager::Remove("stock/Crate", "Props"));
    EXPECT_EQ(AssetManager::GetPath(*first, "Props"), "");
}

TEST_F(AssetManagerTest, AFailedLoadIsNotKeptSoTheNextRequestLoadsAgain) {
    AssetManager::CreatePool("Props", AssetPoolType::Custom);
    const auto [missing, atOnce] = Get("stock/Barrel", "Props");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(AssetManager::Contains("stock/Barrel", "Props"));

    // The file appears only after the first failure. Had the pool kept that null result, the
    // second request would return it instead of the barrel.
    WriteContent("stock/Barrel.json", R"({"Name": "Barrel"})");
    EXPECT_TRUE(Get("stock/Barrel", "Props").first);
}

// With a cache time of 10 s, the crate is last used at 0 s and the lamp at 5 s. At 10 s the crate
// has been idle for exactly 10 s and stays; at 11 s it is over the limit and goes, while the lamp
// has been idle for only 6 s.
TEST_F(AssetManagerTest, TheSweepReleasesOnlyWhatWasUnusedForLongerThanTheCacheTime) {
    AssetManager::CreatePool("Sprites", AssetPoolType::Level, 10);
    WriteContent("stock/Lamp.json", R"({"Name": "Lamp"})");
    Get("stock/Crate", "Sprites");
    clock.Advance(5000);
    Get("stock/Lamp", "Sprites");

    // The first sweep runs 10 s after the pool was made, and then every second.
    clock.Advance(5000);
    RunFrames();
    EXPECT_TRUE(AssetManager::Contains("stock/Crate", "Sprites")) << "Unused for exactly the cache time.";
    clock.Advance(1000);
    RunFrames();
    EXPECT_FALSE(AssetManager::Contains("stock/Crate", "Sprites"));
    EXPECT_TRUE(AssetManager::Contains("stock/Lamp", "Sprites"));
}

TEST_F(AssetManagerTest, PoolsAreNamedOnce) {
    AssetManager::CreatePool("Props", AssetPoolType::Level);
    // The name alone decides: asking for another pool type does not make the second creation
    // valid.
    EXPECT_THAT([] { AssetManager::CreatePool("Props", AssetPoolType::Custom); },
                testing::ThrowsMessage<ArgumentError>(HasSubstr("Asset Pool Props already exist.")));
    EXPECT_THAT([] { AssetManager::Clear("Nowhere"); },
                testing::ThrowsMessage<KeyNotFoundError>(HasSubstr("Asset Pool Nowhere doesn't exist.")));
    // Pool names are case-sensitive, so "props" is not the "Props" made above.
    EXPECT_FALSE(AssetManager::IsPoolExist("props"));
}

TEST_F(AssetManagerTest, SpritesLoadIntoAPoolOfTheirOwnThatAskingForItsNameMakes) {
    // Must come before the first reading of the name, because that reading creates the pool.
    EXPECT_FALSE(AssetManager::IsPoolExist("SpriteLoadUtility"));
    EXPECT_EQ(SpriteLoadUtility::SpriteLoadUtilityPoolName(), "SpriteLoadUtility");
    EXPECT_EQ(SpriteLoadUtility::SpriteLoadUtilityPoolName(), "SpriteLoadUtility") << "A second reading makes no pool.";
    bool called = false;
    // The flag is set only by a null sprite, so the wait below ends only when the failure has been
    // reported to the caller.
    SpriteLoadUtility::LoadSprite("sprites/Missing", [&](std::shared_ptr<Sprite> sprite) { called = !sprite; });
    ASSERT_TRUE(RunUntil([&] { return called; }, 5));
    EXPECT_FALSE(AssetManager::Contains("sprites/Missing", "SpriteLoadUtility"));
    TakeErrors();
}

} // namespace
} // namespace Dravik::ZQ
