/*
 * Checks the components that tie scene objects to shared lighting state: light slots by tag, the
 * scale of reflection probes, the baked lighting and sky a weather swaps, and the main light's
 * direction in the shader globals. They take hold when enabled and let go when disabled or
 * destroyed. The rule tested throughout is that a component leaving withdraws only what is still
 * its own, so that it cannot disturb a later owner or the next scene.
 */
#include "client/rendering/LightTags.h"
#include "client/rendering/RenderingModule.h"
#include "client/rendering/ShaderElements.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/support/host/HostTest.h"

namespace Dravik::ZQ {
namespace {

using Engine::BakedLighting::Lightmaps;

class LightTags : public Testing::HostTest {
protected:
    LightTags() {
        // The types must be registered before Spawn can build these components from its JSON text.
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
    }
    ~LightTags() override {
        // The baked lighting and the reflection scale are static and outlive the test, so they are
        // put back for the next one.
        Engine::BakedLighting::Reset();
        TagAdjustReflection::globalReflectionScale = 1;
    }

    // Makes a new texture at each call. All are white, but the tests compare pointers, so each one
    // can still be told apart.
    static std::shared_ptr<Engine::Texture> Picture() { return Engine::Texture::CreateSolid(Color::White); }
};

TEST_F(LightTags, TheLastEnabledLightTagOwnsItsSlotAndOnlyTheOwnerEmptiesIt) {
    // Both lights ask for slot 3, and the one spawned later takes it over.
    auto& first = Spawn(R"({"Light": {}, "TagAdjustLight": {"TagId": 3}})").RequireComponent<TagAdjustLight>();
    auto& second = Spawn(R"({"Light": {}, "TagAdjustLight": {"TagId": 3}})").RequireComponent<TagAdjustLight>();
    EXPECT_EQ(TagAdjustLight::Find(3), &second);
    // The slot now points to the second light, so disabling the first must leave it alone.
    first.SetEnabled(false);
    EXPECT_EQ(TagAdjustLight::Find(3), &second);
    second.SetEnabled(false);
    EXPECT_EQ(TagAdjustLight::Find(3), nullptr);
    // Slots run from 0 to 15, so 16 is the first id out of range; it is ignored rather than
    // wrapped or stored.
    Spawn(R"({"Light": {}, "TagAdjustLight": {"TagId": 16}})");
    EXPECT_EQ(TagAdjustLight::Find(16), nullptr) << "no slot outside the sixteen";
}

TEST_F(LightTags, ProbesScaleFromTheIntensityTheyWokeWithAndUnregisterWhenDisabled) {
    auto& tagged = Spawn(R"({"ReflectionProbe": {"Intensity": 2}, "TagAdjustReflection": {}})");
    auto& other = Spawn(R"({"ReflectionProbe": {"Intensity": 4}, "TagAdjustReflection": {}})");
    Spawn(R"({"TagAdjustReflection": {}})"); // no probe: never registered
    auto& probe = tagged.RequireComponent<Engine::ReflectionProbe>();
    EXPECT_EQ(TagAdjustReflection::Registered().size(), 2u);

    // A change made after waking does not become the new base: the refresh gives 2 * 0.5 = 1, not
    // 7 * 0.5 = 3.5. The other probe gets 4 * 0.5 = 2.
    probe.Intensity = 7;
    TagAdjustReflection::globalReflectionScale = 0.5f;
    TagAdjustReflection::RefreshAllIntensity();
    EXPECT_FLOAT_EQ(probe.Intensity, 1) << "half of what it had when its tag woke";
    EXPECT_FLOAT_EQ(other.RequireComponent<Engine::ReflectionProbe>().Intensity, 2);

    // The looks' adjust-light element sets the scale and refreshes every probe.
    other.RequireComponent<TagAdjustReflection>().SetEnabled(false);
    ShaderAdjustLight element;
    element.UseAdjustReflectionProbe = true;
    element.ReflectionProbeScale = 1.5f;
    // Always counted from the base, the scale does not pile up: 2 * 1.5 = 3, whatever the earlier
    // 0.5 left. The disabled tag's probe stays at 2 instead of rising to 4 * 1.5 = 6.
    element.Render();
    EXPECT_FLOAT_EQ(probe.Intensity, 3);
    EXPECT_FLOAT_EQ(other.RequireComponent<Engine::ReflectionProbe>().Intensity, 2) << "unregistered";
}

TEST_F(LightTags, AWeatherSwapsTheLightmapsItListsTheProbesAndTheSkyAndPutsThemBack) {
    const std::vector<std::shared_ptr<Engine::Texture>> old{Picture(), Picture(), Picture()};
    // Three lightmaps against the two a weather lists below, so that the third shows what happens
    // past the end of its list.
    Engine::BakedLighting::SetLightmaps({{.Color = old[0]}, {.Color = old[1]}, {.Color = old[2]}});
    const auto oldProbes = std::make_shared<Engine::LightProbes>();
    Engine::BakedLighting::SetProbes(oldProbes);
    const auto oldSky = std::make_shared<Engine::Material>(Engine::BuiltinShader("Sky"));
    Engine::Atmosphere::Current().SkyMaterial = oldSky;

    const auto newProbes = std::make_shared<Engine::LightProbes>();
    const auto newSky = std::make_shared<Engine::Material>(Engine::BuiltinShader("Sky"));
    const auto color0 = Picture(), mask0 = Picture(), color1 = Picture();
    for (const bool restores : {true, false}) {
        SCOPED_TRACE(restores ? "restoring" : "keeping");
        // Spawned disabled, because the new lighting and the groups must be filled in before the
        // weather is enabled and applies them.
        auto& object = Spawn(restores ? R"({"WeatherSwitch": {"IsRestoreOnDisable": true, "Enabled": false}})"
                                      : R"({"WeatherSwitch": {"Enabled": false}})");
        auto& weather = object.RequireComponent<WeatherSwitch>();
        weather.NewLightmapData = {{.Finalcolor = color0, .Shadowmask = mask0}, {.Finalcolor = color1}};
        weather.NewLightProbeAsset = newProbes;
        weather.NewSkyMat = newSky;
        auto& closed = Spawn("{}");
        auto& opened = Spawn(R"({"Active": false})");
        // The null stands for an empty entry in the list and must be skipped.
        weather.CloseGroup = {&closed, nullptr};
        weather.NewGroup = {&opened};

        weather.SetEnabled(true);
        ASSERT_EQ(Lightmaps().size(), 3u);
        EXPECT_EQ(Lightmaps()[0].Color, color0);
        EXPECT_EQ(Lightmaps()[0].ShadowMask, mask0);
        EXPECT_EQ(Lightmaps()[1].Color, color1);
        EXPECT_EQ(Lightmaps()[2].Color, old[2]) << "beyond the list";
        EXPECT_EQ(Engine::BakedLighting::Mode(), Engine::LightmapsMode::CombinedDirectional);
        EXPECT_EQ(Engine::BakedLighting::Probes(), newProbes);
        EXPECT_EQ(Engine::Atmosphere::Current().SkyMaterial, newSky);
        EXPECT_FALSE(closed.IsActiveSelf());
        EXPECT_TRUE(opened.IsActiveSelf());

        // Disabling puts back lightmaps, probes, sky and the closed object if the weather
        // restores; otherwise all of them stay as the weather left them.
        weather.SetEnabled(false);
        EXPECT_EQ(Lightmaps()[0].Color, restores ? old[0] : color0);
        EXPECT_EQ(Lightmaps()[1].Color, restores ? old[1] : color1);
        EXPECT_EQ(Engine::BakedLighting::Probes(), restores ? oldProbes : newProbes);
        EXPECT_EQ(Engine::Atmosphere::Current().SkyMaterial, restores ? oldSky : newSky);
        EXPECT_EQ(closed.IsActiveSelf(), restores);
        object.DestroyNow();
        // The keeping weather leaves its lighting in force, so the starting state is set by hand
        // after each pass and neither pass depends on the other.
        Engine::BakedLighting::SetLightmaps({{.Color = old[0]}, {.Color = old[1]}, {.Color = old[2]}});
        Engine::BakedLighting::SetProbes(oldProbes);
        Engine::Atmosphere::Current().SkyMaterial = oldSky;
    }
}

TEST_F(LightTags, AWeatherLeftWhenItsSceneHasTakenItsLightingDownPutsNothingBack) {
    // A battle's scene going away: its baked lighting is taken down before its weather, and the next scene sets a sky
    // of its own. The weather must not bring the battle's day lighting back into the next scene.
    Engine::BakedLighting::SetLightmaps({{.Color = Picture()}});
    const auto dayProbes = std::make_shared<Engine::LightProbes>();
    Engine::BakedLighting::SetProbes(dayProbes);
    const auto daySky = std::make_shared<Engine::Material>(Engine::BuiltinShader("Sky"));
    Engine::Atmosphere::Current().SkyMaterial = daySky;

    auto& object = Spawn(R"({"WeatherSwitch": {"IsRestoreOnDisable": true, "Enabled": false}})");
    auto& weather = object.RequireComponent<WeatherSwitch>();
    weather.NewLightmapData = {{.Finalcolor = Picture()}};
    weather.NewLightProbeAsset = std::make_shared<Engine::LightProbes>();
    weather.NewSkyMat = std::make_shared<Engine::Material>(Engine::BuiltinShader("Sky"));
    weather.SetEnabled(true);
    // Makes sure the weather really took hold; without this the checks at the end could pass for a
    // weather that did nothing.
    ASSERT_EQ(Engine::BakedLighting::Probes(), weather.NewLightProbeAsset);

    // The order matters: the baked lighting goes and another sky comes while the weather is still
    // enabled. When it is then disabled, nothing it had set is in force any more, and even with
    // IsRestoreOnDisable it must not bring back dayProbes or daySky.
    Engine::BakedLighting::Reset();
    const auto nextSky = std::make_shared<Engine::Material>(Engine::BuiltinShader("Sky"));
    Engine::Atmosphere::Current().SkyMaterial = nextSky;
    weather.SetEnabled(false);
    EXPECT_TRUE(Engine::BakedLighting::Lightmaps().empty());
    EXPECT_EQ(Engine::BakedLighting::Probes(), nullptr);
    EXPECT_EQ(Engine::Atmosphere::Current().SkyMaterial, nextSky);
    object.DestroyNow();
}

TEST_F(LightTags, AMainLightPublishesItsDirectionWhileEnabledAndTakesItBackWhenItGoes) {
    // A turn of 90 degrees about x tips the forward axis straight down, to (0, -1, 0). The turn is
    // computed in floats, hence the small tolerance.
    auto& light = Spawn(R"({"Rotation": [90, 0, 0], "MainLightTag": {}})");
    // Reads the global afresh at each call, so the same lambda serves before and after a light
    // goes.
    const auto published = [] { return Engine::Shader::Globals().GetVector(PropertyId("_MainLtDir")); };
    EXPECT_NEAR(published().x, 0, 1e-5f);
    EXPECT_NEAR(published().y, -1, 1e-5f) << "pointing down";
    EXPECT_NEAR(published().z, 0, 1e-5f);
    EXPECT_EQ(published().w, 0);

    // Gone with its scene, it leaves no direction: the next scene's shaders use that scene's own light.
    light.DestroyNow();
    EXPECT_EQ(published(), Vec4(0));

    // One that went after another had published leaves the other's direction in force.
    auto& first = Spawn(R"({"Rotation": [90, 0, 0], "MainLightTag": {"IsUpdate": false}})");
    // Turned differently from the first, so the two directions differ and it shows whose is in
    // force.
    Spawn(R"({"Rotation": [0, 0, 0], "MainLightTag": {"IsUpdate": false}})");
    const Vec4 second = published();
    // Were the first light to clear the global without checking whose direction it holds, this
    // would leave zero, as the lone light above did.
    first.DestroyNow();
    EXPECT_EQ(published(), second);
}

} // namespace
} // namespace Dravik::ZQ
