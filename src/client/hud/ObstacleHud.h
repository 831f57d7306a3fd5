#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <map>

namespace Dravik::Engine {
class Camera;
}

namespace Dravik::ZQ {

class ObjectReusePool;
class PlayerHUD;

/// Durability plates over obstacles that were just hit. A plate stays a few seconds after its last hit; its
/// `PlayerIndex` is the obstacle's index and its bars are the obstacle's durability.
class ObstacleHUDManager final : public Component {
public:
    static constexpr auto MessageKeyUpdateHUD = HudKeys::ObstacleUpdateHUDKey;
    static constexpr auto MessageKeyUpdateHUDInfo = HudKeys::ObstacleUpdateHUDInfoKey;
    static constexpr auto MessageKeyDespawnHUD = HudKeys::ObstacleDespawnHUDKey;

    static void BroadcastUpdateHUD(const PlayerHUDInfo& info, SceneObject* target);
    static void BroadcastUpdateHUD(const PlayerHUDInfo& info);
    static void BroadcastDespawnHUD(int32_t index);

    /// The main camera when none was set.
    Engine::Camera* ViewPortCamera();
    PlayerHUD* Find(int32_t index) const;

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnUpdateHUD(const PlayerHUDInfo& info, SceneObject* const& target);
    void OnUpdateHUDInfo(const PlayerHUDInfo& info);
    void DespawnHUD(const int32_t& index);

    std::map<int32_t, Ref<PlayerHUD>> _hudByIndex;
    std::map<int32_t, RoutineHandle> _liveTimeByIndex;
    Ref<ObjectReusePool> _reusePool;
    float _showSecond = 5;
    Ref<Engine::Camera> _viewPortCamera;

    Subscription _despawnHUDSubscription;
    Subscription _updateHUDInfoSubscription;
    Subscription _updateHUDSubscription;
};

/// Gives the two hint lines that announce when the arena's obstacles become active: a notice a fixed time before, and
/// one when they wake. Both wait on the battle's frames, not on the clock: each comes on the first frame shown at or
/// after its own, and only while that frame still stands within its show time. A replay that stands still before it
/// shows none, one that jumps back before it shows it again, one that jumps past it shows none.
class ObstacleHintInfo final : public Component {
public:
    static constexpr auto ObstacleInfoKey = HudKeys::ObstacleInfoKey;

    /// The logic frame, from the battle's start, at which the obstacles become active.
    static void UpdateObstacleState(int32_t frame);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnObstacleInfo(const int32_t& frame);
    void OnFrame(const int32_t& frame);

    int32_t _noticeFrame = 600;
    int32_t _noticeShowFrame = 180;
    int32_t _noticeKey = 0;
    int32_t _startKey = 0;
    int32_t _startShowFrame = 300;
    /// The frame at which the obstacles of this battle become active; -1 until it is told.
    int32_t _activateFrame = -1;
    /// The battle's frame when it was last shown; -1 before the first.
    int32_t _lastFrame = -1;

    Subscription _obstacleInfoSubscription;
    Subscription _frameSubscription;
};

/// A player's tally of damage dealt and kills, by logic frame, so that a rollback can take back what it undoes.
class HurtUIInfo {
public:
    explicit HurtUIInfo(int32_t playerIndex) : _playerIndex(playerIndex) {}

    int32_t TotalKill() const { return _totalKill; }
    int32_t TotalDamage() const { return _totalDamage; }
    int64_t DeadFrame() const { return _deadFrame; }
    int32_t PlayerIndex() const { return _playerIndex; }

    /// A second hurt in the same frame replaces the first in the record, but both count in the total.
    void OnHurt(int64_t frame, int32_t damage);
    void OnKill(int64_t frame, int32_t targetIndex);
    void Die(int64_t frame) { _deadFrame = frame; }
    void Revive() { _deadFrame = 0; }
    /// Forgets what happened after the frame and counts the totals again.
    void OnRollback(int64_t curframe);

private:
    int32_t _totalKill = 0;
    int32_t _totalDamage = 0;
    int64_t _deadFrame = 0;
    int32_t _playerIndex = 0;
    std::map<int64_t, int32_t> _damageByFrame;
    std::map<int64_t, int32_t> _killByFrame;
};

} // namespace Dravik::ZQ
