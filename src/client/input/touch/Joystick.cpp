/*
 * Turns one finger's position over a background image into a direction of length 0 to 1, and moves
 * a handle and an arrow to match. A joystick registers with the touch manager while enabled; the
 * first finger down becomes its prime pointer, and others are ignored until that one is released.
 * Moves are measured against the background, then passed through HandleInput, which the variants
 * extend to drag the background along. The variants also place, show or hide the background around
 * the base class's down and up handling, so the order of those calls matters.
 */
#include "client/input/touch/Joystick.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/math/Rotation.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

using Engine::UIRect;

constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

void Joystick::Describe(Schema& schema) {
    schema("HandleRange", _handleRange)("DeadZone", _deadZone)("AxisOptions", _axisOptions)("SnapX", _snapX)(
        "SnapY", _snapY)("Background", _background)("Handle", _handle)("PointArrow", _pointArrow)("ArrowMinDistance",
                                                                                                  _arrowMinDistance);
}

float Joystick::Horizontal() const {
    return _snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x;
}

float Joystick::Vertical() const {
    return _snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y;
}

// Succeeds only while no finger holds the stick, so a second finger cannot take it over.
bool Joystick::TryUpdatePrimePointer(int pointerID) {
    if (_primePointerID != NoPointer)
        return false;
    _primePointerID = pointerID;
    return true;
}

bool Joystick::TryClearPrimePointer(int pointerID) {
    if (_primePointerID != pointerID)
        return false;
    _primePointerID = NoPointer;
    return true;
}

void Joystick::OnEnabled() {
    _primePointerID = NoPointer;
    const auto touch = EnhancedTouchManager::Instance();
    if (!touch)
        return;
    touch->EnableTouchSupport(TouchKey());
    touch->AddOnFingerDownHandler(&Owner(), {this, &Joystick::OnFingerDownHandler});
    touch->AddOnFingerMoveHandler(&Owner(), {this, &Joystick::OnFingerMoveHandler});
    touch->AddOnFingerUpHandler(&Owner(), {this, &Joystick::OnFingerUp});
}

void Joystick::OnDisabled() {
    // Null releases the stick whichever finger holds it; a stick disabled in mid-push would
    // otherwise keep its last direction.
    OnFingerUpHandler(nullptr);
    const auto touch = EnhancedTouchManager::Existing();
    if (!touch)
        return;
    touch->DisableTouchSupport(TouchKey());
    // The object and the method must be the same pairs that OnEnabled added, or the removal finds
    // no match.
    touch->RemoveOnFingerDownHandler(&Owner(), {this, &Joystick::OnFingerDownHandler});
    touch->RemoveOnFingerMoveHandler(&Owner(), {this, &Joystick::OnFingerMoveHandler});
    touch->RemoveOnFingerUpHandler(&Owner(), {this, &Joystick::OnFingerUp});
}

void Joystick::Start() {
    // A negative range would move the handle away from the finger, and no length could fall within
    // a negative dead zone.
    _handleRange = std::abs(_handleRange);
    _deadZone = std::abs(_deadZone);
    if (!Owner().FindInParents<Engine::Canvas>())
        Engine::EngineLog::Error("The Joystick is not placed inside a canvas");
    if (_handle)
        UIRect::Of(*_handle).SetOffset({0, 0});
    if (_pointArrow) {
        UIRect::Of(*_pointArrow).SetOffset({0, 0});
        _pointArrow->SetActive(false);
    }
}

void Joystick::OnFingerDownHandler(const Touch& finger) {
    if (TryUpdatePrimePointer(finger.Finger))
        OnFingerMoveHandler(finger);
}

void Joystick::OnFingerMoveHandler(const Touch& finger) {
    if (!IsPrimePointer(finger.Finger) || !_background)
        return;
    const UIRect& background = UIRect::Of(*_background);
    const Engine::Rect area = background.ScreenArea();
    const Vec2 centre = area.Center();
    const Vec2 halfOnScreen = area.Size() / 2.0f;
    // An area without width or height would make the division below divide by zero.
    if (halfOnScreen.x <= 0 || halfOnScreen.y <= 0)
        return;
    // Measured in half-sizes of the background: with an area 200 wide centred at x 300, a finger
    // at x 350 gives 0.5, and one at x 400 gives 1.
    _input = (finger.Position - centre) / halfOnScreen;
    // Taken before the axis limit and the clamp in HandleInput, so the arrow can follow the finger
    // past the rim while the input stays within 1.
    const float arrowDistance = std::max(_arrowMinDistance, Engine::Length(_input));
    if (_axisOptions == AxisOptions::Horizontal)
        _input.y = 0;
    else if (_axisOptions == AxisOptions::Vertical)
        _input.x = 0;
    const Vec2 half = background.Size() / 2.0f;
    // Must come before the handle is placed, since it rewrites _input. The half-size passed here
    // is in the background's own units, not in screen pixels.
    HandleInput(Engine::Length(_input), Engine::Normalized(_input), half);
    if (_handle)
        UIRect::Of(*_handle).SetOffset(_handleRange * half * _input);
    if (_pointArrow) {
        const Vec2 arrow = arrowDistance * half * Engine::Normalized(_input);
        UIRect::Of(*_pointArrow).SetOffset(arrow);
        _pointArrow->SetActive(arrow != Vec2{0, 0});
        // Its up side points at the finger.
        const Vec2 toFinger = finger.Position - centre;
        if (toFinger != Vec2{0, 0})
            _pointArrow->SetLocalRotation(
                Engine::AngleAxis(std::atan2(-toFinger.x, toFinger.y) * kDegreesPerRadian, {0, 0, 1}));
    }
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/) {
    if (magnitude <= _deadZone)
        _input = {0, 0};
    else if (magnitude > 1)
        _input = normalised;
}

void Joystick::OnFingerUpHandler(const Touch* finger) {
    if (finger && !IsPrimePointer(finger->Finger))
        return;
    _primePointerID = NoPointer;
    _input = {0, 0};
    if (_handle)
        UIRect::Of(*_handle).SetOffset({0, 0});
    if (_pointArrow) {
        UIRect::Of(*_pointArrow).SetOffset({0, 0});
        _pointArrow->SetActive(false);
    }
}

// Limited to one axis, a value snaps to -1 or 1. With both axes, the angle from straight up picks
// one of eight directions: (0.5, 0.5) lies at 45 degrees and keeps both parts, while (0.1, 0.9)
// lies at about 6 degrees, so its horizontal part becomes 0.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0)
        return 0;
    const float sign = value > 0 ? 1.0f : -1.0f;
    if (_axisOptions != AxisOptions::Both)
        return sign;
    // Rounding can carry a unit vector's part slightly past 1, for which acos would give NaN;
    // hence the clamp.
    const float angle = Engine::Length(_input) > 0
                            ? std::acos(std::clamp(Engine::Normalized(_input).y, -1.0f, 1.0f)) * kDegreesPerRadian
                            : 0;
    if (snapAxis == AxisOptions::Horizontal)
        return angle < 22.5f || angle > 157.5f ? 0 : sign;
    return angle > 67.5f && angle < 112.5f ? 0 : sign;
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
    return _background ? UIRect::Of(*_background).OffsetAt(screenPoint) : Vec2{0, 0};
}

void Joystick::ShowBackground(bool isShown) {
    if (_background)
        _background->SetActive(isShown);
}

void FloatingJoystick::Start() {
    Joystick::Start();
    ShowBackground(false);
}

void FloatingJoystick::OnFingerDownHandler(const Touch& finger) {
    // True while no finger holds the stick. It must be tested before the base class claims the
    // finger, and it keeps a second finger from moving the background. The background goes under
    // the finger first, because the base class then measures the finger against it.
    if (IsPrimePointer(NoPointer) && _background) {
        UIRect::Of(*_background).SetOffset(ScreenPointToAnchoredPosition(finger.Position));
        ShowBackground(true);
    }
    Joystick::OnFingerDownHandler(finger);
}

void FloatingJoystick::OnFingerUpHandler(const Touch* finger) {
    // Repeated from the base class because the background is hidden before that check is reached;
    // another finger's release must not hide it.
    if (finger && !IsPrimePointer(finger->Finger))
        return;
    ShowBackground(false);
    Joystick::OnFingerUpHandler(finger);
}

void DynamicJoystick::Describe(Schema& schema) {
    Joystick::Describe(schema);
    schema("MoveThreshold", _moveThreshold);
}

void DynamicJoystick::Start() {
    _moveThreshold = std::abs(_moveThreshold);
    FloatingJoystick::Start();
}

// Moves the background by the part of the push beyond the threshold. With threshold 1, radius 50
// and a push of 1.5 to the right, it moves 25, which leaves the finger exactly one radius from the
// centre.
void DynamicJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
    if (magnitude > _moveThreshold && _background) {
        UIRect& background = UIRect::Of(*_background);
        background.SetOffset(background.Offset() + radius * normalised * (magnitude - _moveThreshold));
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

void VariableJoystick::Describe(Schema& schema) {
    Joystick::Describe(schema);
    schema("MoveThreshold", _moveThreshold)("JoystickType", _joystickType);
}

void VariableJoystick::Start() {
    Joystick::Start();
    // The laid-out place is saved before SetMode, which puts a fixed stick back there.
    if (_background)
        _fixedPosition = UIRect::Of(*_background).Offset();
    SetMode(_joystickType);
}

// Fixed returns the background to its saved place and shows it; the other modes hide it until a
// finger goes down.
void VariableJoystick::SetMode(JoystickType type) {
    _joystickType = type;
    if (type == JoystickType::Fixed) {
        if (_background)
            UIRect::Of(*_background).SetOffset(_fixedPosition);
        ShowBackground(true);
    } else {
        ShowBackground(false);
    }
}

// In the other modes the position is only stored, and applies at the next switch to Fixed.
void VariableJoystick::SetFixPosition(Vec2 position) {
    _fixedPosition = position;
    if (_joystickType == JoystickType::Fixed && _background)
        UIRect::Of(*_background).SetOffset(position);
}

void VariableJoystick::OnFingerDownHandler(const Touch& finger) {
    if (_joystickType != JoystickType::Fixed && IsPrimePointer(NoPointer) && _background) {
        UIRect::Of(*_background).SetOffset(ScreenPointToAnchoredPosition(finger.Position));
        ShowBackground(true);
    }
    Joystick::OnFingerDownHandler(finger);
}

void VariableJoystick::OnFingerUpHandler(const Touch* finger) {
    if (finger && !IsPrimePointer(finger->Finger))
        return;
    // A fixed stick stays visible after release.
    if (_joystickType != JoystickType::Fixed)
        ShowBackground(false);
    Joystick::OnFingerUpHandler(finger);
}

void VariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius) {
    // Only the Dynamic mode drags the background; in the others a finger beyond the rim just gives
    // full push.
    if (_joystickType == JoystickType::Dynamic && magnitude > _moveThreshold && _background) {
        UIRect& background = UIRect::Of(*_background);
        background.SetOffset(background.Offset() + radius * normalised * (magnitude - _moveThreshold));
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

void ZQVariableJoystick::ScaleData::Describe(Schema& schema) {
    schema("Scale", Scale)("ArrowMinDistance", ArrowMinDistance);
}

void ZQVariableJoystick::Describe(Schema& schema) {
    VariableJoystick::Describe(schema);
    schema("ScaleObjs", _scaleObjs)("ScaleDatas", _scaleDatas);
}

void ZQVariableJoystick::Start() {
    if (_scaleDatas.empty())
        _scaleDatas.push_back({});
    VariableJoystick::Start();
}

void ZQVariableJoystick::UpdateScale(float scale) {
    // Matches the scale by exact equality. An unlisted scale takes the arrow distance of the first
    // step, but is still applied to the objects as given. The empty case covers a call made before
    // Start has added a default step.
    const auto exact = std::ranges::find(_scaleDatas, scale, &ScaleData::Scale);
    const ScaleData step = exact != _scaleDatas.end() ? *exact
                           : _scaleDatas.empty()      ? ScaleData{}
                                                      : _scaleDatas.front();
    SetArrowMinDistance(step.ArrowMinDistance);
    for (const Ref<SceneObject>& object : _scaleObjs) {
        if (object)
            object->SetLocalScale({scale, scale, scale});
    }
    _currJoystickScale = scale;
}

} // namespace Dravik::ZQ
