/*
 * Photographs small hand-built scenes and checks the game's rendering extras in them: zone fog,
 * reflections, blob shadows, post effects, outlines, transparency and the reduced world picture. A
 * test boots into a scene, moves something, switches a component or changes the quality level,
 * lets frames run and then looks at shader globals, component state or the colours of matching
 * squares from two pictures. Changing the level under a running system takes two steps, first
 * SetLevel and then the refresh of the system concerned. Colours are compared with margins rather
 * than exactly.
 */
#include "client/rendering/FakeShadow.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/MatShareUtility.h"
#include "client/rendering/Outline.h"
#include "client/rendering/PostUtility.h"
#include "client/rendering/Render3dToCanvas.h"
#include "client/rendering/ScreenEffects.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "tests/support/e2e/AppTest.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

// A toy-box courtyard seen from above at the game's diagonal: a lawn, blocks and a hero who walks into a misty hollow.
constexpr std::string_view kCourtyard = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 9, -9], "Rotation": [45, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff"}, "CameraShaderCtrl": {}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Name": "Look", "GlobalShaderCtrl": {"UserProfile": {"Elements": [
        {"Type": "ShaderModelLighting", "GlobalModelShadeMapMulty": "#6a6d9a", "GlobalModelShadeColor": "#0d0a24"}]}}},
    {"Name": "Lawn", "Scale": [24, 1, 24],
     "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit", "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Hollow", "Position": [3, 0, 0], "BoxCollider": {"Size": [4, 4, 4], "IsTrigger": true},
     "GlobalShaderTrigger": {"UseOutside": true, "LifeTime": 0.5,
        "InsideProfile": {"Elements": [{"Type": "ShaderFog", "FogColor": "#ff9ad5", "FogStartDistance": 8,
                                         "FogEndDistance": 30, "HeightFogEnd": 0, "HeightFogStart": 0}]},
        "OutsideProfile": {"Elements": [{"Type": "ShaderFog", "FogColor": "#ff9ad5", "FogStartDistance": 300,
                                          "FogEndDistance": 400, "HeightFogEnd": 0, "HeightFogStart": 0}]}}},
    {"Name": "RedBlock", "Position": [-3, 0.75, 1], "Scale": 1.5,
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#ff5a4e"}}},
    {"Name": "BlueBlock", "Position": [-1, 0.5, 3], "Scale": 1,
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#4f8cff"}}},
    {"Name": "Hero", "Position": [-2, 0, -2], "Template": "models/characters/BaoStreet",
     "CapsuleCollider": {"Center": [0, 1, 0]}, "RigidBody": {"IsKinematic": true}}]})";

class LooksScene : public Testing::AppTest {
protected:
    // The scene always goes in under the same name, so a later SceneLoader::Load of "LooksScene"
    // brings up a fresh copy of the one booted here. The content is written before the load that
    // reads it, and two frames pass before a test looks for objects.
    void BootInto(std::string_view scene) {
        options.FirstScene.clear();
        Boot();
        WriteContent("scenes/LooksScene.json", scene);
        SceneLoader::Load("LooksScene");
        RunFrames(2);
    }

    static Vec4 Global(std::string_view name) { return Engine::Shader::Globals().GetVector(PropertyId(name)); }
};

/// The mean colour of a square of the picture.
Vec3 MeanColor(const Engine::Texture& picture, int x, int y, int size) {
    // The square starts at (x, y) and must lie inside the picture, as nothing is clamped here;
    // size must be above zero because the sum is divided by its square. A size of 12 averages 144
    // pixels.
    Vec3 sum(0);
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            const Color color = picture.PixelAt(x + dx, y + dy);
            sum += Vec3(color.R, color.G, color.B);
        }
    }
    return sum / static_cast<float>(size * size);
}

// The x of _CustFogParam follows the profile's FogEndDistance: 30 inside the hollow and 400
// outside it.
TEST_F(LooksScene, FogBlendsInAsTheHeroEntersAZoneAndOutAsHeLeaves) {
    BootInto(kCourtyard);
    const auto clear = Photograph("looks-courtyard-clear");
    EXPECT_GT(Global("_CustFogParam").x, 100) << "the start profile's far fog";

    SceneObject* hero = Scenes::FindObject("Hero");
    // The hollow's box is 4 wide around x = 3, so it spans 1 to 5: this puts the hero at its
    // middle, while his start at x = -2 lies outside.
    hero->SetPosition({3, 0, 0});
    // With a LifeTime of 0.5 s, 0.25 s lands in the middle of the blend and the further 0.4 s
    // carries it past the end.
    RunSeconds(0.25);
    const float halfway = Global("_CustFogParam").x;
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Global("_CustFogParam").x, 30) << "blended fully to the hollow's fog";
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, 300) << "half a blend passes between the looks";
    const auto misty = Photograph("looks-courtyard-misty");

    const Vec3 lawnBefore = MeanColor(*clear, 620, 120, 40);
    const Vec3 lawnAfter = MeanColor(*misty, 620, 120, 40);
    // Red is a clear sign of the mist: it is 0.54 in the lawn's #8ad46a and 1 in the fog's
    // #ff9ad5.
    EXPECT_GT(lawnAfter.x - lawnBefore.x, 0.1f) << "the pink mist covers the lawn";

    hero->SetPosition({-2, 0, -2});
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(Global("_CustFogParam").x, 400) << "leaving blends to the outside look";
}

TEST_F(LooksScene, ATierChangeSwitchesTheReflectionAndTheDistortion) {
    BootInto(kCourtyard);
    // The order runs from the top level to the lowest and then to the middle one, so both features
    // are switched off together and the distortion then has to come back alone.
    for (const auto& [level, reflects, distorts] : {std::tuple{2, true, true}, {0, false, false}, {1, false, true}}) {
        SCOPED_TRACE(level);
        Engine::Quality::SetLevel(level);
        GlobalShaderManager::RefreshAllQuality();
        EXPECT_EQ(PlanarReflectCamera::IsActive(), reflects);
        EXPECT_EQ(Global("_UseGlobalReflectCam").x, reflects ? 1 : 0);
        EXPECT_EQ(GrabScreenTex::IsActive(), distorts);
        EXPECT_EQ(GlobalShaderManager::EffectShaderDistortLod, distorts ? 200 : 100);
    }
    EXPECT_EQ(Engine::Shader::GlobalMaximumLod, 400);
}

// A still pond in a lawn with a red post at its far edge, and a camera that mirrors the view in the pond's surface.
constexpr std::string_view kPond = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 5, -8], "Rotation": [28, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff"}, "CameraShaderCtrl": {}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Name": "Look", "GlobalShaderCtrl": {"UserProfile": {"Elements": []}}},
    {"Scale": [30, 1, 30], "Position": [0, -0.01, 0], "MeshRenderer": {"Mesh": "meshes/Plane",
     "Material": "materials/Lit", "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Pond", "Scale": [8, 1, 6], "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Reflect",
     "Overrides": {"_Color": "#3d6fd0"}}},
    {"Name": "Post", "Position": [0, 1.5, 3.6], "Scale": [1.2, 3, 1.2], "MeshRenderer": {"Mesh": "meshes/Cube",
     "Material": "materials/Lit", "Overrides": {"_Color": "#ff3b30"}}},
    {"Name": "Mirror", "Active": false, "Camera": {"Background": "#a8dcff"},
     "PlanarReflectCamera": {"ReflectPlaneTfm": "Pond", "RecieveRendererGroup": ["Pond"], "UserQuality": "Map_512"}}]})";

// The same screen point is sampled with the mirror on and off. The water's #3d6fd0 has a red of
// 0.24 and a blue of 0.82, so red above blue needs something red mixed in.
TEST_F(LooksScene, TheTopTierMirrorsThePostInThePondAndTheLowestShowsTheWaterAlone) {
    BootInto(kPond);
    Engine::Quality::SetLevel(2);
    GlobalShaderManager::RefreshAllQuality();
    // The mirror takes the range of the camera it follows when it is switched on.
    Engine::Camera::Main()->AllowsHighRange = true;
    // The mirror object starts inactive, so it is picked by name among the roots and switched on
    // here, after the level and the camera range are set.
    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == "Mirror")
            root->SetActive(true);
    }
    RunFrames(2);
    const PlanarReflectCamera* mirror = Scenes::FindComponent<PlanarReflectCamera>();
    ASSERT_TRUE(mirror->IsEnabled());
    ASSERT_TRUE(mirror->Texture());
    EXPECT_EQ(mirror->Texture()->AssetName(), "_TempRelfect_Mirror");
    const Engine::RenderTexture::Layout mirrorLayout = mirror->Texture()->GetLayout();
    // The size matches Map_512 in the scene, and the format the range just allowed on the main
    // camera.
    EXPECT_EQ(mirrorLayout.Width, 512);
    EXPECT_EQ(mirrorLayout.Format, Engine::TargetFormat::HighRange);
    // The mirror follows the camera only once the pond has been seen in a drawn frame.
    Photograph("looks-pond-mirrored");
    RunFrames(1);
    const auto mirrored = Photograph("looks-pond-mirrored");
    // The post's reflection hangs below the post, in the near half of the pond.
    const Vec3 post = Engine::Camera::Main()->WorldToScreen({0, -1.2f, 3.6f});
    // The point 1.2 below the ground is the mirror image of one 1.2 up the post, which stands from
    // 0 to 3. Taking off 6 centres the 12-pixel square on it.
    const Vec3 reflected = MeanColor(*mirrored, static_cast<int>(post.x) - 6, static_cast<int>(post.y) - 6, 12);
    EXPECT_GT(reflected.x, reflected.z) << "red shows in the blue water";

    Engine::Quality::SetLevel(0);
    GlobalShaderManager::RefreshAllQuality();
    RunFrames(2);
    EXPECT_FALSE(Scenes::FindComponent<PlanarReflectCamera>(Inactive::Include)->IsEnabled());
    const auto plain = Photograph("looks-pond-plain");
    const Vec3 water = MeanColor(*plain, static_cast<int>(post.x) - 6, static_cast<int>(post.y) - 6, 12);
    EXPECT_LT(water.x, water.z) << "only the water's own blue";
}

// A ramp of 20 degrees with a toy standing on it, and a glowing, vignetted picture.
constexpr std::string_view kRamp = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 6, -6], "Rotation": [45, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff", "PostVolumeMask": "All"}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"PostVolume": {"Effects": [{"Type": "Bloom", "Intensity": 0.6}, {"Type": "Vignette", "Intensity": 0.4},
                                {"Type": "ColorGrading", "Saturation": 20}]}},
    {"Name": "Lawn", "Scale": [24, 1, 24],
     "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit", "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Ramp", "Layer": "Ground", "Position": [0, 0, 0], "Rotation": [-20, 0, 0], "Scale": [4, 0.2, 6],
     "BoxCollider": {}, "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit",
                                         "Overrides": {"_Color": "#ffd36b"}}},
    {"Name": "Toy", "Active": false, "Position": [0, 0.55, 0.5], "Children": [
        {"Name": "Body", "Position": [0, 0.45, 0], "Scale": 0.8,
         "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit", "Overrides": {"_Color": "#ff5a8a"}}},
        {"Name": "Centre", "Position": [0, 0.5, 0]}],
     "FakeShadowAnchor": {"RootTrans": "Toy", "CenterTrans": "Toy/Centre", "SizeScale": 0.6}}]})";

TEST_F(LooksScene, ABlobShadowLiesOnTheRampUnderItsToy) {
    BootInto(kRamp);
    // Toys come into a running scene, whose camera is there to draw their shadows.
    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == "Toy")
            root->SetActive(true);
    }
    RunFrames(2);
    const auto photo = Photograph("looks-ramp-shadow");
    FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer;
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(drawer->Pool(), nullptr);
    const auto& corners = drawer->Pool()->Vertices();
    // The ramp rises towards +z: the far corners of the shadow lie higher than the near ones, on its surface.
    const Vec3 nearLeft = corners[0], farLeft = corners[1];
    // Moved 0.3 to the right and 0.1 back from the near left corner, to land inside the blob. It
    // has to be worked out now, because the corner goes to zero once the anchor is disabled.
    const Vec3 onScreen = Engine::Camera::Main()->WorldToScreen(corners[0] + Vec3(0.3f, 0, 0.1f));
    EXPECT_GT(farLeft.y - nearLeft.y, 0.3f);
    // Rise over run along the left edge has to match the ramp's slope, tan 20° or about 0.364. The
    // check before it also keeps a shadow collapsed to a point from getting through.
    EXPECT_NEAR((farLeft.y - nearLeft.y) / (farLeft.z - nearLeft.z), std::tan(glm::radians(20.0f)), 0.02f);
    // The ramp is 0.2 thick and tilted about its centre at the origin, so its top lies 0.1 / cos
    // 20° = 0.106 above the origin. At the toy's z of 0.5 the slope adds 0.5 * 0.364 = 0.182,
    // which makes 0.288.
    const float surfaceAtCentre = 0.1f / std::cos(glm::radians(20.0f)) + 0.5f * std::tan(glm::radians(20.0f));
    // The average of the two left corners stands for the height at the middle, since the ramp does
    // not slope along x. With the 0.03 lift, 0.318 is expected, give or take 0.05.
    EXPECT_NEAR((nearLeft.y + farLeft.y) / 2, surfaceAtCentre + 0.03f, 0.05f) << "just above the ramp";

    // Without the anchor the shadow collapses and the picture under the toy brightens.
    Scenes::FindObject("Toy")->GetComponent<FakeShadowAnchor>()->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(drawer->Pool()->Vertices()[0], Vec3(0));
    const auto bare = Photograph("looks-ramp-bare");
    const int x = static_cast<int>(onScreen.x), y = static_cast<int>(onScreen.y);
    const Vec3 shaded = MeanColor(*photo, x, y, 12);
    const Vec3 lit = MeanColor(*bare, x, y, 12);
    EXPECT_GT(lit.x + lit.y + lit.z, shaded.x + shaded.y + shaded.z + 0.05f);
}

TEST_F(LooksScene, TheBlobShadowsGoOverToTheMainCameraOfTheNextScene) {
    const auto showToy = [] {
        for (SceneObject* root : Scenes::AllRoots()) {
            if (root->Name() == "Toy")
                root->SetActive(true);
        }
    };
    BootInto(kRamp);
    showToy();
    RunFrames(2);
    // The drawer outlives the scene; the same courtyard loaded again has a camera of its own.
    SceneLoader::Load("LooksScene");
    RunFrames(2);
    showToy();
    RunFrames(2);
    // The shadows' command list hangs on the camera itself. A count above one would mean they are
    // drawn twice, and zero that the drawer still serves the camera of the scene before.
    const auto& lists = Engine::Camera::Main()->CommandLists(Engine::CameraEvent::AfterOpaque);
    EXPECT_EQ(lists.size(), 1U) << "the new camera draws the shadows once";
    const FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer;
    ASSERT_TRUE(drawer && drawer->Pool());
    EXPECT_NE(drawer->Pool()->Vertices()[0], Vec3(0)) << "the toy's shadow is placed";
    Photograph("looks-ramp-shadow-again");

    // A scene kept beside another one keeps its camera: the shadows follow whichever is the main camera now.
    Engine::Camera* first = Engine::Camera::Main();
    SceneObject& next = SceneObject::Create("NextCamera");
    next.SetTag("MainCamera");
    // The old camera is disabled before the new one is added, so that a single enabled camera
    // carries the MainCamera tag when the main camera is chosen again.
    first->SetEnabled(false);
    Engine::Camera& second = next.AddComponent<Engine::Camera>();
    RunFrames();
    EXPECT_EQ(second.CommandLists(Engine::CameraEvent::AfterOpaque).size(), 1U);
    // The list has to be taken off as well: one left behind would draw again as soon as this
    // camera was enabled.
    EXPECT_TRUE(first->CommandLists(Engine::CameraEvent::AfterOpaque).empty()) << "and leave the one before";
}

TEST_F(LooksScene, AShadowAskedForBeforeAnyCameraIsDrawnByTheCameraThatComesLater) {
    BootInto(kRamp);
    // The owner is fetched through a null check, so that a missing camera fails the assertion
    // instead of crashing the test. The pointer is kept because Main() returns null once the
    // camera is inactive.
    SceneObject* camera = Engine::Camera::Main() ? &Engine::Camera::Main()->Owner() : nullptr;
    ASSERT_NE(camera, nullptr);
    camera->SetActive(false);
    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == "Toy")
            root->SetActive(true);
    }
    RunFrames(2);
    ASSERT_EQ(Engine::Camera::Main(), nullptr);
    EXPECT_EQ(Scenes::FindObject("Toy")->GetComponent<FakeShadowAnchor>()->ShadowId(), -1) << "nothing draws it yet";

    camera->SetActive(true);
    RunFrames(2);
    const auto& lists = Engine::Camera::Main()->CommandLists(Engine::CameraEvent::AfterOpaque);
    EXPECT_EQ(lists.size(), 1U) << "the camera draws the shadows once";
    // The anchor was not switched off and on in between: it has to pick up its shadow by itself
    // once a camera is there.
    EXPECT_EQ(Scenes::FindObject("Toy")->GetComponent<FakeShadowAnchor>()->ShadowId(), 0);
    const FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer;
    ASSERT_TRUE(drawer && drawer->Pool());
    EXPECT_GT(drawer->Pool()->Vertices()[1].y, drawer->Pool()->Vertices()[0].y) << "on the ramp";
    Photograph("looks-ramp-shadow-late-camera");
}

TEST_F(LooksScene, ATierChangeSwitchesThePostEffects) {
    BootInto(kRamp);
    // typeid on the dereferenced effect gives its real type. Whatever is neither Bloom nor
    // Vignette is called ColorGrading, which holds because the ramp scene has just these three.
    const auto kinds = [] {
        std::vector<std::string> names;
        for (const auto& effect : Engine::PostVolume::ActiveEffects(Engine::LayerMask::All()))
            names.push_back(typeid(*effect) == typeid(Engine::Bloom)      ? "Bloom"
                            : typeid(*effect) == typeid(Engine::Vignette) ? "Vignette"
                                                                          : "ColorGrading");
        return names;
    };
    // The names are compared in order, so the list follows the order of the volume's effects in
    // the scene. The lowest tier keeps the grading and drops the other two.
    for (const auto& [level, expected] : {std::pair{2, std::vector<std::string>{"Bloom", "Vignette", "ColorGrading"}},
                                          {0, std::vector<std::string>{"ColorGrading"}}}) {
        SCOPED_TRACE(level);
        Engine::Quality::SetLevel(level);
        PostUtility::RefreshConfig();
        EXPECT_EQ(kinds(), expected);
        Photograph(level == 0 ? "looks-ramp-low" : "looks-ramp-high");
    }
    EXPECT_FALSE(PostUtility::isValid_AutoExposure) << "no compute shaders on this renderer";
}

// A lawn with blocks under a low fog bank, and a burst of speed lines on the camera's own object.
constexpr std::string_view kFogBank = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 6, -9], "Rotation": [30, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff", "PostVolumeMask": "All"}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"PostVolume": {"Effects": [{"Type": "AdvanceFog", "FogColor": "#ffffffff", "FogGlobalMinHeight": 0,
                                 "FogHeightDist": 2.5, "NoiseTile": [0.15, 0.15, 0.15], "MaxAlpha": 0.7}]}},
    {"Scale": [30, 1, 30], "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit",
     "Overrides": {"_Color": "#8ad46a"}}},
    {"Position": [-2, 1, 4], "Scale": 2, "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit",
     "Overrides": {"_Color": "#ff5a4e"}}},
    {"Name": "Burst", "Active": false, "AnimeRadialBlur": {"IsOverrideRadial": true, "RadialStateScale": 0.6,
     "BlendColor": "#fff8e0ff", "IsOverrideMask": true, "MaskClip": 0.2, "MaskScale": 2}}]})";

TEST_F(LooksScene, TheTopTierLaysAFogBankAndSpeedLinesOverThePicture) {
    BootInto(kFogBank);
    const auto shoot = [this](int level, std::string_view name) {
        Engine::Quality::SetLevel(level);
        PostUtility::RefreshConfig();
        RunFrames(2);
        Photograph(name); // the fog asks for the depth of the frames after the first
        return Photograph(name);
    };
    // The low tier has no fog, so its picture serves as the baseline for the whitening and again
    // for the last check.
    const auto low = shoot(0, "looks-fog-low");
    const auto high = shoot(2, "looks-fog-high");
    EXPECT_TRUE(PostUtility::isValid_AdvFog);
    EXPECT_EQ(Engine::PostVolume::ActiveEffects(Engine::LayerMask::All()).size(), 1u);
    // The bank lies low on the lawn and the camera looks down on it from above: the steep rays to the near ground cross
    // little of it, the shallow ones to the far ground much more.
    const auto whitening = [&](int y) { return MeanColor(*high, 600, y, 40).x - MeanColor(*low, 600, y, 40).x; };
    // Row numbers grow upwards: 60 lies on the near lawn and 520 on the far one. Red is measured
    // because the white fog raises it from the lawn's 0.54 towards 1.
    const float nearLawn = whitening(60), farLawn = whitening(520);
    EXPECT_GT(nearLawn, 0.01f) << "a thin mist over the near lawn";
    EXPECT_GT(farLawn, 0.08f) << "white mist over the far lawn";
    EXPECT_GT(farLawn, nearLawn + 0.03f) << "the fog thickens with the distance from the eye";

    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == "Burst")
            root->SetActive(true);
    }
    RunFrames(2);
    const auto burst = Photograph("looks-radial-burst");
    // Both pictures are from the top tier and carry the fog, so the difference at the edge comes
    // from the streaks.
    const Vec3 edgeBefore = MeanColor(*high, 40, 640, 40), edgeAfter = MeanColor(*burst, 40, 640, 40);
    EXPECT_GT(Length(edgeAfter - edgeBefore), 0.03f) << "the streaks change the picture's edge";
    // The centre may change by less than the edge has to, so streaks spread evenly over the
    // picture would fail one of the two checks.
    const Vec3 centreBefore = MeanColor(*high, 620, 340, 40), centreAfter = MeanColor(*burst, 620, 340, 40);
    EXPECT_LT(Length(centreAfter - centreBefore), 0.02f) << "the mask keeps the centre clear";

    // The burst object is still active, so it is the tier that has to suppress the streaks.
    const auto calm = shoot(0, "looks-radial-low");
    EXPECT_FALSE(PostUtility::isValid_RadialBlur);
    EXPECT_LT(Length(MeanColor(*calm, 40, 640, 40) - MeanColor(*low, 40, 640, 40)), 0.01f) << "no streaks, no fog";
}

// A figure on a plain lawn, seen close up by a camera that offers outlines.
constexpr std::string_view kPortrait = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 3.2, -4.2], "Rotation": [30, 0, 0],
     "Camera": {"FieldOfView": 40, "Background": "#a8dcff"}, "OutlineCmdCam": {"UserCamera": "Camera"}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Scale": [24, 1, 24], "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit",
     "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Hero", "Template": "models/characters/BaoStreet", "Rotation": [0, 180, 0]}]})";

// Counts the pixels whose straight-line distance to the colour in red, green and blue is below the
// tolerance: {0.91, 0.3, 0.29} is 0.1 away from {0.91, 0.2, 0.29} and counts at 0.15. Stepping by
// 2 both ways looks at a quarter of the pixels, so a count of 100 stands for some 400.
int CountNear(const Engine::Texture& picture, const Vec3& color, float tolerance) {
    int count = 0;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Color pixel = picture.PixelAt(x, y);
            count += Length(Vec3(pixel.R, pixel.G, pixel.B) - color) < tolerance;
        }
    }
    return count;
}

TEST_F(LooksScene, AnOutlinedFigureShowsItsTeamColourAndFades) {
    BootInto(kPortrait);
    SceneObject* hero = Scenes::FindObject("Hero");
    auto& outline = hero->AddComponent<OutlineCtrl>();
    // Switched off while its group and material are filled in, which also gives the plain picture
    // to compare with.
    outline.SetEnabled(false);
    for (Engine::Renderer* renderer : hero->FindAllInChildren<Engine::Renderer>())
        outline.RenderGroup.emplace_back(renderer);
    outline.RenderMaterial = Engine::Resources::Load<Engine::Material>("materials/OutlineRed");
    const auto plain = Photograph("looks-figure-plain");
    outline.SetEnabled(true);
    RunFrames();
    const auto outlined = Photograph("looks-figure-outlined");
    const Vec3 red{0.91f, 0.2f, 0.29f};
    EXPECT_GT(CountNear(*outlined, red, 0.15f), CountNear(*plain, red, 0.15f) + 100) << "a red rim";

    for (Engine::Renderer* renderer : hero->FindAllInChildren<Engine::Renderer>()) {
        for (const auto& material : renderer->OwnMaterials()) {
            if (!material->HasProperty("_UseAlphaBlend"))
                continue;
            MatShareUtility::SetGameAlphaBlend(*material, true);
            Color color = material->GetColor("_Color");
            color.A = 0.25f;
            material->SetColor("_Color", color);
            // Blending has to change the draw order too: a see-through figure must be drawn after
            // the lawn that shows through it.
            EXPECT_EQ(material->Queue(), 3000);
        }
    }
    RunFrames();
    const auto faded = Photograph("looks-figure-faded");
    // Sampled in a corner of the picture, clear of the figure, so that it stands for bare lawn.
    const Vec3 lawn = MeanColor(*plain, 20, 20, 16);
    EXPECT_GT(CountNear(*faded, lawn, 0.12f), CountNear(*outlined, lawn, 0.12f) + 100) << "the lawn shows through";
}

TEST_F(LooksScene, LowerTiersDrawTheWorldIntoASmallerPictureOnACanvas) {
    BootInto(kRamp);
    SceneObject& holder = SceneObject::Create("Canvas3d");
    // The holder stays inactive until the camera, the image and the canvas are set and the level
    // is chosen, so the component starts with everything in place.
    holder.SetActive(false);
    SceneObject& background = SceneObject::Create("Background");
    auto& canvas = background.AddComponent<Engine::Canvas>();
    SceneObject& picture = SceneObject::Create("Picture", &background);
    auto& image = picture.AddComponent<Engine::RawImage>();
    auto& redirect = holder.AddComponent<Render3dToCanvas>();
    redirect.TargetCam = Engine::Camera::Main();
    redirect.TargetRawImage = &image;
    redirect.BackgroundCanvas = &canvas;

    Engine::Quality::SetLevel(0);
    holder.SetActive(true);
    RunFrames(2);
    ASSERT_NE(redirect.Texture(), nullptr);
    EXPECT_EQ(Engine::Camera::Main()->TargetTexture, redirect.Texture());
    EXPECT_EQ(redirect.Texture()->Height(), 540);
    EXPECT_EQ(redirect.Texture()->Width(), 960);
    // The world picture of 960 by 540 is three quarters of 1280 by 720 each way, which is the
    // ratio reported here.
    EXPECT_FLOAT_EQ(Render3dToCanvas::GetAdjustScreenRatio(), 0.75f);
    EXPECT_EQ(image.Picture(), redirect.Texture());
    Photograph("looks-ramp-canvas");

    Engine::Quality::SetLevel(2);
    Render3dToCanvas::RefreshQuality();
    // The refresh has to undo the whole redirection: a camera left with the texture as its target
    // would leave the screen without the world.
    EXPECT_FALSE(redirect.IsEnabled()) << "the top tier draws straight to the screen";
    EXPECT_EQ(Engine::Camera::Main()->TargetTexture, nullptr);
    EXPECT_FALSE(canvas.IsEnabled());
}

} // namespace
} // namespace Dravik::ZQ
