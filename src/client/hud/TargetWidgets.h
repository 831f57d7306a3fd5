#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/battlescreen/StunTimeKeys.h"
#include "client/host/ClientNames.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/UIFollowBase.h"
#include "engine/core/Component.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Dravik::Engine {
class AnimStateMachine;
class CanvasGroup;
class Text;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasImage;
class HidingHelper;
class UIProgressBar;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class ObjectReusePool;
class UIBuffStateGroup;

/// A shrinking stun timer over a player; it counts down one logic frame per tick message.
class StunTimeItem final : public UIFollowBase {
public:
    void SetStunTime(int32_t playerIndex, float stunFrame);
    void SetStunTime(float stunFrame);
    void UpdateTime();
    bool ShowHUD() const { return _showHUD; }
    void SetShowHUD(bool show);
    int32_t PlayerIndex() const { return _playerIndex; }
    float Fill() const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;
    void OnBackOfCameraChange() override { ApplyHiding(); }

private:
    void ApplyHiding();

    Ref<UI::AtlasImage> _timerImage;
    Ref<Engine::CanvasGroup> _canvasGroup;
    bool _showHUD = false;
    int32_t _playerIndex = -1;
    float _stunFrame = 0;
    float _stunMaxFrame = 0;

    Subscription _updateTimeSubscription;
};

/// Keeps the stun timers over the local player and over the players it stunned.
class StunTimeItemManager final : public Component {
public:
    static constexpr auto SpawnStunTimeKey = StunTimeKeys::SpawnStunTimeKey;
    static constexpr auto DespawnStunTimeKey = StunTimeKeys::DespawnStunTimeKey;
    static constexpr auto UpdateStunShowStateKey = StunTimeKeys::UpdateStunShowStateKey;
    static constexpr auto UpdateStunTimeKey = StunTimeKeys::UpdateStunTimeKey;

    static void SpawnStunTime(int32_t playerIndex, SceneObject* playerHUDTransform, int32_t stunTime,
                              StunTargetType type);
    static void DespawnStunTime(int32_t playerIndex);
    static void UpdateStunTimeState(int32_t playerID, bool state);
    static void UpdateStunItemTimer();

    /// The main camera when none was set.
    Engine::Camera* ViewPortCamera();
    StunTimeItem* Find(int32_t playerIndex) const;

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnSpawn(const int32_t& playerIndex, SceneObject* const& anchor, const int32_t& stunTime,
                 const StunTargetType& type);
    void OnDespawn(const int32_t& playerIndex);
    void OnShowState(const int32_t& playerID, const bool& state);

    Ref<ObjectReusePool> _reusePool;
    Ref<Engine::Camera> _viewPortCamera;
    std::map<int32_t, Ref<StunTimeItem>> _playerStunItem;

    Subscription _despawnSubscription;
    Subscription _showStateSubscription;
    Subscription _spawnSubscription;
};

/// The lock-on mark over the local player's lock target, with its ready, start and cancel animations and sounds.
class UILockMark final : public UIFollowBase {
public:
    static constexpr std::string_view LockReady = "Lock_Ready";
    static constexpr std::string_view LockStart = "Lock_Start";
    static constexpr std::string_view LockCancel = "Lock_Cancel";

    void SetLock(SceneObject* target, bool isLocking);
    /// Plays the cancel and hands the mark to the callback once it has played.
    void PlayCancel(std::function<void(UILockMark&)> callback);
    bool IsLocking() const { return _isLocking; }
    SceneObject* Target() const { return _target.Get(); }
    Engine::AnimStateMachine* MotionAnimator();
    /// Forgets the target and the lock, so that a mark reused for the same target starts again.
    void ResetForPool();

    void Describe(Schema& schema) override;

private:
    void PlayState(std::string_view state);
    void PlaySound(const std::string& eventPath);

    float _lockCancelDuration = 0.3f;
    std::string _lockMarkActiveEvent = "event:/UI/LockMarkActive";
    std::string _lockMarkCancelEvent = "event:/UI/LockMarkCancel";
    Ref<Engine::AnimStateMachine> _animator;
    Ref<SceneObject> _target;
    bool _isLocking = false;
};

/// Keeps the one lock-on mark in use; a cancelled mark finishes its animation on the side before it returns.
class UILockMarkManager final : public Component {
public:
    static constexpr auto SetLockKey = HudKeys::SetLockKey;

    static void SetLockState(SceneObject* target, bool isLocking);
    ObjectReusePool* Pool();
    UILockMark* Current() const { return _currMark.Get(); }

    void Describe(Schema&) override {}

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnSetLock(SceneObject* const& target, const bool& isLocking);

    Ref<UILockMark> _currMark;
    Ref<ObjectReusePool> _pool;

    Subscription _setLockSubscription;
};

/// The panel with the name, bars and buffs of the player that the spectated player hit or locked last. It hides a
/// few seconds after its last refresh.
class HitTargetTopInfo final : public Component, public IHudTopInfo {
public:
    void SetName(const std::string& name) override;
    void SetNameColor(const Engine::Color& color) override;
    void SetHP(int32_t value, int32_t max, bool immediately) override;
    void SetAP(float value, float max, bool immediately) override;
    void ResetShowTimer() override { _liveTime = _showTime; }
    void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) override;
    void UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame, int64_t endFrame,
                         bool playAnimation) override;
    void UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) override;
    UI::HidingHelper* Hider();
    UIBuffStateGroup* BuffStates() const { return _buffStateGroup.Get(); }

    void Describe(Schema& schema) override;

protected:
    void Update() override;

private:
    Ref<Engine::Text> _nameText;
    Ref<UI::UIProgressBar> _hpBar;
    Ref<UI::UIProgressBar> _apBar;
    Ref<UIBuffStateGroup> _buffStateGroup;
    float _showTime = 5;
    Ref<UI::HidingHelper> _hider;
    float _liveTime = 0;
};

} // namespace Dravik::ZQ
