/*
 * Draws lit quads and checks how projectors, lightmaps, shadow masks, light probes and reflection
 * probes change their colour. The lightmap tests first measure the quad without baked data and
 * then compare against that brightness, so they depend on ratios and not on the exact light of the
 * stage. Lightmaps and light probes are set for the whole process through BakedLighting, while
 * projectors and reflection probes are components of spawned objects and act through their volume.
 */
#include "engine/render/lighting/BakedLighting.h"
#include "engine/core/Layers.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Projector.h"
#include "tests/engine/render/StageTest.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Dravik::Engine {
namespace {

class BakedLight : public StageTest {
protected:
    BakedLight() {
        Spawn(R"({"Atmosphere": {"AmbientColor": [0.5, 0.5, 0.5]}})");
        Spawn(R"({"Light": {"Intensity": 0}})");
    }
    // The lightmaps and probes are static and would otherwise light the next test's stage.
    ~BakedLight() override { BakedLighting::Reset(); }

    // The plain sum of the channels, so white gives 3; the tolerances of the tests are on that
    // scale.
    static float Brightness(Color color) { return color.R + color.G + color.B; }
};

TEST_F(BakedLight, AProjectorCoversTheSurfacesInItsVolumeOnly) {
    AddQuad({0, 0, 0}, Paint(Color::White), 8);
    // The volume reaches 1 unit to either side of its object and from z = -2 to z = 2, so the quad
    // at z = 0 lies inside it.
    SceneObject& object = Spawn(R"({"Position": [0, 0, -2], "Projector": {"OrthographicSize": 1, "NearClip": 0,
        "FarClip": 4}})");
    auto& projector = object.RequireComponent<Projector>();
    projector.Surface = std::make_shared<Material>(BuiltinShader("Projector"));
    projector.Surface->SetColor("_Color", Color::Red);

    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Red)) << "the middle of the disc";
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::White)) << "beside the volume";
    // The volume now spans 0.5 to 2.5 on x, so the middle of the stage falls out of it.
    object.SetPosition({1.5f, 0, -2});
    EXPECT_TRUE(LooksLike(ColorAt(1.5f, 0), Color::Red)) << "follows its object";
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White));

    // From z = -5 the volume ends at z = -1, in front of the quad.
    object.SetPosition({0, 0, -5});
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White)) << "the surface lies beyond its far end";

    object.SetPosition({0, 0, -2});
    // Bit 0 stands for layer 0, the layer of the quad.
    projector.IgnoreLayers = LayerMask{1U << 0};
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White)) << "an ignored layer";
}

TEST_F(BakedLight, AProjectorPaintsUpToTheEdgesOfItsVolumeAndLaterDrawsAllOverThePicture) {
    AddQuad({0, 0, 0}, Paint(Color::White), 8);
    // Half of this blue over the projected red gives (0.5, 0, 0.5), and over bare white (0.5, 0.5,
    // 1).
    AddQuad({0, 0, -1}, Paint(Color::Blue.WithAlpha(0.5f)), 8);
    SceneObject& object = Spawn(R"({"Position": [0.5, 0.5, -2], "Projector": {"OrthographicSize": 1,
        "NearClip": 0, "FarClip": 4}})");
    auto& projector = object.RequireComponent<Projector>();
    projector.Surface = std::make_shared<Material>(BuiltinShader("Projector"));
    projector.Surface->SetColor("_Color", Color::Red);
    projector.Surface->Keywords.Enable("TEXTURE");

    // The volume spans -0.5 to 1.5 on both axes; the transparent quad covers the whole stage after it.
    const Color projected(0.5f, 0, 0.5f), bare(0.5f, 0.5f, 1);
    // The points lie 0.1 inside or outside an edge, apart from the last, which is far away. If the
    // projector's limits still held for the blue quad, that last point would stay white.
    for (const auto& [x, y, expected] : {std::tuple{-0.4f, -0.4f, projected},
                                         {1.4f, 1.4f, projected},
                                         {-0.4f, 1.4f, projected},
                                         {-0.6f, -0.6f, bare},
                                         {1.6f, 0.5f, bare},
                                         {-3.5f, 3.5f, bare}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_TRUE(LooksLike(ColorAt(x, y), expected));
    }
}

TEST_F(BakedLight, ALightmapScalesTheSurfaceItsMaskShadesItAndOnlyItsIndexCounts) {
    MeshRenderer& quad = AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 8);
    const float unlit = Brightness(ColorAt(0, 0));
    // On a surface that is nearly black the ratios below would prove nothing.
    ASSERT_GT(unlit, 0.3f);

    // Mid grey leaves the surface as it is, since the colour holds light twice over.
    BakedLighting::SetLightmaps(
        {{.Color = Texture::CreateSolid(Color(0.25f, 0.25f, 0.25f))},
         {.Color = Texture::CreateSolid(Color(0.5f, 0.5f, 0.5f)), .ShadowMask = Texture::CreateSolid(Color::Black)}});
    EXPECT_NEAR(Brightness(ColorAt(0, 0)), unlit, 0.03f) << "no index, no lightmap";
    // The map's 0.25 counts twice, which makes half of the light.
    quad.LightmapIndex = 0;
    EXPECT_NEAR(Brightness(ColorAt(0, 0)), unlit * 0.5f, 0.04f);
    // This map is mid grey and changes nothing by itself, so the loss comes from its black shadow
    // mask alone.
    quad.LightmapIndex = 1;
    EXPECT_NEAR(Brightness(ColorAt(0, 0)), unlit * 0.55f, 0.04f) << "out of the sun";
    quad.LightmapIndex = 2;
    EXPECT_NEAR(Brightness(ColorAt(0, 0)), unlit, 0.03f) << "an index past the lightmaps";
}

TEST_F(BakedLight, TheRenderersScaleAndOffsetPlaceItsLightmapOnTheWorld) {
    MeshRenderer& quad = AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 8);
    const float unlit = Brightness(ColorAt(0, 0));
    // Four stripes across the stage, dark, plain, dark, plain, each two units wide once X from -4 to 4 is mapped onto
    // the lightmap's width.
    std::vector<uint8_t> pixels;
    // Doubled, 64 of 255 is about 0.5 and 128 about 1, which gives the dark and the plain stripes.
    for (const uint8_t value : {64, 128, 64, 128})
        pixels.insert(pixels.end(), {value, value, value, 255});
    BakedLighting::SetLightmaps({{.Color = std::make_shared<Texture>(4, 1, std::move(pixels))}});
    quad.LightmapIndex = 0;
    quad.LightmapFromWorld = true;
    // Maps x to x / 8 + 0.5: -4 becomes 0 and 4 becomes 1. The first sample, x = -3, lands at
    // 0.125, the middle of the first of four texels.
    quad.LightmapScaleOffset = {1.0f / 8, 1.0f / 8, 0.5f, 0.5f};
    for (const float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(x);
        const bool isDark = x == -3 || x == 1;
        EXPECT_NEAR(Brightness(ColorAt(x, 0)), isDark ? unlit * 0.5f : unlit, 0.05f);
    }
}

TEST_F(BakedLight, AShadowMaskOfAnotherSizeShadesTheLightmapTexelsUnderIt) {
    MeshRenderer& quad = AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 8);
    const float unlit = Brightness(ColorAt(0, 0));
    // A plain lightmap four texels wide, and a mask two wide that keeps the sun off its western half.
    std::vector<uint8_t> plain;
    for (int texel = 0; texel < 4; ++texel)
        plain.insert(plain.end(), {128, 128, 128, 255});
    BakedLighting::SetLightmaps(
        {{.Color = std::make_shared<Texture>(4, 1, std::move(plain)),
          .ShadowMask = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255})}});
    quad.LightmapIndex = 0;
    quad.LightmapFromWorld = true;
    quad.LightmapScaleOffset = {1.0f / 8, 1.0f / 8, 0.5f, 0.5f};
    for (const float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(x);
        // The samples at -3 and -1 map to 0.125 and 0.375, both within the first mask texel, which
        // covers 0 to 0.5 and is black. They lose as much light as under the black mask of the
        // test before last.
        EXPECT_NEAR(Brightness(ColorAt(x, 0)), x < 0 ? unlit * 0.55f : unlit, 0.05f);
    }
}

TEST_F(BakedLight, ProbesLightWhatStandsNearThemInsteadOfTheAmbientLight) {
    const auto probes = std::make_shared<LightProbes>();
    probes->Probes = {{.Position = {0, 0, 0}, .Ambient = Color(1, 0, 0)},
                      {.Position = {4, 0, 0}, .Ambient = Color(0, 0, 1)}};
    // The probes are 1 and 3 units away, so their weights are 1 and 1/9, and red gets 1 / (1 +
    // 1/9) = 0.9.
    const LightProbe between = probes->Sample({1, 0, 0});
    EXPECT_NEAR(between.Ambient.R, 0.9f, 1e-4f) << "by inverse squared distance: 1 against 1/9";
    EXPECT_NEAR(between.Ambient.B, 0.1f, 1e-4f);
    // At distance 0 the inverse square has no value, so the probe's own light must come back
    // exactly.
    EXPECT_EQ(probes->Sample({4, 0, 0}).Ambient.B, 1) << "standing on a probe";
    EXPECT_EQ(LightProbes().Sample({1, 2, 3}).Ambient.R, 0) << "no probes";
    LightProbes around;
    // The farthest probe comes first in the list, so taking the first four instead of the nearest
    // four would let its blue in.
    around.Probes = {{.Position = {0, 0, 9}, .Ambient = Color(0, 0, 1)},
                     {.Position = {1, 0, 0}, .Ambient = Color::Red},
                     {.Position = {-1, 0, 0}, .Ambient = Color::Red},
                     {.Position = {0, 0, 1}, .Ambient = Color::Red},
                     {.Position = {0, 0, -1}, .Ambient = Color::Red}};
    EXPECT_EQ(around.Sample({0, 0, 0}).Ambient.B, 0) << "only the four nearest blend";
    EXPECT_NEAR(around.Sample({0, 0, 0}).Ambient.R, 1, 1e-5f);

    MeshRenderer& quad = AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 2);
    BakedLighting::SetProbes(probes);
    const Color lit = ColorAt(0, 0);
    EXPECT_GT(lit.R, lit.G + 0.3f) << "lit red by the probe it stands on";
    // Without probes the quad falls back to the grey ambient light, in which red and green are
    // equal.
    quad.UsesLightProbes = false;
    const Color plain = ColorAt(0, 0);
    EXPECT_NEAR(plain.R, plain.G, 0.02f);
}

TEST_F(BakedLight, AReflectionProbeShowsOnReflectiveSurfacesInItsBoxByItsIntensity) {
    // A black surface adds no colour of its own, so the picture shows the reflection alone.
    auto shiny = Paint(Color::Black, "Lit");
    shiny->SetFloat("_Reflectivity", 1);
    AddQuad({0, 0, 0}, shiny, 2);
    SceneObject& object = Spawn(R"({"ReflectionProbe": {"Size": [4, 4, 4]}})");
    auto& probe = object.RequireComponent<ReflectionProbe>();
    probe.Surroundings = Texture::CreateSolid(Color::Blue);

    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Blue));
    probe.Intensity = 0.5f;
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0, 0, 0.5f}));
    // The box now spans 8 to 12 on x and no longer holds the quad.
    object.SetPosition({10, 0, 0});
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Black)) << "outside its box";

    SceneObject& other = Spawn(R"({"ReflectionProbe": {"Size": [40, 40, 40], "Importance": 1}})");
    other.RequireComponent<ReflectionProbe>().Surroundings = Texture::CreateSolid(Color::Green);
    // Back at the origin both boxes hold the point, so importance has to decide between them.
    object.SetPosition({0, 0, 0});
    EXPECT_EQ(ReflectionProbe::For({0, 0, 0}), &other.RequireComponent<ReflectionProbe>()) << "the more important";
}

TEST_F(BakedLight, ScalingAProbeDownFadesItsReflectionOutEvenly) {
    auto halfShiny = Paint(Color::White, "Lit");
    halfShiny->SetFloat("_Reflectivity", 0.5f);
    AddQuad({0, 0, 0}, halfShiny, 2);
    const float bare = Brightness(ColorAt(0, 0));
    ASSERT_GT(bare, 0.3f);
    auto& probe = Spawn(R"({"ReflectionProbe": {"Size": [4, 4, 4]}})").RequireComponent<ReflectionProbe>();
    // Black surroundings add no light, so the reflection can only take brightness away from the
    // bare surface.
    probe.Surroundings = Texture::CreateSolid(Color::Black);
    struct Case {
        float Intensity;
        float Share; // of the bare surface's brightness
    };
    // Half reflective, it shows half of the black surroundings at full intensity and less of them as it dims.
    for (const Case test : {Case{2, 0.5f}, Case{1, 0.5f}, Case{0.5f, 0.75f}, Case{0.02f, 0.99f}, Case{0, 1}}) {
        SCOPED_TRACE(test.Intensity);
        // The share is 1 - 0.5 * intensity, with the intensity held at 1 at most: 0.5 leaves 0.75,
        // and 2 leaves 0.5 just as 1 does. The step from 0.02 to 0 must not jump.
        probe.Intensity = test.Intensity;
        EXPECT_NEAR(Brightness(ColorAt(0, 0)), bare * test.Share, 0.04f);
    }
}

} // namespace
} // namespace Dravik::Engine
