/*
 * Feeds the common and lobby action maps to one manager for as long as an InputSource lives. The
 * source enables the maps, hands them the manager as receiver and undoes both when it goes, so
 * InputSystemManager must exist first and its wrapper must outlast the source.
 */
#include "client/input/LobbyInputManager.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

ZQInputActions& EnabledLobbyMaps() {
    ZQInputActions& actions = InputSystemManager::Instance()->InputWrapper();
    actions.GameplayCommon().Enable();
    actions.GameplayLobby().Enable();
    return actions;
}

} // namespace

LobbyInputManager::LobbyInputManager(ICameraSensitivityProvider* provider, InputAction& lookMouseAction,
                                     InputAction& lookStickAction)
    : BaseInputManager(provider), _lookMouseAction(lookMouseAction), _lookStickAction(lookStickAction) {
    // The mouse turns the lobby's camera only by a drag on the square, which the camera area reports.
    _isNeedCheckCursor = true;
}

// Turns the stick by minus the yaw: at a yaw of 90 degrees, forward (0, 1) becomes (1, 0). A stick
// at rest skips the trigonometry.
Vec2 LobbyInputManager::MoveJoystickValue() const {
    if (Engine::Dot(_joystickValue, _joystickValue) < 1e-10f)
        return _joystickValue;
    const float angle = -RotationValue().x * kRadiansPerDegree;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {cosine * _joystickValue.x - sine * _joystickValue.y, sine * _joystickValue.x + cosine * _joystickValue.y};
}

// Only the start of a press counts, so one press switches once. The two look actions are disabled
// rather than their map, which leaves moving alone.
void LobbyInputManager::OnDisableLook(const ActionContext& context) {
    if (!context.IsStarted())
        return;
    if (_isLookEnabled) {
        _lookMouseAction.Disable();
        _lookStickAction.Disable();
    } else {
        _lookMouseAction.Enable();
        _lookStickAction.Enable();
    }
    _isLookEnabled = !_isLookEnabled;
}

void LobbyInputManager::OnRotateModel(const ActionContext& context) {
    if (context.IsPerformed())
        _modelRotation = context.Read<Vec2>();
}

// _manager is built from _actions, so _actions must stay declared before it.
InputSource::InputSource()
    : _actions(EnabledLobbyMaps()),
      _manager(InputSystemManager::Instance().Get(), _actions.GameplayCommon().LookMouse(),
               _actions.GameplayCommon().LookStick()) {
    _actions.GameplayCommon().SetCallbacks(&_manager);
    _actions.GameplayLobby().SetCallbacks(&_manager);
    _manager.SetCameraRotation({0, 0});
}

// The maps drop the manager before it is disposed, so no later event reaches it.
InputSource::~InputSource() {
    _actions.GameplayCommon().SetCallbacks(nullptr);
    _actions.GameplayCommon().Disable();
    _actions.GameplayLobby().SetCallbacks(nullptr);
    _actions.GameplayLobby().Disable();
    _manager.Dispose();
}

} // namespace Dravik::ZQ
