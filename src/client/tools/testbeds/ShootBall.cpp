/*
 * Runs a small shooting range with a movable shooter. Awake makes one base bullet from the
 * template and parks it, and every shot is a copy of that bullet. Update turns the devices into
 * shots and four axis values, then hands the axes to Step, which moves and turns the owner and
 * refreshes the read-out. Step takes its input and time as arguments only, so it can also be
 * driven without devices.
 */
#include "client/tools/testbeds/ShootBall.h"

#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/ViewRandom.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Devices.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Dravik::ZQ {

namespace {

// An axis counts as at rest up to and including this size, whatever its sign.
constexpr float kAxisDeadZone = 0.001f;
/// Mouse axes are the pointer's travel in pixels times this.
constexpr float kMouseAxisPerPixel = 0.1f;

// Opposite keys held together cancel to 0, and two keys for the same direction still give 1, not
// 2.
float KeyAxis(const Engine::KeyboardState& keys, Engine::Key negative, Engine::Key positive, Engine::Key negative2,
              Engine::Key positive2) {
    const bool down = keys.IsDown(negative) || keys.IsDown(negative2);
    const bool up = keys.IsDown(positive) || keys.IsDown(positive2);
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

/// The axis with its sign, no larger than `limit`.
float Limited(float axis, float limit) {
    // The size is cut first and the sign put back after: -0.8 with a limit of 0.5 gives -0.5,
    // while 0.3 stays 0.3.
    return std::copysign(std::min(limit, std::abs(axis)), axis);
}

} // namespace

void ShootBall::Describe(Schema& schema) {
    schema("BulletSizeScale", BulletSizeScale)("BulletObj", BulletObj)("MaxCount", MaxCount)(
        "ShootAnchor", ShootAnchor)("SpeedMax", SpeedMax)("SpeedMin", SpeedMin)("PowerShootScale",
                                                                                PowerShootScale)("LifeTime", LifeTime);
    schema("MoveSpeed", MoveSpeed)("RotateSpeed", RotateSpeed)("MaxMouseAxis", MaxMouseAxis)(
        "PoolStartWorldPos", PoolStartWorldPos)("TextMouseX", TextMouseX)("TextMouseY", TextMouseY)(
        "TextMousePos", TextMousePos)("RefreshPerSec", RefreshPerSec)("ClearMaxPerSec", ClearMaxPerSec);
}

void ShootBall::Awake() {
    // Without a template the base bullet stays unset, and Shoot then returns null.
    if (!BulletObj) {
        SetEnabled(false);
        return;
    }
    SceneObject& base = Engine::Instantiate(BulletObj->Root());
    base.SetPosition(PoolStartWorldPos);
    _baseBullet = &base;
}

SceneObject* ShootBall::Shoot(float speed) {
    SceneObject* base = _baseBullet.Get();
    if (!base || !ShootAnchor)
        return nullptr;
    SceneObject& bullet = Engine::Instantiate(*base);
    // Scaled from the base and not from an earlier shot, so the factor never builds up.
    bullet.SetLocalScale(base->LocalScale() * BulletSizeScale);
    bullet.SetPosition(ShootAnchor->Position());
    // Speed is divided by mass: 10 with a mass of 2 adds 5 to the velocity. The tiny floor avoids
    // a division by zero. A bullet without a body simply stays at the anchor.
    if (auto* body = bullet.GetComponent<Engine::RigidBody>()) {
        // An impulse of the forward axis times the speed.
        body->Velocity += ShootAnchor->Forward() * speed / std::max(body->Mass, 1e-6f);
    }
    // The pointer returned below is good only until this time has run out.
    bullet.DestroyAfter(LifeTime);
    return &bullet;
}

void ShootBall::Update() {
    const Engine::Devices& devices = Engine::Devices::Get();
    const Engine::MouseState& mouse = devices.Mouse();
    if (auto* text = TextMousePos.Get())
        text->SetValue(fmt::format("Ms_Pos: ({:.1f}, {:.1f})", mouse.Position.x, mouse.Position.y));
    if (mouse.WasPressed(Engine::MouseButton::Left))
        Shoot(Engine::ViewRandom::Range(SpeedMin, SpeedMax));
    // With the default values this gives a speed from 10 to 20, against 5 to 10 for the left
    // button.
    if (mouse.WasPressed(Engine::MouseButton::Right))
        Shoot(PowerShootScale * Engine::ViewRandom::Range(SpeedMin, SpeedMax));
    const auto& keys = devices.Keyboard();
    using Engine::Key;
    Step(Engine::Time::Delta(), KeyAxis(keys, Key::A, Key::D, Key::LeftArrow, Key::RightArrow),
         KeyAxis(keys, Key::S, Key::W, Key::DownArrow, Key::UpArrow), mouse.Delta.x * kMouseAxisPerPixel,
         mouse.Delta.y * kMouseAxisPerPixel); // the pointer's travel is already up-positive, as the axis is
}

void ShootBall::Step(float deltaTime, float horizontal, float vertical, float mouseX, float mouseY) {
    SceneObject& self = Owner();
    // The two moves are added without being normalised, so holding both directions goes about 1.41
    // times as far.
    if (std::abs(horizontal) > kAxisDeadZone)
        self.SetLocalPosition(self.LocalPosition() + self.Right() * (MoveSpeed * horizontal * deltaTime));
    if (std::abs(vertical) > kAxisDeadZone)
        self.SetLocalPosition(self.LocalPosition() + self.Forward() * (MoveSpeed * vertical * deltaTime));

    const float x = Limited(mouseX, MaxMouseAxis);
    if (std::abs(x) > kAxisDeadZone) // about the world's vertical axis through its own position
        self.SetRotation(glm::angleAxis(glm::radians(x * deltaTime * RotateSpeed), Vec3{0, 1, 0}) * self.Rotation());
    // Handled after the turn about the vertical, so Right() below already includes that turn.
    const float y = Limited(mouseY, MaxMouseAxis);
    if (std::abs(y) > kAxisDeadZone) // about its own right axis
        self.SetRotation(glm::angleAxis(glm::radians(-y * deltaTime * RotateSpeed), self.Right()) * self.Rotation());

    _refreshClock += deltaTime;
    _clearClock += deltaTime;
    // Comes before the refresh, so a new maximum can start with this frame's reading. The
    // remainder is kept to hold the rhythm: 3.1 seconds with a period of 3 leaves 0.1. A period of
    // 0 or less never clears, which also keeps fmod from a zero divisor.
    if (ClearMaxPerSec > 0 && _clearClock > ClearMaxPerSec) {
        _clearClock = std::fmod(_clearClock, ClearMaxPerSec);
        _maxX = 0;
        _maxY = 0;
    }
    if (RefreshPerSec > 0 && _refreshClock >= RefreshPerSec) {
        _refreshClock = std::fmod(_refreshClock, RefreshPerSec);
        // Taken from the limited axes, so with a limit of 0.5 the read-out ends at 50. Only frames
        // that refresh count toward the maximum.
        const float nowX = std::abs(x * 100);
        const float nowY = std::abs(y * 100);
        _maxX = std::max(_maxX, nowX);
        _maxY = std::max(_maxY, nowY);
        if (auto* text = TextMouseX.Get())
            text->SetValue(fmt::format("Max_MsX: {}, Now: {}", _maxX, nowX));
        if (auto* text = TextMouseY.Get())
            text->SetValue(fmt::format("Max_MsY: {}, Now: {}", _maxY, nowY));
    }
}

} // namespace Dravik::ZQ
