#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

namespace Dravik::Engine {
class AnimStateMachine;
class Camera;
class RigidBody;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class MobileInputController;
class SoftCollision;

/// Walks the showcase's character with one on-screen joystick and orbits its camera with another; switches to a
/// free-flying camera and back.
class PlayerCtrl final : public Component {
public:
    Ref<MobileInputController> LeftCtrl;
    Ref<MobileInputController> RightCtrl;
    Ref<Engine::AnimStateMachine> TgtCtrl;
    Ref<SceneObject> CamPlayerTfm;
    Ref<SceneObject> CamFlyTfm;
    Ref<Engine::RigidBody> TgtRigid;
    Ref<SceneObject> PlayerTfm;
    Ref<SceneObject> PlyaerStartTfm;
    float JumpForceScale = 0.05f;
    float RotStartLimit = 0.05f;
    float RotSpeed = 1;
    float MoveStartLimit = 0.05f;
    float MoveSpeed = 1;

    static inline bool isPlayerCtrl = true;

    void JumpPress();
    void ResetPlayer();
    void ChangeCamFlip() { _camflip = -_camflip; }
    void SetPlayerActive(bool myOn);

    void Describe(Schema& schema) override;

private:
    void Update() override;

    float _camflip = 1;
    Vec3 _posOffset{0};
    Vec3 _dirRight = kRight;
    Quat _rotNew{1, 0, 0, 0};
};

/// Lets the mouse grab soft bodies: a hand follows the pointer, a click casts a ray that grabs the soft collider it
/// hits, moving the mouse drags the hand and the body, and letting go springs the body back.
class GrabCtrl final : public Component {
public:
    Ref<Engine::AnimStateMachine> TgtAnimator;
    Ref<SceneObject> HandTfm;
    Ref<SceneObject> ShootTfm;
    Ref<Engine::Camera> TgtCamera;
    float MaxShootDist = 1;
    float Depth = 1;
    float MoveSpeed = 1;
    Ref<Engine::Text> TxtMouseX;
    Ref<Engine::Text> TxtMouseY;
    Ref<Engine::Text> TxtMouseZ;

    bool IsGrabbing() const { return _isGrabbing; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void Update() override;

    LayerMask _layerDeform;
    Vec3 _mousePos{0};
    bool _isGrabbing = false;
    Ref<SoftCollision> _softCol;
};

} // namespace Dravik::ZQ
