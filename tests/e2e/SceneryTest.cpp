/*
 * Boots the real game into small scenes, lets simulated time pass and checks the scenery by
 * numbers: mesh vertices, transforms, material values, draw counts and pixels of photographs.
 * Tests open a scene by name through the fixture, or load the lobby's square by hand, then fetch
 * components by object name and sample them between frames. Where a motion oscillates, a test
 * keeps the extremes over a run of frames instead of trusting a single one. Device info, quality
 * settings and shader globals are reached through static calls and not through a scene, so a test
 * that changes one has to put it back.
 */
#include "client/effects/TouchEffects.h"
#include "client/scenery/DeformUtility.h"
#include "client/scenery/GhostTrail.h"
#include "client/scenery/GpuSkin.h"
#include "client/scenery/QualityTesters.h"
#include "client/scenery/RenderSort.h"
#include "client/scenery/ScreenPasses.h"
#include "client/scenery/SoftDeform.h"
#include "client/scenery/TestComponents.h"
#include "client/scenery/WavePlaneDeform.h"
#include "client/sound/MusicBeatCallback.h"
#include "client/ui/widgets/TouchEvents.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/e2e/SceneFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Dravik::ZQ {
namespace {

// Adds to the scene fixture a measure of how far a mesh has moved, a way into the lobby's square,
// and the removal of any device override a test has made.
class Scenery : public Testing::SceneTest {
protected:
    // The game is taken down first and the override dropped after it, so a test that pretends to
    // run on another device keeps that pretence until its game is gone. Clearing is harmless for
    // tests that set no override.
    void TearDown() override {
        SceneTest::TearDown();
        Engine::DeviceInfo::Override(std::nullopt);
    }

    // Gives the largest distance any one vertex has moved, not a sum or a mean, so one deep dent
    // counts in full. If one vertex goes 0.05 and the others 0.01, the result is 0.05. Lists of
    // different lengths are compared over their common start, and an empty list gives 0.
    static float Distance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        float largest = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            largest = std::max(largest, Length(a[i] - b[i]));
        return largest;
    }

    /// Boots into the lobby's square alone. Its music comes from the lobby's sound bank, which the lobby loads before
    /// it.
    void BootIntoTheSquare() {
        // With no first scene named, the square is loaded explicitly after the boot. The order is
        // bank, scene, then two frames for the new scene to run before a test looks into it.
        options.FirstScene.clear();
        Boot();
        Engine::AudioSystem::Get().LoadBank("audio/Lobby");
        Engine::SceneLoader::Load("SalonMap");
        RunFrames(2);
    }
};

TEST_F(Scenery, AStruckPuddingWobblesAndComesToRestInItsOwnShape) {
    Open("DeformTest");
    auto& pudding = Find<SoftDeform>("Pudding");
    // A copy taken before the stone lands. The same work mesh is deformed later, so a reference
    // would compare the mesh with itself and always give 0.
    const std::vector<Vec3> rest = pudding.WorkMesh()->Positions();
    ASSERT_TRUE(RunUntil([&] { return pudding.IsRunning(); }, 5)) << "the stone lands on it";
    float deepest = 0;
    // A wobble swings back through the rest shape, so a single frame could show almost no dent.
    // The deepest of twenty frames is kept instead.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        deepest = std::max(deepest, Distance(pudding.WorkMesh()->Positions(), rest));
        if (frame == 4)
            Photograph("scenery-pudding-struck");
    }
    EXPECT_GT(deepest, 0.03f);
    // The stone bounces a few times and rolls off; the spring then runs out.
    ASSERT_TRUE(RunUntil([&] { return !pudding.IsRunning(); }, 60));
    // The limit is far below the 0.03 asked of the dent, so a pudding that stops while still
    // visibly bent fails here.
    EXPECT_LT(Distance(pudding.WorkMesh()->Positions(), rest), 2e-3f);
}

TEST_F(Scenery, ADuckRidesTheWaves) {
    Open("DeformTest");
    auto& pond = Find<WavePlaneDeform>("Pond");
    SceneObject& duck = *Scenes::FindObject("Duck");
    // The infinities make the first frame set both extremes. Starting from 0 would count the
    // distance from the origin as bobbing.
    float lowest = INFINITY, highest = -INFINITY;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const Vec3 at = duck.Position();
        // Taken together, the two offsets say that the duck's origin stays 0.12 above the wave at
        // its own place: with a surface at 1.00 the duck is at 1.12. The height is asked for at
        // the duck's position after the frame has run, so both sides belong to the same moment.
        EXPECT_NEAR(at.y - 0.2f, pond.SyncDeformWorldHeight(at) - 0.08f, 1e-3f) << frame;
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    EXPECT_GT(highest - lowest, 0.02f) << "it bobs";
    Photograph("scenery-deform");
}

TEST_F(Scenery, TheDeformSceneRunsOnTheComputePathWhereItIsAllowed) {
    // Starts from the machine's real info and changes one field, so everything else still
    // describes the actual device. The override has to stand before the scene is opened, as the
    // components choose their path from it.
    Engine::DeviceInfo info = Engine::DeviceInfo::Query();
    info.OperatingSystem = "Windows 11";
    Engine::DeviceInfo::Override(info);
    Open("DeformTest");
    ASSERT_TRUE(DeformUtility::isValid_GpuMeshDeform && DeformUtility::isValid_GpuWaveDeform);
    auto& pond = Find<WavePlaneDeform>("Pond");
    auto& pudding = Find<SoftDeform>("Pudding");
    EXPECT_TRUE(pond.IsGpuCompute());
    EXPECT_TRUE(pudding.IsGpuCompute());
    // The reference shape is the pond's mesh after the two frames that Open runs. A second later
    // some vertex must lie more than 0.01 away, which shows that the results of the compute path
    // reach the mesh positions read here.
    const std::vector<Vec3> calm = pond.EntryMesh(0)->Positions();
    RunSeconds(1);
    EXPECT_GT(Distance(pond.EntryMesh(0)->Positions(), calm), 0.01f);
    Photograph("scenery-deform-compute");
}

// Pip's trail is drawn without objects, Bao's is pooled copies, and the knight Tock leaves one burst of
// self-removing copies each time the space bar is pressed.
TEST_F(Scenery, RunnersLeaveFadingTrailsAndTheKnightABurstOnItsKey) {
    Open("TrailTest");
    auto& trail = Find<GhostDraw>("Pip");
    auto& stand = Find<GhostStand>("Bao");
    // Counts the root objects that have the name, are active and carry the self-removing
    // component. The three conditions together make a bool, which adds 0 or 1. The list of roots
    // is read afresh at each call, so copies that have gone drop out by themselves.
    const auto burst = [] {
        int copies = 0;
        for (SceneObject* root : Scenes::AllRoots())
            copies += root->Name() == "_GhostStandBy" && root->IsActive() && root->GetComponent<GhostSelfCtrl>();
        return copies;
    };
    RunSeconds(1);
    // Sampled every 0.08 s and gone after 0.4 s: some five at a time.
    EXPECT_GE(trail.LiveCount(), 4);
    EXPECT_LE(trail.LiveCount(), trail.SlotCount());
    // Every 0.1 s for 0.5 s: the pool holds five, nearly all of them shown while Bao runs.
    EXPECT_EQ(stand.SlotCount(), 5);
    // A slot of the pool may still be empty, so the pointer is tested before the copy is asked
    // whether it is active.
    const auto shown = std::ranges::count_if(stand.Copies(), [](const auto& copy) { return copy && copy->IsActive(); });
    EXPECT_GE(shown, 4);
    EXPECT_LE(shown, stand.SlotCount());
    EXPECT_EQ(burst(), 0) << "the burst of the scene's opening has faded";

    ui.PressKey(Engine::Key::Space);
    RunFrames(1);
    EXPECT_EQ(burst(), 1) << "one copy of the knight's one skinned mesh";
    Photograph("scenery-trail");
    RunSeconds(1);
    EXPECT_EQ(burst(), 0);
    // The knight's burst must be gone before this count is taken. Otherwise its fading would also
    // lower the second count and pass for draws of the trail.
    const int withTrail = Engine::RenderSystem::Statistics().Draws;
    trail.SetEnabled(false);
    // The live count falls to 0 on disabling, before another frame runs. The draw statistics need
    // the frame that follows.
    EXPECT_EQ(trail.LiveCount(), 0);
    RunFrames(1);
    Photograph("scenery-trail-off");
    EXPECT_GE(withTrail - Engine::RenderSystem::Statistics().Draws, 4) << "one draw per copy";
}

TEST_F(Scenery, ACrowdPlaysBakedAnimationWithOneDrawEach) {
    Open("CrowdTest");
    auto& crowd = Find<SpawnSkinModel>("Crowd");
    ASSERT_TRUE(RunUntil([&] { return crowd.Spawned().size() == 60; }, 5));
    // Longer than the second for which the cache outlives the last spawn, so the check below does
    // not race with its removal.
    RunSeconds(1.5);
    EXPECT_TRUE(std::ranges::none_of(Scenes::AllRoots(), [](const SceneObject* root) {
        return root->Name() == "_Cache___Chick";
    })) << "the cache goes a second after the last";
    Photograph("scenery-crowd");
    // Every member is one draw of a still mesh; its vertices move on the graphics card alone.
    EXPECT_LE(Engine::RenderSystem::Statistics().Draws, 60 + 8);
    auto& first = crowd.Spawned().front()->RequireComponent<GpuSkinCtrl>();
    const auto* renderer = first.GpuMeshRender.Get();
    const float before = renderer->Overrides.GetFloat("_TimeFrame");
    RunFrames(3);
    // Tested for a change and not for growth, because the frame number starts again when the clip
    // loops.
    EXPECT_NE(renderer->Overrides.GetFloat("_TimeFrame"), before);
    // Seconds times frames per second is the number of baked frames: a clip of 2 s at 30 would
    // keep the value below 60. Anything beyond that would read past this clip's rows.
    EXPECT_LT(renderer->Overrides.GetFloat("_TimeFrame"), first.ClipLength * first.FramePerSec + 1e-3f);
    EXPECT_EQ(renderer->Overrides.GetFloat("_BlockStartY"), first.BlockStartY);
}

TEST_F(Scenery, ASequenceBlendsTheDayIntoDusk) {
    Open("SequenceTest");
    const auto& atmosphere = Engine::Atmosphere::Current();
    RunSeconds(1);
    EXPECT_NEAR(atmosphere.FogEnd, 60, 1e-3f) << "the day alone";
    Photograph("scenery-sequence-day");
    RunSeconds(2);
    // The day fades out from 2 s to 4 s while dusk fades in.
    const float time = Scenes::FindObject("Director")->RequireComponent<Engine::SequencePlayer>().PlayTime();
    ASSERT_GT(time, 2.5f);
    ASSERT_LT(time, 3.5f);
    // The share of dusk goes from 0 at 2 s to 1 at 4 s. At 3 s it is 0.5, which gives a fog end of
    // 60 * 0.5 + 22 * 0.5 = 41 and a fog start of 14 * 0.5 + 4 * 0.5 = 9.
    const float dusk = (time - 2) / 2;
    EXPECT_NEAR(atmosphere.FogEnd, 60 * (1 - dusk) + 22 * dusk, 0.3f);
    EXPECT_NEAR(atmosphere.FogStart, 14 * (1 - dusk) + 4 * dusk, 0.1f);
    Photograph("scenery-sequence-blend");
    // Brings the clock to about 5 s, past the end of the fade, so the values below are the dusk
    // clip's own and need no weighting.
    RunSeconds(2);
    EXPECT_NEAR(atmosphere.FogEnd, 22, 1e-3f) << "dusk alone";
    EXPECT_GT(atmosphere.SkyColor.R, atmosphere.SkyColor.B);
    // The other looks reach the dusk clip's values: the sky's brightness, the tint of effects, the shadows, and one
    // colour and one float of two materials.
    const auto near = [](const Color& actual, const Color& expected) {
        // Compares the three colour channels one by one and leaves alpha out.
        return std::abs(actual.R - expected.R) < 1e-3f && std::abs(actual.G - expected.G) < 1e-3f &&
               std::abs(actual.B - expected.B) < 1e-3f;
    };
    const Engine::PropertyBlock& globals = Engine::Shader::Globals();
    EXPECT_NEAR(atmosphere.AmbientIntensity, 0.75f, 1e-3f);
    EXPECT_TRUE(near(globals.GetColor(PropertyId("_GlobalEffectColor")), *Color::Parse("#ffd6b0")));
    EXPECT_NEAR(globals.GetFloat(PropertyId("_GlobalEffectBright")), 0.1f, 1e-3f);
    EXPECT_NEAR(globals.GetFloat(PropertyId("_ReflectWeightInShadow")), 0.6f, 1e-3f);
    ASSERT_NE(atmosphere.SkyMaterial, nullptr);
    EXPECT_TRUE(near(atmosphere.SkyMaterial->GetColor(PropertyId("_HorizonColor")), *Color::Parse("#ffad80")));
    const auto& ground = Scenes::FindObject("Ground")->RequireComponent<Engine::MeshRenderer>();
    EXPECT_NEAR(ground.SharedMaterial()->GetFloat(PropertyId("_Reflectivity")), 0.3f, 1e-3f);
    Photograph("scenery-sequence-dusk");
}

TEST_F(Scenery, ABeaconBobsTurnsAndSwellsOnItsTransformTracks) {
    Open("SequenceTest");
    const SceneObject& beacon = *Scenes::FindObject("Beacon");
    // Its tracks loop every two seconds: up to 1.8 and back, a whole turn, and a swell to 0.6 of the height.
    float highest = 0;
    float tallest = 0;
    float turnedMost = 0;
    // Forty steps of 0.05 s cover the two-second loop once, so the peaks are met wherever in the
    // loop the test begins. A peak may fall between two samples, which is why the checks after the
    // loop allow some slack.
    for (int step = 0; step < 40; ++step) {
        RunSeconds(0.05f);
        highest = std::max(highest, beacon.LocalPosition().y);
        tallest = std::max(tallest, beacon.LocalScale().y);
        // The sine's size is 1 at a quarter and at three quarters of a turn, whichever way the
        // beacon turns, and does not care whether an angle is given as 350 or -10. A value of 0.9
        // is reached at about 64 degrees.
        turnedMost = std::max(turnedMost, std::abs(std::sin(beacon.LocalEulerAngles().y * 3.14159265f / 180)));
        EXPECT_NEAR(beacon.LocalPosition().x, -2.4f, 1e-4f) << "only the height moves";
        EXPECT_NEAR(beacon.LocalScale().x, 0.5f, 1e-4f) << "only the height swells";
    }
    EXPECT_NEAR(highest, 1.8f, 0.05f);
    EXPECT_NEAR(tallest, 0.6f, 0.02f);
    EXPECT_GT(turnedMost, 0.9f) << "a quarter turn is passed";
}

TEST_F(Scenery, ALanternGlowsRedderSwellsAndTurnsOnItsMaterialAndTransformTracks) {
    Open("SequenceTest");
    const SceneObject& lantern = *Scenes::FindObject("Lantern");
    const auto& renderer = Find<Engine::MeshRenderer>("Lantern");
    // Over its two-second loop the white cube turns orange and glows, swells by 1.4 and turns a quarter round.
    float warmest = 0;
    float brightest = 0;
    float glossiest = 0;
    float largest = 0;
    float turnedMost = 0;
    for (int step = 0; step < 40; ++step) {
        RunSeconds(0.05f);
        const Engine::Color color = renderer.Overrides.GetColor("_Color");
        EXPECT_NEAR(color.R, 1, 1e-4f) << "the red stays full";
        // Red minus blue measures how far white has gone towards orange: white gives 0, and the
        // 0.8 expected below means that blue has sunk to 0.2 while red stays at 1.
        warmest = std::max(warmest, color.R - color.B);
        brightest = std::max(brightest, renderer.Overrides.GetVector("_EmissionColor").x);
        glossiest = std::max(glossiest, renderer.Overrides.GetFloat("_Reflectivity"));
        largest = std::max(largest, lantern.LocalScale().x);
        EXPECT_NEAR(lantern.LocalScale().x, lantern.LocalScale().y, 1e-4f) << "it swells evenly";
        turnedMost = std::max(turnedMost, std::abs(std::sin(lantern.LocalEulerAngles().y * 3.14159265f / 180)));
        // After step 19 twenty steps have run, which is one second and so half of the loop.
        if (step == 19)
            Photograph("scenery-lantern");
    }
    EXPECT_NEAR(warmest, 0.8f, 0.05f);
    EXPECT_NEAR(brightest, 0.7f, 0.05f);
    EXPECT_NEAR(glossiest, 0.4f, 0.03f);
    // The size at rest is 0.5, and 0.5 * 1.4 = 0.7.
    EXPECT_NEAR(largest, 0.7f, 0.03f) << "a half-size cube swelled by 1.4";
    EXPECT_GT(turnedMost, 0.95f) << "a quarter turn about the upright";
}

TEST_F(Scenery, TheLobbyFountainWavesUnderItsDuckAndTheJellyToyWobbles) {
    BootIntoTheSquare();
    auto& pool = Find<WavePlaneDeform>("FountainPool");
    auto& jelly = Find<SoftDeform>("Jelly");
    SceneObject& duck = *Scenes::FindObject("RubberDuck");
    const std::vector<Vec3> calm = pool.EntryMesh(0)->Positions();
    ASSERT_TRUE(RunUntil([&] { return jelly.IsRunning(); }, 5)) << "the ball lands on the jelly";
    RunSeconds(1);
    EXPECT_GT(Distance(pool.EntryMesh(0)->Positions(), calm), 0.01f);
    // The same relation as for the duck on the test pond at half the size: the origin stays 0.06
    // above the water.
    EXPECT_NEAR(duck.Position().y - 0.1f, pool.SyncDeformWorldHeight(duck.Position()) - 0.04f, 1e-3f);
    Photograph("scenery-lobby");
}

TEST_F(Scenery, TheLobbyLampsSwellInTurnOnTheBeatsOfTheSquaresMusic) {
    BootIntoTheSquare();
    const auto info = Find<MusicBeatCallback>("ClubMusic").Info;
    ASSERT_NE(info, nullptr);
    const auto lamp = [](int beat) { return Scenes::FindObject(fmt::format("BeatLamps/Lamp{}", beat)); };
    // The loop below uses these lamps without testing them, so a missing one has to end the test
    // here.
    for (int beat = 1; beat <= 4; ++beat)
        ASSERT_NE(lamp(beat), nullptr) << beat;

    // Over two bars, each beat swells its own lamp, which is then the largest of the four.
    std::vector<int> swollen;
    // At 112 beats a minute a beat lasts 60 / 112, about 0.536 s, and eight of them make two bars
    // of four, about 4.29 s. The counter advances by one frame's length for each pass.
    for (double seconds = 0; seconds < 60.0 / 112 * 8; seconds += kFrameSeconds) {
        RunFrames();
        // Finds the number of the largest lamp. The comparison is strict, so lamps of equal size
        // leave the lowest number, and the threshold below keeps lamps at rest from counting.
        int largest = 1;
        for (int beat = 2; beat <= 4; ++beat) {
            if (lamp(beat)->LocalScale().x > lamp(largest)->LocalScale().x)
                largest = beat;
        }
        // Notes a swell once, on the frame where a new lamp passes 0.45. While the same lamp stays
        // largest it equals the last entry and is skipped; lamp 1 counts again in the second bar
        // because lamp 4 stands before it.
        if (lamp(largest)->LocalScale().x > 0.45f && (swollen.empty() || swollen.back() != largest)) {
            swollen.push_back(largest);
            EXPECT_EQ(largest, info->CurrentMusicBeat) << "the lamp of the beat that sounds";
        }
        if (swollen.size() == 2 && lamp(2)->LocalScale().x > 0.6f)
            Photograph("scenery-lobby-beat");
    }
    // Two bars hold eight beats. Asking for six leaves room for a swell cut off at either end of
    // the window.
    EXPECT_GE(swollen.size(), 6u) << "a lamp for every beat";
}

TEST_F(Scenery, TheLampOverTheFountainSwellsWhenTheSquaresDrumsComeIn) {
    BootIntoTheSquare();
    SceneObject* lamp = Scenes::FindObject("KickLamp");
    ASSERT_NE(lamp, nullptr);

    // The drums come in on the second bar; the lamp swells there, once, and settles.
    double swellAt = 0;
    float largestLater = 0;
    // Twelve beats are three bars, about 6.43 s, which leaves more than a bar after the expected
    // swell to see whether another follows.
    for (double seconds = 0; seconds < 60.0 / 112 * 12; seconds += kFrameSeconds) {
        RunFrames();
        if (swellAt == 0 && lamp->LocalScale().x > 0.6f) {
            swellAt = seconds;
            Photograph("scenery-lobby-kick");
        }
        // The first second after the swell is left out, as the lamp is still shrinking then. What
        // remains should be its resting size of 0.35.
        if (swellAt != 0 && seconds > swellAt + 1)
            largestLater = std::max(largestLater, lamp->LocalScale().x);
    }
    // Four beats of 60 / 112 s put the start of the second bar at about 2.14 s.
    EXPECT_NEAR(swellAt, 4 * 60.0 / 112, 0.1) << "on the first beat of the second bar";
    EXPECT_NEAR(largestLater, 0.35f, 0.01f) << "it settles and does not swell again";
}

TEST_F(Scenery, AScreenMaskDarkensTheEdgesAndAMaskCameraAddsTheGlows) {
    Open("ScreenMaskTest");
    const auto masked = Photograph("scenery-screen-mask");
    auto& camera = *Scenes::FindObject("Camera");
    // Both effects go off together and one frame is drawn without them before the second
    // photograph. The camera does not move, so equal pixel coordinates show the same spot in both
    // pictures.
    camera.RequireComponent<DrawScreenMask>().SetEnabled(false);
    camera.RequireComponent<LightMask>().SetEnabled(false);
    RunFrames(1);
    const auto plain = Photograph("scenery-screen-plain");
    // The sum runs from 0 for black to 3 for white, so the 0.2 asked of the corner is about a
    // fifteenth of the range.
    const auto brightness = [](const Color& color) { return color.R + color.G + color.B; };
    const int width = plain->Width(), height = plain->Height();
    EXPECT_LT(brightness(masked->PixelAt(4, 4)), brightness(plain->PixelAt(4, 4)) - 0.2f) << "the corner darkens";
    // On the grass below the middle, away from the dancer.
    const int x = width / 2 - width / 5, y = height / 4;
    EXPECT_NEAR(brightness(masked->PixelAt(x, y)), brightness(plain->PixelAt(x, y)), 0.05f) << "the middle stays";
    // The glows are drawn by the mask camera alone.
    const Vec3 glow =
        camera.RequireComponent<Engine::Camera>().WorldToScreen(Scenes::FindObject("GlowLeft")->Position());
    const Color lit = masked->PixelAt(static_cast<int>(glow.x), static_cast<int>(glow.y));
    const Color unlit = plain->PixelAt(static_cast<int>(glow.x), static_cast<int>(glow.y));
    EXPECT_GT(lit.R, unlit.R + 0.2f);
}

TEST_F(Scenery, SortedLeavesDrawBackToFrontAndBillboardsFaceTheCamera) {
    Open("SortTest");
    RunFrames(2);
    SceneObject& eye = *Scenes::FindObject("Camera");
    // Leaves farther from the camera get lower orders, so they draw first.
    std::vector<std::pair<float, int>> byDistance;
    for (int i = 0; i < 6; ++i) {
        const SceneObject& leaf = *Scenes::FindObject("Leaf" + std::to_string(i));
        byDistance.emplace_back(Length(leaf.Position() - eye.Position()),
                                leaf.RequireComponent<Engine::MeshRenderer>().SortingOrder);
        // The leaf's forward is held against the camera's forward and not against the line to the
        // camera, so all leaves are parallel. 0.999 allows about 2.6 degrees.
        EXPECT_GT(Dot(leaf.Forward(), eye.Forward()), 0.999f) << "a leaf faces the camera";
    }
    std::ranges::sort(byDistance);
    for (size_t i = 0; i < byDistance.size(); ++i)
        EXPECT_EQ(byDistance[i].second, static_cast<int>(byDistance.size() - i));
    const SceneObject& tree = *Scenes::FindObject("Tree0");
    EXPECT_GT(Dot(tree.Up(), kUp), 0.9999f) << "a tree stays upright";
    EXPECT_EQ(Scenes::FindObject("Badge")->RequireComponent<Engine::MeshRenderer>().SortingOrder, 5);
    Photograph("scenery-sort");
}

TEST_F(Scenery, TheQualityPanelsChangeTheLookFromTheirButtons) {
    Open("QualityTest");
    EXPECT_THAT(ui.TextOf("Report"), testing::HasSubstr("Tex3D ==> True"));
    EXPECT_THAT(ui.TextOf("System"), testing::StartsWith("System:"));
    EXPECT_THAT(ui.TextOf("Lod"), testing::EndsWith("_400"));
    // The recorder switches itself off when its measuring is over, and the average is read after
    // that.
    WaitUntil([&] { return !Find<FpsRecord>("Info").IsEnabled(); });
    EXPECT_THAT(ui.TextOf("Rate"), testing::StartsWith("All Avg fps: "));
    const auto graded = Photograph("scenery-quality");
    // The command list is dereferenced on the next line, so a null one must stop the test here.
    ASSERT_NE(Find<DrawStencil>("Camera").Commands(), nullptr);
    EXPECT_TRUE(Find<DrawStencil>("Camera").Commands()->UsesCameraDepth())
        << "the crate is blurred through the stencil";

    ui.Click("Aa4");
    RunFrames(3);
    EXPECT_EQ(Engine::Quality::Current().AntiAliasing, 4);
    EXPECT_EQ(ui.TextOf("Aliasing"), "Now: 4");
    ui.Click("Lod");
    EXPECT_EQ(ui.TextOf("Lod"), "NrSpecular_350");

    ui.Click("MenuButton");
    EXPECT_EQ(ui.TextOf("PostInfo"), "Ready for Debug");
    ui.Click("LayerOff");
    EXPECT_EQ(ui.TextOf("PostInfo"), "Post Layer == False");
    EXPECT_FALSE(Find<Engine::Camera>("Camera").PostProcessing());
    const auto plain = Photograph("scenery-quality-plain");
    // The grading warms and saturates the grass; without it the picture is as drawn.
    const Color before = graded->PixelAt(graded->Width() / 2, graded->Height() / 5);
    const Color after = plain->PixelAt(plain->Width() / 2, plain->Height() / 5);
    // The differences are added by size so that they cannot cancel out: red up by 0.04 and blue
    // down by 0.04 give 0.08, where a signed sum would give 0.
    EXPECT_GT(std::abs(before.R - after.R) + std::abs(before.G - after.G) + std::abs(before.B - after.B), 0.05f);
    ui.Click("LayerOn");
    ui.Click("GradeOff");
    EXPECT_EQ(ui.TextOf("PostInfo"), "ColorGrading == False");
    // The quality settings are reached through a static call and not through the scene, so the 4
    // set by the button is put back for what runs next.
    Engine::Quality::Current().AntiAliasing = 0;
}

TEST_F(Scenery, AClickShowsAPressRingWhereItLandsUntilThePressEffectsAreSwitchedOff) {
    Open("TouchEffectTest");
    auto& manager = Find<TouchEffectManager>("ClickEffects/Mouse");
    // Collects the effects that are animating at the moment of the call. Slots may be null and are
    // skipped, and since nothing is kept between calls, it can be asked again after each click.
    const auto playing = [&] {
        std::vector<const UI::UIPressMotion*> shown;
        for (const UI::UIPressMotion* effect : manager.Effects()) {
            if (effect && effect->IsTweenPlay())
                shown.push_back(effect);
        }
        return shown;
    };
    // The pointer is moved before the button goes down, so the press lands on the point given.
    // Frames run between press and release, so the game meets them as two separate events in
    // different frames.
    const auto click = [&](Vec2 point) {
        Engine::Devices::Get().Post(Engine::MouseMoveEvent{point});
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, true});
        RunFrames(2);
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, false});
        RunFrames(2);
    };
    ASSERT_EQ(manager.Effects().size(), 5U);
    const Vec2 grass(900, 500);
    click(grass);
    ASSERT_EQ(playing().size(), 1U) << "a quick click shows one ring";
    // The ring's position is compared directly with the pointer's, in the same units, within 2
    // either way.
    const Vec3 ring = playing()[0]->Owner().Position();
    EXPECT_NEAR(ring.x, grass.x, 2);
    EXPECT_NEAR(ring.y, grass.y, 2);
    Photograph("scenery-press-ring");
    RunSeconds(0.5);
    EXPECT_TRUE(playing().empty()) << "it hides once its scale and fade have run";

    ui.Click("EffectsOff");
    RunFrames(2);
    click(grass);
    EXPECT_TRUE(playing().empty()) << "switched off, a click shows nothing";
    ui.Click("EffectsOn");
    // Gives a ring raised by the click on the button itself time to run out, so the one counted
    // below belongs to the click on the grass.
    RunSeconds(0.5);
    click(grass);
    EXPECT_EQ(playing().size(), 1U) << "on again";
}

TEST_F(Scenery, EveryTestSceneOpensRunsAndClosesCleanly) {
    for (const char* scene : {"DeformTest", "TrailTest", "SequenceTest", "CrowdTest", "ScreenMaskTest", "SortTest",
                              "QualityTest", "TouchEffectTest"}) {
        // Adds the scene's name to any failure in this pass of the loop, which would otherwise not
        // tell which scene broke.
        SCOPED_TRACE(scene);
        Open(scene);
        RunSeconds(2);
        // A failed assert leaves the whole test, so the scenes after this one are then not tried.
        ASSERT_NE(Scenes::FindObject("Camera"), nullptr);
        Photograph(std::string("scene-") + scene);
        // Open boots a new game each time round, so the running one is closed before the next
        // pass.
        Quit();
    }
}

} // namespace
} // namespace Dravik::ZQ
