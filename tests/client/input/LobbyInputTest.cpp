/*
 * Plays key events through frames and checks what InputSource then reports: the stick, the same
 * stick turned by the camera's yaw, and the camera's rotation. Escape switches both look actions
 * together, so a key pressed while they are off must leave the rotation at zero.
 */
#include "client/input/LobbyInputManager.h"
#include "tests/client/input/InputTestFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Engine::Key;
using Engine::KeyEvent;

class LobbyInput : public InputFixture {};

TEST_F(LobbyInput, TheStickMovesAlongTheCamerasYaw) {
    InputSource source;
    EXPECT_EQ(source.CameraRotation(), Vec2(0, 0));
    EXPECT_EQ(source.MoveJoystickValue(), Vec2(0, 0));
    Frame({KeyEvent{Key::W}});
    EXPECT_EQ(source.MoveJoystickValue(), source.JoystickValue());
    source.Manager().SetCameraRotation({90, 0});
    EXPECT_NEAR(source.MoveJoystickValue().x, 1, 1e-5f);
    EXPECT_NEAR(source.MoveJoystickValue().y, 0, 1e-5f);
    // Yaw wraps into one full turn, so -30 becomes 330, while pitch is clamped, so 100 becomes 90.
    source.Manager().SetCameraRotation({-30, 100});
    EXPECT_EQ(source.CameraRotation(), Vec2(330, 90));
}

TEST_F(LobbyInput, EscapeSwitchesLookingOffAndOn) {
    InputSource source;
    ZQInputActions& actions = Manager().InputWrapper();
    Frame({KeyEvent{Key::Escape}, KeyEvent{Key::Escape, false}});
    EXPECT_FALSE(actions.GameplayCommon().LookMouse().IsEnabled());
    EXPECT_FALSE(actions.GameplayCommon().LookStick().IsEnabled());
    Frame({KeyEvent{Key::I}});
    EXPECT_EQ(source.CameraRotation(), Vec2(0, 0));
    Frame({KeyEvent{Key::I, false}, KeyEvent{Key::Escape}, KeyEvent{Key::Escape, false}});
    EXPECT_TRUE(actions.GameplayCommon().LookMouse().IsEnabled());
    EXPECT_EQ(source.Manager().ModelRotation(), Vec2(0, 0));
}

} // namespace
} // namespace Dravik::ZQ
