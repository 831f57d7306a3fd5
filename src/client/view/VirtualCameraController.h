#pragma once

#include "client/devsettings/DebugSettings.h"
#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/Subscription.h"

#include <memory>

namespace Dravik::Engine {
class CameraRig;
class FreeLookCamera;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class CameraNoiseBase;
class CameraShaker;
class CameraSmoothRotator;
class PlayerController;

/// The battle's two virtual cameras, the one the player looks through and the lock-on one, and the rig that shows the
/// live one. Hits and actions shake the live camera through it. While it lives it answers the developer page about
/// the orbits of the cameras' three rigs, changes them on both cameras and gives them back to the character's.
class VirtualCameraController final : public ClientUpdateSystem {
public:
    Engine::FreeLookCamera* FreeLookCamera() const;
    Engine::FreeLookCamera* LockCamera() const;
    void SetCameras(Engine::CameraRig* rig, Engine::FreeLookCamera* freeLook, Engine::FreeLookCamera* lock);
    CameraSmoothRotator* FreeLookCameraRotator();
    CameraSmoothRotator* LockCameraRotator();
    /// The lock camera's while locked on, the free-look camera's otherwise.
    CameraShaker* Shaker();
    bool IsLocking() const { return _isLocking; }

    /// The far clip of both lenses.
    void SetCameraDistance(float length);
    /// `value` is (yaw, pitch) in degrees.
    void SetFreeLookRotation(const Vec2& value);
    void SetLockRotation(const Vec2& value);
    void UpdateVirtualCameraPriority(bool isLock);
    void UpdateBrain();
    /// Nothing without a shaker.
    /// Shakes the camera with `noise`; `owner`, if any, is kept for as long as the shake runs.
    void AddNoise(CameraNoiseBase* noise, std::shared_ptr<const void> owner = nullptr);

    /// Points both cameras and the listener at the spectated player once its avatar is in, with the orbits of its
    /// character. The battle manager cannot see the player views, so the cameras follow the change here.
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, const GameCore::GameState& state) override;

    /// Turns the free-look camera each frame: toward the lock-on view while a lock is held, else to the player's look
    /// rotation. Entering or leaving lock-on hands the present view over, so neither mode starts with a jump.
    void PostUpdateClient() override;

    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;

private:
    /// The lenses' far clip follows the quality level: the current one at every start, and each change.
    void Awake() override;
    void OnDestroyed() override;
    void Follow(PlayerController& controller, int32_t characterID);
    /// Both cameras on the object, at once.
    void LookAt(Engine::SceneObject& target);
    void OnGetRigSettings(const CameraRigCallback& top, const CameraRigCallback& middle,
                          const CameraRigCallback& bottom);
    void SetRig(int orbit, float height, float radius, float offset);
    void ResetRig(int orbit, const CameraRigCallback& callback);
    void OnChangeTopRig(const float& height, const float& radius, const float& offset) {
        SetRig(0, height, radius, offset);
    }
    void OnChangeMiddleRig(const float& height, const float& radius, const float& offset) {
        SetRig(1, height, radius, offset);
    }
    void OnChangeBottomRig(const float& height, const float& radius, const float& offset) {
        SetRig(2, height, radius, offset);
    }
    void OnResetTopRig(const CameraRigCallback& callback) { ResetRig(0, callback); }
    void OnResetMiddleRig(const CameraRigCallback& callback) { ResetRig(1, callback); }
    void OnResetBottomRig(const CameraRigCallback& callback) { ResetRig(2, callback); }

    static void SetRotation(Engine::FreeLookCamera* camera, CameraSmoothRotator* rotator, const Vec2& value);

    Engine::Ref<Engine::CameraRig> _rigBrain;
    Engine::Ref<Engine::FreeLookCamera> _freeLookCamera;
    Engine::Ref<Engine::FreeLookCamera> _lockCamera;
    Engine::Ref<CameraSmoothRotator> _freeLookCameraRotator;
    Engine::Ref<CameraSmoothRotator> _lockCameraRotator;
    Engine::Ref<CameraShaker> _freeLookShaker;
    Engine::Ref<CameraShaker> _lockShaker;
    bool _isLocking = false;
    /// The spectated player's character, whose rigs a reset restores; -1 before one is followed.
    int32_t _characterID = -1;
    /// The player the cameras were last sent to; -1 before any.
    int32_t _spectatingPlayerIndex = -1;

    Subscription _changeBottomRigSubscription;
    Subscription _changeMiddleRigSubscription;
    Subscription _changeTopRigSubscription;
    Subscription _getRigSettingsSubscription;
    Subscription _resetBottomRigSubscription;
    Subscription _resetMiddleRigSubscription;
    Subscription _resetTopRigSubscription;
};

} // namespace Dravik::ZQ
