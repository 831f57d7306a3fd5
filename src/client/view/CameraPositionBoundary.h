#pragma once

#include "engine/camera/CameraExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsListener.h"

#include <cstdint>

namespace Dravik::ZQ {

class PlayerController;

/// A ceiling for the height of the virtual camera on its object, in world units.
class CameraPositionBoundary final : public Engine::CameraExtension {
public:
    float PositionYMax() const { return _positionYMax; }

    void AfterStage(Engine::CameraStage stage, Engine::CameraState& state) override;
    void Describe(Engine::Schema& schema) override;

private:
    float _positionYMax = 5;
};

/// Hides a piece of scenery while the camera keeps reporting it in the way, and brings it back 0.2 s after the last
/// report.
class TransparentCameraBlocker final : public Engine::Component {
public:
    static constexpr float HideSeconds = 0.2f;

    /// The object that is hidden.
    void SetObjParent(Engine::SceneObject* object);
    void HideObject();
    bool IsHidden() const { return _isHidden; }
    void HideObjectAction(bool hidden);

    void Describe(Engine::Schema& schema) override;

private:
    void Update() override;

    Engine::Ref<Engine::SceneObject> _objParent;
    bool _isHidden = false;
    float _timer = 0;
};

/// On the camera: hides the scenery between the camera and its player, and whatever stays inside the camera's trigger
/// volume. The line to the player is tested only once `Init` has named the player.
class CameraBlockingDetect final : public Engine::Component, public Engine::IPhysicsListener {
public:
    void Init(int64_t myPlayerID, PlayerController* playerController);
    bool IsInit() const { return _isInit; }

    void OnTriggerStayed(Engine::Collider& other) override;

private:
    void Update() override;
    static void HideBlocker(Engine::SceneObject& hit);

    int64_t _myPlayerID = 0;
    Engine::Ref<PlayerController> _myPlayerController;
    bool _isInit = false;
};

} // namespace Dravik::ZQ
