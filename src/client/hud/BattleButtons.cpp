/*
 * Small battle HUD components that each react to one outside signal: the device type, the
 * safe-area setting, the lock target, a click or a switch. ZQSafeArea holds most of the logic: a
 * new rate or a new area both end in ApplySafeArea, which has Anchors compute the region and sets
 * it on the layout. Components that subscribe do so in Awake or Start and undo it in OnDestroyed.
 * References to other objects are tested before use, as a layout may leave them empty.
 */
#include "client/hud/BattleButtons.h"

#include "client/battlescreen/ILockController.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/messaging/MessageManager.h"

#include <cmath>

namespace Dravik::ZQ {

// ---- HandheldPlacement ----

void HandheldPlacement::Describe(Engine::Schema& schema) {
    schema("HandheldOffset", _handheldOffset);
}

void HandheldPlacement::Awake() {
    if (Engine::DeviceInfo::Query().IsHandheld)
        Engine::UIRect::Of(Owner()).SetOffset(_handheldOffset);
}

// ---- ZQSafeArea ----

std::optional<std::pair<Vec2, Vec2>> ZQSafeArea::Anchors(Engine::Rect area, Vec2 screen, float s, bool conformX,
                                                         bool conformY) {
    float x = area.Min().x, y = area.Min().y, width = area.Size().x, height = area.Size().y;
    const float w = screen.x, h = screen.y;
    // An axis that need not conform takes the full screen, which makes its anchors 0 and 1
    // whatever the scale.
    if (!conformX) {
        x = 0;
        width = w;
    }
    if (!conformY) {
        y = 0;
        height = h;
    }
    // Keeps a screen without a size from being divided by below.
    if (w < 1 || h < 1)
        return std::nullopt;
    // Each inset is scaled by itself. On a screen 2000 wide, an area from 100 to 1900 at scale 0.5
    // gives 0.5 * 100 / 2000 = 0.025 on the left and (2000 - 100 * 0.5) / 2000 = 0.975 on the
    // right.
    const float minX = s * x / w;
    const float minY = s * y / h;
    const float maxX = (w - (w - (x + width)) * s) / w;
    const float maxY = (h - (h - (y + height)) * s) / h;
    for (const float value : {minX, minY, maxX, maxY})
        if (value < 0 || std::isnan(value))
            return std::nullopt;
    return std::pair{Vec2{minX, minY}, Vec2{maxX, maxY}};
}

void ZQSafeArea::Awake() {
    // Without a setting manager the scale stays at 1, which keeps the insets whole.
    if (const auto settings = SystemSettingManager::Existing()) {
        _safeAreaScale = settings->SafeAreaRate();
        settings->OnChangeSafeAreaRate.Add({this, &ZQSafeArea::OnSafeAreaRate});
        _subscribed = true;
    }
}

void ZQSafeArea::OnDestroyed() {
    // The manager may have gone first, so it is looked up again rather than kept from Awake.
    if (_subscribed)
        if (const auto settings = SystemSettingManager::Existing())
            settings->OnChangeSafeAreaRate.Remove({this, &ZQSafeArea::OnSafeAreaRate});
    _subscribed = false;
}

void ZQSafeArea::SetSafeAreaRate(float value) {
    if (value == _safeAreaScale)
        return;
    _safeAreaScale = value;
    ApplySafeArea(DeviceSafeArea());
}

void ZQSafeArea::ApplySafeArea(const Engine::Rect& area) {
    _lastSafeArea = area;
    const Vec2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    // With no usable anchors the panel keeps the region it had.
    if (const auto anchors = Anchors(area, screen, _safeAreaScale, _conformX, _conformY))
        LayoutRect().SetRegion(anchors->first, anchors->second);
}

// ---- LockBtn ----

void LockBtn::Start() {
    // Kept as a member so that OnDestroyed unregisters the same handler; it is still empty if the
    // object goes before Start.
    _handler = Event<int32_t>::Handler{this, &LockBtn::OnLockTargetIndexChange};
    ILockController::RegisterOnLockTargetIndexChangeEvent(_handler);
}

void LockBtn::OnDestroyed() {
    if (_handler)
        ILockController::UnregisterOnLockTargetIndexChangeEvent(_handler);
}

void LockBtn::OnLockTargetIndexChange(int32_t index) {
    // A negative index means that no target is locked.
    if (_target)
        _target->SetActive(index < 0);
}

void LockBtn::Describe(Schema& schema) {
    schema("Target", _target);
}

// ---- NextSpectatorButton ----

void NextSpectatorButton::OnClick() {
    // The key is built on each click from the string in the schema, so one component serves both
    // directions.
    const MessageKey<int32_t> key{_messageKey};
    if (MessageManager::HaveListener(key))
        MessageManager::Broadcast(key, _shift);
}

void NextSpectatorButton::Describe(Schema& schema) {
    schema("MessageKey", _messageKey)("Shift", _shift);
    schema.Operation("OnClick", this, &NextSpectatorButton::OnClick);
}

// ---- UIClickEffectInBattle ----

void UIClickEffectInBattle::SwitchTouchEffectInput(bool isOn) {
    if (_pcTouchEffectInput)
        _pcTouchEffectInput->SetActive(isOn);
    if (_mobileEffectInput)
        _mobileEffectInput->SetActive(isOn);
}

void UIClickEffectInBattle::Describe(Schema& schema) {
    schema("PcTouchEffectInput", _pcTouchEffectInput)("MobileEffectInput", _mobileEffectInput);
    schema.Operation("SwitchTouchEffectInput", this, &UIClickEffectInBattle::SwitchTouchEffectInput);
}

} // namespace Dravik::ZQ
