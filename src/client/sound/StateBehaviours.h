#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/state/StateBehaviour.h"
#include "engine/audio/Sound.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

using Engine::AnimStateInfo;
using Engine::AnimStateMachine;

/// What a state of an animation state machine may do on entry, on each update and on exit.
class IStateBehaviour {
public:
    virtual ~IStateBehaviour() = default;
    virtual void OnUpdate(AnimStateMachine& machine, const AnimStateInfo& state, int layer) = 0;
    virtual void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) = 0;
    virtual void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) = 0;
};

/// A piece of state behaviour that content lists on a state's control. Each does nothing unless it says otherwise.
class StateBehaviourSetup : public Asset, public IStateBehaviour {
public:
    void OnStateEnter(AnimStateMachine&, const AnimStateInfo&, int) override {}
    void OnStateExit(AnimStateMachine&, const AnimStateInfo&, int) override {}
    void OnUpdate(AnimStateMachine&, const AnimStateInfo&, int) override {}

    /// The machine's object's T, added once when it has none, and remembered for every setup.
    template <class T>
    static T* GetComponent(AnimStateMachine& machine) {
        auto& cached = _typeAndAnimatorToComponent()[{std::type_index(typeid(T)), &machine}];
        if (!cached) {
            T* found = machine.Owner().GetComponent<T>();
            cached = found ? found : &machine.Owner().AddComponent<T>();
        }
        return dynamic_cast<T*>(cached.Get());
    }
    static void ClearComponentCache() { _typeAndAnimatorToComponent().clear(); }

private:
    static std::map<std::pair<std::type_index, const AnimStateMachine*>, Ref<Component>>& _typeAndAnimatorToComponent();
};

/// The one behaviour a state carries: runs its setups in list order, entry before the first update.
class StateBehaviourControl final : public Engine::StateBehaviour {
public:
    const std::vector<std::shared_ptr<StateBehaviourSetup>>& Behaviours() const { return _behaviours; }

    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateUpdate(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    void Describe(Schema& schema) override;
    void OnLoaded() override { std::erase(_behaviours, nullptr); }

private:
    std::vector<std::shared_ptr<StateBehaviourSetup>> _behaviours;
};

/// Several setups handled as one.
class StateBehaviourGroup final : public StateBehaviourSetup {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnUpdate(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    void Describe(Schema& schema) override;
    void OnLoaded() override { std::erase(_behaviours, nullptr); }

private:
    std::vector<std::shared_ptr<StateBehaviourSetup>> _behaviours;
};

/// Sounds while its state is active, following the animated object; one instance per machine.
class StateSound final : public StateBehaviourSetup {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;

    const Engine::Sound* InstanceFor(const AnimStateMachine& machine) const;

    void Describe(Schema& schema) override;

private:
    std::string _eventName;
    /// Leaving the state lets the sound play on.
    bool _oneShot = false;
    /// Only the first entry, by any machine, starts the sound.
    bool _triggerOnce = false;
    bool _triggered = false;
    std::map<const AnimStateMachine*, Engine::Sound> _animatorToInstance;
};

} // namespace Dravik::ZQ
