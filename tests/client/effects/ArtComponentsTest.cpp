/*
 * Spawns objects from JSON, runs the host for a set time or number of frames, and reads back what
 * the effect components wrote: material properties, projector sizes, constraint settings, log
 * lines and enabled flags. Many checks come in pairs, one after the component's first write and
 * one after the scale, the time or the enabled state has changed, which tells a value written once
 * from one kept up to date. Several components act on a renderer or projector in a child object,
 * so the spawned JSON needs that child unless its absence is the point of the test.
 */
#include "client/effects/ArtComponents.h"
#include "client/effects/EffectsModule.h"
#include "client/rendering/RenderingModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/bones/PositionConstraint.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/lighting/Projector.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/engine/Near.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

namespace Dravik::ZQ {
namespace {

class ArtComponents : public Testing::HostTest {
protected:
    // Registration comes before the first Spawn because the JSON names components by type. The
    // animation types are needed for PositionConstraint.
    ArtComponents() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        RegisterRendering(Types());
        RegisterEffects(Types());
    }

    // Goes through the first MeshRenderer at or below the object and does not check for null, so
    // it may only be given objects spawned with a mesh.
    static float Progress(SceneObject& object) {
        return object.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->GetFloat(PropertyId("_Progress"));
    }
};

// A fragment, not a whole object: it leaves the outer brace open, so callers put their own
// component in front and add the closing brace.
constexpr const char* kMesh = R"("Children": [{"Name": "Mesh", "MeshRenderer": {"Mesh": "meshes/Cube",
    "Material": "materials/Lit"}}])";

TEST_F(ArtComponents, ProgressRunsToOneOverItsTimeThenStopsAndRestartsOnEnable) {
    SceneObject& effect = Spawn(std::string(R"({"MeshProgress": {"Progresstime": 2}, )") + kMesh + "}");
    // One second out of a Progresstime of 2 gives 1 / 2 = 0.5; the tolerance of 0.05 allows for
    // about 0.1 s of stepping.
    RunSeconds(1);
    EXPECT_NEAR(Progress(effect), 0.5f, 0.05f);
    // 2.2 s have now passed, beyond the 2 s given, so the exact 1 shows that the value is clamped
    // and does not reach 1.1.
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(Progress(effect), 1);
    // Once done it writes no more: a value put there since stays.
    effect.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->SetFloat(PropertyId("_Progress"), 0.75f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Progress(effect), 0.75f);
    auto& progress = *effect.GetComponent<MeshProgress>();
    // Switching off and on restarts the count. The 0.5 s that follow give 0.5 / 2 = 0.25, well
    // apart from both the 0.75 written by hand and the finished value 1.
    progress.SetEnabled(false);
    progress.SetEnabled(true);
    RunSeconds(0.5);
    EXPECT_NEAR(Progress(effect), 0.25f, 0.05f) << "started again from 0";
}

TEST_F(ArtComponents, ProgressInSecondsGrowsToItsDurationNotToOne) {
    SceneObject& effect = Spawn(std::string(R"({"MeshProgressOneSec": {"_progresstime": 3}, )") + kMesh + "}");
    // Halfway through its 3 seconds the property holds 1.5, the seconds themselves, where a
    // fraction would be 0.5. After 4.5 s in all it is held at 3.
    RunSeconds(1.5);
    EXPECT_NEAR(Progress(effect), 1.5f, 0.05f);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Progress(effect), 3);
}

TEST_F(ArtComponents, StripesHearTheObjectsScaleInEveryFrame) {
    SceneObject& plate = Spawn(std::string(R"({"Scale": [2, 1, 3], "InteractiveUV": {}, )") + kMesh + "}");
    // Fetches the material and the vector anew at each call, so the same lambda serves before and
    // after the scale changes.
    const auto scale = [&] {
        return plate.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->GetVector(PropertyId("_LocalScale"));
    };
    RunFrames();
    EXPECT_EQ(scale(), Vec4(2, 1, 3, 0));
    // The second scale is set after the component has already written once, so it reaches the
    // material only if the write is repeated in later frames. The fourth part of the vector stays
    // 0.
    plate.SetLocalScale({4, 1, 1});
    RunFrames();
    EXPECT_EQ(scale(), Vec4(4, 1, 1, 0));
}

TEST_F(ArtComponents, WithoutItsTargetBelowItSaysSoAndSwitchesItselfOff) {
    struct Case {
        const char* Component;
        const char* Message;
    };
    const Case cases[] = {
        {"MeshProgress", "No MeshRenderer InChildren"},
        {"FakeSoftParticle", "No ParticleSystem InChildren"},
        {"ProjectorScale", "No Projector InChildren"},
    };
    // Each pass builds an object with one component and no children, such as {"MeshProgress": {}}.
    // The log capture lives inside the loop, so messages from one case do not count towards the
    // next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Component);
        Testing::LogCapture log;
        SceneObject& bare = Spawn(std::string(R"({")") + test.Component + R"(": {}})");
        // Two frames are run so that a component which stayed on would have the chance to report
        // again; the count must still be exactly 1.
        RunFrames(2);
        EXPECT_FALSE(bare.Components().back()->IsEnabled());
        EXPECT_EQ(log.Count(test.Message), 1u);
    }
}

TEST_F(ArtComponents, ProjectorsAreSizedByTheirObjectsScale) {
    // Unlike kMesh, this fragment closes the outer brace itself, so nothing may be added after it.
    constexpr const char* kProjector = R"("Scale": [2, 1, 4], "Children": [{"Name": "Light", "Projector": {}}]})";
    SceneObject& once = Spawn(std::string(R"({"ProjectorScale": {}, )") + kProjector);
    auto& fixed = *once.FindInChildren<Engine::Projector>();
    // The mean of X and Z is (2 + 4) / 2 = 3, and 3 * 0.67 = 2.01. Y takes no part. No frame has
    // run yet, so the size is already set when Spawn returns.
    EXPECT_FLOAT_EQ(fixed.OrthographicSize, 2.01f) << "the mean of X and Z";
    // A fresh sizing would now give 4 * 0.67 = 2.68, so the unchanged 2.01 shows that later scale
    // changes are not followed.
    once.SetLocalScale({4, 1, 4});
    RunFrames(2);
    EXPECT_FLOAT_EQ(fixed.OrthographicSize, 2.01f) << "only on enabling";

    SceneObject& growing = Spawn(std::string(R"({"ProjectoRealTimeScale": {}, )") + kProjector);
    auto& projector = *growing.FindInChildren<Engine::Projector>();
    // The projector gets a material of its own here because this component also writes the
    // object's scale to _ParentObjectScale, which is read back below.
    projector.Surface = std::make_shared<Engine::Material>(Engine::BuiltinShader("Projector"));
    RunFrames();
    // X is 2, so the size is 2 * 0.67 = 1.34; with X at 3 it becomes 2.01, although Z has dropped
    // from 4 to 1.
    EXPECT_FLOAT_EQ(projector.OrthographicSize, 1.34f) << "by X alone";
    growing.SetLocalScale({3, 1, 1});
    RunFrames();
    EXPECT_FLOAT_EQ(projector.OrthographicSize, 2.01f) << "in every frame";
    EXPECT_FLOAT_EQ(projector.Surface->GetFloat(PropertyId("_ParentObjectScale")), 3);

    SceneObject& bare = Spawn(R"({"ProjectorScale": {}})");
    RunFrames(2);
    EXPECT_FALSE(bare.GetComponent<ProjectorScale>()->IsEnabled());
}

TEST_F(ArtComponents, ThePositionShortcutLeavesAnActiveLockedConstraintWithOneEmptySource) {
    struct Case {
        const char* Why;
        const char* Json;
        bool ConstrainX;
        Vec3 Expected;
    };
    // In the second case the X axis is not constrained, so X keeps the object's own 1 while Y and
    // Z go to the rest values 0 and 4. Its two sources must also be replaced by a single empty
    // one.
    const Case cases[] = {
        {"added, it rests where the object stands", R"({"Position": [1, 2, 3], "PosConstraint": {}})", true, {1, 2, 3}},
        {"one already there keeps its axes and rest",
         R"({"Position": [1, 2, 3], "PositionConstraint": {"ConstrainX": false, "TranslationAtRest": [5, 0, 4],
             "Sources": [{"Weight": 1}, {}]}, "PosConstraint": {}})",
         false,
         {1, 0, 4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        SceneObject& object = Spawn(test.Json);
        RunFrames();
        // The component does its work and removes itself within the frames just run, so what is
        // left to inspect is the PositionConstraint.
        EXPECT_EQ(object.GetComponent<PosConstraint>(), nullptr) << "it took itself away";
        const auto constraints = object.GetComponents<Engine::PositionConstraint>();
        // Exactly one constraint is expected in both cases: it is added when missing and reused
        // when present. The assertion also guards the call to front() below.
        ASSERT_EQ(constraints.size(), 1u);
        const Engine::PositionConstraint& constraint = *constraints.front();
        EXPECT_TRUE(constraint.IsActive);
        EXPECT_TRUE(constraint.IsLocked);
        ASSERT_EQ(constraint.Sources.size(), 1u);
        EXPECT_FALSE(constraint.Sources.front().Source);
        // With no weight on its one source the active constraint holds the object at its rest
        // position, which is what the final position check relies on.
        EXPECT_EQ(constraint.Sources.front().Weight, 0);
        EXPECT_EQ(constraint.ConstrainX, test.ConstrainX);
        EXPECT_THAT(object.Position(), Engine::IsNear(test.Expected));
    }
}

} // namespace
} // namespace Dravik::ZQ
