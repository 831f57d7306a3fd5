#pragma once

#include "battle/state/GameState.h"
#include "battle/state/events/CombatEvents.h"
#include "client/battlescreen/ILockController.h"
#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/core/Layers.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <utility>
#include <vector>

namespace Dravik::Engine {
class Camera;
}

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableBuffData;
}

namespace Dravik::ZQ {

class PlayerController;

/// Locks the camera onto an enemy: measures every player from the spectated player's eye before the session steps,
/// keeps the best candidate while no lock is held, holds or drops a lock by sight, distance and lockability with two
/// grace times, and gives the rotation that turns the camera toward the target.
class LockController final : public ClientUpdateSystem, public ILockController {
public:
    struct LockData {
        Vec3 WorldPosition{0};
        Vec3 NDCPosition{0};
        bool Lockable = false;
        bool Visible = false;
        bool InDistance = false;
        float Priority = 0;
        bool InFrontOfLocalPlayer = false;

        bool CanLock() const { return Lockable && Visible && InDistance; }
    };

    /// Raised every time the target index is set, changed or not.
    Event<int32_t> OnLockTargetIndexChangeEvent;
    bool IsLocking = false;

    void PreUpdateClient() override;
    /// Hangs the lock mark over the candidate or the held target.
    void PostUpdateClient() override;
    void ResetClient() override;

    int32_t LockTargetIndex() const override { return _lockTargetIndex; }
    void SetLockTargetIndex(int32_t index);
    void ToggleLock() override;
    /// Degrees; (0, 1) while no lock is held.
    std::pair<float, float> GetLockCameraRotation() override;
    /// The smoothed rotation; (0, 1) without a target.
    std::pair<float, float> GetLockCameraRotationForClient();
    void OnLockSetCameraRotation();
    void OnLockSetCameraRotation(std::pair<float, float> value);

    void UpdateLock(const GameCore::GameState& gameState);
    /// Marks the candidate's plate, whether or not the lock is held, and unmarks the one before.
    void UpdateHUD();
    static float ComputePriority(const Vec3& ndc, float distanceToLocalPlayer);

    using BuffStore = GameCore::DynamicEntityStore<GameCore::BuffState>;
    void OnBuffAttach(PlayerController* const& view, const GameCore::BuffEvent& buffEvent,
                      Gameplay::ZQ::GameData::ScriptableBuffData* const& buff, const BuffStore* const& store);
    void OnBuffDeatach(PlayerController* const& view, const GameCore::BuffEvent& buffEvent,
                       Gameplay::ZQ::GameData::ScriptableBuffData* const& buff, const BuffStore* const& store);
    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Vec3 AimPoint(int32_t playerIndex, bool& hasView);
    void RegisterOnLockTargetIndexChangeEventMsg(const TargetHandler& handler) {
        OnLockTargetIndexChangeEvent.Add(handler);
    }
    void UnregisterOnLockTargetIndexChangeEventMsg(const TargetHandler& handler) {
        OnLockTargetIndexChangeEvent.Remove(handler);
    }
    static bool IsInvisibleBuff(const Gameplay::ZQ::GameData::ScriptableBuffData* buff);

    Engine::Ref<Engine::Camera> _camera;
    float _lockDistance = 20;
    float _distanceUnlockDelayTime = 0.5f;
    float _distanceUnlockTime = 0;
    Engine::LayerMask _blockingLayer{};
    float _blockingUnlockDelayTime = 0.5f;
    float _blockingUnlockTime = 0;
    float _lockDeadZoneX = 0;
    float _horizontalDamping = 50;
    Curve _horizontalDampingAdjustment;
    float _verticalDamping = 50;
    std::vector<LockData> _lockDatas;
    std::vector<int32_t> _invisiblePlayerIndex;
    int32_t _lockTargetIndex = -1;
    int32_t _lastHUDLockIndex = -1;
    float _currentYaw = 0;
    float _currentPitch = 0;
    float _currentYawVelocity = 0;
    float _currentPitchVelocity = 0;
    bool _listening = false;

    Subscription _registerOnLockTargetIndexChangeEventMsgSubscription;
    Subscription _unregisterOnLockTargetIndexChangeEventMsgSubscription;
};

} // namespace Dravik::ZQ
