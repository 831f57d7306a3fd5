/*
 * Hides UI objects and shows them again through interchangeable methods, on a direct call or a bus
 * message. HidingHelper::SetHiding ignores a request for the current state, builds the method
 * object for the authored type when needed, and hands it the owner object. The layer and
 * active-flag methods remember each object's old value under its instance id and put it back on
 * showing. Receivers subscribe under a key and lead messages into the same virtual SetHiding,
 * where the sound variant plays its cue before the state changes.
 */
#include "client/ui/hiding/HidingHelper.h"

#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "foundation/messaging/MessageManager.h"

#include <utility>

namespace Dravik::ZQ::UI {
namespace {

// Visits an object before its children, depth first, with one shared callable for the whole walk.
template <typename Visit>
void VisitTree(Engine::SceneObject& object, bool recursive, Visit& visit) {
    visit(object);
    if (!recursive)
        return;
    const auto children = object.Children();
    for (Engine::SceneObject* child : children)
        VisitTree(*child, recursive, visit);
}

} // namespace

void HidingLayer::Refresh(bool isHiding, Engine::SceneObject& target) {
    // A negative layer number is raised to 0 before it reaches SetLayer.
    const int hidden = std::max(Engine::Layers::FromName(HidingLayerName), 0);
    auto visit = [&](Engine::SceneObject& object) {
        const uint64_t id = object.InstanceId();
        if (isHiding) {
            // An existing entry is left alone, so hiding an object twice keeps the layer from
            // before the first time. Overwriting would store the hiding layer itself, and showing
            // would then leave the object there.
            _stateKeeper.try_emplace(id, object.Layer());
            object.SetLayer(hidden);
            return;
        }
        // An object without an entry, such as a child added while the rest was hidden, gets
        // DefuleLayer: the owner's layer when the method was made.
        const auto found = _stateKeeper.find(id);
        if (found == _stateKeeper.end())
            return object.SetLayer(DefuleLayer);
        object.SetLayer(found->second);
        _stateKeeper.erase(found);
    };
    VisitTree(target, true, visit);
}

void HidingSceneObject::Refresh(bool isHiding, Engine::SceneObject& target) {
    auto visit = [&](Engine::SceneObject& object) {
        const uint64_t id = object.InstanceId();
        if (isHiding) {
            // A child that was already inactive is stored as false, so showing the tree again does
            // not switch it on. Objects without an entry are activated.
            _stateKeeper.try_emplace(id, object.IsActiveSelf());
            object.SetActive(false);
            return;
        }
        const auto found = _stateKeeper.find(id);
        if (found == _stateKeeper.end())
            return object.SetActive(true);
        object.SetActive(found->second);
        _stateKeeper.erase(found);
    };
    VisitTree(target, IsRecursive, visit);
}

void HidingScale::Refresh(bool isHiding, Engine::SceneObject& target) {
    if (isHiding) {
        // There is room for one scale, so this relies on SetHiding dropping repeated requests: a
        // second hiding in a row would store zero.
        _lastScale = target.LocalScale();
        target.SetLocalScale({0, 0, 0});
    } else {
        target.SetLocalScale(_lastScale);
    }
}

void HidingCanvasGroup::Refresh(bool isHiding, Engine::SceneObject&) {
    Engine::CanvasGroup* group = TargetCanvasGroup.Get();
    if (!group)
        return;
    // The running fade is stopped before the alpha is read, so that two fades never write to one
    // group. The new fade starts from wherever the old one stopped: showing again at alpha 0.4
    // runs from 0.4 to 1, and at progress 0.5 sets 0.4 + 0.6 * 0.5 = 0.7.
    _tweener.Kill();
    const float from = group->Alpha();
    const float to = isHiding ? 0.0f : 1.0f;
    // The tween can outlive the group, so each step checks this reference before it writes.
    Engine::Ref<Engine::CanvasGroup> weak(group);
    _tweener =
        Engine::Tween(group, {.Duration = TweenerDuration, .IgnoresTimeScale = true}, [weak, from, to](float progress) {
            if (weak)
                weak->SetAlpha(from + (to - from) * progress);
        });
    _tweener.Play();
}

void HidingTween::Refresh(bool isHiding, Engine::SceneObject&) {
    // The opposite animation is brought to its end first, so that it does not run alongside the
    // one about to start.
    Engine::TweenAnimation* completed = isHiding ? OpenTweenAnimation.Get() : CloseTweenAnimation.Get();
    if (completed && completed->IsPlaying())
        completed->Complete();
    Engine::TweenAnimation* played = isHiding ? CloseTweenAnimation.Get() : OpenTweenAnimation.Get();
    if (!played)
        return;
    played->Owner().SetActive(true);
    Engine::TweenAnimation::RestartOn(played->Owner(), isHiding ? "Close" : "Open");
}

void HidingHelper::SetHiding(bool isHiding) {
    if (isHiding == _isHiding)
        return;
    // The state changes even when no method can be made below; IsHiding then reports the request
    // although nothing was refreshed.
    _isHiding = isHiding;
    InitHidingTypeBase();
    if (!_hidingTypeBase)
        return;
    // Values of the previous hiding are dropped before new ones are recorded, because the methods
    // do not overwrite entries they already hold. Clearing on showing instead would lose the
    // values about to be restored.
    if (_isHiding)
        _hidingTypeBase->Clear();
    _hidingTypeBase->Refresh(_isHiding, Owner());
}

// Keeps the method while the type is unchanged, since it holds the values needed for showing.
// Authored settings are copied into it only when it is made. A type outside the enum leaves the
// pointer null, which SetHiding checks.
void HidingHelper::InitHidingTypeBase() {
    if (_hidingTypeBase && _hidingTypeBase->Type() == _hidingType)
        return;
    _hidingTypeBase.reset();
    switch (_hidingType) {
    case HidingType::Layer: {
        auto method = std::make_unique<HidingLayer>();
        method->DefuleLayer = Owner().Layer();
        _hidingTypeBase = std::move(method);
        break;
    }
    case HidingType::SceneObject: {
        auto method = std::make_unique<HidingSceneObject>();
        method->IsRecursive = _isRecursive;
        _hidingTypeBase = std::move(method);
        break;
    }
    case HidingType::Scale: _hidingTypeBase = std::make_unique<HidingScale>(); break;
    case HidingType::CanvasGroup: {
        auto method = std::make_unique<HidingCanvasGroup>();
        method->TweenerDuration = _fadeDuration;
        method->TargetCanvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
        _hidingTypeBase = std::move(method);
        break;
    }
    case HidingType::Tween: {
        auto method = std::make_unique<HidingTween>();
        method->OpenTweenAnimation = _openTweenAnimation;
        method->CloseTweenAnimation = _closeTweenAnimation;
        _hidingTypeBase = std::move(method);
        break;
    }
    }
}

void HidingHelper::Describe(Engine::Schema& schema) {
    schema("HidingType", _hidingType)("IsHiding", _isHiding)("IsRecursive", _isRecursive)(
        "FadeDuration", _fadeDuration)("OpenTweenAnimation", _openTweenAnimation)("CloseTweenAnimation",
                                                                                  _closeTweenAnimation);
}

// Builds the bus key just as BusKey does, prefix then key, so the two must change together. For
// "Shop" both give "[HidingMsgReceiver]HidingMsgShop".
void HidingMsgReceiver::SendHidingMsg(const std::string& msgKey, bool isHiding) {
    const std::string key = std::string(HidingMsgKey) + msgKey;
    MessageManager::Broadcast(MessageKey<bool>{key}, isHiding);
}

void HidingMsgReceiver::Describe(Engine::Schema& schema) {
    HidingHelper::Describe(schema);
    schema("HidingingKey", _hidingingKey);
}

// The key is put together once, here; a later change of _hidingingKey does not move the
// subscription.
void HidingMsgReceiver::Awake() {
    _listenedKey = BusKey();
    _hidingMsgSubscription.Listen(MessageKey<bool>{_listenedKey}, this, &HidingMsgReceiver::OnHidingMsg);
}

void HidingMsgReceiver::OnDestroyed() {
    _hidingMsgSubscription.Reset();
}

void HidingMsgReceiverSoundExt::SetHiding(bool isHiding) {
    // The first call uses up the flag, whatever state it asks for. Later calls compare with
    // IsHiding, so this must run before the base class updates the state; afterwards both
    // comparisons would fail and no sound would play.
    if (std::exchange(_skipFirstSoundFlag, false)) {
        // The first change is the screen setting itself up, not something the player did.
    } else if (isHiding && !IsHiding()) {
        Engine::AudioSystem::Get().PlayOnce(_onHidingEvent);
    } else if (!isHiding && IsHiding()) {
        Engine::AudioSystem::Get().PlayOnce(_offHidingEvent);
    }
    HidingMsgReceiver::SetHiding(isHiding);
}

void HidingMsgReceiverSoundExt::Describe(Engine::Schema& schema) {
    HidingMsgReceiver::Describe(schema);
    schema("OnHidingEvent", _onHidingEvent)("OffHidingEvent", _offHidingEvent)("SkipFirstSoundFlag",
                                                                               _skipFirstSoundFlag);
}

void UISndIns::Describe(Engine::Schema& schema) {
    SoundInstanceBase::Describe(schema);
    schema.Operation("PlayButton", this, &UISndIns::PlayButton);
}

void MessageReceiver::Describe(Engine::Schema& schema) {
    schema("MessageKey", _messageKey)("Action", _action);
}

void MessageReceiver::Start() {
    _messageSubscription.Listen(MessageKey<>{_messageKey}, this, &MessageReceiver::OnMessage);
    _isListening = true;
}

// An object can be destroyed before its Start ran; the flag limits the reset to a subscription
// that was made.
void MessageReceiver::OnDestroyed() {
    if (_isListening)
        _messageSubscription.Reset();
}

} // namespace Dravik::ZQ::UI
