/*
 * Tests two ways of animating a scene's look. A player component runs curves on transforms, lights
 * and renderer overrides, with a delay, a lifetime and a return to start values. Sequence tracks
 * instead create a mixer that blends clip templates by weight into the atmosphere, shader globals
 * or a material. Player cases spawn JSON and run frames, while mixer cases call the mixer directly
 * with chosen weights, so their results can be worked out by hand.
 */
#include "client/scenery/AnimePlayer.h"
#include "client/scenery/LookTracks.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/client/scenery/SceneryTest.h"
#include "tests/support/engine/Near.h"

namespace Dravik::ZQ {
namespace {

using testing::Contains;

class Tracks : public Testing::SceneryTest {
protected:
    Tracks() {
        Engine::RegisterAnimation(Types());
        // Shader globals are shared state, so they are cleared to keep values written elsewhere
        // from satisfying a check here.
        Engine::Shader::Globals().Clear();
    }

    /// A sequence asset with one track, as content writes it, and that track's mixer.
    template <class Track>
    std::unique_ptr<Engine::SequenceMixer> Mixer(const std::string& trackJson) {
        WriteContent("sequences/Test.json", R"({"Type": "Sequence", "Tracks": [)" + trackJson + "]}");
        // The same path is written again on each call. The old sequence must be released and
        // unloaded first, or the load could return the cached one in place of the new JSON.
        _sequence = nullptr;
        Engine::Resources::UnloadUnused();
        _sequence = Engine::Resources::Load<Engine::Sequence>("sequences/Test");
        // Casting to a reference throws if the JSON's type is not the expected track, so a
        // mistyped test fails here and not later with odd values.
        return dynamic_cast<Track&>(*_sequence->Tracks.at(0)).CreateMixer(SceneObject::Create());
    }

    static Vec4 Global(std::string_view name) { return Engine::Shader::Globals().GetVector(PropertyId(name)); }

    // Keeps the sequence loaded while the test uses its mixer.
    std::shared_ptr<Engine::Sequence> _sequence;
};

TEST_F(Tracks, APlayerWaitsPlaysOnceAndPutsTheStartValuesBack) {
    auto& cube = Spawn(R"({"Name": "Cube", "Position": [3, 5, 7],
        "MeshRenderer": {"Mesh": "meshes/Cube", "Material": {"Shader": "shaders/Lit", "Properties": {"_Color": "#ff8000"}}},
        "AnimePlayer": {"DelayTime": 0.5, "LifeTime": 1,
            "MaterialAnimeGroup": [{"TargetRenderer": "Cube", "TrackGroup": [
                {"Type": "MaterialTrackColor", "CurveGroup": [{"Order": 3, "Curve": [[0, 1], [1, 0]]}]}]}],
            "TransformAnimeGroup": [{"TargetTransform": "Cube", "TrackGroup": [
                {"Type": "TransformTrackPos", "CurveGroup": [{"Order": 1, "Curve": [[0, 0], [1, 2]]}]}]}]}})");
    auto& player = cube.RequireComponent<AnimePlayer>();
    auto& renderer = cube.RequireComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(player.IsValid());

    // At about 1/60 s a frame, 29 frames make 0.483 s, just within the 0.5 s delay; two more make
    // 0.517 s and pass it.
    RunFrames(29);
    EXPECT_TRUE(player.IsInDelay());
    EXPECT_EQ(cube.Position(), Vec3(3, 5, 7));
    RunFrames(2);
    EXPECT_FALSE(player.IsInDelay()) << "the overshoot starts the play";
    RunFrames(30);
    // The curve runs from 0 to 2 over one second and replaces y instead of adding to it: at 0.5 s
    // the cube is at y 1, not at 5 + 1 = 6. Order 1 picks the y component, so x and z keep 3 and
    // 7.
    EXPECT_NEAR(cube.Position().y, 2 * player.CountTime(), 1e-4f) << "only y moves";
    EXPECT_EQ(Vec2(cube.Position().x, cube.Position().z), Vec2(3, 7));
    const Vec4 colour = renderer.Overrides.GetVector(PropertyId("_Color"));
    // Order 3 picks the fourth component, alpha, which the curve takes from 1 to 0. The value goes
    // into the renderer's overrides, and the other three components are filled from the material,
    // where hex 80 is 128 of 255.
    EXPECT_NEAR(colour.w, 1 - player.CountTime(), 1e-4f);
    EXPECT_EQ(Vec3(colour), Vec3(1, 128 / 255.0f, 0)) << "red, green and blue stay the material's";
    EXPECT_FALSE(renderer.SharedMaterial()->GetColor("_Color").A < 1) << "the material itself is untouched";

    // Forty more frames carry the play beyond its one-second lifetime. Ending does not restore
    // anything; that happens on disabling.
    RunFrames(40);
    EXPECT_FALSE(player.IsPlaying());
    const float last = cube.Position().y;
    RunFrames(5);
    EXPECT_EQ(cube.Position().y, last) << "the last sample stays";

    player.SetEnabled(false);
    // Restoring samples the curves at time 0, so y becomes 0 although the cube was spawned at 5.
    EXPECT_EQ(cube.Position(), Vec3(3, 0, 7)) << "back to the curve's start, not to where it stood";
    EXPECT_EQ(renderer.Overrides.GetVector(PropertyId("_Color")).w, 1);
}

TEST_F(Tracks, APlayerWhoseTargetsAreGoneGoesOnWithTheRest) {
    auto& holder = Spawn(R"({"Name": "Holder", "Children": [
            {"Name": "Mover"}, {"Name": "Stayer"},
            {"Name": "Painted", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}}],
        "AnimePlayer": {"IsLoop": true,
            "MaterialAnimeGroup": [{"TargetRenderer": "Painted", "TrackGroup": [
                {"Type": "MaterialTrackColor", "CurveGroup": [{"Order": 3, "Curve": [[0, 1], [1, 0]]}]}]}],
            "TransformAnimeGroup": [
                {"TargetTransform": "Mover", "TrackGroup": [
                    {"Type": "TransformTrackPos", "CurveGroup": [{"Order": 1, "Curve": [[0, 0], [1, 2]]}]}]},
                {"TargetTransform": "Stayer", "TrackGroup": [
                    {"Type": "TransformTrackPos", "CurveGroup": [{"Order": 0, "Curve": [[0, 0], [1, 4]]}]}]}]}})");
    auto& player = holder.RequireComponent<AnimePlayer>();
    ASSERT_TRUE(player.IsValid());
    RunFrames(10);
    // One transform target and one renderer target disappear in the middle of playing. Both groups
    // come before or beside the surviving one, so the player has to step over them to reach
    // Stayer.
    holder.FindChild("Mover")->Destroy();
    holder.FindChild("Painted")->Destroy();
    RunFrames(10);
    // Order 0 is x, and the curve climbs from 0 to 4 in a second.
    EXPECT_NEAR(holder.FindChild("Stayer")->LocalPosition().x, 4 * player.CountTime(), 1e-4f);
    player.SetEnabled(false);
    EXPECT_EQ(holder.FindChild("Stayer")->LocalPosition().x, 0) << "what is left gets its start values back";
}

TEST_F(Tracks, ALightTrackDrivesWhatItsSwitchesNameAndRestoresIt) {
    auto& lamp = Spawn(R"({"Name": "Lamp",
        "Light": {"Type": "Spot", "Intensity": 3, "Color": "#00ff00", "Range": 9, "SpotAngle": 45},
        "AnimePlayer": {"TransformAnimeGroup": [{"TargetTransform": "Lamp", "TrackGroup": [
            {"Type": "TransformTrackLight", "UseIntensity": false, "IntensityCurve": [[0, 7], [1, 7]],
             "UseColor": false, "ColorR": [[0, 1], [1, 1]],
             "UseRange": true, "RangeCurve": [[0, 2], [1, 6]],
             "UseSpotAngle": true, "SpotAngleCurve": [[0, 20], [1, 60]]}]}]}})");
    auto& player = lamp.RequireComponent<AnimePlayer>();
    const auto& light = lamp.RequireComponent<Engine::Light>();
    ASSERT_TRUE(player.IsValid());
    RunFrames(30);
    // The range goes from 2 to 6, hence 2 + 4t, and the angle from 20 to 60, hence 20 + 40t. The
    // intensity and red curves hold 7 and 1, unlike the lamp's 3 and 0, so a switch that was
    // ignored would show.
    EXPECT_NEAR(light.Range, 2 + 4 * player.CountTime(), 1e-3f);
    EXPECT_NEAR(light.SpotAngle, 20 + 40 * player.CountTime(), 1e-3f);
    EXPECT_EQ(light.Intensity, 3) << "switched off";
    EXPECT_EQ(light.Tint, Color::Green);

    player.SetEnabled(false);
    EXPECT_EQ(light.Range, 2) << "the curve's start, not the light's";
    EXPECT_EQ(light.SpotAngle, 20);
    EXPECT_EQ(light.Intensity, 3);
    EXPECT_EQ(light.Tint, Color::Green);

    TakeLog();
    auto& dark = Spawn(R"({"Name": "Dark", "AnimePlayer": {"TransformAnimeGroup": [{"TargetTransform": "Dark",
        "TrackGroup": [{"Type": "TransformTrackLight"}]}]}})");
    EXPECT_FALSE(dark.RequireComponent<AnimePlayer>().IsValid()) << "no light to drive";
    // The match is exact: the missing light must produce one entry and no others, which is why the
    // log was emptied before.
    EXPECT_THAT(TakeLog(), testing::ElementsAre(testing::HasSubstr("count Error==1")));
}

TEST_F(Tracks, AnAuthoringErrorDisablesThePlayerForGood) {
    // Each case pairs a faulty object with part of the warning it must log: a renderer without a
    // material, an empty track group, a property the material lacks, and a player with no groups
    // at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Name": "Bare", "MeshRenderer": {"Mesh": "meshes/Cube"}, "AnimePlayer": {"MaterialAnimeGroup": [
            {"TargetRenderer": "Bare", "TrackGroup": [{"Type": "MaterialTrackFloat"}]}]}})",
         "Null Material == Element_0"},
        {R"({"Name": "Empty", "AnimePlayer": {"TransformAnimeGroup": [{"TargetTransform": "Empty", "TrackGroup": []}]}})",
         "Zero Track in TrackGroup== Element_0"},
        {R"({"Name": "Plain", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Unlit"},
            "AnimePlayer": {"MaterialAnimeGroup": [{"TargetRenderer": "Plain", "TrackGroup": [
                {"Type": "MaterialTrackFloat", "MaterialPropName": "_Glow"}]}]}})",
         "Material do not have property==_Glow"},
        {R"({"Name": "Nothing", "AnimePlayer": {}})", "Not valid==Nothing ; count Error==1"},
    };
    for (const auto& [json, warning] : cases) {
        SCOPED_TRACE(warning);
        // Empties the log for each case, so a warning from an earlier round cannot satisfy this
        // one.
        TakeLog();
        auto& player = Spawn(json).RequireComponent<AnimePlayer>();
        EXPECT_THAT(TakeLog(), Contains(testing::HasSubstr(warning)));
        EXPECT_FALSE(player.IsEnabled());
        // Enabling again must not bring back a player that failed its validation.
        player.SetEnabled(true);
        EXPECT_FALSE(player.IsEnabled());
    }
}

TEST_F(Tracks, FogClipsBlendByTheirWeightsWithoutNormalising) {
    auto fog = Mixer<FogTrack>(R"({"Type": "FogTrack", "Clips": [
        {"Start": 0, "Duration": 2, "Template": {"FogStart": 100, "FogEnd": 200, "FogColor": "#ff0000"}},
        {"Start": 1, "Duration": 2, "Template": {"FogStart": 300, "FogEnd": 400, "FogColor": "#0000ff"}}]})");
    fog->OnStart(0);
    const float weights[] = {0.25f, 0.75f};
    fog->Mix(1.5f, weights);
    // The weighted sums are 0.25 * 100 + 0.75 * 300 = 250 and 0.25 * 200 + 0.75 * 400 = 350. The
    // second and third components of the global match the difference of these two, 100 and -100.
    EXPECT_FLOAT_EQ(Engine::Atmosphere::Current().FogStart, 250);
    EXPECT_FLOAT_EQ(Engine::Atmosphere::Current().FogEnd, 350);
    EXPECT_EQ(Global("_CustFogParam"), Vec4(350, 100, -100, 10));
    // Alpha is 1 + 0.25 + 0.75 = 2, as both clip colours are opaque.
    EXPECT_EQ(Global("_CustFogColor"), Vec4(0.25f, 0, 0.75f, 2)) << "the colour sum starts from alpha 1";

    // Time 5 lies after both clips, and a total weight of 0.00005 counts as silence. The 7 is a
    // marker that any write would replace.
    const float silent[] = {0, 0.00005f};
    Engine::Atmosphere::Current().FogStart = 7;
    fog->Mix(5, silent);
    EXPECT_EQ(Engine::Atmosphere::Current().FogStart, 7) << "between clips the last look stays";
}

TEST_F(Tracks, ClipsThatTakeOverTheLookInForceDoSoOnlyFromTheBeginning) {
    const std::string track = R"({"Type": "AdjustEffectTrack", "Clips": [{"Start": 0, "Duration": 2, "Template":
        {"SourceType": "CurrentGlobal", "GlobalEffectBright": 0.3, "GlobalEffectColor": "#00ff00"}}]})";
    const float full[] = {1};
    // Starting at 0, the clip takes over the globals in force, 0.7 and red. Starting at 0.5, it
    // uses its own template, 0.3 and green. Alpha is 2 both times: 1 plus the clip's 1 at full
    // weight.
    for (const auto& [start, bright, colour] :
         {std::tuple(0.0f, 0.7f, Vec4(1, 0, 0, 2)), std::tuple(0.5f, 0.3f, Vec4(0, 1, 0, 2))}) {
        SCOPED_TRACE(start);
        // The globals are set again in each round because the previous mix has overwritten them.
        Engine::Shader::Globals().SetFloat(PropertyId("_GlobalEffectBright"), 0.7f);
        Engine::Shader::Globals().SetColor(PropertyId("_GlobalEffectColor"), Color::Red);
        auto mixer = Mixer<AdjustEffectTrack>(track);
        mixer->OnStart(start);
        mixer->Mix(start, full);
        EXPECT_FLOAT_EQ(Global("_GlobalEffectBright").x, bright);
        EXPECT_EQ(Global("_GlobalEffectColor"), colour);
    }
    auto half = Mixer<AdjustEffectTrack>(R"({"Type": "AdjustEffectTrack", "Clips": [{"Start": 0, "Duration": 1}]})");
    const float weight[] = {0.5f};
    half->Mix(0, weight);
    // With no template the clip behaves as white: half weight gives 0.5 per colour channel and 1 +
    // 0.5 = 1.5 for alpha.
    EXPECT_EQ(Global("_GlobalEffectColor"), Vec4(0.5f, 0.5f, 0.5f, 1.5f));
}

TEST_F(Tracks, TheStrongestMaterialClipNamesTheMaterial) {
    WriteContent("materials/First.json", R"({"Shader": "shaders/Unlit"})");
    WriteContent("materials/Second.json", R"({"Shader": "shaders/Unlit"})");
    auto mixer = Mixer<MatColorTrack>(R"({"Type": "MatColorTrack", "Clips": [
        {"Start": 0, "Duration": 1, "Template": {"UserMaterial": "materials/First", "ColorName": "_Color", "ColorValue": "#ff0000"}},
        {"Start": 0, "Duration": 1, "Template": {"UserMaterial": "materials/Second", "ColorName": "_Color", "ColorValue": "#0000ff"}}]})");
    // On equal weights the earlier clip wins the tie. Its material receives the blend of both
    // colours, half red and half blue with alpha 1 + 0.5 + 0.5 = 2, while the second material
    // stays as loaded.
    const float equal[] = {0.5f, 0.5f};
    mixer->Mix(0.5f, equal);
    const auto first = Engine::Resources::Load<Engine::Material>("materials/First");
    EXPECT_EQ(first->GetColor("_Color"), Color(0.5f, 0, 0.5f, 2));
    EXPECT_EQ(Engine::Resources::Load<Engine::Material>("materials/Second")->GetColor("_Color"), Color::White);
}

} // namespace
} // namespace Dravik::ZQ
