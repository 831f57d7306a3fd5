#pragma once

#include "client/input/InputActionState.h"
#include "engine/math/Rotation.h"
#include "foundation/events/Event.h"

#include <array>
#include <memory>

namespace Dravik::Engine {
class InputActionSet;
class SceneObject;
struct ActionContext;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class VirtualCameraController;

/// Lets the viewer of a replay leave the followed player and fly the battle's cameras freely. The replay panel owns it
/// and calls `UpdateCamera` once a frame while the camera is free.
class ReplayCameraController {
public:
    struct Data {
        /// Carried for the panel; the flight does not use it.
        float CameraFOVSpeed = 0.1F;
        /// Degrees per unit of rotation input.
        float CameraRotationSpeed = 0.1F;
        /// Distance per unit of move input and per update.
        float CameraMoveSpeed = 0.1F;
        VirtualCameraController* CameraController = nullptr;
        Engine::InputActionSet* InputAsset = nullptr;
    };

    static constexpr std::array<float, 11> _cameraMoveSpeedScaleArray{10,   5,     2.5F,   2,       1.5F,  1,
                                                                      0.5F, 0.25F, 0.125F, 0.0125F, 0.001F};
    static constexpr int32_t DefaultSpeedScaleIndex = 5;

    /// Raised when the flight is switched off, so that the cameras follow the current player again.
    Event<> OnForceToCurrentPlayer;

    ReplayCameraController();
    ~ReplayCameraController();
    ReplayCameraController(const ReplayCameraController&) = delete;
    ReplayCameraController& operator=(const ReplayCameraController&) = delete;

    void Initialize(const Data& data);

    bool IsCameraFree() const { return _isCameraFree; }
    /// On, the cameras stop tracking the player and stay where they are; off raises `OnForceToCurrentPlayer`.
    void SetIsCameraFree(bool free);
    /// One step of the flight: turn while the rotation button is held, then move along the camera's own axes.
    void UpdateCamera();
    /// The step with these inputs: `move` along the camera's right, up and forward axes, and, while `turning`, `turn`
    /// about the world's up axis and the camera's right axis. Not scaled by the frame's time.
    void Fly(const Vec3& move, const Vec2& turn, bool turning);

    VirtualCameraController* CameraController() const { return _data.CameraController; }
    /// The scene's output camera, found on first use; null while the scene has none.
    Engine::SceneObject* MainCamera();
    /// The output camera's world pose; the origin while there is none.
    Vec3 CameraPos();
    Quat CameraRotation();
    float CameraMoveSpeedScale() const {
        return _cameraMoveSpeedScaleArray[static_cast<size_t>(_cameraMoveSpeedScaleIndex)];
    }
    /// Up, while the rotation button is held, is faster; down is slower.
    void ScaleSpeed(float scroll);

private:
    void OnSwitchCamera(const Engine::ActionContext& context);
    void OnSpeedScale(const Engine::ActionContext& context);

    Data _data;
    bool _isCameraFree = false;
    Engine::SceneObject* _mainCamera = nullptr;
    int32_t _cameraMoveSpeedScaleIndex = DefaultSpeedScaleIndex;
    Engine::InputAction* _switchCameraInputAction = nullptr;
    std::unique_ptr<InputActionState<Vec3>> _cameraMoveInputAction;
    std::unique_ptr<InputActionState<Vec2>> _cameraRotationInputAction;
    std::unique_ptr<InputActionState<float>> _enableCameraRotationInputAction;
    Engine::InputAction* _cameraMoveSpeedScaleInputAction = nullptr;
};

} // namespace Dravik::ZQ
