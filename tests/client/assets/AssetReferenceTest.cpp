/*
 * Checks references that name an asset by address and load it on demand. A loading reference joins
 * a group in the reference manager, and releasing the group makes its references forget their
 * assets, so that a later request loads anew. Callbacks are gathered in locals while frames run,
 * which shows who is answered, in what order and with what. Further tests cover the static group,
 * template references that make instances, and addresses read from design data.
 */
#include "client/assets/AssetReference.h"
#include "client/assets/AssetsModule.h"
#include "client/assets/pools/PoolServiceWrapper.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class AssetReferenceTest : public Testing::HostTest {
protected:
    AssetReferenceTest() {
        RegisterAssets(Types());
        WriteContent("stock/Lamp.json", R"({"Name": "Lamp", "Children": [{"Name": "Bulb"}]})");
    }

    Testing::LogCapture log;
};

TEST_F(AssetReferenceTest, CallersShareOneLoadAndAReleaseLetsTheNextRequestLoadAgain) {
    AssetReferenceBase<Template> lamp("stock/Lamp");
    std::vector<std::string> heard;
    // Two requests before any frame runs, so the second arrives while the first is still loading.
    // Both must be answered, in the order they were made.
    lamp.GetAssetAsync([&](auto made) { heard.push_back(made ? "first" : "none"); });
    lamp.GetAssetAsync([&](auto made) { heard.push_back(made ? "second" : "none"); });
    EXPECT_TRUE(lamp.OperationIsValid());
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }, 5));
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    EXPECT_TRUE(AssetReferenceManager::Holds(lamp, ""));

    // The asset is already loaded, so the answer has to come inside the call; no frame runs before
    // the check.
    lamp.GetAssetAsync([&](auto made) { heard.push_back(made ? "at once" : "none"); });
    EXPECT_EQ(heard.back(), "at once");

    // An empty name finds the lamp in Holds but releases nothing here. Release without an argument
    // does reach its group.
    AssetReferenceManager::Release("");
    EXPECT_TRUE(lamp.Asset()) << "An empty group name releases nothing.";
    AssetReferenceManager::Release();
    EXPECT_FALSE(lamp.Asset());
    EXPECT_FALSE(lamp.OperationIsValid());
    // An empty callback is allowed; the call then merely starts the load and puts the lamp back
    // into Common.
    lamp.GetAssetAsync({});
    EXPECT_TRUE(AssetReferenceManager::Holds(lamp, "Common")) << "Loading again joins the group again.";

    WriteContent("stock/Desk.json", R"({"Name": "Desk"})");
    AssetReferenceBase<Template> desk("stock/Desk");
    bool heardNone = false;
    desk.GetAssetAsync([&](auto made) { heardNone = !made; });
    // No frame has run since the request, so the desk is still loading. Its caller gets null
    // rather than waiting for an answer that would never come.
    AssetReferenceManager::Release();
    EXPECT_TRUE(heardNone) << "A release during the load still answers the waiting callers.";
}

TEST_F(AssetReferenceTest, AnEmptyAddressAnswersNoneAndTheStaticGroupIsNeverReleased) {
    AssetReferenceBase<Template> nothing("");
    bool called = false;
    // Set only by a null answer, and checked without running a frame: there is nothing to load, so
    // the reply is immediate and no group is joined.
    nothing.GetAssetAsync([&](auto made) { called = !made; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(AssetReferenceManager::Holds(nothing, ""));

    AssetReferenceBaseScriptableGameData<Template> design("stock/Lamp");
    design.GetAssetAsync({});
    RunFrames(2);
    // Neither a general cleanup nor a release that names the static group may drop the design
    // data.
    AssetReferenceManager::Cleanup();
    AssetReferenceManager::Release(AssetReferenceManager::StaticPoolName);
    EXPECT_TRUE(design.Asset());
    EXPECT_TRUE(AssetReferenceManager::Holds(design, "Static"));
}

TEST_F(AssetReferenceTest, ATemplateReferenceMakesInstancesOrSaysWhyNot) {
    AssetReferenceSceneObject lamp("stock/Lamp");
    // Starts as a non-null dummy that is never dereferenced, so that finding null afterwards
    // proves the callback ran and set it.
    std::vector<Keeper*> made{reinterpret_cast<Keeper*>(1)};
    lamp.GetAssetAsync<Keeper>([&](Keeper* keeper) { made[0] = keeper; });
    RunFrames(2);
    EXPECT_EQ(made[0], nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    // Loading the bare template through this kind of reference is refused with null and an error
    // that points to the other method.
    EXPECT_EQ(lamp.LoadAssetAsync(), nullptr);
    EXPECT_THAT(log.Errors().back(), testing::HasSubstr("Use GetAssetAsync instead."));
}

TEST_F(AssetReferenceTest, DesignDataKeepsAnAddressThatALoadingReferenceIsMadeFrom) {
    AssetReferenceBase<> address;
    ReadField(Engine::DataNode::Parse(R"("stock/Lamp")", "inline"), address);
    // Starts with an address on purpose: reading null has to clear it, not just leave it as it
    // was.
    AssetReferenceBase<> none("stock/Desk");
    ReadField(Engine::DataNode::Parse("null", "inline"), none);
    EXPECT_TRUE(AssetReferenceBaseExt::IsNullOrEmpty(&none));
    EXPECT_TRUE(AssetReferenceBaseExt::IsNullOrEmpty(nullptr));
    EXPECT_FALSE(AssetReferenceBaseExt::IsNullOrEmpty(&address));

    // The untyped reference carries just the address; the typed one made from it compares equal
    // and can load.
    AssetReferenceBase<Template> lamp(address);
    EXPECT_TRUE(lamp == address);
    std::shared_ptr<Template> made;
    lamp.GetAssetAsync([&](auto loaded) { made = loaded; });
    ASSERT_TRUE(RunUntil([&] { return made != nullptr; }, 5));
    EXPECT_EQ(made->Root().Child(0).Name(), "Bulb");
    const AssetReferenceBase<Template> copy(lamp);
    EXPECT_FALSE(copy.Asset()) << "A copy names the same asset and starts unloaded.";
    EXPECT_TRUE(copy == lamp);
    WriteContent("stock/Desk.json", R"({"Name": "Desk"})");
    lamp = AssetReferenceBase<Template>("stock/Desk");
    EXPECT_FALSE(lamp.Asset()) << "Naming another asset forgets the lamp.";
    lamp.GetAssetAsync([&](auto loaded) { made = loaded; });
    // The variable still holds the lamp from before, so the wait checks the name and not merely
    // that something is there.
    ASSERT_TRUE(RunUntil([&] { return made && made->Root().Name() == "Desk"; }, 5));
}

} // namespace
} // namespace Dravik::ZQ
