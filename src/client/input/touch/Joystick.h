#pragma once

#include "client/input/InputSystemConfig.h"
#include "client/input/touch/EnhancedTouchManager.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <climits>
#include <vector>

namespace Dravik::ZQ {

enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
ZQ_ENUM_NAMES(AxisOptions, Both, Horizontal, Vertical);

/// The on-screen joystick: a background with a knob that follows one finger, the prime pointer, from its touch to its
/// lift. Its direction lies within the unit circle and is zero inside the dead zone. Fingers come from
/// `EnhancedTouchManager`, which the joystick asks for while it is enabled.
class Joystick : public Component {
public:
    static constexpr int NoPointer = INT_MAX;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return _handleRange; }
    float DeadZone() const { return _deadZone; }
    AxisOptions Axes() const { return _axisOptions; }
    void SetArrowMinDistance(float value) { _arrowMinDistance = value; }

    /// The point in the coordinates of the background's offset (its anchored position).
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPoint) const;

    bool IsPrimePointer(int pointerID) const { return _primePointerID == pointerID; }
    bool TryUpdatePrimePointer(int pointerID);
    bool TryClearPrimePointer(int pointerID);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Start() override;

    virtual void OnFingerDownHandler(const Touch& finger);
    void OnFingerMoveHandler(const Touch& finger);
    /// Null is a full release.
    virtual void OnFingerUpHandler(const Touch* finger);
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius);

    void ShowBackground(bool isShown);

    Ref<SceneObject> _background;
    Ref<SceneObject> _handle;
    Ref<SceneObject> _pointArrow;
    Vec2 _input{0, 0};

private:
    void OnFingerUp(const Touch& finger) { OnFingerUpHandler(&finger); }
    float SnapFloat(float value, AxisOptions snapAxis) const;
    int32_t TouchKey() const { return static_cast<int32_t>(InstanceId()); }

    float _handleRange = 1;
    float _deadZone = 0;
    AxisOptions _axisOptions = AxisOptions::Both;
    bool _snapX = false;
    bool _snapY = false;
    float _arrowMinDistance = 1;
    int _primePointerID = NoPointer;
};

/// A joystick that stays where the HUD put it.
class FixedJoystick final : public Joystick {};

/// A joystick that shows only while a finger holds it, where that finger came down.
class FloatingJoystick : public Joystick {
protected:
    void Start() override;
    void OnFingerDownHandler(const Touch& finger) override;
    void OnFingerUpHandler(const Touch* finger) override;
};

/// A floating joystick that the finger drags along once it goes past the move threshold.
class DynamicJoystick final : public FloatingJoystick {
public:
    float MoveThreshold() const { return _moveThreshold; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;

private:
    float _moveThreshold = 1;
};

/// A joystick that sits where the HUD put it, comes where the finger lands, or also follows the finger.
class VariableJoystick : public Joystick {
public:
    float MoveThreshold() const { return _moveThreshold; }
    JoystickType Mode() const { return _joystickType; }
    void SetMode(JoystickType type);
    void SetFixPosition(Vec2 position);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnFingerDownHandler(const Touch& finger) override;
    void OnFingerUpHandler(const Touch* finger) override;
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius) override;

private:
    float _moveThreshold = 1;
    JoystickType _joystickType = JoystickType::Fixed;
    Vec2 _fixedPosition{0, 0};
};

/// A variable joystick whose size can be chosen in steps.
class ZQVariableJoystick final : public VariableJoystick {
public:
    struct ScaleData {
        float Scale = 1;
        float ArrowMinDistance = 0.65f;

        void Describe(Schema& schema);
    };

    float CurrJoystickScale() const { return _currJoystickScale; }
    /// Takes the arrow distance of the step of exactly this scale, else of the first step.
    void UpdateScale(float scale);

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    std::vector<Ref<SceneObject>> _scaleObjs;
    std::vector<ScaleData> _scaleDatas;
    float _currJoystickScale = 1;
};

} // namespace Dravik::ZQ
