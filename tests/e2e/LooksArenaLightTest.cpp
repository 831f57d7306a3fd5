/*
 * Boots a training match and checks the arena's lighting as the engine finally holds it: the
 * registered sun, the direction given to the shaders, the ambient bands, the haze, the reflection
 * scale and the bakes. Each test calls Start() first, then changes one cause (the weather switch,
 * the watched player's place or the loaded map scene) and runs frames before reading the results.
 * Those results live in engine-wide state, so a value needed for a later comparison has to be
 * copied before the next change.
 */
#include "battle/state/GameStateExtension.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/rendering/LightTags.h"
#include "client/rendering/ShaderProfile.h"
#include "client/session/BattleManager.h"
#include "client/session/LocalGameSession.h"
#include "client/view/MapAreaViews.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/lighting/Light.h"
#include "tests/support/e2e/AppTest.h"

#include <glm/geometric.hpp>

namespace Dravik::ZQ {
namespace {

// Where the arena's bakes have the sunlight travel: away from the sun of each weather that the lightmaps were drawn
// with.
const Vec3 kDaySunTravels = -glm::normalize(Vec3(0.329f, 0.819f, -0.470f));
// Normalising and negating gives roughly (0.62, -0.36, 0.70): the light goes down and away from a
// low sun, whereas the day's falls much more steeply at y = -0.82.
const Vec3 kDuskSunTravels = -glm::normalize(Vec3(-0.62f, 0.36f, -0.70f));

class LooksArenaLight : public Testing::AppTest {
protected:
    // The option is set in the constructor because Start() boots the app from it.
    LooksArenaLight() { options.IsTraining = true; }

    // Returns void because the fatal ASSERT macros can only be used in functions that return
    // nothing.
    void Start() {
        Boot();
        ASSERT_TRUE(RunUntil(
            [] {
                // Polled from the first frame after boot, when the manager may not exist yet or
                // may have no session, so both are tested before the wait ends.
                const BattleManager* battle = Scenes::FindComponent<BattleManager>();
                return battle && battle->ActiveGameSession();
            },
            60));
        RunFrames(2);
    }

    // Gives the running match's own state by reference, so a write moves the real players. Call it
    // after Start(): the manager and its session are dereferenced unchecked, and the cast throws
    // if the session is not a local one.
    static GameCore::GameState& WritableState() {
        auto& session = dynamic_cast<LocalGameSession&>(*Scenes::FindComponent<BattleManager>()->ActiveGameSession());
        return session.GameInstance()->GameState();
    }

    // Writes the simulation's fixed-point positions directly, with the watched player at index 0.
    // The bots share one point 40 units back on both axes: for (15, -15) they stand at (-25, -55).
    static void PlaceWatchedPlayer(int x, int z) {
        GameCore::GameState& state = WritableState();
        state.PlayerTransforms[0].Position = {Fix16(x), Fix16::Zero, Fix16(z)};
        // The bots stay far behind, out of the way.
        for (int32_t bot = 1; bot < state.PlayerTransforms.Length(); ++bot)
            state.PlayerTransforms[bot].Position = {Fix16(x - 40), Fix16::Zero, Fix16(z - 40)};
    }

    // Reads the direction back from the shader global, so the tests check what drawing uses and
    // not merely the light's transform.
    static Vec3 PublishedSunDirection() { return Vec3(ShaderGlobals::GetVector("_MainLtDir")); }

    // Weighs the channels by how bright they look to the eye; the weights add up to 1, so white
    // gives 1.
    static float Luminance(const Color& color) { return 0.2126f * color.R + 0.7152f * color.G + 0.0722f * color.B; }

    // Within the rounding of a colour authored in bytes.
    static void ExpectSameColor(const Color& actual, const Color& expected, const char* what) {
        // One byte step is 1/255, about 0.004, so rounding moves a channel by at most 0.002 and
        // the whole colour by about 0.0034, well under the limit.
        EXPECT_LT(glm::length(Vec3(actual.R, actual.G, actual.B) - Vec3(expected.R, expected.G, expected.B)), 0.01f)
            << what << ": (" << actual.R << ", " << actual.G << ", " << actual.B << ")";
    }

    // Between two unit directions a distance of 0.01 is an angle of about 0.6 degrees.
    static void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
        EXPECT_LT(glm::length(actual - expected), 0.01f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
};

TEST_F(LooksArenaLight, TheTaggedSunTurnsWithTheDuskWeatherToWhereTheBakeHasIt) {
    Start();
    SceneObject* daySun = Scenes::FindObject("Sun");
    ASSERT_NE(daySun, nullptr);
    const TagAdjustLight* tagged = TagAdjustLight::Find(0);
    ASSERT_NE(tagged, nullptr) << "the sun is registered for the looks";
    EXPECT_EQ(&tagged->Owner(), daySun);
    EXPECT_EQ(Engine::Light::StrongestFor(LayerMask::All()), tagged->GetLight()) << "and it is the shadows' light";
    ExpectNear(PublishedSunDirection(), kDaySunTravels, "the day sun published");

    // Look across the toy blocks, whose shadows both the bake and the sun draw.
    StandTheCamera({-20, 22, -30}, FromEuler(45, 20, 0));
    RunFrames(60);
    // Stopping the game's time keeps the fight still, so the day and dusk photographs differ by
    // the weather alone. Frames can still be run, and the switch still takes effect in them.
    Engine::Time::SetScale(0);
    RunFrames(1, true);
    Photograph("looks-arena-sun-day");

    auto* dusk = Scenes::FindObject("Dusk")->GetComponent<WeatherSwitch>();
    ASSERT_NE(dusk, nullptr);
    dusk->SetEnabled(true);
    RunFrames(2);
    Photograph("looks-arena-sun-dusk");
    // Looked up afresh, because the earlier pointer belongs to the day sun's component and would
    // not show which light is registered now.
    tagged = TagAdjustLight::Find(0);
    ASSERT_NE(tagged, nullptr) << "the evening sun takes the day sun's place";
    EXPECT_EQ(tagged->Owner().Name(), "DuskSun");
    // The day sun is switched off and not destroyed, which is why the same pointer can be compared
    // again once the day returns.
    EXPECT_FALSE(daySun->IsActive());
    EXPECT_EQ(Engine::Light::StrongestFor(LayerMask::All()), tagged->GetLight()) << "the shadows follow it";
    ExpectNear(PublishedSunDirection(), kDuskSunTravels, "the dusk sun published");
    EXPECT_GT(tagged->GetSourceColor().R, tagged->GetSourceColor().B + 0.3f) << "a warm evening light";

    // Disabling the switch is the whole way back: the test sets no light itself, so the day sun
    // must be restored by the component.
    dusk->SetEnabled(false);
    RunFrames(2);
    tagged = TagAdjustLight::Find(0);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(&tagged->Owner(), daySun) << "the day comes back with its sun";
    ExpectNear(PublishedSunDirection(), kDaySunTravels, "the day sun published again");
    Engine::Time::SetScale(1);
}

// The cottage's look warms the ambient light and the haze while the watched player is inside; the meadow's puts back
// the battle scene's own.
TEST_F(LooksArenaLight, TheAreaLooksSetTheCottageReflectionAmbientAndFogIndoorsAndOut) {
    Start();
    // Held by reference on purpose: the checks after each move read the air as it is then, through
    // this same name.
    const Engine::AtmosphereSettings& air = Engine::Atmosphere::Current();
    // The modes come first because the later checks compare three ambient bands and a start and
    // end distance for the haze.
    ASSERT_EQ(air.Ambient, Engine::AmbientMode::Trilight);
    ASSERT_EQ(air.Fog, Engine::FogMode::Linear);
    PlaceWatchedPlayer(15, -15);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(TagAdjustReflection::globalReflectionScale, 0.5f) << "outdoors the reflections are halved";
    // The meadow's look is the battle scene's own air: the engine's ambient bands and the haze it authors.
    const Engine::AtmosphereSettings unset;
    ExpectSameColor(air.SkyColor, unset.SkyColor, "the meadow's sky light");
    ExpectSameColor(air.EquatorColor, unset.EquatorColor, "the meadow's horizon light");
    ExpectSameColor(air.GroundColor, unset.GroundColor, "the meadow's ground light");
    ExpectSameColor(air.FogColor, Color::FromBytes(0xc7, 0xe6, 0xff), "the meadow's haze");
    EXPECT_FLOAT_EQ(air.FogStart, 50);
    EXPECT_FLOAT_EQ(air.FogEnd, 140);
    // A copy, unlike `air`, so the meadow's values survive the walk into the cottage.
    const Engine::AtmosphereSettings meadow = air;
    Photograph("arena-look-meadow");

    PlaceWatchedPlayer(-9, 17);
    RunSeconds(2);
    const auto* look = Scenes::FindComponent<MapAreaSubSystem>();
    ASSERT_NE(look, nullptr);
    // Compares addresses, so the area must hold the very profile that the resource path yields,
    // not an equal one.
    ASSERT_EQ(look->CurrentProfile(), Resources::Find<ShaderProfile>("config/shading/Indoor").get());
    EXPECT_FLOAT_EQ(TagAdjustReflection::globalReflectionScale, 1);
    // The pairs hold copies of the colours taken now, indoors first.
    const std::pair<Color, Color> warmer[] = {{air.SkyColor, meadow.SkyColor},
                                              {air.EquatorColor, meadow.EquatorColor},
                                              {air.GroundColor, meadow.GroundColor},
                                              {air.FogColor, meadow.FogColor}};
    // Warmth is red minus blue, compared with the meadow and not with zero. The meadow's haze has
    // 0.78 - 1.0 = -0.22, so a haze indoors that is still bluish passes if it is less so.
    for (const auto& [indoors, outdoors] : warmer)
        EXPECT_GT(indoors.R - indoors.B, outdoors.R - outdoors.B) << "indoors the light and the haze are warmer";
    EXPECT_LT(Luminance(air.SkyColor), Luminance(meadow.SkyColor) + 0.02f) << "and the sky light no brighter";
    EXPECT_GT(air.FogStart, meadow.FogStart) << "the haze starts further off indoors";
    Photograph("arena-look-cottage");
    const auto& probes = TagAdjustReflection::Registered();
    // Fatal because front() is used below, which needs at least one registered probe.
    ASSERT_EQ(probes.size(), 1u) << "the cottage's day probe, once the inside shows";
    EXPECT_EQ(probes.front()->Owner().Name(), "Probe");
    // With a scale of 1 the probe's intensity equals its source intensity.
    EXPECT_FLOAT_EQ(probes.front()->GetProbe()->Intensity, probes.front()->GetSourceIntensity());
    // An intensity changed meanwhile is put back from the one the probe woke with when the next look scales it.
    probes.front()->GetProbe()->Intensity = 7;

    PlaceWatchedPlayer(8, -2);
    RunSeconds(2);
    EXPECT_EQ(look->CurrentProfile(), Resources::Find<ShaderProfile>("config/shading/Outdoor").get());
    EXPECT_FLOAT_EQ(TagAdjustReflection::globalReflectionScale, 0.5f);
    SceneObject* probe = Scenes::FindObject("Cottage")->FindChild("Inside")->FindChild("Probe");
    auto& reflection = probe->RequireComponent<Engine::ReflectionProbe>();
    // Scaling the current value would give 0.5 * 7 = 3.5; the expected half of the source
    // intensity shows that the 7 was discarded.
    EXPECT_FLOAT_EQ(reflection.Intensity, 0.5f * probe->RequireComponent<TagAdjustReflection>().GetSourceIntensity());
    ExpectSameColor(air.GroundColor, meadow.GroundColor, "the meadow's ground light comes back");
    ExpectSameColor(air.FogColor, meadow.FogColor, "and its haze");
    EXPECT_FLOAT_EQ(air.FogStart, meadow.FogStart);
}

TEST_F(LooksArenaLight, TheSquadsMatchIsFoughtOnTheArenaAtDusk) {
    Start();
    ASSERT_EQ(Scenes::FindObject("Sun")->RequireComponent<TagAdjustLight>().GetLight(),
              Engine::Light::StrongestFor(LayerMask::All()))
        << "the training is fought by day";

    // Put the squads' map scene in place of the training's, as the map loading step does for a squads match.
    constexpr int32_t kSquads = 1;
    using namespace Gameplay::ZQ::GameData;
    // Filled in by TryGetData, whose success is asserted before the pointer is used.
    ScriptableGamePreset* squads = nullptr;
    ASSERT_TRUE(DataTable::TryGetData(kSquads, squads));
    const std::string& sceneName = squads->EditorData.MapID.Get()->EditorData.SceneName;
    // The name must differ from the scene unloaded next, or the test would only reload the daytime
    // map.
    ASSERT_NE(sceneName, "Arena") << "the squads fight on the arena's evening scene";
    // Unloading is asynchronous, so frames run before the new scene is loaded. The lookups by name
    // below should find the evening scene's objects, not those of the old one.
    SceneLoader::UnloadAsync(*Scenes::Find("Arena"));
    RunFrames(2);
    // Additive loading leaves the other loaded scenes in place, so the new map is made the active
    // scene explicitly.
    Scenes::SetActive(SceneLoader::Load(sceneName, SceneLoadMode::Additive));
    RunFrames(2);

    auto* dusk = Scenes::FindObject("Dusk")->GetComponent<WeatherSwitch>();
    ASSERT_NE(dusk, nullptr);
    // Nothing here enables the switch: the evening scene has to arrive with it on, and the checks
    // below compare the engine's bakes and sky with the switch's own assets.
    EXPECT_TRUE(dusk->IsEnabled());
    // The size is asserted before front() is read.
    ASSERT_EQ(Engine::BakedLighting::Lightmaps().size(), 1u);
    EXPECT_EQ(Engine::BakedLighting::Lightmaps().front().Color, dusk->NewLightmapData.front().Finalcolor)
        << "the ground reads the evening bake";
    EXPECT_EQ(Engine::BakedLighting::Probes(), dusk->NewLightProbeAsset);
    EXPECT_EQ(Engine::Atmosphere::Current().SkyMaterial, dusk->NewSkyMat);
    const TagAdjustLight* tagged = TagAdjustLight::Find(0);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->Owner().Name(), "DuskSun");
    EXPECT_EQ(Engine::Light::StrongestFor(LayerMask::All()), tagged->GetLight()) << "one sun, the evening's";
    ExpectNear(PublishedSunDirection(), kDuskSunTravels, "the dusk sun published");
    RunFrames(30, true);
    Photograph("looks-arena-squads-dusk");
}

} // namespace
} // namespace Dravik::ZQ
