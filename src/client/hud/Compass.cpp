#include "client/hud/Compass.h"

#include "client/battlescreen/HudKeys.h"
#include "client/hud/KillFeed.h"
#include "client/input/BattleInputManager.h"
#include "client/session/BattleManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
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
    _ringCountdownSubscription.Listen(HudKeys::RingCountdownKey, this, &RingHintInfo::UpdateRingCountdownMsg);
}

void RingHintInfo::OnDestroyed() {
    _ringCountdownSubscription.Reset();
}

void RingHintInfo::UpdateRingCountdownMsg(const bool& shrinking, const int32_t& framesLeft) {
    if (shrinking) {
        _lastFramesLeft = -1;
        UpdateShrink(framesLeft);
        return;
    }
    // A jump out of a shrink leaves no count of it standing; at its natural end the last second runs out by itself.
    if (_lastShrinkLeft > 20 && _shownShrinkSeconds >= 0)
        TopInfoGroup::SendHintInfo("", 0);
    _lastShrinkLeft = -1;
    _shownShrinkSeconds = -1;
    UpdateNotice(framesLeft);
}

void RingHintInfo::UpdateShrink(int32_t framesLeft) {
    // The hint counts down the seconds that are left of the shrink, whole ones rounded up, each for what is left of it.
    _lastShrinkLeft = framesLeft;
    const float left = static_cast<float>(framesLeft) / 20.0f;
    const auto whole = static_cast<int32_t>(std::ceil(left));
    if (left <= 0 || whole == _shownShrinkSeconds)
        return;
    _shownShrinkSeconds = whole;
    TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(_startKey, {fmt::format("{}", whole)}), left);
}

void RingHintInfo::UpdateNotice(int32_t framesLeft) {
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

void RingHintInfo::Describe(Schema& schema) {
    schema("NoticeSecond", _noticeSecond)("NoticeShowSecond", _noticeShowSecond)("NoticeKey", _noticeKey)("StartKey",
                                                                                                          _startKey);
}

} // namespace Dravik::ZQ
