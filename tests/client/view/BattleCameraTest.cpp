/*
 * Covers the battle camera's helpers: the rotator that drives a free-look camera, the ceiling on
 * its position, and the hiding of scenery that blocks the view. The detector looks between camera
 * and player and reports to the blockers it finds; each blocker hides its mesh and brings it back
 * by itself when the reports stop. Hiding therefore depends on elapsed time, which the tests
 * advance frame by frame.
 */
#include "client/view/CameraPositionBoundary.h"
#include "client/view/CameraSmoothRotator.h"
#include "client/view/PlayerController.h"

#include "engine/camera/CameraState.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using BattleCameraTest = Testing::EngineTest;

TEST(CameraSmoothRotator, MapsPitchOntoTheOrbits) {
    // The axis is 0.5 minus pitch / 180, so 45 degrees gives 0.25. Each pair is also checked
    // backwards, since the two conversions must undo each other.
    const std::pair<float, float> cases[] = {{-90, 1}, {0, 0.5f}, {90, 0}, {45, 0.25f}};
    for (const auto& [pitch, axis] : cases) {
        SCOPED_TRACE(pitch);
        EXPECT_FLOAT_EQ(CameraSmoothRotator::VerticalAxisOf(pitch), axis);
        EXPECT_FLOAT_EQ(CameraSmoothRotator::PitchOf(axis), pitch);
    }
}

TEST_F(BattleCameraTest, TheRotatorTurnsTheShortWayThroughNorth) {
    auto& object = Engine::SceneObject::Create("Camera");
    auto& camera = object.AddComponent<Engine::FreeLookCamera>();
    auto& rotator = object.AddComponent<CameraSmoothRotator>();
    rotator.SetCamera(&camera);
    // The cut applies at once, without a step, and gives the turn a known start at 350 degrees.
    rotator.CutToRotation({350, 0});
    EXPECT_FLOAT_EQ(camera.HorizontalAxis, 350);

    rotator.SetRotation({10, -30});
    float turned = 0;
    float previous = 350;
    for (int i = 0; i < 60; ++i) {
        rotator.Step(1.0f / 60);
        const float yaw = rotator.CurrentRotation().x;
        ASSERT_GE(yaw, 0);
        ASSERT_LT(yaw, 360);
        // Each step is counted as a forward turn across north: from 350 to 2 is 12 degrees. A step
        // backwards by 1 would count as 359, so the sum comes to 20 only if every step went the
        // short way.
        turned += std::fmod(yaw - previous + 360, 360.0f);
        previous = yaw;
    }
    EXPECT_NEAR(turned, 20, 0.01f) << "Never the long way round.";
    EXPECT_NEAR(camera.HorizontalAxis, 10, 0.01f);
    EXPECT_NEAR(camera.VerticalAxis, CameraSmoothRotator::VerticalAxisOf(-30), 0.001f);
}

TEST(CameraPositionBoundary, KeepsTheCameraBelowItsCeiling) {
    const struct {
        float Height;
        float Correction;
    } cases[] = {{7, -2}, {5, 0}, {3, 0}};
    // The ceiling is at height 5: a camera at 7 is corrected by -2, while one exactly on the
    // ceiling or below it is left alone.
    for (const auto& [height, correction] : cases) {
        SCOPED_TRACE(height);
        CameraPositionBoundary boundary;
        Engine::CameraState state{.RawPosition = {1, height, 2}};
        boundary.AfterStage(Engine::CameraStage::Body, state);
        EXPECT_EQ(state.PositionCorrection, Vec3(0, correction, 0));
    }
}

TEST_F(BattleCameraTest, ABlockerStaysHiddenWhileReportedAndReturnsAfterTheLastReport) {
    auto& wall = Engine::SceneObject::Create("Wall");
    auto& mesh = Engine::SceneObject::Create("Mesh", &wall);
    auto& blocker = wall.AddComponent<TransparentCameraBlocker>();
    // The blocker switches a child object off and on, so its own object stays active and can bring
    // the child back.
    blocker.SetObjParent(&mesh);

    blocker.HideObject();
    EXPECT_FALSE(mesh.IsActiveSelf());
    RunFrames(1, 0.1);
    // The second report restarts the wait. After the next frame 0.2 s have passed since the first
    // report but only 0.1 s since this one, so the wall stays hidden; 0.11 s later it returns.
    blocker.HideObject();
    RunFrames(1, 0.1);
    EXPECT_TRUE(blocker.IsHidden());
    EXPECT_FALSE(mesh.IsActiveSelf());
    RunFrames(1, 0.11);
    EXPECT_FALSE(blocker.IsHidden());
    EXPECT_TRUE(mesh.IsActiveSelf());
}

TEST_F(BattleCameraTest, TheCameraHidesTheSceneryBetweenItAndItsPlayerOnceItKnowsThePlayer) {
    auto& camera = Engine::SceneObject::Create("Camera");
    auto& detect = camera.AddComponent<CameraBlockingDetect>();
    auto& player = Engine::SceneObject::Create("Player");
    player.SetPosition({0, 0, 10});
    auto& controller = player.AddComponent<PlayerController>();
    auto& wall = Engine::SceneObject::Create("Wall");
    wall.SetPosition({0, 0, 5});
    // The camera stays at the origin and the player stands at z 10, so this box at z 5 crosses the
    // line between them.
    wall.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 1});
    auto& mesh = Engine::SceneObject::Create("Mesh", &wall);
    wall.AddComponent<TransparentCameraBlocker>().SetObjParent(&mesh);
    auto& aside = Engine::SceneObject::Create("Aside");
    // This wall has the same parts but spans x from 18 to 22, far off the line, and shows that
    // only blockers in the way are hidden.
    aside.SetPosition({20, 0, 5});
    aside.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 1});
    auto& asideMesh = Engine::SceneObject::Create("Mesh", &aside);
    aside.AddComponent<TransparentCameraBlocker>().SetObjParent(&asideMesh);

    RunFrames(2);
    EXPECT_TRUE(mesh.IsActiveSelf()) << "nothing is tested before the player is known";
    // The detector needs the player's controller to know where to look, so hiding can begin only
    // with the frame after this call.
    detect.Init(7, &controller);
    RunFrames(1);
    EXPECT_FALSE(mesh.IsActiveSelf());
    EXPECT_TRUE(asideMesh.IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
