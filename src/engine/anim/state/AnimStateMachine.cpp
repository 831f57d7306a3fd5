/*
 * Runs a graph of animation states, layer by layer, and poses the owner with their clips. Each
 * frame a layer moves its playheads, picks at most one change of state, blends the current clip
 * with the one fading out, sends clip events and last tells the state behaviours. Parameter
 * values, set from outside, decide which transitions may be taken. Playheads point into the graph,
 * so the graph must stay alive while a layer is worked on.
 */
#include "engine/anim/state/AnimStateMachine.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"

namespace Dravik::Engine {

static void ReadField(const DataNode& node, AnimId& id) {
    id = node.AsString();
}

struct AnimStateMachine::Running : PhaseList<AnimStateMachine, &AnimStateMachine::Advance, Phase::Animation> {};

void AnimStateMachine::Describe(Schema& schema) {
    schema.Property("Graph", this, &AnimStateMachine::Graph, &AnimStateMachine::SetGraph).Shorthand("Graph");
    schema("Speed", Speed)("IgnoresTimeScale", IgnoresTimeScale);
    schema.Operation("SetTrigger", this, &AnimStateMachine::SetTrigger);
}

void AnimStateMachine::OnEnabled() {
    Running::Add(this);
}

void AnimStateMachine::OnDisabled() {
    Running::Remove(this);
    // A component switched off by itself keeps its place and goes on from there. If the object is
    // inactive, the layers start over from their first state, while the parameters keep their
    // values.
    if (!Owner().IsActive())
        std::ranges::fill(_layers, LayerRun{});
    if (!_graph)
        return;
    for (const AnimLayer& layer : _graph->Layers) {
        for (const AnimState& state : layer.States) {
            for (const auto& behaviour : state.Behaviours)
                EngineLog::Guard([&] { behaviour->OnMachineDisabled(*this); }, this);
        }
    }
}

void AnimStateMachine::SetGraph(std::shared_ptr<StateGraph> graph) {
    _graph = std::move(graph);
    // The old runs point to states of the former graph and have to go with it. Layers and values
    // are indexed like the graph's own lists, so both are rebuilt here.
    _layers.assign(_graph ? _graph->Layers.size() : 0, {});
    _values.clear();
    for (const AnimParameter& parameter : Parameters())
        _values.push_back(parameter.Default);
}

void AnimStateMachine::OverrideClip(const std::string& clipName, std::shared_ptr<AnimClip> replacement) {
    // Kept by clip name rather than by state, so a replacement also outlasts a change of graph.
    if (replacement)
        _overrides[clipName] = std::move(replacement);
    else
        _overrides.erase(clipName);
}

std::span<const AnimParameter> AnimStateMachine::Parameters() const {
    return _graph ? _graph->Parameters : std::span<const AnimParameter>();
}

double AnimStateMachine::Get(AnimId id) const {
    // An unknown parameter reads as zero, and setting one does nothing.
    const auto parameter = _graph ? _graph->FindParameter(id) : std::nullopt;
    return parameter ? _values.at(*parameter) : 0;
}

void AnimStateMachine::Set(AnimId id, double value) {
    if (const auto parameter = _graph ? _graph->FindParameter(id) : std::nullopt)
        _values.at(*parameter) = value;
}

int AnimStateMachine::LayerIndex(std::string_view name) const {
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        if (_graph->Layers[layer].Name == name)
            return static_cast<int>(layer);
    }
    return -1;
}

AnimStateInfo AnimStateMachine::CurrentState(int layer) const {
    // A negative layer turns into a huge index, fails the range check and gives an empty info.
    const auto index = static_cast<size_t>(layer);
    return index < _layers.size() ? InfoOf(_layers[index].Current) : AnimStateInfo{};
}

void AnimStateMachine::CrossFade(AnimId state, float seconds, int layer, float normalizedTime) {
    for (size_t index = 0; index < _layers.size(); ++index) {
        const auto found = _graph->Layers[index].FindState(state);
        // A negative layer accepts the first layer that has the state.
        if (!found || (layer >= 0 && index != static_cast<size_t>(layer)))
            continue;
        Playhead start{&_graph->Layers[index].States[*found]};
        // A normalized time of 0.5 in a clip of 2 seconds starts at 1 second.
        start.Time = normalizedTime * InfoOf(start).Length;
        // Only noted here. The next Advance takes it ahead of all transitions, and a later request
        // before then replaces it.
        _layers[index].Requested = Change{start, seconds};
        return;
    }
    EngineLog::Warning("The state machine has no such state to play.", this);
}

void AnimStateMachine::Advance() {
    const float seconds = Speed * (IgnoresTimeScale ? Time::UnscaledDelta() : Time::Delta());
    // Held, as a callback may replace the graph while its states are in use.
    const std::shared_ptr<StateGraph> graph = _graph;
    // The size is read anew for each layer, as a callback may set a graph with fewer layers or
    // disable the machine.
    for (size_t layer = 0; layer < _layers.size() && IsActiveAndEnabled(); ++layer)
        AdvanceLayer(layer, seconds);
}

// The layer is brought to its new state before anybody is told, so callbacks are free to do anything to the machine.
void AnimStateMachine::AdvanceLayer(size_t layer, float seconds) {
    LayerRun& run = _layers[layer];
    const Playhead before = run.Current;
    Move(run.Current, seconds);
    Move(run.Fading, seconds);
    run.FadeElapsed += seconds;

    // Copies are used from here on for events and callbacks, because a callback that sets the
    // graph reassigns the layers and leaves the reference behind.
    const Playhead played = run.Current;
    const std::optional<Change> change = NextChange(layer);
    // Building the run anew also clears the request. A state that was still fading out is dropped,
    // so no more than two clips blend.
    if (change)
        run = {.Current = change->To, .Fading = played, .FadeTime = change->FadeTime};

    // While an AnimGraph drives the model, states still change and behaviours are still told; only
    // posing and clip events rest.
    if (_drivingGraphs == 0) {
        Pose(layer);
        // The events come from the state that was played, so its last stretch is not lost in the
        // frame that leaves it.
        if (const auto clip = played.State ? ClipOf(*played.State) : nullptr)
            clip->SendEvents(before.Time, played.Time, Owner());
    }
    if (!change)
        return Notify(played, layer, &StateBehaviour::OnStateUpdate);
    Notify(played, layer, &StateBehaviour::OnStateExit);
    Notify(change->To, layer, &StateBehaviour::OnStateEnter);
}

std::optional<AnimStateMachine::Change> AnimStateMachine::NextChange(size_t layer) {
    const LayerRun& run = _layers[layer];
    const AnimLayer& design = _graph->Layers[layer];
    // The order is the precedence: a request, the first state if none is current, transitions from
    // any state, then those of the current state.
    if (run.Requested)
        return run.Requested;
    if (!run.Current.State)
        return Change{{&design.States.front()}};

    for (const AnimTransition& transition : design.AnyState) {
        // A transition into the current state whose conditions simply stay true would restart it
        // every frame. One with a trigger may restart it, since taking it uses the trigger up.
        const bool wouldRepeatForever =
            &design.States[transition.Target] == run.Current.State &&
            std::ranges::none_of(transition.When, [this](const auto& condition) { return IsTrigger(condition); });
        if (!wouldRepeatForever && CanTake(transition, run.Current))
            return Take(transition, design);
    }
    for (const AnimTransition& transition : run.Current.State->Transitions) {
        if (CanTake(transition, run.Current))
            return Take(transition, design);
    }
    return std::nullopt;
}

bool AnimStateMachine::CanTake(const AnimTransition& transition, const Playhead& from) const {
    const auto holds = [this](const AnimCondition& condition) { return condition.Holds(_values[condition.Parameter]); };
    // Normalized time is not wrapped, so a looping clip that has passed its exit time once stays
    // past it. The absolute value lets a state played backwards get there too: -0.8 passes 0.7.
    // Without conditions, the exit time alone decides.
    return std::ranges::all_of(transition.When, holds) && std::abs(InfoOf(from).NormalizedTime) >= transition.ExitTime;
}

AnimStateMachine::Change AnimStateMachine::Take(const AnimTransition& transition, const AnimLayer& layer) {
    // Triggers are reset only by the transition that is taken, so one that no transition could use
    // stays set for later frames.
    for (const AnimCondition& condition : transition.When) {
        if (IsTrigger(condition))
            _values[condition.Parameter] = 0;
    }
    return {{&layer.States[transition.Target]}, transition.Duration};
}

bool AnimStateMachine::IsTrigger(const AnimCondition& condition) const {
    return _graph->Parameters[condition.Parameter].Type == AnimParameterType::Trigger;
}

void AnimStateMachine::Move(Playhead& playhead, float seconds) const {
    if (const AnimState* state = playhead.State)
        playhead.Time += seconds * state->Speed * (state->SpeedParameter.empty() ? 1 : GetFloat(state->SpeedParameter));
}

void AnimStateMachine::Pose(size_t layer) {
    LayerRun& run = _layers[layer];
    // A fade time of zero ends the fade here, which keeps the division below from a span of zero.
    if (run.FadeElapsed >= run.FadeTime)
        run.Fading = {};
    // At 0.1 seconds into a fade of 0.4, the new state weighs 0.25 and the old one 0.75.
    const float weight = run.Fading.State ? InverseLerp(0, run.FadeTime, run.FadeElapsed) : 1;

    PoseBlender& blender = BlenderOf(layer);
    // The current state is set by now, because NextChange gives a layer without one its first
    // state. Posing therefore has to come after it.
    blender.Add(ClipOf(*run.Current.State), run.Current.Time, weight);
    if (run.Fading.State)
        blender.Add(ClipOf(*run.Fading.State), run.Fading.Time, 1 - weight);
    blender.Apply();
}

void AnimStateMachine::Notify(const Playhead& playhead, size_t layer, Callback callback) {
    if (!playhead.State)
        return;
    for (const auto& behaviour : playhead.State->Behaviours) {
        // Asked before each call, as the behaviour before may have destroyed the machine.
        if (IsAlive())
            EngineLog::Guard(
                [&] { std::invoke(callback, behaviour, *this, InfoOf(playhead), static_cast<int>(layer)); }, this);
    }
}

const std::shared_ptr<AnimClip>& AnimStateMachine::ClipOf(const AnimState& state) const {
    // The result refers into the graph or the overrides, so it must not be kept across a change of
    // either. A replacement is not itself looked up again.
    const auto replacement = state.Clip ? _overrides.find(state.Clip->AssetName()) : _overrides.end();
    return replacement == _overrides.end() ? state.Clip : replacement->second;
}

AnimStateInfo AnimStateMachine::InfoOf(const Playhead& playhead) const {
    if (!playhead.State)
        return {};
    const std::shared_ptr<AnimClip>& clip = ClipOf(*playhead.State);
    // Without a clip or a duration, a length of one keeps the division valid and makes normalized
    // time equal to seconds.
    const float length = clip && clip->Duration > 0 ? clip->Duration : 1;
    return {playhead.State->Name, playhead.State->Name, length, playhead.Time / length};
}

PoseBlender& AnimStateMachine::BlenderOf(size_t layer) {
    // The first layer falls back to the rest pose and later ones to what is already written, so
    // layers have to be posed in rising order to lie on top of each other.
    while (_blenders.size() <= layer)
        _blenders.emplace_back(Owner(),
                               _blenders.empty() ? PoseBlender::Base::RestPose : PoseBlender::Base::PresentPose);
    return _blenders[layer];
}

} // namespace Dravik::Engine
