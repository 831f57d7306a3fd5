/*
 * Checks the pieces that give the picture its look, mostly through the values they leave in shader
 * globals, materials or renderer overrides. The shader elements share one pattern: Render() writes
 * the fields out at once, while SetupAnime() notes what is in force and Lerp() moves from there
 * towards the fields. Other tests cover the light a model takes from volumes, the post-processing
 * switches derived from quality level and assets, and the meshes built for quads and outlines.
 * Much of this state is static, so tests clear what they set.
 */
#include "client/rendering/MatShareUtility.h"
#include "client/rendering/ModelLight.h"
#include "client/rendering/Outline.h"
#include "client/rendering/PostUtility.h"
#include "client/rendering/QuadPool.h"
#include "client/rendering/RenderingModule.h"
#include "client/rendering/ScreenPostEffects.h"
#include "client/rendering/ShaderElements.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class Look : public Testing::HostTest {
protected:
    Look() {
        // Shader globals are shared by the whole process; a value left by an earlier test would
        // otherwise be taken as the one in force.
        Engine::Shader::Globals().Clear();
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
    }

    static Vec4 Global(std::string_view name) { return Engine::Shader::Globals().GetVector(PropertyId(name)); }
};

TEST_F(Look, FogAndDitherPackTheirDistancesAndBlendFromWhatIsInForce) {
    ShaderFog fog;
    fog.Render();
    EXPECT_EQ(Global("_CustFogParam"), Vec4(60, 30, -5, -5));

    // The vector holds the end distance and the span, not the start: 10 to 40 is written as (40,
    // 30).
    ShaderDitherFade dither;
    dither.DitherFadeStart = 10;
    dither.DitherFadeEnd = 40;
    dither.Render();
    dither.DitherFadeStart = 30;
    dither.DitherFadeEnd = 60;
    // The fields already hold the target, 30 to 60, so the starting 10 to 40 can come only from
    // the global. Halfway, the end is (40 + 60) / 2 = 50 and the start (10 + 30) / 2 = 20, written
    // as (50, 50 - 20).
    dither.SetupAnime();
    dither.Lerp(0.5f);
    EXPECT_EQ(Global("_DitherFadeParam"), Vec4(50, 30, 0, 0)) << "end 50, start 20";
    EXPECT_EQ(Engine::Shader::NearEyeReach, 50) << "what comes nearer may dither away";

    // A curve may overshoot: fog goes past its target, the shadow's distance and mask stop at theirs.
    fog.FogEndDistance = 100;
    fog.SetupAnime();
    // From 60 towards 100 at 1.2 gives 60 + 40 * 1.2 = 108, past the target.
    fog.Lerp(1.2f);
    EXPECT_FLOAT_EQ(Global("_CustFogParam").x, 108);
    ShaderShadow shadow;
    Engine::Quality::Current().ShadowDistance = 10;
    shadow.SetupAnime();
    // The shadow's factor is held at 1, so the distance stops at its target of 15; unheld it would
    // reach 10 + 5 * 1.2 = 16.
    shadow.Lerp(1.2f);
    EXPECT_FLOAT_EQ(Engine::Quality::Current().ShadowDistance, 15);
}

TEST_F(Look, AGlobalColourAndVectorOfOneNameAreOneValue) {
    ShaderGlobalColor tint;
    tint.UseAdjustModel = true;
    tint.GlobalModelColor = Color{1, 0.5f, 0.25f, 1};
    tint.GlobalModelBright = 2;
    tint.SetupAnime();
    // The brightness travels in the fourth component, in place of the colour's own alpha of 1.
    tint.Lerp(1);
    EXPECT_EQ(Global("_GlobalModelColor"), Vec4(1, 0.5f, 0.25f, 2)) << "set as a colour, read as a vector";
    ShaderGlobalColor copy;
    // Backup() fills the fields from the global, so a fresh element can pick up a brightness it
    // was never given.
    copy.Backup();
    EXPECT_EQ(copy.GlobalModelBright, 2);
}

TEST_F(Look, AQuadPoolWindsItsQuadsAndUploadsUvsOnlyWhenAsked) {
    QuadPool pool(3);
    // Quad n uses the vertices 4n to 4n + 3 in two triangles that share the edge between its
    // second and third: quad 1 gives 4, 5, 6 and 5, 6, 7. Three quads make 12 vertices and 18
    // indices.
    EXPECT_THAT(pool.Triangles(), ElementsAre(0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 9, 10, 9, 10, 11));
    EXPECT_EQ(pool.Vertices().size(), 12u);
    pool.SetQuadUVs(1, {0, 0}, {0, 1}, {1, 0}, {1, 1});
    pool.UploadChanges();
    // The flag marks UVs waiting for upload, and UploadChanges() lowers it.
    EXPECT_FALSE(pool.IsStaticNeedUpdate);
    pool.Clear();
    // After Clear() no quad is in use, so even index 0 is out of range.
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(pool.IsInRange(0));
}

TEST_F(Look, MaterialSwitchesSetFactorsTagAndQueueTogether) {
    // One row per kind of material: what is set before the call, then the factors, tag and queue
    // expected together. The cut-out differs from the opaque row only in tag and queue.
    struct Case {
        const char* Why;
        bool Blend;
        int CustomQueue;
        int AlphaTest;
        int Source, Destination;
        const char* Tag;
        int Queue;
    };
    const Case cases[] = {
        {"blend", true, 0, 0, 5, 10, "Transparent", 3000},
        {"opaque", false, 0, 0, 1, 0, "Opaque", 2000},
        {"cut-out", false, 0, 1, 1, 0, "TransparentCutout", 2450},
        {"authored queue", true, 1, 0, 5, 10, "Transparent", 2000},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        // A new material for each row, so nothing set by one switch carries over to the next. The
        // two properties below must be set before the call, which chooses tag and queue by them.
        Engine::Material material(Engine::Resources::Load<Engine::Shader>("shaders/Lit"));
        material.SetInt("_UseCustomQueue", each.CustomQueue);
        material.SetInt("_UseAlphaTest", each.AlphaTest);
        MatShareUtility::SetGameAlphaBlend(material, each.Blend);
        EXPECT_EQ(material.GetInt("_SrcColorBlend"), each.Source);
        EXPECT_EQ(material.GetInt("_DstColorBlend"), each.Destination);
        EXPECT_EQ(material.GetInt("_UseAlphaBlend"), each.Blend ? 1 : 0);
        EXPECT_EQ(material.Tags["RenderType"], each.Tag);
        // With _UseCustomQueue on, the factors and the tag still change but the queue stays at
        // 2000 instead of moving to 3000.
        EXPECT_EQ(material.Queue(), each.Queue);
    }
}

TEST_F(Look, AModelTakesTheLightOfItsHighestVolumeAndBlendsBackWhenItLeaves) {
    Spawn(R"({"Name": "Sun", "Rotation": [90, 0, 0], "ModelLightCtrl": {"IsGlobal": true, "LightColor": "#ffffff"}})");
    auto& dim = Spawn(R"({"Name": "Dim", "ModelLightCtrl": {"LightColor": "#404040"}})");
    auto& red = Spawn(R"({"Name": "Red", "Position": [0, 3, 0], "ModelLightCtrl": {"LightColor": "#ff0000",
                          "LightType": "Point"}})");
    // The triggers start inactive so that their target light can be set before they are switched
    // on.
    auto& low =
        Spawn(R"({"Active": false, "ModelLightTrigger": {"Priority": 1}})").RequireComponent<ModelLightTrigger>();
    auto& high =
        Spawn(R"({"Active": false, "ModelLightTrigger": {"Priority": 5}})").RequireComponent<ModelLightTrigger>();
    low.TargetLightCtrl = dim.GetComponent<ModelLightCtrl>();
    high.TargetLightCtrl = red.GetComponent<ModelLightCtrl>();
    low.Owner().SetActive(true);
    high.Owner().SetActive(true);
    auto& model = Spawn(R"({"Name": "Model", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"},
                            "ModelLightReciever": {"RenderRoot": "Model"}})");
    auto& receiver = model.RequireComponent<ModelLightReciever>();
    // The receiver writes to this renderer's own overrides, so they can be read back here.
    const auto& sent = model.RequireComponent<Engine::Renderer>().Overrides;
    RunFrames();
    // What is sent points towards the light, the reverse of the sun's own downward direction, with
    // 0 as the fourth component; a point light sends 1 there.
    EXPECT_LT(Length(sent.GetVector("_ModelLightDir") - Vec4(0, 1, 0, 0)), 1e-5f)
        << "the global sun, pointing down, lights from above";

    // The volumes are entered by direct calls. With both entered, priority 5 wins over 1, and the
    // 0.3 seconds let the blend run out.
    receiver.CheckEnterTrigger(low);
    receiver.CheckEnterTrigger(high);
    RunSeconds(0.3);
    EXPECT_EQ(sent.GetColor("_ModelLightColor"), (Color{1, 0, 0, 0}));
    EXPECT_EQ(sent.GetVector("_ModelLightDir"), Vec4(0, 3, 0, 1)) << "a point sends its position";

    // The model is still inside the lower volume, so it falls back to that one's light rather than
    // to the global sun. Green then rises from 0 towards 0x40 / 255, about 0.25.
    receiver.CheckExitTrigger(high);
    RunSeconds(0.1);
    EXPECT_GT(sent.GetColor("_ModelLightColor").G, 0.05f) << "halfway to the dim light";
    RunSeconds(0.3);
    EXPECT_NEAR(sent.GetColor("_ModelLightColor").R, 0.25f, 0.01f);
    // With no volume left, the receiver returns to the light marked as global.
    receiver.CheckExitTrigger(low);
    RunSeconds(0.3);
    EXPECT_EQ(sent.GetColor("_ModelLightColor"), (Color{1, 1, 1, 0})) << "back to the global light";
}

TEST_F(Look, PostSwitchesFollowTheLastRecordAndTheOwnEffectsNeedTheirAssets) {
    auto config = std::make_shared<PostProcessQuality>();
    PostSwitch all;
    all.Bloom = all.RadialBlur = all.AdvanceFog = true;
    all.AdvanceFogDownScale = 3;
    // Two records for the levels 0 to 2: level 2 has none of its own and uses index 1. The records
    // differ, so a wrong choice would show in the down scale.
    config->QualityGroup = {PostSwitch{}, all};
    PostUtility::postConfig = config;
    Engine::Quality::Reset();
    Engine::Quality::SetLevel(2);
    ASSERT_EQ(Engine::Quality::Level(), 2) << "three levels shipped";
    PostUtility::RefreshConfig();
    EXPECT_EQ(PostUtility::idQuality, 1) << "a level past the records takes the last";
    EXPECT_TRUE(PostUtility::isValid_Bloom);
    // A switch in the record is not enough: the effect also needs its assets, and none are named
    // yet. Bloom needs none.
    EXPECT_FALSE(PostUtility::isValid_RadialBlur) << "no shader, no noise";
    EXPECT_FALSE(PostUtility::isValid_AdvFog);
    EXPECT_EQ(PostUtility::downScale_AdvFog, 3);

    config->RadialBlurShader = config->AdvFogShader = "shaders/Unlit";
    // The same flat picture serves all three maps. That does for the blur, but not for the fog's
    // cloud noise.
    config->RadialRandomMap = config->RaymarchRandomMap = config->CloudNoise3d = "sprites/shadows/Blob";
    PostUtility::RefreshConfig();
    EXPECT_TRUE(PostUtility::isValid_RadialBlur);
    // A blur switched on draws at its authored values: with no streak length it still lays its tinted, reduced
    // picture over the edges of the screen.
    RadialBlur blur;
    ASSERT_EQ(blur.RadialStateScale.Value(), 0);
    EXPECT_TRUE(blur.HasEffect());
    blur.Enabled.Override(false);
    EXPECT_FALSE(blur.HasEffect());
    EXPECT_FALSE(PostUtility::isValid_AdvFog) << "the cloud noise must be a volume";
    config->CloudNoise3d = "sprites/noise/CloudNoise";
    PostUtility::RefreshConfig();
    EXPECT_TRUE(PostUtility::isValid_AdvFog);
    config->AdvFogShader = "shaders/Nowhere";
    PostUtility::RefreshConfig();
    EXPECT_FALSE(PostUtility::isValid_AdvFog) << "a missing shader turns the fog off";

    // With no record to read, a refresh leaves the flags alone rather than turning them off.
    config->QualityGroup.clear();
    PostUtility::RefreshConfig();
    EXPECT_TRUE(PostUtility::isValid_Bloom) << "without records every flag keeps its value";
    // The configuration is static and would otherwise stay in force for later tests.
    PostUtility::postConfig = nullptr;
}

// The switches follow a camera that begins to post-process, by the record of the quality in force.
TEST_F(Look, ACameraThatBeginsToPostProcessRefreshesThePostSwitches) {
    StartRendering();
    auto config = std::make_shared<PostProcessQuality>();
    PostSwitch bloom;
    bloom.Bloom = true;
    config->QualityGroup = {bloom};
    PostUtility::postConfig = config;
    // Tells whether an action caused a refresh: the flag is lowered first, and as the only record
    // has bloom on, a refresh raises it again.
    const auto refreshes = [](const std::function<void()>& action) {
        PostUtility::isValid_Bloom = false;
        action();
        return PostUtility::isValid_Bloom;
    };

    Engine::SceneObject& object = Engine::SceneObject::Create("Eye");
    // The object is inactive while the camera is added, so that switching it on is the moment
    // under test.
    object.SetActive(false);
    auto& eye = object.AddComponent<Engine::Camera>();
    EXPECT_FALSE(refreshes([&] { object.SetActive(true); })) << "a camera without volume layers post-processes nothing";
    object.SetActive(false);
    // With volume layers set, activating the object counts as beginning to post-process. Later
    // only the change from off to on refreshes; turning it off, or on twice, does nothing.
    eye.PostVolumeMask = Engine::LayerMask::All();
    EXPECT_TRUE(refreshes([&] { object.SetActive(true); }));
    EXPECT_FALSE(refreshes([&] { eye.SetPostProcessing(false); }));
    EXPECT_TRUE(refreshes([&] { eye.SetPostProcessing(true); }));
    EXPECT_FALSE(refreshes([&] { eye.SetPostProcessing(true); })) << "it was on already";
    PostUtility::postConfig = nullptr;
}

TEST_F(Look, TheFogsBlurPassesGrowWithTheSquareOfItsSampleScale) {
    // The counts fit the square of a quarter of the scale: (8 / 4)² = 4 and (12 / 4)² = 9. For 3
    // it is about 0.56, which still gives one pair, while 0 gives none.
    for (const auto& [scale, pairs] : {std::pair{3.0f, 1}, {8.0f, 4}, {0.0f, 0}, {12.0f, 9}})
        EXPECT_EQ(AdvanceFog::BlurCount(scale), pairs) << scale;
}

TEST_F(Look, OutlineNormalsWeldOnTheRoundedGridAndAreBakedIntoACopy) {
    using TanOutlineConvert::GetFNVHash;
    // Shifted positions over a threshold of 0.001: the first two round to one cell, the last two do not.
    const auto cell = [](float x) { return GetFNVHash(Vec3(x, 0, 0) / 0.001f); };
    EXPECT_EQ(cell(1.0002f), cell(1.0004f));
    EXPECT_NE(cell(1.0004f), cell(1.0006f)) << "closer than the threshold, but in the next cell";

    const auto cube = Engine::Resources::Load<Engine::Mesh>("meshes/Cube");
    // Taken by value, so a change made to the source mesh would show in the comparison below.
    const std::vector<Vec4> uvsBefore = cube->ExtraUvs(2);
    const auto outline =
        TanOutlineConvert::CreateOutlineMesh(*cube, TanOutlineConvert::TargetChannel::UV3, false, 0.001f);
    EXPECT_EQ(outline->AssetName(), cube->AssetName() + "_Fixed");
    EXPECT_EQ(cube->ExtraUvs(2), uvsBefore) << "the source is left as it was";
    ASSERT_EQ(outline->ExtraUvs(2).size(), cube->VertexCount());
    // Every corner of a cube is shared by three faces, whose split vertices now point the same way, out of the corner.
    for (size_t i = 0; i < cube->VertexCount(); ++i) {
        // UV3 is the set at index 2, counted from zero. Three face normals welded at a corner
        // average to the diagonal, where the product is 1; a face normal left unwelded would give
        // only about 0.58.
        const Vec3 baked(outline->ExtraUvs(2)[i]);
        const Vec3 corner = Normalized(cube->Positions()[i] - cube->LocalBounds().Center);
        EXPECT_GT(glm::dot(baked, corner), 0.99f) << i;
    }
}

} // namespace
} // namespace Dravik::ZQ
