/*
 * Shows short-lived texts at scene objects, using pooled items. PlayFloatDamage on the layer
 * broadcasts an info; OnFloatDamage shows it at once or queues it, and Update releases the queue
 * one text at a time. Show spawns an item, starts it and stacks it above texts already on the same
 * anchor. A started item ends through OnCloseComplete, whose event makes OnItemComplete return it
 * to its pool. That can happen while the item is still being started, so its state is checked
 * again afterwards.
 */
#include "client/hud/UIFloatDamage.h"

#include "client/assets/pools/ReusePools.h"
#include "client/hud/DrawnAreas.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace Dravik::ZQ {

// The item.

void UIFloatItem::PlayFloatDamage(const std::shared_ptr<UIFloatDamageInfo>& info) {
    if (!info || info->EmptyInfo()) {
        OnFloatDamageCompleteEvent(*this);
        return;
    }
    _damageInfo = info;
    if (info->Message.empty()) {
        // Amounts from 1 up take the positive style. Zero and below take the negative one without
        // the sign, so -35 becomes the negative header followed by 35.
        const bool positive = info->Amount >= 1;
        SetColor(positive ? _positiveColor : _negativeColor);
        SetMsg(
            fmt::format("{}{}", positive ? _positiveHeader : _negativeHeader, positive ? info->Amount : -info->Amount));
    } else {
        if (info->MessageColor)
            SetColor(*info->MessageColor);
        SetMsg(info->Message);
    }
    // Must be cleared before the first placement, which can already close the item;
    // OnCloseComplete does nothing while this is true.
    _closing = false;
    _stackLift = 0;
    SetTarget(info->StartTransform.Get());
    _positionOffset = info->PositionOffset;
    UpdatePostition();
    if (!Owner().IsActiveSelf() || !_damageInfo)
        return; // the behind-camera rule has already sent the item back
    if (!HasFollowTarget() || IsBackOfCamera()) {
        // The anchor is missing or was destroyed while the text waited: nothing would ever close the item.
        OnCloseComplete();
        return;
    }
    Owner().SetActive(true);
    Owner().SetLocalScale({1, 1, 1});
    if (!_startTweener) {
        OnCloseComplete();
        return;
    }
    // The item is pooled, so this callback may outlive the text it was made for. Comparing infos
    // stops a late one from closing the item's next text.
    UI::UITweenExtensions::AddCompleteByIDClose(*_startTweener, [self = Ref<UIFloatItem>(this), info] {
        if (auto* item = self.Get(); item && item->_damageInfo == info)
            item->OnCloseComplete();
    });
    UI::UITweenExtensions::RestartByIDOpen(*_startTweener);
}

void UIFloatItem::SetColor(const Engine::Color& color) {
    if (auto* text = _numberText.Get())
        text->SetTint(color);
}

void UIFloatItem::SetMsg(const std::string& message) {
    if (auto* text = _numberText.Get())
        text->SetValue(message);
}

Vec3 UIFloatItem::FollowPosition() const {
    if (const auto* target = FollowTarget())
        return target->Position() + _positionOffset;
    return _positionOffset;
}

// Goes back to the anchor before adding the lift, so repeated calls do not add up. With the
// board's top at 100 and a lift of 30, a text at 90 moves to 100 and one at 110 stays.
void UIFloatItem::Stand() {
    UpdatePostition();
    if (_stackLift <= 0 || !HasFollowTarget())
        return;
    // Raised no higher than the board lets it; a text already beyond it stays where it is.
    Vec3 at = Owner().LocalPosition();
    const float top = CurrentBoard().MaxY;
    if (at.y < top)
        at.y = std::min(at.y + _stackLift, top);
    Owner().SetLocalPosition(at);
}

Engine::Rect UIFloatItem::LocalArea() const {
    const Vec2 size = Engine::UIRect::Of(Owner()).Size();
    const Vec3 at = Owner().LocalPosition();
    return Engine::Rect::FromMinMax({at.x - size.x / 2, at.y - size.y / 2}, {at.x + size.x / 2, at.y + size.y / 2});
}

// Finds the smallest upward shift that frees this text from the others. If it spans 0 to 20 and
// the others span 0 to 20 and 22 to 42, the candidates are 0, 22 and 44; the first two overlap, so
// 44 is kept. A hole between two texts is used if it is high enough.
void UIFloatItem::StackClearOf(const std::vector<UIFloatItem*>& shown) {
    // A little air between two texts, so that their outlines do not touch.
    constexpr float gap = 2;
    _stackLift = 0;
    std::vector<Engine::Rect> taken;
    for (UIFloatItem* other : shown) {
        other->Stand();
        taken.push_back(other->LocalArea());
    }
    Stand();
    const Engine::Rect own = LocalArea();
    std::vector<float> lifts{0};
    for (const Engine::Rect& area : taken)
        if (area.YMax() > own.Y)
            lifts.push_back(area.YMax() - own.Y + gap);
    std::sort(lifts.begin(), lifts.end());
    // The highest lift clears them all, so one is always found.
    for (const float lift : lifts) {
        Engine::Rect raised = own;
        raised.Y += lift;
        if (std::none_of(taken.begin(), taken.end(), [&](const Engine::Rect& area) { return area.Overlaps(raised); })) {
            _stackLift = lift;
            break;
        }
    }
    Stand();
}

void UIFloatItem::LateUpdate() {
    if (HasFollowTarget() && AlwaysFollow())
        Stand();
    // Comes after Stand, which would put the text back over the panels.
    if (_keepClearOf.empty() || !Owner().IsActive())
        return;
    SceneObject* parent = Owner().Parent();
    if (!parent)
        return;
    std::vector<Engine::Rect> taken;
    for (const Ref<SceneObject>& panel : _keepClearOf)
        if (panel)
            AddDrawnAreas(*panel, Engine::UIRect::Of(*parent), taken);
    // Each step down goes past the lowest of what the text lies on, until nothing is under it.
    const Vec2 size = Engine::UIRect::Of(Owner()).Size();
    Vec3 at = Owner().LocalPosition();
    // The text only moves down, and each move passes at least one area, so one pass per area plus
    // a last check is enough.
    for (size_t step = 0; step <= taken.size(); ++step) {
        const Engine::Rect own =
            Engine::Rect::FromMinMax({at.x - size.x / 2, at.y - size.y / 2}, {at.x + size.x / 2, at.y + size.y / 2});
        std::optional<float> below;
        for (const Engine::Rect& area : taken)
            if (own.Overlaps(area))
                below = std::min(below.value_or(area.Min().y), area.Min().y);
        if (!below)
            break;
        // A text 20 high at 100 that lies on a panel whose lower edge is 95 moves to 85, its top
        // then level with that edge.
        at.y = *below - size.y / 2;
    }
    Owner().SetLocalPosition(at);
}

// Turning the owner off runs OnDisabled and so ends the text; it does not just hide it.
void UIFloatItem::OnBackOfCameraChange() {
    Owner().SetActive(!IsBackOfCamera() || AllowBackOfCamera());
}

void UIFloatItem::OnDisabled() {
    OnCloseComplete();
}

void UIFloatItem::OnCloseComplete() {
    if (_closing)
        return;
    // SetActive(false) below comes back here through OnDisabled, and this flag ends that second
    // call.
    _closing = true;
    if (auto* tween = _startTweener.Get())
        tween->RewindAll();
    Owner().SetActive(false);
    SetFollowTarget(nullptr);
    ResetBackOfCamera();
    UpdatePostition();
    // The handlers are moved out first: OnItemComplete unsubscribes from the event and hands the
    // item back to its pool while they run.
    auto handlers = std::move(OnFloatDamageCompleteEvent);
    OnFloatDamageCompleteEvent.Clear();
    handlers(*this);
    // Kept until now because OnItemComplete reads the damage type from it to find the right pool.
    _damageInfo.reset();
}

void UIFloatItem::Describe(Schema& schema) {
    UIFollowBase::Describe(schema);
    schema("NumberText", _numberText)("StartTweener", _startTweener)("PositiveHeader", _positiveHeader)(
        "PositiveColor", _positiveColor)("NegativeHeader", _negativeHeader)("NegativeColor", _negativeColor);
}

// The layer.

void UIFloatDamage::PlayFloatDamage(const std::string& msg, std::optional<Engine::Color> msgColor,
                                    SceneObject* startObj, bool immediately, FloatDamageType type) {
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Message = msg;
    info->MessageColor = msgColor;
    info->StartTransform = startObj;
    info->ShowImmediately = immediately;
    info->DamageType = type;
    PlayFloatDamage(std::move(info));
}

void UIFloatDamage::PlayFloatDamage(int32_t amount, SceneObject* startObj, bool showZero, bool immediately,
                                    FloatDamageType type) {
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Amount = amount;
    info->StartTransform = startObj;
    info->ShowZero = showZero;
    info->ShowImmediately = immediately;
    info->DamageType = type;
    PlayFloatDamage(std::move(info));
}

void UIFloatDamage::PlayFloatDamage(std::shared_ptr<UIFloatDamageInfo> info) {
    MessageManager::Broadcast(FloatDamageKey, info);
}

void UIFloatDamage::PlayFloatDamage(const std::vector<std::shared_ptr<UIFloatDamageInfo>>& infos) {
    for (const auto& info : infos)
        PlayFloatDamage(info);
}

void UIFloatDamage::Open() {
    Owner().SetActive(true);
}

void UIFloatDamage::Close() {
    Owner().SetActive(false);
}

void UIFloatDamage::SetTargetCamera(Engine::Camera* camera) {
    _targetCamera = camera;
}

Engine::Camera* UIFloatDamage::TargetCamera() {
    if (!_targetCamera)
        _targetCamera = Engine::Camera::Main();
    return _targetCamera.Get();
}

void UIFloatDamage::Start() {
    _floatDamageSubscription.Listen(FloatDamageKey, this, &UIFloatDamage::OnFloatDamage);
}

void UIFloatDamage::OnDestroyed() {
    _floatDamageSubscription.Reset();
}

// Texts arriving while the layer is inactive are dropped, not queued.
void UIFloatDamage::OnFloatDamage(const std::shared_ptr<UIFloatDamageInfo>& info) {
    if (!info || !Owner().IsActive() || info->EmptyInfo())
        return;
    if (info->ShowImmediately) {
        // Immediate texts pass the queue and leave its timer alone.
        Show(info);
    } else if (!_damageInfos.empty() || _waitingTimer > 0) {
        // A waiting queue holds back newcomers even when the timer has run out, which keeps the
        // order of arrival.
        _damageInfos.push_back(info);
    } else {
        Show(info);
        _waitingTimer = _nextPlayTime;
    }
}

// Releases at most one queued text per frame. With _nextPlayTime at 0.2, three texts sent together
// appear at about 0, 0.2 and 0.4 seconds.
void UIFloatDamage::Update() {
    if (_waitingTimer > 0)
        _waitingTimer -= Engine::Time::Delta();
    // A timer that lands on exactly zero releases the queue too, or it would stay blocked.
    if (_waitingTimer <= 0 && !_damageInfos.empty()) {
        auto info = std::move(_damageInfos.front());
        _damageInfos.pop_front();
        Show(info);
        _waitingTimer = _nextPlayTime;
    }
}

// Show and OnItemComplete both resolve a type here, so an item goes back to the pool it came from.
// A type beyond the list uses the first pool.
ObjectReusePool* UIFloatDamage::PoolOf(FloatDamageType type) const {
    const auto index = static_cast<size_t>(type);
    if (index < _reusePoolList.size())
        return _reusePoolList[index].Get();
    return _reusePoolList.empty() ? nullptr : _reusePoolList.front().Get();
}

void UIFloatDamage::Show(const std::shared_ptr<UIFloatDamageInfo>& info) {
    auto* pool = PoolOf(info->DamageType);
    auto* item = pool ? pool->Spawn<UIFloatItem>() : nullptr;
    if (!item)
        return;
    item->SetTargetCamera(TargetCamera());
    item->SetKeepClearOf(_keepClearOf);
    // Subscribed before the start, since PlayFloatDamage may finish the item at once and it must
    // still reach its pool.
    item->OnFloatDamageCompleteEvent.Add(this, &UIFloatDamage::OnItemComplete);
    // Shifts the offset in the info, which the item copies when it starts, so this has to come
    // before PlayFloatDamage.
    if (_isTickling)
        info->PositionOffset += Engine::ViewRandom::InsideUnitSphere() * _ticklingPosition;
    item->PlayFloatDamage(info);
    if (item->DamageInfo() != info || !item->Owner().IsActiveSelf())
        return; // not shown: it is back in its pool
    // A separate list, because placing another item can close it, and OnItemComplete then erases
    // it from _shownItems.
    std::vector<UIFloatItem*> sameAnchor;
    for (const Ref<UIFloatItem>& shown : _shownItems)
        if (auto* other = shown.Get(); other && other != item && other->Owner().IsActiveSelf() && other->DamageInfo() &&
                                       other->DamageInfo()->StartTransform.Get() == info->StartTransform.Get())
            sameAnchor.push_back(other);
    item->StackClearOf(sameAnchor);
    _shownItems.emplace_back(item);
}

void UIFloatDamage::OnItemComplete(UIFloatItem& item) {
    item.OnFloatDamageCompleteEvent.Remove(this, &UIFloatDamage::OnItemComplete);
    std::erase_if(_shownItems, [&](const Ref<UIFloatItem>& shown) { return !shown || shown.Get() == &item; });
    const auto type = item.DamageInfo() ? item.DamageInfo()->DamageType : FloatDamageType::Damage;
    if (auto* pool = PoolOf(type))
        pool->Despawn(item);
}

void UIFloatDamage::Describe(Schema& schema) {
    schema("ReusePoolList", _reusePoolList)("TargetCamera", _targetCamera)("IsTickling", _isTickling)(
        "TicklingPosition", _ticklingPosition)("NextPlayTime", _nextPlayTime)("KeepClearOf", _keepClearOf);
}

} // namespace Dravik::ZQ
