/*
 * Damps a current yaw and pitch toward a target and writes the result to the camera's two axes.
 * SetRotation moves the target and Step closes the distance a little at a time, while a cut sets
 * both rotations and writes them at once.
 */
#include "client/view/CameraSmoothRotator.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "engine/assets/Schema.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace Dravik::ZQ {

namespace {

constexpr float kMinSpeed = 0.001f;
constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

} // namespace

void CameraSmoothRotator::Describe(Engine::Schema& schema) {
    schema("FreeLookCamera", _freeLookCamera)("PositionDamp", _positionDamp);
}

Engine::FreeLookCamera* CameraSmoothRotator::Camera() const {
    return _freeLookCamera.Get();
}

void CameraSmoothRotator::SetCamera(Engine::FreeLookCamera* camera) {
    _freeLookCamera = camera;
}

void CameraSmoothRotator::SetRotation(const Vec2& value, bool cut) {
    if (cut)
        CutToRotation(value);
    else
        _targetPosition = value;
}

void CameraSmoothRotator::CutToRotation(const Vec2& value) {
    _currentPosition = _targetPosition = value;
    Apply();
}

void CameraSmoothRotator::Update() {
    Step(Engine::Time::Delta());
}

void CameraSmoothRotator::Step(float deltaTime) {
    const float apart = std::abs(_currentPosition.x - _targetPosition.x);
    // More than half a turn apart, the target is moved by a full turn so that the damping takes
    // the short way. From 350 to 10 they are 340 apart, so the target becomes 370 and the yaw
    // climbs by 20 instead of falling by 340.
    if (apart > 360 - apart)
        _targetPosition.x += _targetPosition.x < _currentPosition.x ? 360 : -360;
    _currentPosition.x = EngineMathUtility::SmoothDamp(_currentPosition.x, _targetPosition.x, _currentVelocityX,
                                                       _positionDamp, deltaTime, kMinSpeed, kNoMaxSpeed);
    _currentPosition.y = EngineMathUtility::SmoothDamp(_currentPosition.y, _targetPosition.y, _currentVelocityY,
                                                       _positionDamp, deltaTime, kMinSpeed, kNoMaxSpeed);
    // Brings the yaw back into one turn: 365 becomes 5, and the next step then takes the target
    // from 370 back to 10.
    _currentPosition.x = std::fmod(_currentPosition.x, 360.0f);
    if (_currentPosition.x < 0)
        _currentPosition.x += 360;
    Apply();
}

void CameraSmoothRotator::Apply() const {
    if (Engine::FreeLookCamera* camera = _freeLookCamera.Get()) {
        camera->HorizontalAxis = _currentPosition.x;
        camera->VerticalAxis = VerticalAxisOf(_currentPosition.y);
    }
}

} // namespace Dravik::ZQ
