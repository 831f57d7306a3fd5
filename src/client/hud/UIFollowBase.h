#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>

namespace Dravik::Engine {
class Camera;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// A widget of the battle canvas that stands over a point of the scene: it is placed at the anchor's viewport point,
/// clamped into its move board, and shown only on the side of the camera that it allows.
///
/// The board is authored on the canvas's reference size, its limits kept clear of the panels along the screen's
/// edges. On a canvas of another shape, wider at 21:9 or taller at 4:3, each limit keeps its distance to its own edge,
/// as those panels do.
class UIFollowBase : public Component {
public:
    /// The limits of the move board on the canvas as it is now.
    struct Board {
        float MinX = 0;
        float MaxX = 0;
        float MinY = 0;
        float MaxY = 0;
    };

    void SetTargetCamera(Engine::Camera* camera);
    /// Forgets which side of the camera the old target was on and places the widget at once.
    void SetTarget(SceneObject* target);
    void SetMoveBoard(float minX, float maxX, float minY, float maxY);

    void UpdatePostition();
    void ClampPosition();
    Board CurrentBoard();

    /// The main camera when none was set.
    Engine::Camera* ViewPortCamera();
    Engine::UIRect* RectTrans();
    Engine::UIRect* CanvasRect();
    SceneObject* FollowTarget() const { return _followTarget.Get(); }
    /// True also while the widget has never been placed.
    bool IsBackOfCamera() const { return _isBackOfCamera.value_or(true); }
    bool AllowBackOfCamera() const { return _allowBackOfCamera; }
    float MinLocalX() const { return _minLocalX; }
    float MaxLocalX() const { return _maxLocalX; }
    float MinLocalY() const { return _minLocalY; }
    float MaxLocalY() const { return _maxLocalY; }
    virtual Vec3 FollowPosition() const;

    /// The active state the widget takes whenever it may show.
    bool OverrideActive = true;

    void Describe(Schema& schema) override;

protected:
    void LateUpdate() override;
    virtual void OnBackOfCameraChange();
    /// Back to the state of a widget that was never placed.
    void ResetBackOfCamera() { _isBackOfCamera.reset(); }
    bool HasFollowTarget() const { return _followTarget.Get() != nullptr; }
    void SetFollowTarget(SceneObject* target) { _followTarget = target; }
    bool AlwaysFollow() const { return _alwaysFollow; }

    /// Puts the widget where its anchor shows, unclamped.
    void Place();

private:
    bool _alwaysFollow = true;
    bool _isScreenConstraint = true;
    bool _allowFrontOfCamera = true;
    bool _allowBackOfCamera = false;
    float _minLocalX = -960;
    float _maxLocalX = 960;
    float _minLocalY = -540;
    float _maxLocalY = 540;
    Vec3 _positionFix{0, 0, 0};
    Ref<Engine::Camera> _viewPortCamera;
    Ref<SceneObject> _followTarget;
    std::optional<bool> _isBackOfCamera;
    Ref<Engine::UIRect> _rectTrans;
    Ref<Engine::UIRect> _canvasRect;
};

} // namespace Dravik::ZQ
