/*
 * Photographs scenes and measures small patches of the pictures, to show that baked light,
 * projected rings and shadows, reflections and the loot column really reach the screen. The arena
 * test compares day with dusk in a running match; the yard tests load a small scene written as
 * JSON, so few things can affect a patch. MeanColorAround turns a world point into pixels with the
 * current main camera, so the camera must stand as it did when the picture was taken. Most colour
 * checks compare patches with each other rather than with fixed colours.
 */
#include "client/effects/ArtComponents.h"
#include "client/rendering/LightTags.h"
#include "client/session/BattleManager.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/lighting/Projector.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/e2e/AppTest.h"

namespace Dravik::ZQ {
namespace {

/// The mean colour of a square of the picture around a point of the world.
Vec3 MeanColorAround(const Engine::Texture& picture, const Vec3& world, int size = 6) {
    // Projected with the camera as it is now, not as stored with the picture: moving the camera in
    // between would sample the wrong place.
    const Vec3 screen = Engine::Camera::Main()->WorldToScreen(world);
    Vec3 sum(0);
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            // The halved size centres the square: size 6 covers offsets -3 to 2, and size 3, where
            // 3 / 2 is 1, covers -1 to 1.
            const Color color =
                picture.PixelAt(static_cast<int>(screen.x) + dx - size / 2, static_cast<int>(screen.y) + dy - size / 2);
            sum += Vec3(color.R, color.G, color.B);
        }
    }
    // The mean of size * size pixels, 36 by default, evens out texture and edge noise.
    return sum / static_cast<float>(size * size);
}

float Brightness(const Vec3& color) {
    return color.x + color.y + color.z;
}

class LooksBakedArena : public Testing::AppTest {
protected:
    LooksBakedArena() { options.IsTraining = true; }
};

TEST_F(LooksBakedArena, TheGroundReadsItsBakeAndTurnsToDuskWhileTheWeatherIsOn) {
    Boot();
    ASSERT_TRUE(RunUntil(
        [] {
            const BattleManager* battle = Scenes::FindComponent<BattleManager>();
            return battle && battle->ActiveGameSession();
        },
        60));
    // Exactly one lightmap is expected, which also makes the front() calls below valid.
    ASSERT_EQ(Engine::BakedLighting::Lightmaps().size(), 1u);
    EXPECT_EQ(Engine::BakedLighting::Mode(), Engine::LightmapsMode::CombinedDirectional);
    ASSERT_NE(Engine::BakedLighting::Probes(), nullptr);
    const auto ground = Scenes::FindObject("Arena")->FindAllInChildren<Engine::Renderer>();
    ASSERT_FALSE(ground.empty());
    // Each renderer under the arena has to point at that single lightmap, index 0, and take its
    // coordinates from the world.
    for (const Engine::Renderer* renderer : ground) {
        EXPECT_EQ(renderer->LightmapIndex, 0);
        EXPECT_TRUE(renderer->LightmapFromWorld);
    }

    // Look down on the toy blocks south-west of the middle, out of the rig's hands.
    StandTheCamera({-20, 22, -30}, FromEuler(45, 20, 0));
    RunFrames(2);
    // The same spot is sampled by day and at dusk, which works because the camera is not moved
    // after this.
    const Vec3 lawn(-14, 0, -10);
    // The map shows once its loading screen has gone. The fight stands still from then on, so that only the weather
    // changes between the photographs.
    RunFrames(60);
    // Must come after the wait for the loading screen, and is undone at the end of the test.
    Engine::Time::SetScale(0);
    // The ground mist reads the depth of the frame drawn before.
    RunFrames(1, true);
    const auto day = Photograph("looks-arena-day");
    const Vec3 dayLawn = MeanColorAround(*day, lawn);

    SceneObject* dayProbe = nullptr;
    SceneObject* duskProbe = nullptr;
    // The inactive ones are included because the evening's probe is off by day. A probe not named
    // "Probe" is taken as the evening's, and the assertion after the loop demands that both were
    // found.
    for (Engine::ReflectionProbe* probe :
         Scenes::FindObject("Cottage")->FindAllInChildren<Engine::ReflectionProbe>(Inactive::Include))
        (probe->Owner().Name() == "Probe" ? dayProbe : duskProbe) = &probe->Owner();
    ASSERT_TRUE(dayProbe && duskProbe);
    EXPECT_TRUE(dayProbe->IsActiveSelf());
    EXPECT_FALSE(duskProbe->IsActiveSelf());
    auto* dusk = Scenes::FindObject("Dusk")->GetComponent<WeatherSwitch>();
    ASSERT_NE(dusk, nullptr);
    // The day's sky and lightmap are kept here, as they are needed twice: to see that dusk
    // replaces the sky, and that both come back afterwards.
    const auto daySky = Engine::Atmosphere::Current().SkyMaterial;
    const auto dayMap = Engine::BakedLighting::Lightmaps().front().Color;
    dusk->SetEnabled(true);
    RunFrames(2);
    const auto evening = Photograph("looks-arena-dusk");
    const Vec3 duskLawn = MeanColorAround(*evening, lawn);
    EXPECT_NE(Engine::Atmosphere::Current().SkyMaterial, daySky);
    EXPECT_EQ(Engine::BakedLighting::Lightmaps().front().Color, dusk->NewLightmapData.front().Finalcolor);
    // Red over blue does not depend on how bright the patch is, so a dimmer evening can still be
    // judged warmer. If the day's lawn had 0.5 / 0.25 = 2.0, the dusk's would need more than 2.1.
    EXPECT_GT(duskLawn.x / duskLawn.z, dayLawn.x / dayLawn.z + 0.1f) << "the evening light is warmer";
    EXPECT_LT(Brightness(duskLawn), Brightness(dayLawn)) << "and dimmer";
    // The cottage's table mirrors the evening's surroundings instead of the day's.
    EXPECT_FALSE(dayProbe->IsActiveSelf());
    EXPECT_TRUE(duskProbe->IsActiveSelf());
    // The two probes must hold different surroundings, or swapping them would change nothing in
    // the mirror.
    EXPECT_NE(duskProbe->RequireComponent<Engine::ReflectionProbe>().Surroundings,
              dayProbe->RequireComponent<Engine::ReflectionProbe>().Surroundings);

    // Switching the weather off has to restore the lightmap, the sky and the active probe without
    // help from the test.
    dusk->SetEnabled(false);
    RunFrames(2);
    Photograph("looks-arena-day-again");
    EXPECT_EQ(Engine::BakedLighting::Lightmaps().front().Color, dayMap) << "the day is put back";
    EXPECT_EQ(Engine::Atmosphere::Current().SkyMaterial, daySky);
    EXPECT_TRUE(dayProbe->IsActiveSelf());
    EXPECT_FALSE(duskProbe->IsActiveSelf());
    Engine::Time::SetScale(1);
}

// A lawn with a ramp, a floating soul, a polished block beside a reflection probe, the rings of the effects and the
// column that rises where loot appears.
constexpr std::string_view kYard = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 7, -7], "Rotation": [45, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff"}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Name": "Lawn", "Scale": [24, 1, 24],
     "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit", "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Ramp", "Position": [-1, 0, 0.5], "Rotation": [-20, 0, 0], "Scale": [3, 0.2, 5],
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#ffd36b"}}},
    {"Name": "Circle", "Position": [-1, 0.4, 0.5], "Template": "effects/objects/GroundCircle"},
    {"Name": "Quake", "Active": false, "Position": [2.5, 0, -1.5], "Template": "effects/objects/QuakeRing"},
    {"Name": "Column", "Active": false, "Position": [4.5, 0, 3.5], "Template": "effects/objects/SpawnColumn"},
    {"Name": "Soul", "Position": [2.5, 2.2, 2], "Children": [
        {"Name": "Body", "Scale": 0.6,
         "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit", "Overrides": {"_Color": "#8ff7ff"}}},
        {"Name": "Shadow", "Template": "effects/objects/SoulShadow"}]},
    {"Name": "Block", "Position": [-3.5, 0.6, -1.5], "Scale": 1.2,
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Polished", "Overrides": {"_Color": "#b07a4f"}}},
    {"Name": "Probe", "Position": [-3.5, 1, -1.5], "TagAdjustReflection": {},
     "ReflectionProbe": {"Surroundings": "lighting/SurroundingsDay", "Size": [4, 4, 4]}}]})";

class LooksBakedYard : public Testing::AppTest {
protected:
    // Order matters: the first scene is cleared before booting so that the app does not open its
    // usual one, and the yard's file is written before it is loaded by the same name. The two
    // frames let the new objects start before a test looks at them.
    void SetUp() override {
        options.FirstScene.clear();
        Boot();
        WriteContent("scenes/LooksYard.json", kYard);
        SceneLoader::Load("LooksYard");
        RunFrames(2);
    }

    /// Also an inactive one.
    static SceneObject* Root(std::string_view name) {
        for (SceneObject* root : Scenes::AllRoots()) {
            if (root->Name() == name)
                return root;
        }
        return nullptr;
    }
};

TEST_F(LooksBakedYard, TheTeamRingLiesOnTheRampAndTheQuakeRingGrowsWithAnEvenLine) {
    const auto photo = Photograph("looks-yard-rings");
    // The ring's line runs some 0.55 units from its middle, which the ramp lifts by its slope.
    const Vec3 onRing(-1.55f, 0.12f + 0.0f, 0.5f);
    // Three pixels a side, since a wider square would mix the ramp into the ring's line.
    const Vec3 ring = MeanColorAround(*photo, onRing, 3);
    EXPECT_GT(ring.z, ring.x) << "cyan over the yellow ramp";
    // With the ring hidden the same pixels must turn yellow again, which proves that the cyan came
    // from the ring and not from the ramp.
    Scenes::FindObject("Circle")->SetActive(false);
    RunFrames();
    const Vec3 bare = MeanColorAround(*Photograph("looks-yard-bare"), onRing, 3);
    EXPECT_GT(bare.x, bare.z);

    SceneObject* quake = Root("Quake");
    ASSERT_NE(quake, nullptr);
    quake->SetActive(true);
    // Few enough frames that the ring is still growing when its size is noted.
    RunFrames(6);
    const Engine::Projector& projector = *quake->FindInChildren<Engine::Projector>();
    // A copy of the number, because the projector's own field goes on changing.
    const float early = projector.OrthographicSize;
    Photograph("looks-yard-quake-early");
    RunFrames(30);
    Photograph("looks-yard-quake-late");
    const float scale = quake->FindInChildren<ProjectoRealTimeScale>()->Owner().LocalScale().x;
    EXPECT_FLOAT_EQ(scale, 3) << "the tween is done";
    // The projector's half size follows the tweened scale: 3 * 0.67 = 2.01 units.
    EXPECT_FLOAT_EQ(projector.OrthographicSize, 3 * 0.67f);
    EXPECT_LT(early, projector.OrthographicSize);
    // The material is told the same scale, which is what keeps the line's width even while the
    // ring grows.
    EXPECT_FLOAT_EQ(projector.Surface->GetFloat(PropertyId("_ParentObjectScale")), 3);
    // The grown ring reaches 2.01 units from its middle, so 1.91 falls on the thin line near the
    // edge and 1.6 on the lawn inside it. Both points sit slightly above the ground.
    const Vec3 onQuake = quake->Position() + Vec3(1.91f, 0.01f, 0);
    const Vec3 inside = quake->Position() + Vec3(1.6f, 0.01f, 0);
    const auto lateRing = Photograph("looks-yard-quake-late");
    const Vec3 late = MeanColorAround(*lateRing, onQuake, 3);
    EXPECT_GT(late.x, late.z + 0.2f) << "orange on the lawn";
    const Vec3 lawn = MeanColorAround(*lateRing, inside, 3);
    EXPECT_GT(lawn.y, lawn.x) << "the thin line leaves the lawn inside it";

    // Told nothing of the growth, the ring's line would have grown with it.
    quake->FindInChildren<ProjectoRealTimeScale>()->SetEnabled(false);
    projector.Surface->SetFloat(PropertyId("_ParentObjectScale"), 1);
    RunFrames();
    // Sampled at 1.6, where there was lawn a moment ago: the widened line now covers that point.
    const Vec3 thick = MeanColorAround(*Photograph("looks-yard-quake-thick"), inside, 3);
    EXPECT_GT(thick.x, thick.z + 0.2f) << "a line three times as wide";
}

TEST_F(LooksBakedYard, AFloatingSoulsShadowStaysOnTheGroundUnderIt) {
    SceneObject& soul = *Scenes::FindObject("Soul");
    const Engine::Projector& shadow = *soul.FindInChildren<Engine::Projector>();
    // The shadow's projector hangs at 0.3 although the soul it belongs to floats at 2.2.
    EXPECT_NEAR(shadow.Owner().Position().y, 0.3f, 1e-4f);
    // Raises the soul by 1.3 as well as moving it sideways; a plain child would rise with it to
    // 1.6.
    soul.SetPosition({1.5f, 3.5f, 1});
    // The shadow is put back to its height during a frame, so one must pass before its position is
    // read.
    RunFrames();
    EXPECT_NEAR(shadow.Owner().Position().x, 1.5f, 1e-4f) << "follows across";
    EXPECT_NEAR(shadow.Owner().Position().y, 0.3f, 1e-4f) << "not up";
    const auto photo = Photograph("looks-yard-soul");
    const Vec3 under = MeanColorAround(*photo, {1.5f, 0, 1});
    // A point on the same lawn 1.2 units to the side, as the reference for unshadowed ground.
    const Vec3 beside = MeanColorAround(*photo, {0.3f, 0, 1});
    EXPECT_LT(Brightness(under), Brightness(beside) - 0.1f);
}

TEST_F(LooksBakedYard, TheReflectionOnThePolishedBlockFollowsTheGlobalScale) {
    // The block stands at height 0.6 and is 1.2 high, so its top face is at 0.6 + 0.6 = 1.2.
    const Vec3 top(-3.5f, 1.2f, -1.5f);
    const float bright = Brightness(MeanColorAround(*Photograph("looks-yard-polished"), top));
    TagAdjustReflection::globalReflectionScale = 0;
    // Assigning the global scale changes no probe by itself; this call carries it to the
    // registered ones.
    TagAdjustReflection::RefreshAllIntensity();
    RunFrames();
    const float dull = Brightness(MeanColorAround(*Photograph("looks-yard-dull"), top));
    // Only the reflection was turned off between the pictures, so the lost brightness is what it
    // had added.
    EXPECT_GT(bright, dull + 0.1f);
}

TEST_F(LooksBakedYard, TheLootColumnRisesFromTheGroundAtItsPaceInSeconds) {
    SceneObject* column = Root("Column");
    // Fetched while still inactive, so that the growth starts at a moment the test chooses.
    ASSERT_NE(column, nullptr);
    // On its face towards the camera, low and high.
    const Vec3 low(4.5f, 0.2f, 3.1f);
    // Both points are 0.4 nearer the camera than the column's middle, and differ in height alone.
    const Vec3 high(4.5f, 1.0f, 3.1f);
    const auto bare = Photograph("looks-yard-no-column");
    // Taken before the column shows, so that the later checks measure what it adds to the
    // background at each height.
    const Vec3 lowBare = MeanColorAround(*bare, low, 3);
    const Vec3 highBare = MeanColorAround(*bare, high, 3);
    // 2.4 units a second: after a fifth of a second the sweep stands 0.48 high.
    column->SetActive(true);
    // Twelve frames are the fifth of a second: the sweep at 0.48 has passed the low point at 0.2
    // but not the high one at 1.0.
    RunFrames(12);
    const auto rising = Photograph("looks-yard-column-rising");
    EXPECT_GT(MeanColorAround(*rising, low, 3).x, lowBare.x + 0.15f) << "the gold shows low down";
    EXPECT_NEAR(MeanColorAround(*rising, high, 3).x, highBare.x, 0.03f) << "not yet high up";
    // Now 42 frames, or 0.7 seconds, have run; at the same pace the sweep would be at 1.68, beyond
    // the high point.
    RunFrames(30);
    const auto risen = Photograph("looks-yard-column-risen");
    EXPECT_GT(MeanColorAround(*risen, high, 3).x, highBare.x + 0.15f) << "and then to its top";
}

} // namespace
} // namespace Dravik::ZQ
