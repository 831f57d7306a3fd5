/*
 * Chooses a detail level for each registered group and carries the change through to models and
 * animations. `LateUpdate` measures each group against the camera and calls `SetLevel`, which
 * closes the old model, opens the new one and then raises `OnLevelChange`. `LODAnimator` listens
 * to that event and moves the animation state from the old model's animator to the new one's.
 * Groups reach the manager through broadcast messages, so neither side needs a pointer to the
 * other beforehand.
 */
#include "client/settings/LODManager.h"

#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/culling/LodGroup.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

// ---- Levels for a camera ----

float LODGroupExtensions::GetRelativeHeight(const Engine::LodGroup& group, const Engine::Camera& camera) {
    return group.ScreenHeightIn(camera);
}

// A null camera stands for the main one. Without any camera the result is the level past the last,
// as if the group were too small to show.
int LODGroupExtensions::GetCurrentLOD(const Engine::LodGroup& group, const Engine::Camera* camera) {
    if (!camera)
        camera = Engine::Camera::Main();
    return camera ? group.LevelFor(*camera) : GetMaxLOD(group);
}

// This is one past the last real level: with three levels, 0 to 2 are models and 3 means none.
int LODGroupExtensions::GetMaxLOD(const Engine::LodGroup& group) {
    return static_cast<int>(group.Levels.size());
}

void LODGroupExtensions::SetRenderersEnabled(const Engine::LodGroup& group, bool enabled) {
    for (const Engine::LodLevel& level : group.Levels) {
        for (const Ref<Engine::Renderer>& renderer : level.Renderers) {
            if (renderer)
                renderer->SetEnabled(enabled);
        }
    }
}

// The renderers are switched along with the group, but only when its state changes; a repeated
// call leaves them as they are.
void LODGroupExtensions::SetEnabled(Engine::LodGroup& group, bool enabled) {
    if (group.IsEnabled() == enabled)
        return;
    group.SetEnabled(enabled);
    SetRenderersEnabled(group, enabled);
}

// ---- One level's model ----

void LODObject::Describe(Schema& schema) {
    schema("OpenEvent", _openEvent)("CloseEvent", _closeEvent)("FirstOpenEvent", _firstOpenEvent)(
        "FinalCloseEvent", _finalCloseEvent)("Animator", _animator);
}

// Going from nothing to level 0 raises the first-open event and then the open event. Going from
// level 0 to 1 raises only close on the one and open on the other. Going back to nothing raises
// close and then the final close.
void LODObject::Open(LODObject* predecessor) {
    if (!predecessor)
        _firstOpenEvent();
    _openEvent();
}

void LODObject::Close(LODObject* successor) {
    _closeEvent();
    if (!successor)
        _finalCloseEvent();
}

// ---- A group ----

void LODGroupEX::Describe(Schema& schema) {
    schema("LODObjects", _lodObjects);
}

void LODGroupEX::Awake() {
    _lodGroup = Owner().GetComponent<Engine::LodGroup>();
    // -1 is no level at all, so the first `SetLevel` with a real level always counts as a change.
    _level = -1;
    for (size_t index = 0; index < _lodObjects.size(); ++index) {
        if (LODObject* object = _lodObjects[index].Get())
            object->Level = static_cast<int>(index);
    }
}

void LODGroupEX::OnEnabled() {
    LODManager::Register(this);
}

void LODGroupEX::OnDisabled() {
    LODManager::Unregister(this);
}

// Called every frame by the manager, so an unchanged level must return early. A level without a
// model, such as the one past the last, closes the current model and opens none. The event comes
// last because its listeners read the new current object.
void LODGroupEX::SetLevel(int level) {
    if (level == _level)
        return;
    _level = level;
    LODObject* next = level >= 0 && static_cast<size_t>(level) < _lodObjects.size()
                          ? _lodObjects[static_cast<size_t>(level)].Get()
                          : nullptr;
    ChangeCurrent(next);
    OnLevelChange();
}

void LODGroupEX::ChangeCurrent(LODObject* next) {
    LODObject* previous = _currentObj.Get();
    if (previous)
        previous->Close(next);
    // Set between the two calls, so that handlers of the closing model still find the old object
    // as current and those of the opening one find the new.
    _currentObj = next;
    if (next)
        next->Open(previous);
}

// ---- The animation carried across levels ----

void LODAnimator::Awake() {
    _group = Owner().GetComponent<LODGroupEX>();
    if (_group)
        _group->OnLevelChange.Add(this, &LODAnimator::OnLevelChange);
}

void LODAnimator::OnDestroyed() {
    if (_group)
        _group->OnLevelChange.Remove(this, &LODAnimator::OnLevelChange);
}

// The list is built once, from the first animator seen, and then serves the animators of all
// levels. They are therefore expected to share the same parameters.
void LODAnimator::BuildParameters(const Engine::AnimStateMachine& animator) {
    if (_isBuilt)
        return;
    _isBuilt = true;
    for (const Engine::AnimParameter& parameter : animator.Parameters())
        _parameters.push_back({parameter.Id, static_cast<int>(parameter.Type), 0});
}

void LODAnimator::Record(Engine::AnimStateMachine& animator) {
    BuildParameters(animator);
    for (AnimatorParameter& parameter : _parameters) {
        switch (static_cast<Engine::AnimParameterType>(parameter.Type)) {
        case Engine::AnimParameterType::Float: parameter.Value = animator.GetFloat(parameter.Hash); break;
        case Engine::AnimParameterType::Int: parameter.Value = animator.GetInt(parameter.Hash); break;
        // Triggers are read like bools, and both are kept as 1 or 0 in the same field as the
        // numbers.
        case Engine::AnimParameterType::Bool:
        case Engine::AnimParameterType::Trigger: parameter.Value = animator.GetBool(parameter.Hash) ? 1 : 0; break;
        }
    }
    // Only the state of layer 0 is carried over.
    const Engine::AnimStateInfo state = animator.CurrentState(0);
    _state = RecordedState{state.Id, state.NormalizedTime};
}

// `_state` must have been recorded before, which `OnLevelChange` checks.
void LODAnimator::Revert(Engine::AnimStateMachine& animator) {
    BuildParameters(animator);
    for (const AnimatorParameter& parameter : _parameters) {
        switch (static_cast<Engine::AnimParameterType>(parameter.Type)) {
        case Engine::AnimParameterType::Float:
            animator.SetFloat(parameter.Hash, static_cast<float>(parameter.Value));
            break;
        case Engine::AnimParameterType::Int: animator.SetInt(parameter.Hash, static_cast<int>(parameter.Value)); break;
        case Engine::AnimParameterType::Bool: animator.SetBool(parameter.Hash, parameter.Value != 0); break;
        case Engine::AnimParameterType::Trigger:
            // A trigger that was not pending is reset, so that one left over from this animator's
            // earlier use does not fire now.
            if (parameter.Value != 0)
                animator.SetTrigger(parameter.Hash);
            else
                animator.ResetTrigger(parameter.Hash);
            break;
        }
    }
    // The normalized time lets the new model go on where the old one was: a state left at 0.4 is
    // entered at 0.4.
    animator.CrossFade(_state->FullPathHash, 0.1f, 0, _state->NormalizedTime);
}

// The old animator is recorded before `_current` moves on. If the new level has no animator, the
// recording is kept: going from level 0 to nothing and later to level 1 resumes what was recorded
// on leaving level 0.
void LODAnimator::OnLevelChange() {
    if (_current)
        Record(*_current);
    LODObject* object = _group ? _group->CurrentObj() : nullptr;
    _current = object ? object->Animator() : nullptr;
    // Nothing has been recorded before the first change: the new animator keeps its own state.
    if (_current && _state)
        Revert(*_current);
}

// ---- The manager ----

void LODManager::Register(ILODGroup* group) {
    MessageManager::Broadcast(_msgKeyRegister, group);
}

void LODManager::Unregister(ILODGroup* group) {
    MessageManager::Broadcast(_msgKeyUnregister, group);
}

void LODManager::Enable() {
    MessageManager::Broadcast(_msgKeyEnable);
}

void LODManager::Disable() {
    MessageManager::Broadcast(_msgKeyDisable);
}

// The subscriptions last until the manager is destroyed, not just while it is enabled. A disabled
// manager can therefore still take in groups and hear the message that enables it.
void LODManager::Awake() {
    _registerSubscription.Listen(_msgKeyRegister, this, &LODManager::OnRegister);
    _unregisterSubscription.Listen(_msgKeyUnregister, this, &LODManager::OnUnregister);
    _enableMessageSubscription.Listen(_msgKeyEnable, this, &LODManager::OnEnableMessage);
    _disableMessageSubscription.Listen(_msgKeyDisable, this, &LODManager::OnDisableMessage);
}

void LODManager::OnDestroyed() {
    _registerSubscription.Reset();
    _unregisterSubscription.Reset();
    _enableMessageSubscription.Reset();
    _disableMessageSubscription.Reset();
}

void LODManager::OnRegister(ILODGroup* const& group) {
    if (!group)
        return;
    // The list holds plain pointers, so a group must unregister before it goes away.
    _lodGroups.push_back(group);
    if (Engine::LodGroup* engineGroup = group->LODGroup())
        LODGroupExtensions::SetEnabled(*engineGroup, IsEnabled());
}

void LODManager::OnUnregister(ILODGroup* const& group) {
    std::erase(_lodGroups, group);
}

void LODManager::OnEnabled() {
    _camera = Engine::Camera::Main();
    for (ILODGroup* group : _lodGroups) {
        if (Engine::LodGroup* engineGroup = group->LODGroup())
            LODGroupExtensions::SetEnabled(*engineGroup, true);
    }
}

// Switches off the groups' renderers as well, but leaves their levels alone; on enabling again,
// `SetLevel` raises events just for groups whose level has changed since.
void LODManager::OnDisabled() {
    for (ILODGroup* group : _lodGroups) {
        if (Engine::LodGroup* engineGroup = group->LODGroup())
            LODGroupExtensions::SetEnabled(*engineGroup, false);
    }
}

void LODManager::LateUpdate() {
    // A scene may enable its main camera after the manager; until then there is nothing to measure from.
    if (!_camera)
        _camera = Engine::Camera::Main();
    if (!_camera)
        return;
    // Runs over a copy because `SetLevel` raises events, and a handler that registers or
    // unregisters a group would change the list during the loop.
    for (ILODGroup* group : std::vector<ILODGroup*>(_lodGroups)) {
        if (Engine::LodGroup* engineGroup = group->LODGroup())
            group->SetLevel(LODGroupExtensions::GetCurrentLOD(*engineGroup, _camera.Get()));
    }
}

} // namespace Dravik::ZQ
