/*
 * Holds three independent helpers for the battle HUD. The plate manager receives broadcasts, keeps
 * one pooled plate per index and returns it once no full update has come for a set time. The hint
 * component compares the previous and current frame to announce an activation shortly beforehand
 * and when it happens. The tally sums damage and kills by frame, so that a rollback can take back
 * what was predicted too far.
 */
#include "client/hud/ObstacleHud.h"

#include "client/assets/pools/ReusePools.h"
#include "client/host/DelayDoHelper.h"
#include "client/hud/KillFeed.h"
#include "client/hud/PlayerHUD.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>

#include <utility>

namespace Dravik::ZQ {

namespace {

// A float, so that dividing frame counts keeps the fraction: 50 frames give 2.5 seconds, not 2.
constexpr float kFramesPerSecond = 20;
constexpr int kWarmPlates = 5;

} // namespace

// The plates.

void ObstacleHUDManager::BroadcastUpdateHUD(const PlayerHUDInfo& info, SceneObject* target) {
    // The form with a target can bring up a new plate; the one without it only refreshes a plate
    // already shown.
    MessageManager::Broadcast(MessageKeyUpdateHUD, info, target);
}

void ObstacleHUDManager::BroadcastUpdateHUD(const PlayerHUDInfo& info) {
    MessageManager::Broadcast(MessageKeyUpdateHUDInfo, info);
}

void ObstacleHUDManager::BroadcastDespawnHUD(int32_t index) {
    MessageManager::Broadcast(MessageKeyDespawnHUD, index);
}

// A camera assigned beforehand is preferred. The main camera is looked up when there is none, and
// is then kept for later calls.
Engine::Camera* ObstacleHUDManager::ViewPortCamera() {
    if (!_viewPortCamera)
        _viewPortCamera = Engine::Camera::Main();
    return _viewPortCamera.Get();
}

PlayerHUD* ObstacleHUDManager::Find(int32_t index) const {
    const auto found = _hudByIndex.find(index);
    return found == _hudByIndex.end() ? nullptr : found->second.Get();
}

void ObstacleHUDManager::Start() {
    _updateHUDSubscription.Listen(MessageKeyUpdateHUD, this, &ObstacleHUDManager::OnUpdateHUD);
    _updateHUDInfoSubscription.Listen(MessageKeyUpdateHUDInfo, this, &ObstacleHUDManager::OnUpdateHUDInfo);
    _despawnHUDSubscription.Listen(MessageKeyDespawnHUD, this, &ObstacleHUDManager::DespawnHUD);
    // Warm the pool: the plates start (and hide themselves) now, and wait in the pool with ShowHUD true.
    if (!_reusePool)
        return;
    // The whole batch is spawned before any plate goes back, so the pool cannot serve the requests
    // by handing out one returned plate repeatedly.
    std::vector<Ref<PlayerHUD>> warm;
    for (int i = 0; i < kWarmPlates; ++i)
        if (auto* plate = _reusePool->Spawn<PlayerHUD>())
            warm.emplace_back(plate);
    // Two delayed steps in sequence: the first returns the plates, the second sets ShowHUD on them
    // once they are back. The lambdas copy the vector, because the local one is gone by the time
    // they run.
    DelayDoHelper::DelayDoAction({this, [this, warm] {
                                      for (const auto& plate : warm)
                                          if (auto* live = plate.Get(); live && _reusePool)
                                              _reusePool->Despawn(*live);
                                      DelayDoHelper::DelayDoAction({this, [warm] {
                                                                        for (const auto& plate : warm)
                                                                            if (auto* live = plate.Get())
                                                                                live->SetShowHUD(true);
                                                                    }});
                                  }});
}

void ObstacleHUDManager::OnDestroyed() {
    _updateHUDSubscription.Reset();
    _updateHUDInfoSubscription.Reset();
    _despawnHUDSubscription.Reset();
    // The pending removals call back into this object, so they are stopped before it goes away.
    for (const auto& [index, removal] : _liveTimeByIndex)
        DelayDoHelper::StopDelayDo(removal);
    _liveTimeByIndex.clear();
}

// Shows or refreshes the plate for one index and restarts its time on screen. If the pool is
// missing or yields nothing, the update is dropped and no timer starts.
void ObstacleHUDManager::OnUpdateHUD(const PlayerHUDInfo& info, SceneObject* const& target) {
    const int32_t index = info.PlayerIndex;
    PlayerHUD* plate = Find(index);
    if (!plate) {
        plate = _reusePool ? _reusePool->Spawn<PlayerHUD>() : nullptr;
        if (!plate)
            return;
        plate->SetTargetCamera(ViewPortCamera());
        _hudByIndex[index] = plate;
    }
    // Showing is put off, and the plate is held through a Ref and tested again when the action
    // runs, since it may no longer exist by then.
    DelayDoHelper::DelayDoAction({this, [plate = Ref<PlayerHUD>(plate)] {
                                      if (auto* live = plate.Get())
                                          live->SetShowHUD(true);
                                  }});
    plate->UpdateInfo(info, target);
    // The old removal is stopped before a new one is set, so the time counts from the latest
    // update: with _showSecond at 3, updates at 0 and 2 seconds remove the plate at 5.
    if (const auto pending = _liveTimeByIndex.find(index); pending != _liveTimeByIndex.end())
        DelayDoHelper::StopDelayDo(pending->second);
    _liveTimeByIndex[index] = DelayDoHelper::DelayDoAction({this, [this, index] { DespawnHUD(index); }}, _showSecond);
}

// Does not extend the plate's time, and ignores an index that has no plate.
void ObstacleHUDManager::OnUpdateHUDInfo(const PlayerHUDInfo& info) {
    if (auto* plate = Find(info.PlayerIndex))
        plate->UpdateInfo(info);
}

// Serves both the broadcast and the timer. The plate and the pending removal are looked up
// separately, so an index with just one of them, or neither, is handled too.
void ObstacleHUDManager::DespawnHUD(const int32_t& index) {
    if (const auto found = _hudByIndex.find(index); found != _hudByIndex.end()) {
        if (auto* plate = found->second.Get(); plate && _reusePool)
            _reusePool->Despawn(*plate);
        _hudByIndex.erase(found);
    }
    if (const auto pending = _liveTimeByIndex.find(index); pending != _liveTimeByIndex.end()) {
        DelayDoHelper::StopDelayDo(pending->second);
        _liveTimeByIndex.erase(pending);
    }
}

void ObstacleHUDManager::Describe(Schema& schema) {
    schema("ReusePool", _reusePool)("ShowSecond", _showSecond)("ViewPortCamera", _viewPortCamera);
}

// The hints.

void ObstacleHintInfo::UpdateObstacleState(int32_t frame) {
    MessageManager::Broadcast(ObstacleInfoKey, frame);
}

void ObstacleHintInfo::Start() {
    _obstacleInfoSubscription.Listen(ObstacleInfoKey, this, &ObstacleHintInfo::OnObstacleInfo);
    _frameSubscription.Listen(HudKeys::ObstacleFrameKey, this, &ObstacleHintInfo::OnFrame);
}

void ObstacleHintInfo::OnDestroyed() {
    _obstacleInfoSubscription.Reset();
    _frameSubscription.Reset();
}

void ObstacleHintInfo::OnObstacleInfo(const int32_t& frame) {
    // A new battle starts from its first frame.
    _activateFrame = frame;
    // -1 lies before frame 0, so something due on frame 0 is still seen as newly reached.
    _lastFrame = -1;
}

void ObstacleHintInfo::OnFrame(const int32_t& frame) {
    // The previous frame is taken and replaced in one step, before the early return, so the next
    // call compares with this frame even when no activation is set.
    const int32_t last = std::exchange(_lastFrame, frame);
    if (_activateFrame < 0)
        return;
    // Due on the first frame shown at or after `at`, seen coming from before it, while the line would still stand.
    const auto due = [&](int32_t at, int32_t showFrames) {
        // With at 500 and showFrames 40, going from 498 to 501 is due, and 501 to 502 is not, as
        // 500 is already behind. A jump from 498 to 545 shows nothing, because the line would have
        // ended at 540. If the frames fall back below 500, it can be due again.
        return last < at && frame >= at && frame < at + showFrames;
    };
    // The notice leads the activation: 600 with a lead of 100 gives 500. An activation at 60 would
    // give -40, and the notice is left out.
    const int32_t noticeAt = _activateFrame - _noticeFrame;
    if (noticeAt >= 0 && due(noticeAt, _noticeShowFrame))
        TopInfoGroup::SendHintInfo(
            UI::LocalizeUtility::GetLocalize(_noticeKey,
                                             {fmt::format("{}", static_cast<float>(_noticeFrame) / kFramesPerSecond)}),
            static_cast<float>(_noticeShowFrame) / kFramesPerSecond);
    if (due(_activateFrame, _startShowFrame))
        TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(_startKey),
                                   static_cast<float>(_startShowFrame) / kFramesPerSecond);
}

void ObstacleHintInfo::Describe(Schema& schema) {
    schema("NoticeFrame", _noticeFrame)("NoticeShowFrame", _noticeShowFrame)("NoticeKey", _noticeKey)(
        "StartKey", _startKey)("StartShowFrame", _startShowFrame);
}

// The tally.

void HurtUIInfo::OnHurt(int64_t frame, int32_t damage) {
    _damageByFrame[frame] = damage;
    _totalDamage += damage;
}

void HurtUIInfo::OnKill(int64_t frame, int32_t targetIndex) {
    _killByFrame[frame] = targetIndex;
    _totalKill += 1;
}

// Removes what was recorded after curframe; upper_bound keeps curframe itself. With damage of 30
// at frame 10, 20 at 12 and 50 at 15, a rollback to 12 leaves a total of 50.
void HurtUIInfo::OnRollback(int64_t curframe) {
    _damageByFrame.erase(_damageByFrame.upper_bound(curframe), _damageByFrame.end());
    _killByFrame.erase(_killByFrame.upper_bound(curframe), _killByFrame.end());
    _totalKill = static_cast<int32_t>(_killByFrame.size());
    // Added up again from the remaining entries, so the total agrees with the map after the
    // rollback.
    _totalDamage = 0;
    for (const auto& [frame, damage] : _damageByFrame)
        _totalDamage += damage;
    // A death later than curframe is undone as well: one at 15 is cleared by a rollback to 12 but
    // stays after a rollback to 15.
    if (curframe < _deadFrame)
        _deadFrame = 0;
}

} // namespace Dravik::ZQ
