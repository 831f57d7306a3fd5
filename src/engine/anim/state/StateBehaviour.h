#pragma once

#include "engine/anim/state/AnimId.h"
#include "engine/assets/Asset.h"

#include <string_view>

namespace Dravik::Engine {

class AnimStateMachine;

struct AnimStateInfo {
    /// Both are empty before a machine's first update.
    std::string_view Name;
    AnimId Id;
    /// The length of the state's clip in seconds; one second for a state without a clip.
    float Length = 0;
    /// Lengths played since the state was entered.
    float NormalizedTime = 0;
};

/// Work that content attaches to a state. It belongs to the graph, so all machines that run the graph share it.
/// An exception that leaves a callback is logged, and the machine goes on.
class StateBehaviour : public Asset {
public:
    virtual void OnStateEnter(AnimStateMachine& /*machine*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
    /// In every frame between those of the entry and of the exit.
    virtual void OnStateUpdate(AnimStateMachine& /*machine*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
    /// Just before the next state is entered.
    virtual void OnStateExit(AnimStateMachine& /*machine*/, const AnimStateInfo& /*state*/, int /*layer*/) {}
    /// When a machine that runs the graph is disabled, deactivated or destroyed; once per state that lists it.
    virtual void OnMachineDisabled(AnimStateMachine& /*machine*/) {}
};

} // namespace Dravik::Engine
