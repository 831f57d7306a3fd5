#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/state/AnimId.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class Camera;
class LodGroup;
struct LodLevel;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// An authored group of levels of detail, as the manager drives it.
class ILODGroup {
public:
    virtual ~ILODGroup() = default;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual Engine::LodGroup* LODGroup() const = 0;
};

/// The level for a camera, from the share of the view's height that a group covers.
namespace LODGroupExtensions {

/// The share of the camera's view height that the group covers, the quality level's bias applied.
float GetRelativeHeight(const Engine::LodGroup& group, const Engine::Camera& camera);
/// The index of the first level whose transition height is reached; the level count when none is.
/// Without a camera, the main one.
int GetCurrentLOD(const Engine::LodGroup& group, const Engine::Camera* camera);
int GetMaxLOD(const Engine::LodGroup& group);
void SetRenderersEnabled(const Engine::LodGroup& group, bool enabled);
/// Switches the group and, when that changes it, every renderer of every level.
void SetEnabled(Engine::LodGroup& group, bool enabled);

} // namespace LODGroupExtensions

/// One level's model: authored events when it opens and closes, and its animator.
class LODObject final : public Component {
public:
    int Level = 0;

    void Open(LODObject* predecessor);
    void Close(LODObject* successor);
    Engine::AnimStateMachine* Animator() const { return _animator.Get(); }
    Event<>& OpenEvent() { return _openEvent; }
    Event<>& CloseEvent() { return _closeEvent; }
    Event<>& FirstOpenEvent() { return _firstOpenEvent; }
    Event<>& FinalCloseEvent() { return _finalCloseEvent; }

    void Describe(Schema& schema) override;

private:
    Engine::AuthoredEvent<> _openEvent;
    Engine::AuthoredEvent<> _closeEvent;
    Engine::AuthoredEvent<> _firstOpenEvent;
    Engine::AuthoredEvent<> _finalCloseEvent;
    Ref<Engine::AnimStateMachine> _animator;
};

/// Opens the model of the level that the manager computes and closes the one before.
class LODGroupEX final : public Component, public ILODGroup {
public:
    Event<> OnLevelChange;

    int Level() const override { return _level; }
    void SetLevel(int level) override;
    Engine::LodGroup* LODGroup() const override { return _lodGroup.Get(); }
    LODObject* CurrentObj() const { return _currentObj.Get(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ChangeCurrent(LODObject* next);

    Ref<Engine::LodGroup> _lodGroup;
    Ref<LODObject> _currentObj;
    std::vector<Ref<LODObject>> _lodObjects;
    int _level = -1;
};

/// Carries the animation from one level's animator to the next: its parameters, and the state of its first layer at
/// the same point of time.
class LODAnimator final : public Component {
public:
    Engine::AnimStateMachine* Current() const { return _current.Get(); }

private:
    struct AnimatorParameter {
        Engine::AnimId Hash;
        int Type = 0;
        double Value = 0;
    };
    struct RecordedState {
        Engine::AnimId FullPathHash;
        float NormalizedTime = 0;
    };

    void Awake() override;
    void OnDestroyed() override;
    void OnLevelChange();
    void Record(Engine::AnimStateMachine& animator);
    void Revert(Engine::AnimStateMachine& animator);
    void BuildParameters(const Engine::AnimStateMachine& animator);

    Ref<Engine::AnimStateMachine> _current;
    Ref<LODGroupEX> _group;
    std::vector<AnimatorParameter> _parameters;
    bool _isBuilt = false;
    std::optional<RecordedState> _state;
};

/// Each frame after the updates, sets the level of every registered group from the main camera. Groups register
/// over the message bus, so one enabled before the manager exists stays unregistered.
class LODManager final : public Component {
public:
    static constexpr MessageKey<ILODGroup*> _msgKeyRegister{"[LODManager]Register"};
    static constexpr MessageKey<ILODGroup*> _msgKeyUnregister{"[LODManager]Unregister"};
    static constexpr MessageKey<> _msgKeyEnable{"[LODManager]Enable"};
    static constexpr MessageKey<> _msgKeyDisable{"[LODManager]Disable"};

    static void Register(ILODGroup* group);
    static void Unregister(ILODGroup* group);
    static void Enable();
    static void Disable();

    const std::vector<ILODGroup*>& Groups() const { return _lodGroups; }

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;
    void OnRegister(ILODGroup* const& group);
    void OnUnregister(ILODGroup* const& group);
    void OnEnableMessage() { SetEnabled(true); }
    void OnDisableMessage() { SetEnabled(false); }

    Ref<Engine::Camera> _camera;
    std::vector<ILODGroup*> _lodGroups;

    Subscription _disableMessageSubscription;
    Subscription _enableMessageSubscription;
    Subscription _registerSubscription;
    Subscription _unregisterSubscription;
};

} // namespace Dravik::ZQ
