/*
 * Reference-counted by key rather than by caller, finger tracking in the input system runs while
 * at least one key is held. Each finger event from the input system is routed to a screen object's
 * own event, chosen by a raycast through its parents. A finger that goes down on a registered
 * object is bound to it, and its later moves and its release go there without another raycast.
 * Tracking is dropped and restarted around a scene change, while the subscriptions to the input
 * system are kept.
 */
#include "client/input/touch/EnhancedTouchManager.h"

#include "client/host/DelayDoHelper.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/pointer/PointerRouter.h"

namespace Dravik::ZQ {
namespace {

Engine::InputSystem& Input() {
    return Engine::InputSystem::Get();
}

} // namespace

bool EnhancedTouchManager::SupportEnabled() {
    return Input().IsTrackingFingers();
}

int32_t EnhancedTouchManager::KeyOf(std::string_view key) {
    if (key.empty())
        key = DefaultKey;
    // FNV-1a: the same text gives the same key for the life of the process.
    uint32_t hash = 2166136261u;
    // The cast to an unsigned byte keeps letters above 127 from being sign-extended into the upper
    // bits. The multiplication wraps modulo 2^32, which is defined for unsigned arithmetic.
    for (const char letter : key)
        hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return static_cast<int32_t>(hash);
}

void EnhancedTouchManager::Awake() {
    Singleton::Awake();
    Engine::Scenes::OnActiveSceneChanged.Add(this, [this](Engine::Scene*, Engine::Scene*) { OnActiveSceneChanged(); });
}

// With the key set emptied, UpdateSupport removes the handlers bound to this object if tracking is
// on.
void EnhancedTouchManager::OnDestroyed() {
    ClearAll();
}

void EnhancedTouchManager::EnableTouchSupport(std::string_view key) {
    EnableTouchSupport(KeyOf(key));
}

void EnhancedTouchManager::EnableTouchSupport(int32_t key) {
    _keys.insert(key);
    UpdateSupport();
}

void EnhancedTouchManager::DisableTouchSupport(std::string_view key) {
    DisableTouchSupport(KeyOf(key));
}

void EnhancedTouchManager::DisableTouchSupport(int32_t key) {
    _keys.erase(key);
    UpdateSupport();
}

void EnhancedTouchManager::ClearAll() {
    _keys.clear();
    UpdateSupport();
}

// Acts only when the wish (any key held) and the tracking state differ, so a second key or a
// repeated call changes nothing.
void EnhancedTouchManager::UpdateSupport() {
    if (!_keys.empty() && !SupportEnabled()) {
        Input().SetTrackingFingers(true);
        // After a scene change tracking may be off while the handlers are still added. The flag
        // keeps a key enabled in that gap from adding them twice, which would deliver each finger
        // event twice.
        if (!_isSubscribed) {
            Input().OnFingerDown.Add(this, &EnhancedTouchManager::OnFingerDown);
            Input().OnFingerMove.Add(this, &EnhancedTouchManager::OnFingerMove);
            Input().OnFingerUp.Add(this, &EnhancedTouchManager::OnFingerUp);
            _isSubscribed = true;
        }
    } else if (_keys.empty() && SupportEnabled()) {
        Input().OnFingerDown.Remove(this, &EnhancedTouchManager::OnFingerDown);
        Input().OnFingerMove.Remove(this, &EnhancedTouchManager::OnFingerMove);
        Input().OnFingerUp.Remove(this, &EnhancedTouchManager::OnFingerUp);
        _isSubscribed = false;
        Input().SetTrackingFingers(false);
    }
}

void EnhancedTouchManager::OnActiveSceneChanged() {
    if (!SupportEnabled())
        return;
    // The fingers of the scene that went are forgotten; the handlers stay subscribed.
    Input().SetTrackingFingers(false);
    // By the time this runs the manager may be gone or its last key withdrawn, so both are looked
    // up afresh instead of being captured.
    DelayDoHelper::DelayDoAction([] {
        if (const auto manager = Existing(); manager && !manager->_keys.empty())
            Input().SetTrackingFingers(true);
    });
}

void EnhancedTouchManager::AddOnFingerDownHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerDownHandler[object->InstanceId()].Add(handler);
}

void EnhancedTouchManager::AddOnFingerMoveHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerMoveHandler[object->InstanceId()].Add(handler);
}

void EnhancedTouchManager::AddOnFingerUpHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerUpHandler[object->InstanceId()].Add(handler);
}

void EnhancedTouchManager::RemoveOnFingerDownHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerDownHandler[object->InstanceId()].Remove(handler);
}

void EnhancedTouchManager::RemoveOnFingerMoveHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerMoveHandler[object->InstanceId()].Remove(handler);
}

void EnhancedTouchManager::RemoveOnFingerUpHandler(const SceneObject* object, const FingerEvent::Handler& handler) {
    if (object)
        _onFingerUpHandler[object->InstanceId()].Remove(handler);
}

std::optional<uint64_t> EnhancedTouchManager::HitObject(const Handlers& handlers, Engine::Vec2 screenPoint) {
    // A knob or an arrow drawn over the joystick belongs to it.
    for (const SceneObject* hit = Engine::PointerRouter::Raycast(screenPoint); hit; hit = hit->Parent()) {
        if (handlers.contains(hit->InstanceId()))
            return hit->InstanceId();
    }
    return std::nullopt;
}

void EnhancedTouchManager::OnFingerDown(const Touch& finger) {
    const auto key = HitObject(_onFingerDownHandler, finger.Position);
    if (!key)
        return;
    // The finger is bound before the handlers run. From here on its position no longer decides who
    // hears it.
    _activeFinger2ObjID.try_emplace(finger.Finger, *key);
    _onFingerDownHandler[*key](finger);
}

// A bound finger goes to its object even when it has slid off it. An unbound one, which went down
// elsewhere, is tested at its present position against the objects with move handlers.
void EnhancedTouchManager::OnFingerMove(const Touch& finger) {
    const auto remembered = _activeFinger2ObjID.find(finger.Finger);
    const auto key = remembered != _activeFinger2ObjID.end() ? std::optional(remembered->second)
                                                             : HitObject(_onFingerMoveHandler, finger.Position);
    // Checked first because operator[] would insert an empty event for an object that registered
    // for down but not for move, and HitObject would then find it.
    if (!key || !_onFingerMoveHandler.contains(*key))
        return;
    _onFingerMoveHandler[*key](finger);
}

void EnhancedTouchManager::OnFingerUp(const Touch& finger) {
    std::optional<uint64_t> key;
    if (const auto remembered = _activeFinger2ObjID.find(finger.Finger); remembered != _activeFinger2ObjID.end()) {
        key = remembered->second;
        // The binding ends before the handlers are called, so the platform may use the same finger
        // number for the next touch.
        _activeFinger2ObjID.erase(remembered);
    } else {
        key = HitObject(_onFingerUpHandler, finger.Position);
    }
    if (!key || !_onFingerUpHandler.contains(*key))
        return;
    _onFingerUpHandler[*key](finger);
}

} // namespace Dravik::ZQ
