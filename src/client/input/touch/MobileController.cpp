/*
 * Turns presses on HUD buttons into values of a virtual device, and keeps the touch controls in
 * line with the device, the player's pad settings and the state of the interact action. A press
 * comes in through the pointer handlers and goes out through Send, which lets only changes of
 * state pass. The controller hides itself in Awake on the wrong kind of device. Start applies the
 * current pad size and type and then subscribes to their changes, and OnDestroyed takes back only
 * what Start subscribed.
 */
#include "client/input/touch/MobileController.h"

#include "client/input/InputSystemManager.h"
#include "client/input/ZQInputActions.h"
#include "client/input/touch/JoyStick.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Dravik::ZQ {

void OnScreenButton::Describe(Schema& schema) {
    schema("ControlPath", _controlPath);
}

void OnScreenButton::Send(bool pressed) {
    // A release without a press ends here, so disabling a button that was never touched creates no
    // control and registers no device.
    if (pressed == _isPressed)
        return;
    // The control is made at the first press and reused afterwards. The on-screen device is
    // registered before the control that belongs to it.
    if (!_control) {
        ZQInputActions::RegisterOnScreenDevice();
        _control = std::make_unique<Engine::VirtualControl>(_controlPath);
    }
    _isPressed = pressed;
    _control->Send(pressed ? 1.0f : 0.0f);
}

void OnScreenButton::OnPointerDown(const Engine::PointerEvent& event) {
    // The first finger keeps the button. If finger 1 holds it and finger 2 taps it, the id stays
    // 1, so the lift of finger 2 does not match and only the lift of finger 1 releases it.
    if (_isPressed)
        return;
    _pointerId = event.PointerId;
    Send(true);
}

void OnScreenButton::OnPointerUp(const Engine::PointerEvent& event) {
    if (event.PointerId == _pointerId)
        Send(false);
}

void OnScreenButton::OnDisabled() {
    // Nothing stays held by a button that is gone.
    Send(false);
}

void MobileActionBtn::Describe(Schema& schema) {
    schema("ImageTarget", _imageTarget)("ButtonTarget", _buttonTarget);
}

UI::AtlasImage* MobileActionBtn::ImageTarget() {
    // Without an authored target the component on the same object is used. A found one is kept,
    // while a failed lookup is tried again at the next call, so callers must accept null.
    if (!_imageTarget)
        _imageTarget = Owner().GetComponent<UI::AtlasImage>();
    return _imageTarget.Get();
}

UI::AtlasButton* MobileActionBtn::ButtonTarget() {
    if (!_buttonTarget)
        _buttonTarget = Owner().GetComponent<UI::AtlasButton>();
    return _buttonTarget.Get();
}

void MobileActionBtn::SetSpriteName(const std::string& name) {
    if (UI::AtlasImage* image = ImageTarget())
        image->SetSpriteName(name);
}

void MobileActionBtnInteract::Describe(Schema& schema) {
    MobileActionBtn::Describe(schema);
    schema("UIEffect", _uiEffect)("HighlightTween", _highlightTween);
}

void MobileActionBtnInteract::SetSpriteName(const std::string& name) {
    if (name == _spriteName)
        return;
    _spriteName = name;
    MobileActionBtn::SetSpriteName(name);
}

void MobileActionBtnInteract::SetButtonUsable(bool value) {
    // The state starts as usable, so a first call with true changes nothing and the authored look
    // has to be the usable one.
    if (value == _usable)
        return;
    if (_uiEffect)
        _uiEffect->SetActive(!value);
    if (UI::AtlasButton* button = ButtonTarget())
        button->SetInteractable(value);
    if (Engine::TweenAnimation* highlight = _highlightTween.Get()) {
        if (value) {
            highlight->Restart();
        } else {
            // The rewind puts the highlight back to its start; a pause alone would leave it frozen
            // partway.
            highlight->Pause();
            highlight->Rewind();
        }
    }
    _usable = value;
}

void MobileController::Describe(Schema& schema) {
    schema("ActionBtn", _actionBtn)("InteractButton", _interactButton)(
        "InteractButtonCooldown", _interactButtonCooldown)("LeftJoyStick", _leftJoyStick)(
        "GrindingSpriteName", _grindingSpriteName)("ResurrectSpriteName", _resurrectSpriteName)("ForDesktop",
                                                                                                _isForDesktop);
}

bool MobileController::SuitsThisDevice() const {
    // A handheld suits a set with the flag false (true != false), and any other device suits one
    // with the flag true (false != true).
    return Engine::DeviceInfo::Query().IsHandheld != _isForDesktop;
}

void MobileController::Awake() {
    if (!SuitsThisDevice())
        Owner().SetActive(false);
}

void MobileController::Start() {
    // Without a configuration only a manager that already exists is used. If there is none, the
    // listening flag stays false and OnDestroyed has nothing to undo.
    const auto manager = InputSystemUtility::Config() ? InputSystemManager::Instance() : InputSystemManager::Existing();
    if (!manager)
        return;
    // The events report only later changes, so the present values are applied by hand first.
    OnPadSizeChanged(manager->MobilePadSize());
    OnPadTypeChanged(manager->MobilePadType());
    manager->OnChangeMobilePadSize.Add(this, &MobileController::OnPadSizeChanged);
    manager->OnChangeMobilePadType.Add(this, &MobileController::OnPadTypeChanged);
    _isListening = true;
}

void MobileController::OnDestroyed() {
    if (!_isListening)
        return;
    if (const auto manager = InputSystemManager::Existing()) {
        manager->OnChangeMobilePadSize.Remove(this, &MobileController::OnPadSizeChanged);
        manager->OnChangeMobilePadType.Remove(this, &MobileController::OnPadTypeChanged);
    }
}

void MobileController::OnPadTypeChanged(JoystickType type) {
    if (_leftJoyStick && _leftJoyStick->LeftJoyStick())
        _leftJoyStick->LeftJoyStick()->SetMode(type);
}

void MobileController::OnPadSizeChanged(float size) {
    if (_leftJoyStick && _leftJoyStick->LeftJoyStick())
        _leftJoyStick->LeftJoyStick()->UpdateScale(size);
}

MobileActionBtn* MobileController::ButtonAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _actionBtn.size())
        return nullptr;
    // An empty entry gives null just as a bad index does, so callers need to check only the
    // pointer.
    return _actionBtn[static_cast<size_t>(index)].Get();
}

void MobileController::ShowButton(int32_t index, bool visible) {
    if (MobileActionBtn* button = ButtonAt(index))
        button->Owner().SetActive(visible);
}

void MobileController::SetActionSpriteName(int32_t index, const std::string& spriteName) {
    if (MobileActionBtn* button = ButtonAt(index))
        button->SetSpriteName(spriteName);
}

std::string MobileController::CooldownText(int32_t cooldown) {
    // Logic frames run at 20 a second; halves round away from zero.
    const double seconds = cooldown / 20.0;
    // The floor settles halves before formatting: 45 frames are 2.25 s, which becomes 23 / 10 and
    // reads "2.3", where formatting 2.25 directly would give "2.2". The unrounded value picks the
    // branch, so 199 frames (9.95 s) read "10.0" and 200 read "10".
    if (seconds < 10)
        return fmt::format("{:.1f}", std::floor(seconds * 10 + 0.5) / 10);
    return fmt::format("{:.0f}", std::floor(seconds + 0.5));
}

void MobileController::SetInteractable(bool usable, int32_t targetType, int32_t cooldown) {
    if (_interactButtonCooldown) {
        _interactButtonCooldown->Owner().SetActive(cooldown > 0);
        _interactButtonCooldown->SetValue(UI::LocalizeUtility::SecondsText(CooldownText(cooldown)));
    }
    if (!_interactButton)
        return;
    // Any other target type leaves the last icon in place.
    if (targetType == TransferPoint)
        _interactButton->SetSpriteName(_grindingSpriteName);
    else if (targetType == ResurrectPoint)
        _interactButton->SetSpriteName(_resurrectSpriteName);
    _interactButton->SetButtonUsable(usable);
}

} // namespace Dravik::ZQ
