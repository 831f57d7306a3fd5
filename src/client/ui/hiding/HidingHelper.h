#pragma once

#include "client/sound/SoundInstanceBase.h"
#include "engine/anim/tween/Tween.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/Component.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Dravik::ZQ::UI {

/// How a HidingHelper hides its object.
enum class HidingType : int32_t { Layer = 0, SceneObject = 1, Scale = 2, CanvasGroup = 3, Tween = 4 };
ZQ_ENUM_NAMES(HidingType, Layer, SceneObject, Scale, CanvasGroup, Tween);

/// One way of hiding an object and showing it again.
class HidingTypeBase {
public:
    virtual ~HidingTypeBase() = default;
    virtual HidingType Type() const = 0;
    virtual void Refresh(bool isHiding, Engine::SceneObject& target) = 0;
    /// Forgets what an earlier hiding remembered.
    virtual void Clear() {}
};

/// Moves the object and all below it to the layer "Hiding", which no camera or canvas shows, and back.
class HidingLayer final : public HidingTypeBase {
public:
    static constexpr std::string_view HidingLayerName = "Hiding";
    /// For an object whose layer was not remembered.
    int32_t DefuleLayer = 0;

    HidingType Type() const override { return HidingType::Layer; }
    void Refresh(bool isHiding, Engine::SceneObject& target) override;
    void Clear() override { _stateKeeper.clear(); }

private:
    std::map<uint64_t, int32_t> _stateKeeper;
};

/// Deactivates the object, and with IsRecursive all below it, and restores each one's own flag.
class HidingSceneObject final : public HidingTypeBase {
public:
    bool IsRecursive = false;

    HidingType Type() const override { return HidingType::SceneObject; }
    void Refresh(bool isHiding, Engine::SceneObject& target) override;
    void Clear() override { _stateKeeper.clear(); }

private:
    std::map<uint64_t, bool> _stateKeeper;
};

/// Shrinks the object to nothing, and gives it back the scale it had.
class HidingScale final : public HidingTypeBase {
public:
    HidingType Type() const override { return HidingType::Scale; }
    void Refresh(bool isHiding, Engine::SceneObject& target) override;

private:
    Engine::Vec3 _lastScale{0, 0, 0};
};

/// Fades the canvas group of the object out and in. Hits are not stopped.
class HidingCanvasGroup final : public HidingTypeBase {
public:
    /// The group on the HidingHelper's object when the method was made.
    Engine::Ref<Engine::CanvasGroup> TargetCanvasGroup;
    float TweenerDuration = 0.3f;

    HidingType Type() const override { return HidingType::CanvasGroup; }
    void Refresh(bool isHiding, Engine::SceneObject& target) override;

private:
    Engine::Tween _tweener;
};

/// Plays the "Close" tweens to hide and the "Open" tweens to show.
class HidingTween final : public HidingTypeBase {
public:
    Engine::Ref<Engine::TweenAnimation> OpenTweenAnimation;
    Engine::Ref<Engine::TweenAnimation> CloseTweenAnimation;

    HidingType Type() const override { return HidingType::Tween; }
    void Refresh(bool isHiding, Engine::SceneObject& target) override;
};

/// Hides and shows a UI object without destroying it, by the authored method.
class HidingHelper : public Engine::Component {
public:
    bool IsHiding() const { return _isHiding; }
    /// Nothing when the state is already that.
    virtual void SetHiding(bool isHiding);

    HidingType Type() const { return _hidingType; }
    void SetType(HidingType type) { _hidingType = type; }

    void Describe(Engine::Schema& schema) override;

private:
    void InitHidingTypeBase();

    HidingType _hidingType = HidingType::Layer;
    std::unique_ptr<HidingTypeBase> _hidingTypeBase;
    bool _isHiding = false;
    // What the methods are authored with.
    bool _isRecursive = false;
    float _fadeDuration = 0.3f;
    Engine::Ref<Engine::TweenAnimation> _openTweenAnimation;
    Engine::Ref<Engine::TweenAnimation> _closeTweenAnimation;
};

/// A HidingHelper that any code can hide by its key over the bus.
class HidingMsgReceiver : public HidingHelper {
public:
    static constexpr std::string_view HidingMsgKey = "[HidingMsgReceiver]HidingMsg";

    /// Hides or shows every live receiver with that key.
    static void SendHidingMsg(const std::string& msgKey, bool isHiding);

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnHidingMsg(const bool& isHiding) { SetHiding(isHiding); }
    std::string BusKey() const { return std::string(HidingMsgKey) + _hidingingKey; }

    std::string _hidingingKey;
    std::string _listenedKey;

    Subscription _hidingMsgSubscription;
};

/// A hiding receiver that is heard: one sound when it hides and another when it shows, but none for its first change.
class HidingMsgReceiverSoundExt final : public HidingMsgReceiver {
public:
    void SetHiding(bool isHiding) override;
    void Describe(Engine::Schema& schema) override;

private:
    std::string _onHidingEvent;
    std::string _offHidingEvent;
    bool _skipFirstSoundFlag = true;
};

/// The sound of a UI element. What "Behaviour" and "Button" drive is up to the sound's events.
class UISndIns final : public SoundInstanceBase {
public:
    static constexpr std::string_view ParameterisBehaviourKey = "Behaviour";
    static constexpr std::string_view ParameterisButtonKey = "Button";

    /// Plays the sound as the kind of button given, so that buttons bound to one sound can sound apart.
    void PlayButton(float button) {
        SetParameterByName(ParameterisButtonKey, button, true);
        Play();
    }

    void Describe(Engine::Schema& schema) override;
};

/// Turns a bus message without arguments into an authored event.
class MessageReceiver final : public Engine::Component {
public:
    void Describe(Engine::Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void OnMessage() { _action(); }

    std::string _messageKey;
    Engine::AuthoredEvent<> _action;
    bool _isListening = false;

    Subscription _messageSubscription;
};

} // namespace Dravik::ZQ::UI
