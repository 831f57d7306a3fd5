/*
 * Runs three target displays of the HUD: stun timers over players, the lock-on mark and the panel
 * about the last target. For the first two, static functions broadcast messages and a manager
 * component listens from Start to OnDestroyed, takes widgets from a reuse pool and gives them
 * back. Timers are held per player index and end themselves by broadcasting their own despawn,
 * while the lock manager holds a single current mark. The panel uses no messages: its owner calls
 * it directly, and it hides once its timer runs out.
 */
#include "client/hud/TargetWidgets.h"

#include "client/assets/pools/ReusePools.h"
#include "client/host/DelayDoHelper.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

// A stun timer.

void StunTimeItem::SetStunTime(int32_t playerIndex, float stunFrame) {
    // The index must be set before the timer runs out, because UpdateTime names it when asking for
    // the despawn.
    _playerIndex = playerIndex;
    SetStunTime(stunFrame);
}

void StunTimeItem::SetStunTime(float stunFrame) {
    if (auto* image = _timerImage.Get())
        image->SetFillAmount(1);
    _stunFrame = stunFrame;
    // The maximum restarts together with the remaining time, so a refreshed stun shows a full
    // image again, even if it is shorter than what was left.
    _stunMaxFrame = stunFrame;
}

float StunTimeItem::Fill() const {
    const auto* image = _timerImage.Get();
    return image ? image->FillAmount() : 0;
}

// The fill is drawn before the count drops. A stun of 3 frames shows 1, 2/3 and 1/3 on three
// ticks, and the third tick also asks for the despawn. A stun of 0 or less asks for it on its
// first tick.
void StunTimeItem::UpdateTime() {
    if (_stunFrame > 0) {
        if (auto* image = _timerImage.Get())
            image->SetFillAmount(_stunMaxFrame > 0 ? _stunFrame / _stunMaxFrame : 0);
        _stunFrame -= 1;
    }
    // The timer does not remove itself: the manager has to drop its map entry as well as return
    // the widget to the pool.
    if (_stunFrame <= 0)
        StunTimeItemManager::DespawnStunTime(_playerIndex);
}

void StunTimeItem::SetShowHUD(bool show) {
    _showHUD = show;
    ApplyHiding();
}

void StunTimeItem::ApplyHiding() {
    // Being behind the camera wins over the show flag. The flag itself is kept, so the timer
    // reappears as requested when its target is in front again.
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(IsBackOfCamera() ? 0.0f : (_showHUD ? 1.0f : 0.0f));
}

void StunTimeItem::OnEnabled() {
    // Bound to enabling rather than to Start, so a disabled timer neither counts down nor asks for
    // a despawn.
    _updateTimeSubscription.Listen(StunTimeItemManager::UpdateStunTimeKey, this, &StunTimeItem::UpdateTime);
}

void StunTimeItem::OnDisabled() {
    _updateTimeSubscription.Reset();
    // Leaves the timer transparent when it is next enabled, until OnSpawn has given it a target
    // and a time and shows it.
    SetShowHUD(false);
}

void StunTimeItem::LateUpdate() {
    // The base's following runs only while there is a target.
    if (!HasFollowTarget()) {
        SetFollowTarget(nullptr);
        return;
    }
    UIFollowBase::LateUpdate();
}

void StunTimeItem::Describe(Schema& schema) {
    UIFollowBase::Describe(schema);
    schema("TimerImage", _timerImage)("CanvasGroup", _canvasGroup);
}

// The stun timers.

void StunTimeItemManager::SpawnStunTime(int32_t playerIndex, SceneObject* playerHUDTransform, int32_t stunTime,
                                        StunTargetType type) {
    MessageManager::Broadcast(SpawnStunTimeKey, playerIndex, playerHUDTransform, stunTime, type);
}

void StunTimeItemManager::DespawnStunTime(int32_t playerIndex) {
    MessageManager::Broadcast(DespawnStunTimeKey, playerIndex);
}

void StunTimeItemManager::UpdateStunTimeState(int32_t playerID, bool state) {
    MessageManager::Broadcast(UpdateStunShowStateKey, playerID, state);
}

void StunTimeItemManager::UpdateStunItemTimer() {
    MessageManager::Broadcast(UpdateStunTimeKey);
}

Engine::Camera* StunTimeItemManager::ViewPortCamera() {
    // The main camera is looked up on first need and then kept; while none is found, the next call
    // tries again.
    if (!_viewPortCamera)
        _viewPortCamera = Engine::Camera::Main();
    return _viewPortCamera.Get();
}

// Null both for an unknown player and for an entry whose timer is gone. In the second case OnSpawn
// makes a new timer and overwrites the entry.
StunTimeItem* StunTimeItemManager::Find(int32_t playerIndex) const {
    const auto found = _playerStunItem.find(playerIndex);
    return found == _playerStunItem.end() ? nullptr : found->second.Get();
}

void StunTimeItemManager::Start() {
    _spawnSubscription.Listen(SpawnStunTimeKey, this, &StunTimeItemManager::OnSpawn);
    _despawnSubscription.Listen(DespawnStunTimeKey, this, &StunTimeItemManager::OnDespawn);
    _showStateSubscription.Listen(UpdateStunShowStateKey, this, &StunTimeItemManager::OnShowState);
}

void StunTimeItemManager::OnDestroyed() {
    _spawnSubscription.Reset();
    _despawnSubscription.Reset();
    _showStateSubscription.Reset();
}

void StunTimeItemManager::OnSpawn(const int32_t& playerIndex, SceneObject* const& anchor, const int32_t& stunTime,
                                  const StunTargetType& type) {
    if (!anchor)
        return;
    // A player has at most one timer: a further stun restarts it, keeping its anchor and its show
    // flag. This comes before the type check, so a stun of type Other can refresh an existing
    // timer but not create one.
    if (auto* item = Find(playerIndex)) {
        item->SetStunTime(static_cast<float>(stunTime));
        return;
    }
    if (type == StunTargetType::Other)
        return;
    auto* item = _reusePool ? _reusePool->Spawn<StunTimeItem>() : nullptr;
    if (!item)
        return;
    item->SetTargetCamera(ViewPortCamera());
    item->SetTarget(anchor);
    item->SetStunTime(playerIndex, static_cast<float>(stunTime));
    item->SetShowHUD(true);
    _playerStunItem[playerIndex] = item;
}

void StunTimeItemManager::OnDespawn(const int32_t& playerIndex) {
    const auto found = _playerStunItem.find(playerIndex);
    if (found == _playerStunItem.end())
        return;
    // Copied first, since erasing destroys the map's own reference. The entry is gone before the
    // pool takes the timer back, and a second despawn for the same player finds nothing.
    Ref<StunTimeItem> item = found->second;
    _playerStunItem.erase(found);
    if (auto* stun = item.Get(); stun && _reusePool)
        _reusePool->Despawn(*stun);
}

void StunTimeItemManager::OnShowState(const int32_t& playerID, const bool& state) {
    auto* item = Find(playerID);
    if (item && item->ShowHUD() != state)
        item->SetShowHUD(state);
}

void StunTimeItemManager::Describe(Schema& schema) {
    schema("ReusePool", _reusePool)("ViewPortCamera", _viewPortCamera);
}

// The lock mark.

Engine::AnimStateMachine* UILockMark::MotionAnimator() {
    if (!_animator)
        _animator = Owner().GetComponent<Engine::AnimStateMachine>();
    return _animator.Get();
}

void UILockMark::PlayState(std::string_view state) {
    if (auto* animator = MotionAnimator())
        animator->Play(Engine::AnimId(state));
}

void UILockMark::PlaySound(const std::string& eventPath) {
    if (eventPath.empty())
        return; // no sound authored
    auto& audio = Engine::AudioSystem::Get();
    // An unknown event is logged and costs only the sound; the animation has already been started
    // by the caller.
    if (!audio.HasEvent(eventPath)) {
        FuncError("The sound event {0} does not exist.", eventPath);
        return;
    }
    const Engine::Sound sound = audio.Create(eventPath);
    sound.AttachTo(Owner());
    sound.Start();
    sound.Release();
}

void UILockMark::SetLock(SceneObject* target, bool isLocking) {
    // Target and lock are compared separately, so repeated messages restart nothing. On a fresh
    // mark, (T, true) plays the ready state, activates the owner, then plays the start state and
    // its sound; a second (T, true) does nothing. A null target deactivates the owner.
    if (_target.Get() != target) {
        _target = target;
        SetTarget(target);
        PlayState(LockReady);
        Owner().SetActive(target != nullptr);
    }
    if (_isLocking == isLocking)
        return;
    _isLocking = isLocking;
    if (!isLocking) {
        PlayState(LockReady);
        return;
    }
    PlayState(LockStart);
    PlaySound(_lockMarkActiveEvent);
}

// Returns at once; the callback follows after _lockCancelDuration, 0.3 unless set otherwise.
// Target and lock stay as they are until someone calls ResetForPool.
void UILockMark::PlayCancel(std::function<void(UILockMark&)> callback) {
    PlayState(LockCancel);
    PlaySound(_lockMarkCancelEvent);
    DelayDoHelper::DelayDoAction({this,
                                  [this, callback] {
                                      if (callback)
                                          callback(*this);
                                  }},
                                 _lockCancelDuration);
}

void UILockMark::ResetForPool() {
    _target = nullptr;
    _isLocking = false;
    SetTarget(nullptr);
}

void UILockMark::Describe(Schema& schema) {
    UIFollowBase::Describe(schema);
    schema("LockCancelDuration", _lockCancelDuration)("LockMarkActiveEvent", _lockMarkActiveEvent)(
        "LockMarkCancelEvent", _lockMarkCancelEvent);
}

void UILockMarkManager::SetLockState(SceneObject* target, bool isLocking) {
    MessageManager::Broadcast(SetLockKey, target, isLocking);
}

ObjectReusePool* UILockMarkManager::Pool() {
    if (!_pool)
        _pool = Owner().GetComponent<ObjectReusePool>();
    return _pool.Get();
}

void UILockMarkManager::Start() {
    _setLockSubscription.Listen(SetLockKey, this, &UILockMarkManager::OnSetLock);
}

void UILockMarkManager::OnDestroyed() {
    _setLockSubscription.Reset();
}

void UILockMarkManager::OnSetLock(SceneObject* const& target, const bool& isLocking) {
    if (auto* mark = _currMark.Get()) {
        // Only releasing a held lock plays the cancel, and the target in that message is ignored.
        // Everything else goes to the current mark's SetLock.
        if (mark->IsLocking() && !isLocking) {
            // The manager may be gone before the cancel has played, so the callback holds a
            // reference and checks it rather than using this.
            mark->PlayCancel([manager = Ref<UILockMarkManager>(this)](UILockMark& cancelled) {
                // A mark that kept its target and lock would never be shown again for the same target.
                cancelled.ResetForPool();
                if (auto* live = manager.Get(); live && live->Pool())
                    live->Pool()->Despawn(cancelled);
            });
            // Given up at once, so the next message takes another mark from the pool while this
            // one is still playing its cancel.
            _currMark = nullptr;
            return;
        }
        mark->SetLock(target, isLocking);
        return;
    }
    auto* pool = Pool();
    auto* mark = pool ? pool->Spawn<UILockMark>() : nullptr;
    if (!mark)
        return;
    // A fresh mark already has a null target, so SetLock with null sees no change and would not
    // deactivate it. Hiding it first covers that case.
    mark->Owner().SetActive(false);
    _currMark = mark;
    mark->SetLock(target, isLocking);
}

// The hit-target panel.

void HitTargetTopInfo::SetName(const std::string& name) {
    if (auto* text = _nameText.Get())
        text->SetValue(name);
}

void HitTargetTopInfo::SetNameColor(const Engine::Color& color) {
    if (auto* text = _nameText.Get())
        text->SetTint(color);
}

void HitTargetTopInfo::SetHP(int32_t value, int32_t max, bool immediately) {
    auto* bar = _hpBar.Get();
    if (!bar)
        return;
    // The flag picks the bar's immediate setter over its ordinary one; SetAP does the same with
    // fractional values.
    if (immediately)
        bar->SetValueImmediately(static_cast<float>(value), static_cast<float>(max));
    else
        bar->SetValue(static_cast<float>(value), static_cast<float>(max));
}

void HitTargetTopInfo::SetAP(float value, float max, bool immediately) {
    auto* bar = _apBar.Get();
    if (!bar)
        return;
    if (immediately)
        bar->SetValueImmediately(value, max);
    else
        bar->SetValue(value, max);
}

void HitTargetTopInfo::UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateAll(buffs);
}

void HitTargetTopInfo::UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                       int64_t endFrame, bool playAnimation) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateStack(buffID, sourceID, totalStack, startFrame, endFrame, playAnimation);
}

void HitTargetTopInfo::UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateFrame(currentFrame, framesPerSecond);
}

UI::HidingHelper* HitTargetTopInfo::Hider() {
    if (!_hider)
        _hider = Owner().GetComponent<UI::HidingHelper>();
    return _hider.Get();
}

// The time is checked before it is reduced, and it starts at 0, so the panel stays hidden until
// ResetShowTimer; the other setters do not extend it. With a show time of 5 and steps of 0.5, ten
// updates show the panel and the eleventh hides it.
void HitTargetTopInfo::Update() {
    if (auto* hider = Hider())
        hider->SetHiding(_liveTime <= 0);
    if (_liveTime > 0)
        _liveTime -= Engine::Time::Delta();
}

void HitTargetTopInfo::Describe(Schema& schema) {
    schema("NameText", _nameText)("HpBar", _hpBar)("ApBar", _apBar)("BuffStateGroup", _buffStateGroup)("ShowTime",
                                                                                                       _showTime);
}

} // namespace Dravik::ZQ
