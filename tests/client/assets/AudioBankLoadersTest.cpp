/*
 * Checks that audio banks are loaded and unloaded by the life of a scene object, and by a bank
 * reference used directly. A spawned object names the events on which its loader acts, and the
 * sound system is then asked whether the bank is present. Faulty banks must be named in the
 * captured log without stopping the others.
 */
#include "client/assets/AudioBankLoaders.h"
#include "client/assets/AssetsModule.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::HasSubstr;

class AudioBankLoaders : public Testing::HostTest {
protected:
    // Both sets of types are registered first, since the objects are spawned from JSON that names
    // the loader component. Yard declares the group its event uses; Broken puts its event into a
    // group it does not declare.
    AudioBankLoaders() {
        RegisterAudio(Types());
        RegisterAssets(Types());
        WriteContent("banks/Yard.json", R"({"Groups": ["SFX"], "Events": {"event:/SFX/Bark": {"Group": "SFX"}}})");
        WriteContent("banks/Broken.json", R"({"Events": {"event:/SFX/Bark": {"Group": "Nowhere"}}})");
    }

    static bool IsLoaded(std::string_view bank) { return AudioSystem::Get().IsBankLoaded(bank); }

    Testing::LogCapture log;
};

TEST_F(AudioBankLoaders, LoadAndUnloadFollowTheObjectsLifeAndBothRunOnOneEvent) {
    SceneObject& yard = Spawn(R"({"AudioBankLoaderAB": {"LoadEvent": "ObjectStart", "UnloadEvent": "ObjectDestroy",
                                  "Banks": [{"Bank": "banks/Yard"}, {"Bank": "banks/Missing"}]}})");
    RunFrames(2);
    EXPECT_TRUE(IsLoaded("Yard"));
    EXPECT_TRUE(AudioSystem::Get().HasEvent("event:/SFX/Bark"));
    // Exactly one error: the missing bank is reported, and the bank listed before it loads without
    // complaint.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("banks/Missing"));
    yard.Destroy();
    RunFrames(1);
    EXPECT_FALSE(IsLoaded("Yard")) << "The missing bank has no name and is passed over.";

    SceneObject& both = Spawn(R"({"AudioBankLoaderAB": {"LoadEvent": "ObjectDisable", "UnloadEvent": "ObjectDisable",
                                  "Banks": [{"Bank": "banks/Yard"}]}})");
    auto& loader = *both.GetComponent<AudioBankLoaderAB>();
    // Disabling triggers both actions inside this call, with no frame in between. A bank name
    // shows that the load took place, and the absent bank shows that the unload came second; the
    // opposite order would leave Yard loaded.
    both.SetActive(false);
    EXPECT_EQ(loader.Banks[0].BankName(), "Yard") << "It was loaded first";
    EXPECT_FALSE(IsLoaded("Yard")) << "and then unloaded.";
}

TEST_F(AudioBankLoaders, ABankTheSoundSystemCannotReadIsNamedAndTheOthersStillLoad) {
    AssetReferenceAudioBank broken("banks/Broken");
    // The file itself can be found and read, so the error comes from the sound system and names
    // the bank as Broken, without its folder.
    broken.LoadBank(false);
    RunFrames(2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("[Audio] Bank not found: Broken"));

    AssetReferenceAudioBank yard("banks/Yard");
    // The general request is refused with an error, and its callback must not run at all, not even
    // with null.
    yard.GetAssetAsync([](auto) { ADD_FAILURE() << "Banks load only through LoadBank."; });
    EXPECT_THAT(log.Errors().back(), HasSubstr("Use LoadBank instead."));
    yard.LoadBank(true);
    RunFrames(2);
    EXPECT_TRUE(IsLoaded("Yard"));
}

} // namespace
} // namespace Dravik::ZQ
