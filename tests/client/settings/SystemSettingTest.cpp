/*
 * Runs the system settings from stored preferences through SystemSettingManager to the places
 * where they take effect: the engine's quality, the resolution scaling and the preferences
 * themselves. Most tests fill the fixture's configuration or the preferences first and then call
 * Init or a setter, because Init reads both, applies the values and writes the accepted ones back.
 * Managers, quality, preferences and override data are shared, process-wide state reached through
 * static calls, so the order of steps within a test matters.
 */
#include "client/flow/settings/ZQPrefs.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/RenderingModule.h"
#include "client/settings/SettingsModule.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/lighting/Quality.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using namespace SystemSettingUtility;

class SystemSettings : public Testing::HostTest {
protected:
    SystemSettings() {
        RegisterRendering(Types());
        Engine::RegisterRender(Types());
        RegisterSettings(Types());
        // Quality is static and tests here change it, so each one starts from a reset state.
        Engine::Quality::Reset();
        SetSystemSettingConfig(&config);
    }
    // The global pointer refers to the member below and has to be withdrawn before that member is
    // destroyed.
    ~SystemSettings() override { ResetConfig(); }

    static SystemSettingManager& Manager() { return *SystemSettingManager::Instance(); }

    SystemSettingConfig config;
};

TEST_F(SystemSettings, AFirstStartAppliesAndStoresTheDefaults) {
    config.SetQualitySettingSets({{.CameraDistance = 40}, {.CameraDistance = 50}});
    std::vector<float> distances;
    // Subscribed before Init, which announces the distance while it applies the level. One call is
    // expected, with the last set's 50.
    Manager().OnChangeCameraDistance.Add([&](float distance) { distances.push_back(distance); });
    Manager().Init();
    EXPECT_EQ(Manager().QualityLevel(), 2);
    EXPECT_THAT(distances, testing::ElementsAre(50));
    // The fallback of -1 tells a level that was really stored from a missing key.
    EXPECT_EQ(ZQPrefs::GetInt(PrefKeyQualityLevel, -1), 2);
    EXPECT_EQ(ZQPrefs::GetInt(PrefKeyFPSSetting), 60);
    EXPECT_EQ(Manager().SafeAreaRate(), 1);
    // No resolution options were configured here, and Init reports that while still applying the
    // rest.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("ResolutionOptions is empty.")));
}

TEST_F(SystemSettings, AStoredLevelBeyondTheEnginesFallsBackToTheDefault) {
    config.SetQualitySettingSets({{}});
    config.DefaultQualityIndex = 1;
    config.SetResolutionOptions({0.5f, 1});
    // Level 7 is not kept, nor is it lowered to the highest level: the configured default, 1,
    // takes its place.
    ZQPrefs::SetInt(PrefKeyQualityLevel, 7);
    Manager().Init();
    EXPECT_EQ(Manager().QualityLevel(), 1);
}

// The preference file can hold any number; each is read back as a value its screen offers, else its default, and is
// stored so.
TEST_F(SystemSettings, StoredValuesNoScreenGivesReadBackAsTheirDefaults) {
    config.SetQualitySettingSets({{}});
    config.SetResolutionOptions({0.5f, 0.67f, 0.8f, 1});
    // Index 3 picks the option 1, and the safe area default of 90 is a percentage, read back as
    // 0.9. These are the values expected wherever a stored one is refused.
    config.SetDefaultResolutionRateIndex(3);
    config.DefaultFrameRateSetting = FPSSetting::FrameRate30;
    config.DefaultSafeAreaRate = 90;
    // The first three columns are stored, the last three expected. A refused rate goes to the
    // default, not to the nearest option: 0.3 becomes 1, not 0.5. A safe area of 0 is a valid
    // choice and stays.
    const struct {
        int32_t FrameRate;
        float ResolutionRate;
        float SafeAreaRate;
        int32_t HeldFrameRate;
        float HeldResolutionRate;
        float HeldSafeAreaRate;
    } cases[] = {
        {1, 0, -0.5f, 30, 1, 0.9f},   {0, 0.3f, 7, 30, 1, 0.9f},  {-60, -1e30f, 1e30f, 30, 1, 0.9f},
        {20, 0.67f, 0, 20, 0.67f, 0}, {60, 0.5f, 1, 60, 0.5f, 1},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.FrameRate);
        ZQPrefs::SetInt(PrefKeyFPSSetting, stored.FrameRate);
        ZQPrefs::SetFloat(PrefKeyResolutionRate, stored.ResolutionRate);
        ZQPrefs::SetFloat(PrefKeySafeAreaRate, stored.SafeAreaRate);
        // Init runs again on the same manager in each round, so it must take the new preferences
        // over what it held from the round before.
        Manager().Init();
        EXPECT_EQ(Manager().FrameRate(), stored.HeldFrameRate);
        EXPECT_EQ(Manager().CurrentResolutionRate(), stored.HeldResolutionRate);
        EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), stored.HeldResolutionRate);
        EXPECT_EQ(Manager().SafeAreaRate(), stored.HeldSafeAreaRate);
        EXPECT_EQ(ZQPrefs::GetInt(PrefKeyFPSSetting), stored.HeldFrameRate);
        EXPECT_EQ(ZQPrefs::GetFloat(PrefKeyResolutionRate), stored.HeldResolutionRate);
        EXPECT_EQ(ZQPrefs::GetFloat(PrefKeySafeAreaRate), stored.HeldSafeAreaRate);
    }
}

TEST_F(SystemSettings, AStoredVolumeIsHeldToTheSlider) {
    const std::string& key = GetSoundVolumePrefKey("Music");
    // The given default counts only while the key is missing. A stored value out of range is moved
    // to the nearer end instead, so 1000 gives 1 and not 0.7.
    EXPECT_EQ(GetStoredVolume(key, 0.7f), 0.7f) << "none stored";
    for (const auto& [stored, held] :
         {std::pair{-5.0f, 0.0f}, {1000.0f, 1.0f}, {-1e30f, 0.0f}, {0.25f, 0.25f}, {INFINITY, 1.0f}}) {
        ZQPrefs::SetFloat(key, stored);
        EXPECT_EQ(GetStoredVolume(key, 0.7f), held) << stored;
    }
}

TEST_F(SystemSettings, AQualityChangeKeepsTheShadowSwitchAndDistance) {
    config.SetQualitySettingSets({{}});
    // Both are set before the level changes, as applying a level's set would otherwise be free to
    // replace them.
    Manager().SetIsShadowOn(false);
    Engine::Quality::Current().ShadowDistance = 17;
    Manager().SetQualityLevel(2);
    EXPECT_FALSE(Engine::Quality::Current().Shadows);
    EXPECT_EQ(Engine::Quality::Current().ShadowDistance, 17);
}

TEST_F(SystemSettings, OverridesWinOverTheConfiguration) {
    // Read before any override exists: these are the values used without one.
    EXPECT_EQ(GetConnectWarningDelayFrame(), 21);
    EXPECT_THAT(GetDelayFrames(), testing::ElementsAre(0, 4, 12));
    DataExchangeCenter::SetData<int32_t>(DataKeyConnectWarningDelayFrame, 5);
    DataExchangeCenter::SetData<std::vector<int32_t>>(DataKeyDelays, {2, 4, 6});
    EXPECT_EQ(GetConnectWarningDelayFrame(), 5);
    EXPECT_THAT(GetDelayFrames(), testing::ElementsAre(2, 4, 6));
    // The same string object is returned each time, so callers may keep the reference, as the
    // volume test does.
    EXPECT_EQ(&GetSoundVolumePrefKey("Music"), &GetSoundVolumePrefKey("Music"));
    EXPECT_EQ(GetSoundVolumePrefKey("Music"), "MusicVolume");
}

TEST_F(SystemSettings, ALaterPlatformPackWinsAndRatesAreClamped) {
    config.SetDefaultResolutionRateIndex(0);
    // Both packs name the running platform. B comes later, so its index 2 wins over A's 1 and over
    // the 0 set above.
    config.SetPlatformSettingPresets(
        {{"A", {std::string(RuntimePlatform())}, {1}}, {"B", {std::string(RuntimePlatform())}, {2}}});
    config.InitConfig();
    EXPECT_EQ(config.DefaultResolutionRateIndex(), 2);
    // 0.01 is raised to the lowest rate, 0.05. A rate of 0.8 is recorded as applied but gets no
    // reduced texture, which is why the render scale stays 1 at 0.8 in the next test.
    for (const auto& [rate, applied, reduced] :
         {std::tuple{0.01f, 0.05f, true}, {0.5f, 0.5f, true}, {0.8f, 0.8f, false}}) {
        ResolutionScalingManager::SetScaling(rate);
        EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), applied);
        EXPECT_EQ(ResolutionScalingManager::Instance()->HasTexture(), reduced);
    }
}

TEST_F(SystemSettings, OnlyAScaledCameraIsReducedAndItsComponentRegistersItWhileEnabled) {
    SceneObject& eye = Spawn(R"({"Camera": {}, "ResolutionScalingCamera": {}})");
    ResolutionScalingManager& manager = *ResolutionScalingManager::Instance();
    Manager().SetCurrentResolutionRate(0.5f);
    EXPECT_EQ(manager.CameraToScale(), eye.GetComponent<Engine::Camera>());
    EXPECT_TRUE(manager.IsImageShown());
    EXPECT_EQ(Engine::Quality::RenderScale(), 0.5f);

    // The rate stays; with no camera scaled the picture is drawn at full size.
    eye.SetActive(false);
    EXPECT_FALSE(manager.IsImageShown());
    EXPECT_EQ(manager.AppliedRate(), 0.5f);
    EXPECT_EQ(Engine::Quality::RenderScale(), 1);
    eye.SetActive(true);
    EXPECT_EQ(Engine::Quality::RenderScale(), 0.5f);
    Manager().SetCurrentResolutionRate(0.8f);
    EXPECT_EQ(Engine::Quality::RenderScale(), 1);
}

TEST_F(SystemSettings, TheQualitysScreenResolutionAndTheResolutionRateCombine) {
    // The screen scale is one factor of the render scale, so it has to start at 1 for the products
    // below to hold.
    Engine::Quality::SetScreenScale(1);
    Spawn(R"({"Camera": {}, "ResolutionScalingCamera": {}})");
    const int shortEdge = std::min(Engine::Screen::Width(), Engine::Screen::Height());
    Manager().SetCurrentResolutionRate(0.5f);
    // A quality tier that asks for half the screen's short edge, refreshed after the rate was chosen.
    GlobalShaderManager::RefreshCustScreenResolution(shortEdge / 2);
    // The two halves multiply: 0.5 * 0.5. The tolerance covers the integer division: a short edge
    // of 1081 gives 540, a scale of 0.4995.
    EXPECT_NEAR(Engine::Quality::RenderScale(), 0.25f, 1e-3f);
    Manager().SetCurrentResolutionRate(1);
    // With the rate back at 1 only the tier's half remains, so changing the rate has not
    // overwritten it.
    EXPECT_NEAR(Engine::Quality::RenderScale(), 0.5f, 1e-3f);
    Engine::Quality::SetScreenScale(1);
}

} // namespace
} // namespace Dravik::ZQ
