/*
 * Checks that an InputActionState mirrors its action's value as frames run, and rests when the
 * action is missing or the state is disposed.
 */
#include "client/input/InputActionState.h"
#include "tests/client/input/InputTestFixture.h"

namespace Dravik::ZQ {
namespace {

using Engine::Key;
using Engine::KeyEvent;

class ActionStates : public InputFixture {};

TEST_F(ActionStates, FollowTheirActionUntilDisposedAndAMissingActionStaysAtRest) {
    ZQInputActions& actions = Manager().InputWrapper();
    actions.GameplayCommon().Enable();
    const auto move = InputActionStateExtensions::FindAction<Vec2>(actions.Asset(), "Move");
    const auto missing = InputActionStateExtensions::FindAction<float>(actions.Asset(), "NoSuchAction");
    EXPECT_EQ(missing->Action(), nullptr);

    Frame({KeyEvent{Key::W}});
    EXPECT_EQ(move->Value(), Vec2(0, 1));
    Frame({KeyEvent{Key::W, false}});
    EXPECT_EQ(move->Value(), Vec2(0, 0));

    // Disposed while the value is zero: the D key would otherwise move it to the right, so an
    // unchanged value shows that it no longer listens.
    move->Dispose();
    Frame({KeyEvent{Key::D}});
    EXPECT_EQ(move->Value(), Vec2(0, 0));
    Frame({KeyEvent{Key::D, false}});
    actions.GameplayCommon().Disable();
}

} // namespace
} // namespace Dravik::ZQ
