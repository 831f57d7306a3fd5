#include "client/effects/ArtComponents.h"
#include "client/effects/EffectsModule.h"
#include "client/rendering/RenderingModule.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

namespace Dravik::ZQ {
namespace {

class ArtComponents : public Testing::HostTest {
protected:
    ArtComponents() {
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
        RegisterEffects(Types());
    }

    static float Progress(SceneObject& object) {
        return object.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->GetFloat(PropertyId("_Progress"));
    }
};

constexpr const char* kMesh = R"("Children": [{"Name": "Mesh", "MeshRenderer": {"Mesh": "meshes/Cube",
    "Material": "materials/Lit"}}])";

TEST_F(ArtComponents, ProgressRunsToOneOverItsTimeThenStopsAndRestartsOnEnable) {
    SceneObject& effect = Spawn(std::string(R"({"MeshProgress": {"Progresstime": 2}, )") + kMesh + "}");
    RunSeconds(1);
    EXPECT_NEAR(Progress(effect), 0.5f, 0.05f);
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(Progress(effect), 1);
    // Once done it writes no more: a value put there since stays.
    effect.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->SetFloat(PropertyId("_Progress"), 0.75f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Progress(effect), 0.75f);
    auto& progress = *effect.GetComponent<MeshProgress>();
    progress.SetEnabled(false);
    progress.SetEnabled(true);
    RunSeconds(0.5);
    EXPECT_NEAR(Progress(effect), 0.25f, 0.05f) << "started again from 0";
}

TEST_F(ArtComponents, ProgressInSecondsGrowsToItsDurationNotToOne) {
    SceneObject& effect = Spawn(std::string(R"({"MeshProgressOneSec": {"Progresstime": 3}, )") + kMesh + "}");
    RunSeconds(1.5);
    EXPECT_NEAR(Progress(effect), 1.5f, 0.05f);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Progress(effect), 3);
}

TEST_F(ArtComponents, WithoutItsRendererBelowItSwitchesItselfOff) {
    SceneObject& bare = Spawn(R"({"MeshProgress": {}})");
    RunFrames(2);
    EXPECT_FALSE(bare.GetComponent<MeshProgress>()->IsEnabled());
}

} // namespace
} // namespace Dravik::ZQ
