/*
 * Operates the quality panels as their buttons would and compares the labels with the engine's
 * settings, then renders two screen effects and checks single pixels. The panels change static
 * state such as the shader pack, the level-of-detail limit and the current quality, so the results
 * are read from there as well as from the text. Some labels change at once and others frames
 * later, which is why frames are counted between the checks. The rendering tests write their own
 * small shaders, so that a pixel's colour tells what reached it.
 */
#include "engine/render/lighting/Quality.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/scenery/QualityTesters.h"
#include "client/scenery/ScreenPasses.h"
#include "client/scenery/ViewComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/scenery/SceneryTest.h"

#include <sstream>

namespace Dravik::ZQ {
namespace {

using testing::Contains;
using testing::HasSubstr;

class QualityPanels : public Testing::SceneryTest {
protected:
    QualityPanels() { Engine::RegisterUI(Types()); }

    // The pack and the limit are static and would carry over into the next test. They are put back
    // before the base class takes down the scene.
    void TearDown() override {
        GlobalShaderManager::ShaderConfig = nullptr;
        Engine::Shader::GlobalMaximumLod = Engine::Shader::kNoLodLimit;
        SceneryTest::TearDown();
    }

    // The named child must exist and hold a Text, since the result of FindChild is used without a
    // check.
    static std::string TextOf(SceneObject& panel, const char* name) {
        return panel.FindChild(name)->RequireComponent<Engine::Text>().Value();
    }
};

TEST_F(QualityPanels, TheScreenQualityPanelChangesTheTierInMemoryAndShowsTheResults) {
    auto pack = std::make_shared<ShaderPack>();
    // One entry more than the current level, so that back() is the entry of that level: level 2
    // gives three entries, and the last has index 2.
    pack->QualityGroup.resize(static_cast<size_t>(Engine::Quality::Level()) + 1);
    GlobalShaderManager::ShaderConfig = pack;
    auto& panel = Spawn(R"({"Canvas": 0, "Children": [{"Name": "Lod", "Text": {}}, {"Name": "Aa", "Text": {}},
        {"Name": "Type", "Text": {}}, {"Name": "Res", "Text": {}}, {"Name": "Now", "Text": {}}, {"Name": "Sys", "Text": {}},
        {"Name": "Check", "Text": {}}],
        "CheckScreenQuality": {"TgtShaderLod": "Lod", "TgtAliasingNow": "Aa", "TgtShadowType": "Type",
                               "TgtShadowRes": "Res", "TgtScreenNow": "Now", "TgtScreenSystem": "Sys",
                               "TgtScreenCheck": "Check"}})");
    auto& check = panel.RequireComponent<CheckScreenQuality>();
    RunFrames(1);
    EXPECT_EQ(TextOf(panel, "Lod"), "Custom_400");
    EXPECT_EQ(TextOf(panel, "Aa"), "Start: 0");
    EXPECT_EQ(TextOf(panel, "Now"), "") << "the sizes come a frame later";
    RunFrames(1);
    EXPECT_EQ(TextOf(panel, "Now"), "Start:64x64");
    EXPECT_EQ(TextOf(panel, "Sys"), "System:64x64");

    // The argument is a menu index, not a limit: 3 stands for 350 and 7 for 200. The value has to
    // arrive in the pack, in the global limit and on the label.
    const std::tuple<int, int, const char*> lods[] = {{3, 350, "NrSpecular_350"}, {7, 200, "Unlit_200"}};
    for (const auto& [lod, value, name] : lods) {
        check.ChangeShaderLod(lod);
        EXPECT_EQ(static_cast<int>(pack->QualityGroup.back().ShaderQuality), value);
        EXPECT_EQ(Engine::Shader::GlobalMaximumLod, value) << "the tier is applied";
        EXPECT_EQ(TextOf(panel, "Lod"), name);
    }

    // The setting itself changes at once. The label is read after two frames and again after a
    // third to pin down when it follows.
    check.SetAntiAliasing(4);
    EXPECT_EQ(Engine::Quality::Current().AntiAliasing, 4);
    RunFrames(2);
    EXPECT_EQ(TextOf(panel, "Aa"), "Start: 0") << "shown two frames later";
    RunFrames(1);
    EXPECT_EQ(TextOf(panel, "Aa"), "Now: 4");

    // An index of 5 ends up at the strongest setting of the table. The post menu tested below
    // treats the same 5 the other way, as Disable and 512.
    const std::tuple<int, bool, const char*, int> shadows[] = {
        {0, false, "Disable", 512}, {1, true, "HardOnly", 1024}, {5, true, "All", 4096}};
    for (const auto& [id, on, mode, resolution] : shadows) {
        check.SetShadowType(id);
        check.SetShadowResolution(id);
        EXPECT_EQ(Engine::Quality::Current().Shadows, on);
        EXPECT_EQ(TextOf(panel, "Type"), std::string("Now: ") + mode);
        EXPECT_EQ(Engine::Quality::Current().ShadowResolution, resolution);
    }
    EXPECT_EQ(TextOf(panel, "Res"), "Now: VeryHigh");

    // Marks the tier in the pack as using the full screen size. The Check label keeps the size
    // from before the change, and the Now label is read three frames later.
    check.ChangeScreenFull();
    EXPECT_TRUE(pack->QualityGroup.back().UseScreenResolution);
    EXPECT_TRUE(pack->QualityGroup.back().IsFullResolution);
    EXPECT_EQ(TextOf(panel, "Check"), "Old:64x64");
    EXPECT_EQ(check.LastResolutionResult(), 0) << "the window is already at its full size";
    RunFrames(3);
    EXPECT_EQ(TextOf(panel, "Now"), "Now:64x64=0::Landscape");
}

TEST_F(QualityPanels, TheQualityPanelGivesUpWithoutAPack) {
    // The fixture leaves ShaderConfig null, so the panel has to look for a pack, and this path
    // leads to none.
    GlobalShaderManager::_reourcePath = "config/NoSuchPack";
    auto& check = Spawn(R"({"CheckScreenQuality": {}})").RequireComponent<CheckScreenQuality>();
    // This panel has no labels either, so both calls must cope with missing targets as well as
    // with the missing pack. The result is -2 and the global limit stays untouched.
    check.ChangeScreenFull();
    check.ChangeShaderLod(2);
    EXPECT_EQ(check.LastResolutionResult(), -2);
    EXPECT_EQ(Engine::Shader::GlobalMaximumLod, Engine::Shader::kNoLodLimit);
    // The path is static and TearDown does not reset it, so the test puts it back itself.
    GlobalShaderManager::_reourcePath = "config/Shader_Config";
}

TEST_F(QualityPanels, ThePostMenuSwitchesTheMainCamerasEffectsAndReportsWhatIsMissing) {
    // The menu starts hidden, so the first ShowMenu opens it and the second closes it.
    auto& menu = Spawn(R"({"Children": [{"Name": "Menu", "Active": false}, {"Name": "Info", "Text": {}}],
                           "SwitchPost": {"MenuObj": "Menu", "InfoTxt": "Info"}})");
    auto& post = menu.RequireComponent<SwitchPost>();
    EXPECT_TRUE(SwitchPost::isLoaded);
    const auto info = [&] { return menu.FindChild("Info")->RequireComponent<Engine::Text>().Value(); };

    post.ShowMenu();
    EXPECT_TRUE(menu.FindChild("Menu")->IsActiveSelf());
    EXPECT_EQ(info(), "Ready for Debug");
    post.ShowMenu();
    EXPECT_FALSE(menu.FindChild("Menu")->IsActiveSelf());

    // What the call needs is added piece by piece: first there is no camera, then a camera without
    // a volume mask, then both mask and volume. The message names the first thing that is lacking.
    post.SetColorGrade(false);
    EXPECT_EQ(info(), "Miss main-camera");
    auto& eye =
        Spawn(R"({"Tag": "MainCamera", "Camera": {"MakesDepthTexture": true}})").RequireComponent<Engine::Camera>();
    post.SetColorGrade(false);
    EXPECT_EQ(info(), "Miss Post layer");
    // The layer switch spells its message with a capital "Layer", unlike the effect switches, and
    // the texts are compared exactly.
    post.SetPostLayer(false);
    EXPECT_EQ(info(), "Miss Post Layer");

    eye.PostVolumeMask = Engine::LayerMask::All();
    auto& volume = Spawn(R"({"PostVolume": {"Effects": [{"Type": "ColorGrading", "Exposure": -1}]}})")
                       .RequireComponent<Engine::PostVolume>();
    post.SetColorGrade(false);
    EXPECT_EQ(info(), "ColorGrading == False");
    // Read from the volume's own effect, so the switch must have changed that one and not a copy.
    EXPECT_FALSE(volume.FindEffect<Engine::ColorGrading>()->Enabled.Value());
    post.SetColorGrade(true);
    EXPECT_EQ(info(), "ColorGrading == True");
    EXPECT_TRUE(volume.FindEffect<Engine::ColorGrading>()->Enabled.Value());
    post.SetBloom(true);
    EXPECT_EQ(info(), "Miss Bloom") << "the volume holds no bloom";
    post.SetDof(true);
    EXPECT_EQ(info(), "Miss DepthOfField");
    EXPECT_THAT(TakeLog(), Contains("ColorGrading == True"));

    post.SetPostLayer(false);
    EXPECT_EQ(info(), "Post Layer == False");
    EXPECT_FALSE(eye.PostProcessing());
    // The camera was spawned with its depth texture on, so the false here comes from SetPostLayer.
    EXPECT_FALSE(eye.MakesDepthTexture);
    post.SetPostLayer(true);
    EXPECT_TRUE(eye.PostProcessing());

    // The cascade count doubles with the index, 1 giving 2 and 2 giving 4. An index of 5 falls
    // back to the lowest choice in all three settings.
    const std::tuple<int, const char*, const char*, int> settings[] = {
        {1, "Shadow Quality=HardOnly", "Shadow Cascade=2", 1024},
        {2, "Shadow Quality=All", "Shadow Cascade=4", 2048},
        {5, "Shadow Quality=Disable", "Shadow Cascade=1", 512},
    };
    for (const auto& [id, quality, cascade, resolution] : settings) {
        post.SetShadowQuality(id);
        EXPECT_EQ(info(), quality);
        post.SetShadowCascade(id);
        EXPECT_EQ(info(), cascade);
        post.SetShadowResolution(id);
        EXPECT_EQ(Engine::Quality::Current().ShadowResolution, resolution);
    }
    // The resolution is the last setting changed in the loop, so the text left over belongs to it,
    // from index 5.
    EXPECT_EQ(info(), "Shadow Resolution=Low");
    post.SetScreenResolution(3);
    EXPECT_EQ(info(), "Do Nothing");
    // Takes the limit itself, unlike ChangeShaderLod on the quality panel, which takes an index.
    post.SetShaderLod(250);
    EXPECT_EQ(Engine::Shader::GlobalMaximumLod, 250);
}

TEST_F(QualityPanels, TheTextureReportListsEveryCapabilityInOrder) {
    auto& panel = Spawn(R"({"Canvas": 0, "Children": [{"Name": "Info", "Text": {}}],
                            "CheckTextureFormat": {"InfoText": "Info"}})");
    RunFrames(1);
    std::istringstream lines(TextOf(panel, "Info"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        // Lines are parted by "\r\n", and getline removes just the "\n". The "\r" must therefore
        // still be there, except on the fifteenth line, when 14 names have been collected.
        EXPECT_TRUE(line.back() == '\r' || names.size() == 14) << line;
        const auto arrow = line.find(" ==> ");
        ASSERT_NE(arrow, std::string::npos) << line;
        names.push_back(line.substr(0, arrow));
        // The arrow with its spaces is five characters long, hence the 5. On a last line without
        // "\r" the find gives npos, the length becomes huge, and substr cuts it off at the end of
        // the line.
        const std::string value = line.substr(arrow + 5, line.find('\r') - arrow - 5);
        // The number of render targets must be at least 4, and Tex3D and Compute have to be there.
        // The remaining entries depend on the device, so for them just the form of the answer is
        // checked.
        if (names.back() == "Mult_RenterTexture")
            EXPECT_GE(std::stoi(value), 4);
        else if (names.back() == "Tex3D" || names.back() == "Compute")
            EXPECT_EQ(value, "True");
        else
            EXPECT_TRUE(value == "True" || value == "False") << line;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ASTC4x4", "ASTC6x6", "ASTC8x8", "ASTC_HDR4x4", "ASTC_HDR6x6",
                                               "ASTC_HDR8x8", "RGBA_Half", "R_Half", "RGBA_Float", "Mult_RenterTexture",
                                               "TextureArray", "Tex3D", "CubeArray", "MotionVect", "Compute"}));
}

TEST_F(QualityPanels, AnImageKeepsASecondSetOfCoordinatesAcrossItsSprite) {
    // Paints the second set of coordinates as red and green, so a pixel's colour gives back its
    // position across the sprite.
    WriteContent("shaders/ShowSecondUv.glsl", R"(#include "include/Common.inc"
        #pragma ztest Always
        #pragma cull Off
        varying vec2 vSecond;
        #ifdef VERTEX
        void main() { vSecond = aUv1.xy; gl_Position = ClipPosition(WorldPosition()); }
        #endif
        #ifdef FRAGMENT
        void main() { oColor = vec4(vSecond, 0.0, 1.0); }
        #endif)");
    Engine::StartUI();
    auto& panel = Spawn(R"({"Canvas": 0, "Children": [{"Name": "Picture", "Image": {}, "UiImageKeepUv": {}}]})");
    auto& image = panel.FindChild("Picture")->RequireComponent<Engine::Image>();
    image.SetCustomMaterial(std::make_shared<Engine::Material>(Engine::BuiltinShader("ShowSecondUv")));
    auto sprite = std::make_shared<Engine::Sprite>(Engine::Texture::White());
    // The middle of this part of the atlas, (0.625, 0.375), is the middle of the sprite.
    sprite->UV = {0.5f, 0.25f, 0.25f, 0.25f};
    // The sprite covers u from 0.5 to 0.75. Its middle at 0.625 becomes (0.625 - 0.5) / 0.25 =
    // 0.5, and its corners become 0 and 1, which the three pixels below confirm.
    image.SetSprite(sprite);

    auto picture = Capture();
    EXPECT_TRUE(Dravik::Testing::LooksLike(picture->PixelAt(32, 32), {0.5f, 0.5f, 0}, 0.03f));
    EXPECT_TRUE(Dravik::Testing::LooksLike(picture->PixelAt(1, 62), {0, 1, 0}, 0.05f));
    EXPECT_TRUE(Dravik::Testing::LooksLike(picture->PixelAt(62, 1), {1, 0, 0}, 0.05f));

    // With no sprite there is no part of an atlas to measure against, so the second set stays at
    // zero and the picture turns black.
    image.SetSprite(nullptr);
    EXPECT_TRUE(Dravik::Testing::LooksLike(Capture()->PixelAt(32, 32), {0, 0, 0}))
        << "without a sprite nothing changes";
}

using ScreenPassTest = Testing::SceneryTest;

TEST_F(ScreenPassTest, TheStencilBlurSpreadsTheMarkedPartOnlyWhereAllowed) {
    // Draws like the unlit shader and also writes 1 into the stencil, which marks the covered
    // pixels for the blur.
    WriteContent("shaders/MarkStencil.glsl", R"(#include "Unlit.glsl"
        #pragma stencil Always 1 Replace)");
    WriteContent("shaders/SevenPasses.glsl", R"(#include "include/FullScreen.inc"
        #pragma pass A
        #pragma pass B
        #pragma pass C
        #pragma pass D
        #pragma pass E
        #pragma pass F
        #pragma pass G
        #ifdef FRAGMENT
        void main() { oColor = vec4(1.0); }
        #endif)");
    // The square reaches 2 units to each side of the middle. The camera below shows 8 units on 64
    // pixels, or 8 pixels a unit, so the square covers pixels 16 to 48.
    auto& marked =
        Spawn(R"({"Scale": 4, "MeshRenderer": {"Mesh": "meshes/Quad"}})").RequireComponent<Engine::MeshRenderer>();
    auto paint = std::make_shared<Engine::Material>(Engine::BuiltinShader("MarkStencil"));
    paint->SetColor("_Color", Color::Red);
    marked.SetSharedMaterial(paint);
    // Spawned inactive, so that both effects get their materials and counts before SetActive(true)
    // lets them set up their commands.
    auto& eye = Spawn(R"({"Tag": "MainCamera", "Position": [0, 0, -10], "Active": false,
                          "Camera": {"IsOrthographic": true, "OrthographicSize": 4, "Background": "#000000"}})");

    auto& unfit = eye.AddComponent<DrawStencil>();
    unfit.StencilMat = std::make_shared<Engine::Material>(Engine::BuiltinShader("SevenPasses"));
    unfit.BlurSampleCount = 2;
    auto& blur = eye.AddComponent<DrawStencil>();
    blur.StencilMat = std::make_shared<Engine::Material>(Engine::BuiltinShader("StencilBlur"));
    eye.SetActive(true);
    EXPECT_EQ(unfit.Commands(), nullptr) << "seven passes record nothing";
    const auto& lists = eye.RequireComponent<Engine::Camera>().CommandLists(Engine::CameraEvent::AfterTransparent);
    // Two effects sit on the camera but there is one list: the blur's. The effect with the unfit
    // shader must not add an empty one.
    ASSERT_EQ(lists.size(), 1u);

    // Without samples the marked part is only tinted.
    auto picture = Capture();
    // The mark is painted pure red, so any blue in it comes from the effect's tint. Pixel 56 lies
    // outside the square and stays black.
    EXPECT_GT(picture->PixelAt(32, 32).B, 0.2f);
    EXPECT_TRUE(Dravik::Testing::LooksLike(picture->PixelAt(56, 32), Color::Black));

    struct Case {
        bool InsideOnly;
        bool Spreads;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        // With two samples the distance of 240 makes steps of 120. The targets are 64 / 4 = 16
        // pixels wide, so a texel is 1 / 16, which equals 120 / 1920.
        blur.BlurSampleCount = 2;
        // A texel of the quarter-size targets at each step.
        blur.BlurSampleDistance = 240;
        blur.UseBlurInsideOnly = c.InsideOnly;
        // Sets the commands up again, now that the fields have changed on an effect that is
        // already active.
        blur.SetupScreenBuffer();
        EXPECT_TRUE(blur.Commands()->UsesCameraDepth());
        picture = Capture();
        // Kept inside, the blur mixes red with red; spread, it also takes in the clear ground around.
        EXPECT_EQ(Dravik::Testing::LooksLike(picture->PixelAt(32, 32), Color::Red, 0.05f), c.InsideOnly);
        // Red must stay the main part in both cases, even where the blur mixes in black ground.
        EXPECT_GT(picture->PixelAt(32, 32).R, 0.5f);
        // Just outside the marked square, which ends at pixel 48.
        EXPECT_EQ(picture->PixelAt(52, 32).R > 0.05f, c.Spreads) << picture->PixelAt(52, 32).ToHex();
        // The last vertical step: two of 120 / 1920 on a square camera.
        EXPECT_FLOAT_EQ(Engine::Shader::Globals().GetFloat("_BlurSampleOffset"), 240.0f / 1920);
    }
}

} // namespace
} // namespace Dravik::ZQ
