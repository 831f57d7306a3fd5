/*
 * Checks scene loaders by stepping their routines by hand, and the preference store that puts a
 * player's id in front of its keys. A loader hands out a routine, a RoutineStack resumes it, and
 * each successful step stands for one frame the loader asked for. The scene test also runs host
 * frames between steps so that the engine can do the loading. The preference test compares what
 * ZQPrefs writes with the raw keys of the device store, and depends on the order in which the
 * member id is set, read and reset.
 */
#include "client/flow/RoutineStack.h"
#include "client/flow/scenes/Loaders.h"
#include "client/flow/settings/ZQPrefs.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "foundation/common/Errors.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A loader whose pre-load step asks for the next frame a number of times, doing nothing in between.
class Idler final : public SceneSequenceMultiLoaderBase {
public:
    explicit Idler(int yields) : _yields(yields) {}

    Routine PreloadHandler() override {
        for (int index = 0; index < _yields; ++index)
            co_yield Wait::NextFrame();
    }

private:
    int _yields;
};

/// Runs a routine by hand and counts the frames it asks for.
int FramesOf(Routine routine) {
    RoutineStack stack(std::move(routine));
    int frames = 0;
    // Step returns true while the routine wants another frame, so the last call, which ends it, is
    // not counted: 50 yields give 50.
    while (stack.Step())
        ++frames;
    return frames;
}

TEST(Loader, FullModeRunsEmptyYieldsBackToBackWithinItsSlice) {
    Idler plain(50);
    // Has to be switched off before Load; the second loader below keeps the default, which is full
    // mode.
    plain.IsFullLoading = false;
    EXPECT_EQ(FramesOf(plain.Load()), 50);

    Idler full(50);
    int finishes = 0;
    full.OnFinish.Add([&](Loader&) { ++finishes; });
    EXPECT_EQ(FramesOf(full.Load()), 0) << "Fifty idle steps take far less than a slice.";
    EXPECT_EQ(full.Progress, 1);
    EXPECT_EQ(full.PreloadProgress, 1);
    EXPECT_EQ(finishes, 1);
}

TEST(Loader, WeightsAreSharesOfTheirSum) {
    SceneSequenceMultiLoaderBase loader;
    // The sum is 4, so the shares are 1/4, 1/4 and 2/4.
    loader.SetProgressWeights(1, 1, 2);
    EXPECT_EQ(loader.WeightOfPreloadProgress(), 0.25f);
    EXPECT_EQ(loader.WeightOfPostloadProgress(), 0.5f);
    // The first set sums to zero and cannot be divided into shares. The second sums to 1 but holds
    // a negative weight, which is refused as well.
    for (const auto& [pre, load, post] : {std::tuple{0.f, 0.f, 0.f}, {-1.f, 2.f, 0.f}}) {
        EXPECT_THAT([&] { loader.SetProgressWeights(pre, load, post); },
                    testing::ThrowsMessage<ArgumentError>(HasSubstr("Invalid progress weights")));
    }
    // A refused call leaves the earlier weights in place.
    EXPECT_EQ(loader.WeightOfLoadProgress(), 0.25f);
}

class SceneLoaderTest : public Testing::HostTest {};

TEST_F(SceneLoaderTest, TheFirstSceneReplacesTheOthersAndTheRestAreAdded) {
    for (const char* name : {"Hall", "Yard", "Roof"})
        WriteContent(fmt::format("scenes/{}.json", name), R"({"Objects": []})");
    Scenes::Create("Before");
    MultiSceneLoader loader;
    loader.LoadObjects = std::vector<std::string>{"Hall", "Yard", "Roof"};
    std::vector<float> progress;
    RoutineStack stack(loader.Load());
    while (stack.Step()) {
        progress.push_back(loader.Progress);
        // The loader only waits; the engine needs these frames to bring the scenes in.
        RunFrames();
    }
    std::vector<std::string> loaded;
    for (const Scene* scene : Scenes::Loaded())
        loaded.push_back(scene->Name());
    EXPECT_THAT(loaded, ElementsAre("Hall", "Yard", "Roof"));
    // Three scenes make steps of a third. Other samples may lie between them, hence a superset and
    // not an exact list.
    EXPECT_THAT(progress, testing::IsSupersetOf({1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(loader.Progress, 1);
}

class ZQPrefsTest : public Testing::HostTest {};

TEST_F(ZQPrefsTest, PlayerScopedPreferencesLiveBehindTheMemberId) {
    Preferences& device = Preferences::Get();
    ZQPrefs::SetInt("FPSSetting", 30);
    EXPECT_EQ(device.GetInt("FPSSetting"), 30) << "Without a member id, keys are device-wide.";

    // The two keys differ only in the case of the last letter; "PlayerID" is the one that supplies
    // the prefix, as the stored "1234Customize.y" shows.
    device.SetString("PlayerId", "99");
    device.SetString("PlayerID", "1234");
    EXPECT_EQ(ZQPrefs::GetFloat("ResolutionRate", 0.8f), 0.8f);
    ZQPrefs::SetVector3("Customize", {1, 2, 3});
    EXPECT_EQ(device.GetFloat("1234Customize.y"), 2);
    // A vector is kept as three floats under .x, .y and .z. With one gone HasVector3 says no, yet
    // GetVector3 still returns the rest with 0 in the gap.
    device.Remove("1234Customize.z");
    EXPECT_FALSE(ZQPrefs::HasVector3("Customize"));
    EXPECT_EQ(ZQPrefs::GetVector3("Customize"), Vec3(1, 2, 0));

    device.SetString("PlayerID", "5678");
    ZQPrefs::SetInt("QualityLevel", 2);
    EXPECT_TRUE(device.Has("1234QualityLevel")) << "The first id stays until it is read again.";
    ZQPrefs::ResetMemberID();
    EXPECT_EQ(ZQPrefs::MemberID(), "5678");

    // The plain key and the vector's suffixed keys are separate entries, so deleting the vector
    // leaves the integer.
    ZQPrefs::SetInt("Customize", 7);
    ZQPrefs::SetVector3("Customize", {1, 1, 1});
    ZQPrefs::DeleteVector3Key("Customize");
    EXPECT_TRUE(ZQPrefs::HasKey("Customize"));
    EXPECT_FALSE(device.Has("5678Customize.x"));

    // An engine started again in the same process reads the member id of its own store, here none.
    FrameLoop::Shutdown();
    // Were "5678" still remembered, the write below would land under "5678FPSSetting" and the
    // device-wide value would stay 30.
    device.Remove("PlayerID");
    ZQPrefs::SetInt("FPSSetting", 60);
    EXPECT_EQ(device.GetInt("FPSSetting"), 60);
}

} // namespace
} // namespace Dravik::ZQ
