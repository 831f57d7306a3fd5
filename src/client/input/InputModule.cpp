/*
 * Registers the input components and sets up the frame hooks of the input module. One hook polls
 * the window's focus in every input phase and passes it to `OnFocusChanged`, which compares it
 * with the remembered state; the other drops the configurations at shutdown.
 */
#include "client/input/InputModule.h"

#include "client/input/ConfigHelper.h"
#include "client/input/InputActionState.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/touch/JoyStick.h"
#include "client/input/touch/MobileController.h"
#include "client/input/touch/MouseInputEvent.h"
#include "client/input/touch/UICustomizeSetting.h"
#include "client/settings/SystemSettingConfig.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"

namespace Dravik::ZQ {
namespace {

// Begins as true, so a window that is already unfocused at the first poll counts as having lost
// focus.
bool& HadFocus() {
    static bool hadFocus = true;
    return hadFocus;
}

void WatchFocus() {
    const Engine::Window* window = Engine::Window::Current();
    if (!window)
        return;
    OnFocusChanged(window->HasFocus());
}

} // namespace

void RegisterInput(Engine::TypeRegistry& types) {
    types.Add<Joystick, FixedJoystick, FloatingJoystick, DynamicJoystick, VariableJoystick, ZQVariableJoystick,
              JoyStick>();
    types.Add<OnScreenButton, MobileActionBtn, MobileActionBtnInteract, MobileController, UICustomizeSetting,
              UIJoystickSetting, MouseInputEvent, KeyboardInputEvent, ConfigHelper>();
}

void StartInputModule() {
    MouseDragBindings::Register();
    HadFocus() = true;
    // Before the input system reads this frame's events, so that a release that arrives with the focus counts.
    Engine::FrameLoop::AddHook(Engine::Phase::Input, WatchFocus, -1);
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        InputSystemUtility::ResetConfig();
        SystemSettingUtility::ResetConfig();
    });
}

// Called with the state rather than the change, so it finds the edge itself: polls of true, false,
// false reset the input once, at the second.
void OnFocusChanged(bool hasFocus) {
    const bool lost = HadFocus() && !hasFocus;
    HadFocus() = hasFocus;
    if (!lost)
        return;
    Engine::InputSystem& input = Engine::InputSystem::Get();
    // Read before the reset and put back after it, so that finger tracking keeps its setting
    // whatever the reset does to it.
    const bool isTrackingFingers = input.IsTrackingFingers();
    input.Reset();
    input.SetTrackingFingers(isTrackingFingers);
}

} // namespace Dravik::ZQ
