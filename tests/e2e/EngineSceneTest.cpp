/*
 * Boots the engine with no first scene of its own, then checks it end to end. One test writes a
 * scene as JSON content, loads it, presses its button and compares a picture from before the press
 * with one from after it; the other carries a preference across a quit and a second boot.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/math/Rect.h"
#include "engine/platform/Preferences.h"
#include "tests/support/e2e/AppTest.h"

namespace Dravik::Engine {
namespace {

using Testing::AppTest;

// A press on "Play" restarts the title's tween and the hero's clip; the fountain waits for the
// tween's OnComplete, 0.3 seconds on. The plain button comes earlier among the children and lies
// wholly beneath "Play": 32 to 128 up from the bottom edge, against 26 to 136. Were it to take the
// press, it would switch the hero off.
constexpr std::string_view kStage = R"({"Objects": [
    {"Tag": "MainCamera", "Position": [0, 2, -5], "Rotation": [12, 0, 0], "Camera": {"FieldOfView": 40, "Background": "#9fd4ff"}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.6}},
    {"Scale": 8, "MeshRenderer": {"Mesh": "meshes/Disc", "Material": "materials/Lit", "Overrides": {"_Color": "#7cc468"}}},
    {"Name": "Hero", "Template": "models/characters/BaoStreet", "Rotation": [0, 150, 0],
     "ClipPlayer": {"Clips": {"Model": "models/characters/BaoClips", "Animation": "Run", "Loops": true}}},
    {"Name": "Fountain", "Position": [1.8, 0, 0], "Active": false,
     "ParticleSystem": {"Material": "materials/ParticleDot", "Loop": true, "Rate": 120, "Shape": "Cone", "Speed": [3, 4],
                        "Gravity": 6, "Size": 0.15, "Color": "#ff60c0"}},
    {"Canvas": 0, "Children": [
        {"Name": "Title", "Rect": {"Anchor": "top", "Size": [900, 120]}, "Scale": 0,
         "Text": {"Value": "Ready, set 开始!", "Size": 80, "Outline": 4},
         "Tween": {"Id": "Pop", "Property": "Scale", "From": 0, "To": 1, "Duration": 0.3, "OnComplete": {"Fountain.SetActive": true}}},
        {"Rect": {"Anchor": "bottom", "Size": [320, 96], "Margin": 32}, "Image": {}, "Button": {"OnClick": {"Hero.SetActive": false}}},
        {"Rect": {"Anchor": "bottom", "Size": [340, 110], "Margin": 26}, "Image": {"Color": "#f93", "Radius": 24}, "Text": "Play",
         "Button": {"OnClick": {"Title.RestartById": "Pop", "Hero.Play": "Run"}}}]}]})";

// The upper edges are exclusive: X 500 with width 280 reads columns 500 to 779. A pixel counts
// once however small its difference, and the area is not clipped to the pictures.
int CountChangedPixels(const Texture& before, const Texture& after, const Rect& area) {
    int changed = 0;
    for (int y = RoundToInt(area.Y); y < RoundToInt(area.YMax()); ++y) {
        for (int x = RoundToInt(area.X); x < RoundToInt(area.XMax()); ++x)
            changed += before.PixelAt(x, y) != after.PixelAt(x, y);
    }
    return changed;
}

TEST_F(AppTest, AClickSetsOffATweenAClipAndParticlesInAnAuthoredScene) {
    options.FirstScene.clear();
    Boot();
    WriteContent("scenes/Stage.json", kStage);
    SceneLoader::Load("Stage");
    RunFrames();
    const auto before = Photograph("engine-stage-still");

    ui.Click("Play");
    // The fountain starts inactive, so finding it shows that the tween ran to its end.
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("Fountain") != nullptr; }, 1));
    RunSeconds(0.6);
    const auto after = Photograph("engine-stage-playing");

    EXPECT_NE(Scenes::FindObject("Hero"), nullptr) << "the covered button was pressed";
    EXPECT_GT(CountChangedPixels(*before, *after, {500, 200, 280, 360}), 1000) << "figure";
    EXPECT_GT(CountChangedPixels(*before, *after, {880, 200, 240, 300}), 500) << "particles";
    // Rows count up from the bottom, so the title anchored at the top is sought from row 640.
    EXPECT_GT(CountChangedPixels(*before, *after, {400, 640, 480, 80}), 1000) << "title";
    // A strip where nothing moves must match exactly, which ties the changes above to the press.
    EXPECT_EQ(CountChangedPixels(*before, *after, {0, 0, 300, 720}), 0) << "scenery";
}

TEST_F(AppTest, PreferencesSurviveARestart) {
    options.FirstScene.clear();
    Boot();
    Preferences::Get().SetInt("Visits", 3);
    Quit();
    // With the value gone from memory after the quit, the 3 read below can only come from storage.
    EXPECT_FALSE(Preferences::Get().Has("Visits"));
    Boot();
    RunFrames(2, /*draw=*/true);
    EXPECT_EQ(Preferences::Get().GetInt("Visits"), 3);
}

} // namespace
} // namespace Dravik::Engine
