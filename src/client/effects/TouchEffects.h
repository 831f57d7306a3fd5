#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <vector>

namespace Dravik::Engine {
class UIRect;
}

namespace Dravik::ZQ::UI {
class UIPressMotion;
}

namespace Dravik::ZQ {

using UI::UIPressMotion;

/// Turns presses of the screen into a tap, drag notices and a drag end. A press held longer than `_holdTimeLimit`
/// is a drag. Points are screen pixels (x, y, 0).
class TouchEffectInput : public Component {
public:
    Event<Vec3> OnScreenTouch;
    Event<Vec3> OnScreenTouchMove;
    Event<> OnScreenTouchMoveEnd;
    /// Raised at every assignment, changed or not.
    Event<bool> OnFirstTouchOnUI;

    bool IsFirstTouchOnUI() const { return _isFirstTouchOnUI; }
    void SetIsFirstTouchOnUI(bool value);

    /// This frame's reading of the device.
    virtual void UpdateTouchMove() {}

    void Describe(Schema& schema) override;

protected:
    TouchEffectInput();
    void Update() override { UpdateTouchMove(); }
    void OnDestroyed() override;

    void Began(Vec2 point);
    void Moved(Vec2 point, float seconds);
    void Ended(Vec2 point);

    float _holdTimeLimit = 0.2f;
    bool _readyToClick = false;
    bool _isFirstTouchOnUI = false;
    float _holdTime = 0;
};

/// Reads fingers, while it holds a request for finger tracking. A finger at rest stays a tap however long it rests.
class MobileTouchEffectInput final : public TouchEffectInput {
public:
    void UpdateTouchMove() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Reads the left mouse button: holding it still still counts the time.
class PCTouchEffectInput final : public TouchEffectInput {
public:
    void UpdateTouchMove() override;
};

/// Plays a pooled press animation where the player taps, on the canvas above its effect root.
class TouchEffectManager final : public Component {
public:
    static TouchEffectManager* Instance() { return _instance; }

    void SwitchTouchEffect(bool isOn);
    const std::vector<Ref<UIPressMotion>>& Effects() const { return _effectList; }

    void OnScreenTouch(Vec3 point);
    void OnScreenTouchMove(Vec3 point);
    void OnScreenTouchMoveEnd() {}

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void ComputeMapping();
    UIPressMotion* CreateEffect();
    SceneObject& Copy(const SceneObject& original);

    static inline Ref<TouchEffectManager> _instance;

    Ref<TouchEffectInput> _touchEffectInput;
    Ref<SceneObject> _pressEffect;
    Ref<SceneObject> _dragEffect;
    Ref<SceneObject> _effectRoot;
    Ref<Engine::UIRect> _canvasRectTrans;
    int _totalEffect = 5;
    std::vector<Ref<UIPressMotion>> _effectList;
    Vec3 _screenOffset{0};
    float _pointScaler = 1;
};

} // namespace Dravik::ZQ
