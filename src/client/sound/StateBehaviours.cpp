/*
 * Passes the enter, update and exit events of an animation state down to a list of setups, and
 * implements the setup that plays a sound. The control receives the events from the state machine
 * and forwards them in list order; a group does the same one level down, so groups can nest. The
 * sound setup keeps its instances keyed by machine, because one setup object may serve several
 * machines.
 */
#include "client/sound/StateBehaviours.h"

#include "client/sound/SoundInstanceBase.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

// Built on first use and shared by every GetComponent<T>. The key pairs the component type with
// the machine's address, so two types on one machine get separate entries.
std::map<std::pair<std::type_index, const AnimStateMachine*>, Ref<Component>>&
StateBehaviourSetup::_typeAndAnimatorToComponent() {
    static std::map<std::pair<std::type_index, const AnimStateMachine*>, Ref<Component>> cache;
    return cache;
}

void StateBehaviourControl::Describe(Schema& schema) {
    schema("Behaviours", _behaviours);
}

void StateBehaviourControl::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    // Two loops, not one: every setup has been entered before any is updated, so an update can
    // rely on what a later setup did on entry.
    for (const auto& behaviour : _behaviours)
        behaviour->OnStateEnter(machine, state, layer);
    // The first frame of a state counts as an update too.
    for (const auto& behaviour : _behaviours)
        behaviour->OnUpdate(machine, state, layer);
}

void StateBehaviourControl::OnStateUpdate(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    for (const auto& behaviour : _behaviours)
        behaviour->OnUpdate(machine, state, layer);
}

void StateBehaviourControl::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    for (const auto& behaviour : _behaviours)
        behaviour->OnStateExit(machine, state, layer);
}

void StateBehaviourGroup::Describe(Schema& schema) {
    schema("Behaviours", _behaviours);
}

// Sends no update of its own. The control that holds the group follows entry with OnUpdate, and a
// second one here would count the first frame twice.
void StateBehaviourGroup::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    for (const auto& behaviour : _behaviours)
        behaviour->OnStateEnter(machine, state, layer);
}

void StateBehaviourGroup::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    for (const auto& behaviour : _behaviours)
        behaviour->OnStateExit(machine, state, layer);
}

void StateBehaviourGroup::OnUpdate(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    for (const auto& behaviour : _behaviours)
        behaviour->OnUpdate(machine, state, layer);
}

void StateSound::Describe(Schema& schema) {
    schema("EventName", _eventName)("OneShot", _oneShot)("TriggerOnce", _triggerOnce);
}

// Null until the machine has entered the state with an event that could be created. Map nodes do
// not move, so the pointer stays good while other machines are added.
const Engine::Sound* StateSound::InstanceFor(const AnimStateMachine& machine) const {
    const auto found = _animatorToInstance.find(&machine);
    return found == _animatorToInstance.end() ? nullptr : &found->second;
}

void StateSound::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo&, int) {
    auto found = _animatorToInstance.find(&machine);
    if (found == _animatorToInstance.end()) {
        try {
            // Create runs before emplace, so a failure leaves no entry behind and the next entry
            // into the state tries, and logs, again.
            found = _animatorToInstance.emplace(&machine, Engine::AudioSystem::Get().Create(_eventName)).first;
        } catch (const Engine::SoundNotFoundError&) {
            FuncError(std::string(kSoundLogTag) + " Event not found: " + _eventName);
            return;
        }
    }
    const Engine::Sound& instance = found->second;
    instance.AttachTo(machine.Owner());
    // Without _triggerOnce this holds on every entry. With it, the first machine to enter starts
    // its sound; a second machine still gets an attached instance, but that one is not started.
    if (!_triggered || !_triggerOnce) {
        instance.Start();
        _triggered = true;
    }
}

void StateSound::OnStateExit(AnimStateMachine& machine, const AnimStateInfo&, int) {
    if (_oneShot)
        return;
    // Null when the event was never found on entry; there is nothing to stop then.
    if (const Engine::Sound* instance = InstanceFor(machine))
        instance->Stop(Engine::StopMode::FadeOut);
}

} // namespace Dravik::ZQ
