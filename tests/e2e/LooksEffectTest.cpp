/*
 * Plays effect packs in a booted app and checks what can be seen, heard and left behind. The
 * fixture writes a small scene, loads it and keeps pointers to its target; the tests then start a
 * play through EffectHelper or an EffectTester, step the clock and look at the scene, the
 * materials and the sound output. The handle returned by PlayEffect ties a play to its later
 * lookup, hiding and stopping. Timing matters: a part has to be caught while it is active, and the
 * pool is counted once EffectManager has nothing left to destroy.
 */
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectManager.h"
#include "client/effects/EffectObjectPool.h"
#include "client/effects/EffectTester.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A blue toy block with a damage point above it, under the game's diagonal camera.
constexpr std::string_view kTarget = R"({"Objects": [
    {"Tag": "MainCamera", "Position": [0, 7, -7], "Rotation": [45, 0, 0], "Camera": {"FieldOfView": 40,
     "Background": "#a8dcff"}, "AudioListener": {}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Scale": [20, 1, 20], "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit",
     "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Dummy", "Position": [0, 0, 0], "Children": [
        {"Name": "Body", "Position": [0, 0.6, 0], "Scale": 1.2, "ShaderEffectReceiver": {"ReceiverKey": "DefaultKey"},
         "MeshRenderer": {"Mesh": "meshes/Cube", "Material": {"Shader": "shaders/Lit", "Properties": {"_Color": "#4f8cff"}}}},
        {"Name": "A_Damage", "Position": [0, 1.8, 0]}]}]})";

class LooksEffect : public Testing::AppTest {
protected:
    void SetUp() override {
        // Cleared before Boot, so the app starts without a scene of its own and the one written
        // below is what the tests see.
        options.FirstScene.clear();
        Boot();
        Engine::AudioSystem::Get().LoadBank("audio/Battle");
        WriteContent("scenes/LooksEffect.json", kTarget);
        SceneLoader::Load("LooksEffect");
        RunFrames(2);
        dummy = Scenes::FindObject("Dummy");
        body = Scenes::FindObject("Body");
    }

    Color BodyColor() const { return body->GetComponent<Engine::Renderer>()->OwnMaterial()->GetColor("_Color"); }

    /// The active effect objects made from a template, wherever they hang.
    static std::vector<SceneObject*> Active(std::string_view templateName) {
        std::vector<SceneObject*> found;
        // The walk calls itself, which a plain lambda held in auto cannot do by name, hence the
        // std::function.
        std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
            // Names are matched by their start, so a suffix added to an instance's name does no
            // harm. An inactive object is left out, but its children are still visited.
            if (object.IsActive() && object.Name().starts_with(templateName))
                found.push_back(&object);
            for (SceneObject* child : object.Children())
                visit(*child);
        };
        for (SceneObject* root : Scenes::AllRoots())
            visit(*root);
        return found;
    }

    // Root mean square over the frames, with left and right energy added: a steady (0.1, 0.1)
    // gives sqrt(0.02), about 0.14. An empty mix counts as silence, which avoids dividing by zero.
    float Loudness() {
        const std::vector<Vec2> mix = Engine::AudioSystem::Get().Output().TakeMix();
        double energy = 0;
        for (const Vec2& frame : mix)
            energy += frame.x * frame.x + frame.y * frame.y;
        return mix.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(mix.size())));
    }

    SceneObject* dummy = nullptr;
    SceneObject* body = nullptr;
};

TEST_F(LooksEffect, APackPlaysItsPartsAtTheirAnchorsOnTimeAndComesBackPooled) {
    const Color blue = BodyColor();
    // What has gathered so far is taken and dropped, so that Loudness() below measures the play
    // and not the start-up.
    Engine::AudioSystem::Get().Output().TakeMix();
    bool started = false, stopped = false;
    const int handle = EffectHelper::PlayEffect(
        *dummy, "HitSpark",
        {.OnStart = [&](EffectPlayer*) { started = true; }, .OnStop = [&](EffectPlayer*) { stopped = true; }});
    ASSERT_NE(handle, EffectHelper::EmptyUID);

    ASSERT_TRUE(RunUntil([&] { return !Active("StarBurst").empty(); }, 0.2));
    EXPECT_TRUE(started);
    SceneObject* burst = Active("StarBurst").front();
    EXPECT_NEAR(burst->Position().y, 1.8f, 1e-3) << "at the damage anchor";
    EXPECT_TRUE(Active("RingWave").empty()) << "the ring waits for its delay";
    RunSeconds(0.1);
    const auto burstShot = Photograph("looks-effect-burst");
    // The body's own #4f8cff has a red of 0.31 and a full blue, so neither limit can be met
    // without the tint.
    EXPECT_GT(BodyColor().R, 0.9f) << "the target is tinted";
    EXPECT_LT(BodyColor().B, 0.3f);

    RunSeconds(0.3);
    ASSERT_EQ(Active("RingWave").size(), 1u);
    EXPECT_NEAR(Active("RingWave").front()->Position().y, 0.1f, 1e-3) << "at the root";
    const auto ringShot = Photograph("looks-effect-ring");
    EXPECT_GT(Loudness(), 0.01f) << "the parts sound";

    RunSeconds(0.3);
    // About 0.7 s after the burst appeared. The comparison is exact: the old colour has to be put
    // back, not approached.
    EXPECT_EQ(BodyColor(), blue) << "the tint is undone";

    ASSERT_TRUE(RunUntil([&] { return stopped; }, 2));
    EffectPlayer* player = nullptr;
    EXPECT_FALSE(EffectHelper::TryGetEffectPlayer(handle, player));
    // OnStop may come before the effect objects are back in the pool, so the counts below wait for
    // the manager to finish.
    ASSERT_TRUE(RunUntil([] { return EffectManager::Instance()->DestroyingCount() == 0; }, 1));
    RunFrames(2);
    SceneObject* burstTemplate = Engine::Resources::FindTemplate("effects/objects/StarBurst");
    ASSERT_NE(burstTemplate, nullptr);
    EXPECT_EQ(EffectObjectPool::IdleCount(*burstTemplate), 1);
    const size_t pooled = EffectObjectPool::EffectPoolRoot().Children().size();

    const int again = EffectHelper::PlayEffect(*dummy, "HitSpark");
    EXPECT_NE(again, handle);
    ASSERT_TRUE(RunUntil([&] { return !Active("StarBurst").empty(); }, 0.2));
    EXPECT_EQ(Active("StarBurst").front(), burst) << "the same object, from the pool";
    EXPECT_EQ(EffectObjectPool::IdleCount(*burstTemplate), 0);
    // Measured as soon as the burst shows, before the delayed ring is due: one object has left the
    // pool root and none was added.
    EXPECT_EQ(EffectObjectPool::EffectPoolRoot().Children().size(), pooled - 1) << "nothing new was made";
    EXPECT_TRUE(EffectHelper::StopEffect(again));
    EXPECT_FALSE(EffectHelper::StopEffect(again));
}

// Catching fire flares a battle character's body orange, and the flare dies away while the flames stay on.
TEST_F(LooksEffect, TheBurnBuffFlaresABattleCharacterAndLetsTheFlareDie) {
    SceneObject& knight = Engine::Instantiate(Engine::Resources::LoadTemplate("templates/battle/avatars/TockKnight"));
    knight.SetPosition({2, 0, 0});
    RunFrames(2);
    SceneObject* bodyObject = knight.FindDescendant("Body");
    ASSERT_NE(bodyObject, nullptr);
    const auto glow = [&] {
        return bodyObject->GetComponent<Engine::Renderer>()->OwnMaterial()->GetColor("_EmissionColor");
    };
    // The starting glow is pinned to zero so that the same value after the flare proves it was
    // undone.
    ASSERT_EQ(glow().R, 0);

    const int handle = EffectHelper::PlayEffect(knight, Engine::Resources::Find<EffectPack>("effects/buffs/Burn"));
    ASSERT_NE(handle, EffectHelper::EmptyUID);
    ASSERT_TRUE(RunUntil([&] { return glow().R > 0.5f; }, 0.3)) << "the body flares";
    EXPECT_GT(glow().R, glow().B);
    Photograph("looks-effect-burn-flare");
    RunSeconds(0.8);
    EXPECT_EQ(glow().R, 0) << "the flare is undone";
    EffectPlayer* player = nullptr;
    EXPECT_TRUE(EffectHelper::TryGetEffectPlayer(handle, player)) << "the looping flames go on";
    EXPECT_TRUE(EffectHelper::StopEffect(handle));
}

TEST_F(LooksEffect, APackThatFailsToLoadLeavesNoHandleAndNoObject) {
    // No claim is made about the handle's value; what counts is that lookup, stop and hide all
    // refuse it.
    const int handle = EffectHelper::PlayEffect(*dummy, "Nowhere");
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Nowhere")));
    EXPECT_EQ(dummy->GetComponent<EffectPlayer>(), nullptr);
    EffectPlayer* player = nullptr;
    EXPECT_FALSE(EffectHelper::TryGetEffectPlayer(handle, player));
    EXPECT_FALSE(EffectHelper::StopEffect(handle));
    EXPECT_FALSE(EffectHelper::SetHide(handle, true));
    EXPECT_EQ(EffectHelper::RegisteredCount(), 0);
}

TEST_F(LooksEffect, ATesterThatHidesShowsTheSamePlayAgainInsteadOfReplayingIt) {
    SceneObject& holder = SceneObject::Create("Tester", dummy);
    // Held inactive while the fields are filled in, so that the tester starts with its settings
    // complete.
    holder.SetActive(false);
    auto& tester = holder.AddComponent<EffectTester>();
    tester.EffectName = "HitSpark";
    tester.TestHide = true;
    tester.Scale = 2;
    holder.SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !Active("StarBurst").empty(); }, 0.2));
    EffectPlayer* player = tester.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Scale(), 2);
    // Hiding has to switch the renderer off but leave the burst object active, since Active() must
    // still find it here; front() on an empty list would be undefined.
    const auto flash = [] { return Active("StarBurst").front()->FindInChildren<Engine::Renderer>(Inactive::Include); };

    tester.SetEnabled(false);
    EXPECT_FALSE(flash()->IsEnabled());
    tester.SetEnabled(true);
    EXPECT_TRUE(flash()->IsEnabled());
    EXPECT_EQ(tester.Player(), player);
}

} // namespace
} // namespace Dravik::ZQ
