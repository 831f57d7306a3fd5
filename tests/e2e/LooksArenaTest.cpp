/*
 * Checks that loading the arena builds its transfer route as one tube mesh with the expected
 * extent, then photographs it. The test waits for the tube component and for a running session
 * before it reads the mesh.
 */
#include "client/effects/TubeRenderer.h"
#include "client/session/BattleManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "tests/support/e2e/AppTest.h"

namespace Dravik::ZQ {
namespace {

class LooksArena : public Testing::AppTest {
protected:
    LooksArena() { options.IsTraining = true; }
};

TEST_F(LooksArena, TheTransferRouteIsLaidAsATubeWhenTheMapLoads) {
    Boot();
    // The component is awaited first since it is dereferenced without a check further down.
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponent<TubeRenderer>() != nullptr; }, 60));
    ASSERT_TRUE(RunUntil(
        [] {
            const BattleManager* battle = Scenes::FindComponent<BattleManager>();
            return battle && battle->ActiveGameSession();
        },
        60));
    const TubeRenderer& routes = *Scenes::FindComponent<TubeRenderer>();
    // Fatal because the next line indexes the first path.
    ASSERT_EQ(routes.PathRenderers().size(), 1u) << "the arena has one route";
    const Engine::Mesh& tube = *routes.PathRenderers()[0]->GetComponent<Engine::MeshRenderer>()->SharedMesh;
    // These bounds are in the mesh's own space; the two ends lie 45 units apart along x.
    const Bounds bounds = tube.LocalBounds();
    EXPECT_NEAR(bounds.Min().x, -21.9f, 0.05f) << "from the first transfer point";
    EXPECT_NEAR(bounds.Max().x, 23.1f, 0.05f) << "to the last";
    EXPECT_GT(bounds.Max().y, 3.5f) << "arching over the middle";

    // Stand the camera beside the rail's middle for the picture, out of the rig's hands.
    StandTheCamera({0, 8, -10}, FromEuler(30, 0, 0));
    RunFrames(2);
    Photograph("looks-arena-rail");
}

} // namespace
} // namespace Dravik::ZQ
