/*
 * Drives three kinds of motion trail through short scripted scenes and checks the copies they
 * leave. Runner builds a moving model with the trail on a child, Move shifts the model, and
 * RunFrames lets the component react. GhostStand and GhostShot leave scene objects, which Copies
 * finds among the active roots, while GhostDraw is judged by its LiveCount and by pixels of a
 * captured picture. Runner has to come before Move, because it sets the pointer that Move follows.
 */
#include "client/scenery/GhostTrail.h"
#include "engine/anim/Animation.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/client/scenery/SceneryTest.h"

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class Trail : public Testing::SceneryTest {
protected:
    // The material is orange and blended by alpha, so a test can tell its own colour from the
    // white or grey gradients of the trails: red 1, green about 0.5, blue 0.
    Trail() {
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
        WriteContent("materials/TestGhost.json", R"({"Shader": "shaders/Ghost", "Blend": "Alpha",
            "Properties": {"_Color": "#ff8000", "_Alpha": 1}})");
    }

    static std::shared_ptr<Engine::Material> GhostMaterial() {
        return Engine::Resources::Load<Engine::Material>("materials/TestGhost");
    }

    /// A runner: a cube that the test moves, with the trail component on a child named "Trail".
    template <class T>
    T& Runner(std::string_view type, const std::string& fields) {
        // The type name becomes a JSON key and the fields are pasted in after a comma, so a caller
        // passes at least one field and no trailing comma. The gradient stays white and only its
        // alpha runs from 1 to 0, which leaves the colour to the material.
        auto& runner = Spawn(R"({"Name": "Runner", "Children": [
            {"Name": "Body", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}},
            {"Name": "Hat", "Position": [0, 0.8, 0], "Scale": 0.5,
             "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit"}},
            {"Name": "Trail", ")" +
                             std::string(type) +
                             R"(": {"AnchoreTransform": "Runner", "TargetMeshFilter": ["Body", "Hat"],
                "TargetMeshMat": ["materials/TestGhost", "materials/TestGhost"], "CombinedMaterial": "materials/TestGhost",
                "GhostColorByTime": [[0, "#ffffffff"], [1, "#ffffff00"]], )" +
                             fields + "}}]}");
        // A second call replaces the pointer, so Move then shifts the newest runner and the
        // earlier one stands still.
        _runner = &runner;
        return runner.FindChild("Trail")->RequireComponent<T>();
    }

    void Move(float x) { _runner->SetPosition(Vec3(x, 0, 0)); }

    // Counts active copies only. GhostStand's own Copies() also holds the expired ones that are
    // hidden, so the two numbers may differ. Tests that index the result rely on the roots coming
    // in source order, Body before Hat.
    static std::vector<SceneObject*> Copies() {
        std::vector<SceneObject*> copies;
        for (SceneObject* root : Scenes::AllRoots()) {
            if (root->Name() == "_GhostStandBy" && root->IsActive())
                copies.push_back(root);
        }
        return copies;
    }

    // Null until Runner has been called; Move follows it without a check.
    SceneObject* _runner = nullptr;
};

TEST_F(Trail, TheSlotsAreTheLifeOverTheIntervalAndNoneForANonsenseInterval) {
    // The count is the whole part of life / interval: 1 / 0.02 gives 50, and 0.5 / 1 gives 0. An
    // interval of zero or less, or a negative life, must also end at 0 slots.
    const std::tuple<const char*, float, float, int> cases[] = {
        {"the defaults", 1, 0.02f, 50},    {"a life shorter than the interval", 0.5f, 1, 0},
        {"no interval", 1, 0, 0},          {"a negative interval", 1, -0.1f, 0},
        {"a negative life", -1, 0.02f, 0},
    };
    for (const auto& [why, life, interval, slots] : cases) {
        SCOPED_TRACE(why);
        auto& object = Spawn(R"({"MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"},
                                 "GhostStand": {}})");
        auto& stand = object.RequireComponent<GhostStand>();
        // The anchor, the sources and the times are filled in before SetEnabled(true), because the
        // slot count is read straight after it, with no frame in between.
        stand.AnchoreTransform = &object;
        stand.TargetMeshFilter = {&object.RequireComponent<Engine::MeshRenderer>()};
        stand.GhostLifeTime = life;
        stand.SampleTimeInterval = interval;
        stand.SetEnabled(true);
        EXPECT_EQ(stand.SlotCount(), slots);
        for (int frame = 1; frame <= 5; ++frame) {
            // One unit a frame is movement enough for a copy; a model at rest would leave none,
            // and the check below would then fail for the defaults.
            object.SetPosition(Vec3(static_cast<float>(frame), 0, 0));
            RunFrames(1);
        }
        EXPECT_EQ(stand.Copies().empty(), slots == 0);
        object.DestroyNow();

        // The trail drawn each frame counts its slots alike.
        auto& drawn = Spawn(R"({"GhostDraw": {}})");
        auto& draw = drawn.RequireComponent<GhostDraw>();
        draw.AnchoreTransform = &drawn;
        draw.GhostLifeTime = life;
        draw.SampleTimeInterval = interval;
        draw.SetEnabled(true);
        EXPECT_EQ(draw.SlotCount(), slots);
        for (int frame = 1; frame <= 5; ++frame) {
            drawn.SetPosition(Vec3(static_cast<float>(frame), 0, 0));
            RunFrames(1);
        }
        // Comparing two conditions covers both directions: copies must live when there are slots,
        // and none may when there are no slots.
        EXPECT_EQ(draw.LiveCount() == 0, slots == 0);
        drawn.DestroyNow();
    }
}

TEST_F(Trail, AMovingModelLeavesCopiesThatStayAndFadeAndGoWithTheTrail) {
    auto& stand = Runner<GhostStand>("GhostStand", R"("GhostLifeTime": 0.5, "SampleTimeInterval": 0.1, "Duration": 2)");
    RunFrames(10);
    EXPECT_TRUE(stand.Copies().empty()) << "standing still takes nothing";

    Move(1);
    RunFrames(1);
    ASSERT_EQ(Copies().size(), 2u) << "one copy per source";
    // Each copy takes over the world placement of its source: the body at the runner's origin, the
    // hat 0.8 above it and at half size.
    EXPECT_EQ(Copies()[0]->Position(), Vec3(1, 0, 0));
    EXPECT_EQ(Copies()[1]->Position(), Vec3(1, 0.8f, 0));
    EXPECT_EQ(Copies()[1]->LocalScale(), Vec3(0.5f));

    Move(2);
    RunFrames(1);
    EXPECT_EQ(Copies().size(), 2u) << "not before the interval has passed";
    // The runner was already moved to 2 and rests during these six frames, yet the second pair
    // appears. The move made within the interval is therefore not lost, only held back until 0.1
    // seconds have passed.
    RunFrames(6);
    EXPECT_EQ(Copies().size(), 4u) << "but at once after it";
    const Color fading = Copies()[0]->RequireComponent<Engine::MeshRenderer>().OwnMaterial()->GetColor("_Color");
    // The first pair has aged eight frames: the one that took it, the one after the second move
    // and the six above. With frames of 1/60 s that is 1 - 0.133 / 0.5, or about 0.73.
    EXPECT_NEAR(fading.A, 1 - 8 * kFrameSeconds / 0.5f, 1e-3f);
    EXPECT_EQ(fading.R, 1);
    EXPECT_NEAR(fading.G, 0.5f, 0.01f) << "the material's own colour";

    Capture("trail-stand");
    // Longer than the life of 0.5 seconds, so the younger pair has run out as well.
    RunSeconds(0.6);
    EXPECT_TRUE(Copies().empty()) << "expired copies hide";
    EXPECT_EQ(stand.Copies().size(), 4u) << "and wait to be used again";
    // Together with the frames run so far this goes past the Duration of 2 seconds.
    RunSeconds(1.5);
    EXPECT_FALSE(stand.IsEnabled()) << "the window is over";
    RunFrames(1);
    // The extra frame lets the removal of the copies take effect. The check accepts both an empty
    // list and a list of handles whose objects are gone.
    EXPECT_TRUE(std::ranges::none_of(stand.Copies(), [](const auto& copy) { return copy.Get(); }));
}

TEST_F(Trail, ACombinedCopyMergesTheSourcesAtTheAnchor) {
    Runner<GhostStand>("GhostStand", R"("UseCombinedMesh": true, "SampleTimeInterval": 0.01)");
    // Doubling the runner tells anchor space from world space: the hat's top must lie at 0.8 +
    // 0.25 = 1.05 in the merged mesh, while vertices stored in world space would reach 2.1.
    _runner->SetLocalScale(Vec3(2));
    Move(3);
    RunFrames(1);
    ASSERT_EQ(Copies().size(), 1u);
    const auto& mesh = *Copies()[0]->RequireComponent<Engine::MeshRenderer>().SharedMesh;
    const size_t cube = Engine::Resources::Load<Mesh>("meshes/Cube")->VertexCount();
    ASSERT_EQ(mesh.VertexCount(), cube + Engine::Resources::Load<Mesh>("meshes/Sphere")->VertexCount());
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    // The hat's vertices are placed relative to the anchor, and the copy stands where the anchor did.
    EXPECT_NEAR(mesh.LocalBounds().Max().y, 0.8f + 0.25f, 1e-5f);
    EXPECT_EQ(Copies()[0]->LocalToWorld(), _runner->LocalToWorld());
}

TEST_F(Trail, ABurstFadesFromTheMaterialsColourAndRemovesItself) {
    // The shot is spawned inactive, so that activating it is what fires the burst. It is given no
    // anchor, which the merged case at the end depends on.
    SceneObject* shot = Spawn(R"({"Name": "Burst", "Children": [
        {"Name": "Body", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}},
        {"Name": "Shot", "Active": false, "GhostShot": {"TargetMeshFilter": ["Body"], "TargetMeshMat": ["materials/TestGhost"],
         "GhostLifeTime": 0.3, "GhostColorByTime": [[0, "#808080"], [1, "#000000"]]}}]})")
                            .FindChild("Shot");
    shot->SetActive(true);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_FALSE(shot->RequireComponent<GhostShot>().IsEnabled()) << "off again, ready for the next burst";
    const Color start = Copies()[0]->RequireComponent<Engine::MeshRenderer>().OwnMaterial()->GetColor("_Color");
    // The first gradient colour multiplies the material's: red 1 * 0.5 = 0.5 and green 0.5 * 0.5 =
    // 0.25.
    EXPECT_NEAR(start.R, 0.5f, 0.01f);
    EXPECT_NEAR(start.G, 0.25f, 0.01f);
    EXPECT_FALSE(Copies()[0]->RequireComponent<Engine::MeshRenderer>().ReceivesShadows) << "unless asked to";
    // The component switched itself off after firing, so enabling it fires again at once. The
    // first burst is still alive, which makes two copies.
    shot->RequireComponent<GhostShot>().SetEnabled(true);
    EXPECT_EQ(Copies().size(), 2u);
    RunSeconds(0.35);
    EXPECT_TRUE(Copies().empty());

    auto& combined = shot->RequireComponent<GhostShot>();
    combined.UseCombinedMesh = true;
    combined.SetEnabled(true);
    EXPECT_TRUE(Copies().empty()) << "a merged burst needs its anchor";
    EXPECT_FALSE(combined.IsEnabled());
}

TEST_F(Trail, ADrawnTrailWaitsForItsDelayThenSamplesUntilItsWindowCloses) {
    auto& draw = Runner<GhostDraw>(
        "GhostDraw", R"("DelayTime": 0.5, "Duration": 1, "GhostLifeTime": 0.3, "SampleTimeInterval": 0.05)");
    float x = 0;
    // Moves a little every frame, so that the trail has something to sample, and returns the
    // highest live count seen rather than the last one.
    const auto runFor = [&](double seconds) {
        int most = 0;
        for (double passed = 0; passed < seconds; passed += kFrameSeconds) {
            Move(x += 0.05f);
            RunFrames(1);
            most = std::max(most, draw.LiveCount());
        }
        return most;
    };
    EXPECT_EQ(runFor(0.45), 0) << "nothing during the delay";
    // This run ends at about 1.35 seconds. Copies are still live then, so the window of 1 second
    // counts from the end of the delay and closes at 1.5, not at 1.
    EXPECT_GT(runFor(0.9), 3);
    EXPECT_GT(draw.LiveCount(), 0);
    runFor(0.25);
    EXPECT_FALSE(draw.IsEnabled());
    // Only about 0.1 seconds have passed since the window closed, less than the life of 0.3. Age
    // alone would not have removed the last copies; the closing does.
    EXPECT_EQ(draw.LiveCount(), 0) << "the trail vanishes with its window";
}

TEST_F(Trail, ADrawnTrailShowsFadingCopiesToItsCameraAlone) {
    auto& draw = Runner<GhostDraw>("GhostDraw", R"("GhostLifeTime": 0.4, "SampleTimeInterval": 0.05)");
    // Taken before the runner moves, as the background colour for this pixel. The runner later
    // goes from -3 to 0.8, so by the end only copies can cover the spot.
    const Color empty = Capture()->PixelAt(20, 32);
    for (int frame = 0; frame < 20; ++frame) {
        Move(-3 + 0.2f * static_cast<float>(frame));
        RunFrames(1);
    }
    const auto picture = Capture("trail-draw");
    ASSERT_GT(draw.LiveCount(), 3);
    EXPECT_FALSE(Dravik::Testing::LooksLike(picture->PixelAt(20, 32), empty)) << "a copy behind the runner";
    EXPECT_GT(picture->PixelAt(20, 32).R, picture->PixelAt(20, 32).B) << "an orange one";

    auto& other = Spawn(R"({"Name": "Other", "Camera": {}})").RequireComponent<Engine::Camera>();
    // The second camera is switched off so that it adds nothing to the picture; it serves only as
    // the target of the trail.
    other.SetEnabled(false);
    draw.UseCustomCamera = true;
    draw.CustomCamera = &other;
    // Called after the camera fields are set, so that the trail is set up with the new camera.
    draw.InitializeAllData();
    for (int frame = 0; frame < 20; ++frame) {
        Move(-3 + 0.2f * static_cast<float>(frame));
        RunFrames(1);
    }
    // Without this check an empty pixel could simply mean that there was no trail to draw.
    ASSERT_GT(draw.LiveCount(), 3);
    EXPECT_TRUE(Dravik::Testing::LooksLike(Capture()->PixelAt(20, 32), empty)) << "drawn for the other camera";
}

TEST_F(Trail, EnteringItsStateRestartsADrawnTrailAndTheMachineTakesItAlong) {
    Engine::RegisterAnimation(Types());
    // The transition starts from AnyState, so a second trigger enters Dash again even though the
    // machine is already in it.
    WriteContent("graphs/Dash.json", R"({"Parameters": {"Name": "Go", "Type": "Trigger"},
        "AnyState": {"To": "Dash", "When": "Go"},
        "States": [{"Name": "Idle"}, {"Name": "Dash", "Behaviours": {"Type": "GhostDrawState"}}]})");
    auto& draw = Runner<GhostDraw>("GhostDraw", R"("GhostLifeTime": 1, "SampleTimeInterval": 0.05)");
    auto& machine = draw.Owner().AddComponent<Engine::AnimStateMachine>();
    machine.SetGraph(Engine::Resources::Load<Engine::StateGraph>("graphs/Dash"));
    for (int frame = 0; frame < 10; ++frame) {
        Move(0.2f * static_cast<float>(frame));
        RunFrames(1);
    }
    ASSERT_GT(draw.LiveCount(), 1);

    machine.SetTrigger("Go");
    RunFrames(1);
    // The copies were far younger than their life of 1 second, so the restart removed them. The
    // runner did not move in this frame, so no new copy has taken their place.
    EXPECT_EQ(draw.LiveCount(), 0) << "a running trail starts over";
    draw.SetEnabled(false);
    machine.SetTrigger("Go");
    RunFrames(1);
    EXPECT_TRUE(draw.IsEnabled()) << "a stopped one is switched on";

    auto& other = Runner<GhostDraw>("GhostDraw", R"("GhostLifeTime": 1)");
    auto& otherMachine = other.Owner().AddComponent<Engine::AnimStateMachine>();
    // Both machines run the same graph object. The state must therefore reach the trail through
    // the machine that entered it; a trail remembered in the state itself would switch on the
    // wrong one.
    otherMachine.SetGraph(machine.Graph());
    RunFrames(1);
    other.SetEnabled(false);
    otherMachine.SetTrigger("Go");
    RunFrames(1);
    EXPECT_TRUE(other.IsEnabled()) << "the graph is shared, the trails are not";

    machine.SetEnabled(false);
    // No frame is run in between: the trail goes off within the call that disables its machine.
    EXPECT_FALSE(draw.IsEnabled());
    EXPECT_TRUE(other.IsEnabled());
}

TEST_F(Trail, ADrawnTrailWithoutAnchorSwitchesOffQuietly) {
    auto& draw = Spawn(R"({"GhostDraw": {}})").RequireComponent<GhostDraw>();
    EXPECT_FALSE(draw.IsEnabled());
    draw.SetEnabled(true);
    // Resetting the counter must be possible on a trail that has no anchor and is switched off,
    // and must not switch it on.
    draw.ResetTimeCounter();
    RunFrames(2);
    EXPECT_FALSE(draw.IsEnabled());
}

} // namespace
} // namespace Dravik::ZQ
