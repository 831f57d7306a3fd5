/*
 * Fades mesh materials through modifier components and switches additive scenes forward and back.
 * A modifier is given a target alpha, moves towards it frame by frame, scales the material's own
 * alpha by the result and goes to sleep on arrival. The scene helper holds a list of actions from
 * JSON, which it carries out as written or in reverse. Both act over several frames, so the tests
 * step the host before looking.
 */
#include "client/flow/scenes/SceneUtilities.h"
#include "client/flow/FlowModule.h"
#include "client/flow/utility/AlphaModifiers.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::FloatNear;

class SceneUtilitiesTest : public Testing::HostTest {
protected:
    SceneUtilitiesTest() {
        RegisterRender(Types());
        RegisterFlow(Types());
    }

    // Reads the renderer's own material, which shows the base alpha multiplied by the fade, unlike
    // CurrentAlpha.
    static float DrawnAlpha(SceneObject& object) {
        return MaterialExtension::GetMainColor(*object.RequireComponent<MeshRenderer>().OwnMaterial()).A;
    }
};

TEST_F(SceneUtilitiesTest, AModifierFadesAtItsSpeedPerUnitOfAlphaAndPutsTheBaseAlphaBack) {
    SceneObject& crate = Spawn(R"({"Name": "Crate", "MeshRenderer": {"Mesh": "meshes/Cube", "Material":
                                   {"Shader": "shaders/Lit", "Properties": {"_Color": [1, 0, 0, 0.6]}}}, "MeshAlphaModifier": {}})");
    auto& modifier = crate.RequireComponent<MeshAlphaModifier>();
    modifier.SetAlpha(0.5f);
    // A full unit takes 30 frames at this speed, so going from 1 to 0.5 takes 15.
    RunFrames(15);
    EXPECT_THAT(modifier.CurrentAlpha(), FloatNear(0.5f, 1e-4f)) << "Half the way in half the time.";
    // Base 0.6 times 0.5 gives 0.3.
    EXPECT_THAT(DrawnAlpha(crate), FloatNear(0.3f, 1e-4f));
    RunFrames(2);
    EXPECT_FALSE(modifier.IsEnabled());

    // Setting a new target wakes the modifier that had just disabled itself. From 0.5 down to 0 is
    // again 15 frames: after 14 something is left, and after 16 the value is exactly 0, not below.
    modifier.SetAlpha(0);
    RunFrames(14);
    EXPECT_GT(modifier.CurrentAlpha(), 0);
    RunFrames(2);
    EXPECT_EQ(modifier.CurrentAlpha(), 0);
    // Removing the modifier restores 0.6 even though the crate was fully faded.
    modifier.DestroyNow();
    EXPECT_THAT(DrawnAlpha(crate), FloatNear(0.6f, 1e-4f));

    SceneObject& bare = Spawn(R"({"Name": "Bare", "MeshesAlphaModifier": {}})");
    RunFrames();
    EXPECT_EQ(bare.GetComponent<MeshesAlphaModifier>(), nullptr) << "Without renderers it removes itself.";
}

TEST_F(SceneUtilitiesTest, RunBackwardALoadBecomesAnUnloadAndAHideAShow) {
    for (const char* name : {"Shop", "Hud"})
        WriteContent(fmt::format("scenes/{}.json", name), R"({"Objects": [{"Name": "Panel"}]})");
    SceneObject& helper = Spawn(R"({"Name": "Switch", "SceneAdditiveHelper": {"SceneAdditiveDatas": [
        {"SceneAction": "LoadScene", "SceneName": "Shop"}, {"SceneAction": "DeactivateScene", "SceneName": "Hud"}]}})");
    // "Hud" has to be loaded first, since the forward run deactivates its objects.
    LoadSceneHelper::LoadSceneAdditive("Hud");
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("Hud") != nullptr; }, 10));
    auto& switcher = helper.RequireComponent<SceneAdditiveHelper>();
    switcher.DoForward();
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("Shop") != nullptr; }, 10));
    RunFrames(2);
    // Deactivating switches the root object off but keeps the scene loaded, which is what lets the
    // backward run show it again.
    EXPECT_FALSE(Scenes::Find("Hud")->Roots().front()->IsActiveSelf());

    switcher.DoBackward();
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("Shop") == nullptr; }, 10));
    EXPECT_TRUE(Scenes::Find("Hud")->Roots().front()->IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
