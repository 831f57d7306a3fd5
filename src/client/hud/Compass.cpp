#include "client/hud/Compass.h"

#include "client/battlescreen/HudKeys.h"
#include "client/hud/KillFeed.h"
#include "client/input/BattleInputManager.h"
#include "client/session/BattleManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Dravik::ZQ {

// The compass.

float CompassItem::Width() {
    if (std::isnan(_width))
        _width = Engine::UIRect::Of(Owner()).Width();
    return _width;
}

void CompassItem::SetPosition(float posi, float viewWidth) {
    const Vec3 local = Owner().LocalPosition();
    Owner().SetLocalPosition({posi, local.y, local.z});
    Owner().SetActive(posi + Width() > -viewWidth / 2 && posi < viewWidth / 2);
}

void CompassGroup::SetAngle(float angle) {
    MessageManager::Broadcast(SetAngleKey, angle);
}

void CompassGroup::Start() {
    _setAngleMsgSubscription.Listen(SetAngleKey, this, &CompassGroup::SetAngleMsg);
}

void CompassGroup::OnDestroyed() {
    _setAngleMsgSubscription.Reset();
}

void CompassGroup::Measure() {
    if (std::isnan(_viewWidth))
        _viewWidth = Engine::UIRect::Of(Owner()).Width();
    if (std::isnan(_totalWidth)) {
        _totalWidth = 0;
        for (const auto& item : _compassItems)
            if (auto* compassItem = item.Get())
                _totalWidth += compassItem->Width();
    }
}

void CompassGroup::SetAngleMsg(const float& angle) {
    Measure();
    const float a = std::fmod(angle, 360.0f);
    float b = _totalWidth * a / -360.0f;
    for (const auto& item : _compassItems) {
        auto* compassItem = item.Get();
        if (!compassItem)
            continue;
        const float w = compassItem->Width();
        float x = b;
        if (b > _viewWidth / 2)
            x = b - _totalWidth;
        else if (b + w < -_viewWidth / 2)
            x = b + _totalWidth;
        compassItem->SetPosition(x, _viewWidth);
        b += w;
    }
}

void CompassGroup::Describe(Schema& schema) {
    schema("CompassItems", _compassItems);
}

void CompassGroupUpdateSystem::PostUpdateClient() {
    if (const auto* input = GetBattleManager().InputManager())
        CompassGroup::SetAngle(input->RotationValue().x);
}

// The ring hint.

void RingHintInfo::UpdateRingState(GameCore::RingEvent::RingState state, int32_t frame) {
    MessageManager::Broadcast(HudKeys::RingStateInfoKey, state, frame);
}

void RingHintInfo::Start() {
    _updateRingStateMsgSubscription.Listen(HudKeys::RingStateInfoKey, this, &RingHintInfo::UpdateRingStateMsg);
    _ringCountdownSubscription.Listen(HudKeys::RingCountdownKey, this, &RingHintInfo::UpdateRingCountdownMsg);
}

void RingHintInfo::OnDestroyed() {
    _updateRingStateMsgSubscription.Reset();
    _ringCountdownSubscription.Reset();
}

void RingHintInfo::UpdateRingStateMsg(const GameCore::RingEvent::RingState& state, const int32_t& frame) {
    if (state != GameCore::RingEvent::RingState::Start)
        return;
    _shrinkCountdown.Stop();
    _shrinkCountdown = StartRoutine(ShrinkCountdown(static_cast<float>(frame) / 20.0f));
}

void RingHintInfo::UpdateRingCountdownMsg(const int32_t& framesLeft) {
    // The notice is due on the first frame with less than the notice's time left, when the minimap, which rounds the
    // seconds up, reads the same number. It is given only to a countdown seen running into that frame and while it
    // still stands within its show time: a wait shorter than the notice, or a jump over it, shows none.
    const auto due = static_cast<int32_t>(std::lround(_noticeSecond * 20.0f));
    const auto showFrames = static_cast<int32_t>(std::lround(_noticeShowSecond * 20.0f));
    const int32_t last = std::exchange(_lastFramesLeft, framesLeft);
    if (framesLeft < 0 || last < due || framesLeft >= due || framesLeft < due - showFrames)
        return;
    TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(_noticeKey, {fmt::format("{}", _noticeSecond)}),
                               _noticeShowSecond);
}

Routine RingHintInfo::ShrinkCountdown(float seconds) {
    // The hint stays for the whole shrink and counts down the seconds that are left of it, whole ones rounded up.
    int32_t shown = -1;
    for (float left = seconds; left > 0; left -= Engine::Time::Delta()) {
        const auto whole = static_cast<int32_t>(std::ceil(left));
        if (whole != shown) {
            shown = whole;
            TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(_startKey, {fmt::format("{}", whole)}), left);
        }
        co_yield Wait::NextFrame();
    }
}

void RingHintInfo::Describe(Schema& schema) {
    schema("NoticeSecond", _noticeSecond)("NoticeShowSecond", _noticeShowSecond)("NoticeKey", _noticeKey)("StartKey",
                                                                                                          _startKey);
}

} // namespace Dravik::ZQ
