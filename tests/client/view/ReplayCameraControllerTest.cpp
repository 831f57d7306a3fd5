/*
 * Checks the free camera of a replay: letting go of the player, flying, turning and the ends of
 * the speed scale. The fixture binds two free-look cameras to a player, gives both to a
 * VirtualCameraController and initializes the controller under test with that. The flying tests
 * call SetIsCameraFree(true) first, then Fly, which takes a move, a turn and whether the rotation
 * button is held. Results are read from the free-look cameras' own scene objects.
 */
#include "client/view/ReplayCameraController.h"
#include "client/view/VirtualCameraController.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

/// The battle's two virtual cameras, following a player, and the main camera at the origin looking along +Z.
class ReplayCameraControllerTest : public Testing::EngineTest {
protected:
    ReplayCameraControllerTest() {
        auto& main = Engine::SceneObject::Create("Camera");
        main.SetTag("MainCamera");
        main.AddComponent<Engine::Camera>();
        freeLook = &Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
        lock = &Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
        for (Engine::FreeLookCamera* camera : {freeLook, lock})
            camera->Follow = camera->LookAt = &player;
        cameras = &Engine::SceneObject::Create("Battle").AddComponent<VirtualCameraController>();
        cameras->SetCameras(nullptr, freeLook, lock);
        controller.Initialize({.CameraMoveSpeed = 0.5F, .CameraController = cameras});
        TakeErrors(); // it announces itself at the error level
    }

    Engine::SceneObject& player = Engine::SceneObject::Create("Player");
    Engine::FreeLookCamera* freeLook = nullptr;
    Engine::FreeLookCamera* lock = nullptr;
    VirtualCameraController* cameras = nullptr;
    ReplayCameraController controller;
};

TEST_F(ReplayCameraControllerTest, FreeFlightLeavesThePlayerAndSwitchingBackAsksForItOnce) {
    int asked = 0;
    // Counts the requests to return to the current player: leaving for free flight must raise
    // none, coming back exactly one.
    controller.OnForceToCurrentPlayer.Add([&] { ++asked; });
    controller.SetIsCameraFree(true);
    EXPECT_EQ(asked, 0);
    for (Engine::FreeLookCamera* camera : {freeLook, lock}) {
        EXPECT_FALSE(camera->Follow);
        EXPECT_FALSE(camera->LookAt);
    }
    controller.SetIsCameraFree(false);
    EXPECT_EQ(asked, 1);
}

TEST_F(ReplayCameraControllerTest, MovesBothCamerasAlongTheCamerasOwnAxesBySpeedAndScale) {
    controller.SetIsCameraFree(true);
    // One unit forward times speed 0.5 times the starting scale of 1 gives 0.5 along Z.
    controller.Fly({0, 0, 1}, {0, 0}, false);
    for (Engine::FreeLookCamera* camera : {freeLook, lock})
        EXPECT_NEAR(glm::length(camera->Owner().Position() - Vec3(0, 0, 0.5F)), 0, 1e-5F);

    controller.ScaleSpeed(1); // faster: scale 1.5
    // 1 times 0.5 times 1.5 is 0.75. Z is back at 0 because the move starts from the main camera,
    // still at the origin, and not from where the last Fly left the free-look cameras.
    controller.Fly({1, 0, 0}, {0, 0}, false);
    EXPECT_NEAR(glm::length(freeLook->Owner().Position() - Vec3(0.75F, 0, 0)), 0, 1e-5F) << "from the main camera";

    // Turning is only while the rotation button is held, and only by the rotation speed.
    const Quat before = freeLook->Owner().Rotation();
    controller.Fly({0, 0, 0}, {900, 0}, false);
    // The absolute value is needed because a quaternion and its negative stand for the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(freeLook->Owner().Rotation(), before)), 1, 1e-5F);
    // 900 units of turn come out as 90 degrees, a tenth of a degree each, although the move scale
    // is still 1.5.
    controller.Fly({0, 0, 0}, {900, 0}, true);
    EXPECT_NEAR(glm::dot(freeLook->Owner().Forward(), Vec3(1, 0, 0)), 1, 1e-4F) << "90 degrees to the right";
}

TEST_F(ReplayCameraControllerTest, TheSpeedScaleStopsAtItsEnds) {
    EXPECT_EQ(controller.CameraMoveSpeedScale(), 1);
    for (int i = 0; i < 8; ++i)
        controller.ScaleSpeed(1);
    EXPECT_EQ(controller.CameraMoveSpeedScale(), 10);
    for (int i = 0; i < 14; ++i)
        controller.ScaleSpeed(-1);
    // The lower end stays above zero, so the camera can still creep at the slowest setting.
    EXPECT_EQ(controller.CameraMoveSpeedScale(), 0.001F);
}

} // namespace
} // namespace Dravik::ZQ
