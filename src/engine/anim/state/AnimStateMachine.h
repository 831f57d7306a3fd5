#pragma once

#include "engine/anim/clip/PoseBlender.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// Runs a StateGraph: poses the objects below its own with the states' clips, and calls the states' behaviours.
///
/// States change only in the frame's animation phase, at most once per layer, so anything may set parameters at any
/// time. A disabled machine stands still. Deactivating its object sends it back to its first state without an exit;
/// the parameters keep their values.
class AnimStateMachine final : public Component {
public:
    float Speed = 1;
    bool IgnoresTimeScale = false;

    const std::shared_ptr<StateGraph>& Graph() const { return _graph; }
    /// Starts afresh, with the graph's default parameters.
    void SetGraph(std::shared_ptr<StateGraph> graph);
    /// Plays `replacement` wherever a state has a clip of that name; null restores the state's own.
    void OverrideClip(const std::string& clipName, std::shared_ptr<AnimClip> replacement);

    std::span<const AnimParameter> Parameters() const;
    /// An unknown parameter reads as zero and ignores what is set. A trigger can be read and set as a bool.
    bool GetBool(AnimId id) const { return Get(id) != 0; }
    int GetInt(AnimId id) const { return static_cast<int>(Get(id)); }
    float GetFloat(AnimId id) const { return static_cast<float>(Get(id)); }
    void SetBool(AnimId id, bool value) { Set(id, value); }
    void SetInt(AnimId id, int value) { Set(id, value); }
    void SetFloat(AnimId id, float value) { Set(id, value); }
    /// Stays set until a transition uses it.
    void SetTrigger(AnimId id) { Set(id, 1); }
    void ResetTrigger(AnimId id) { Set(id, 0); }

    /// -1 for an unknown name.
    int LayerIndex(std::string_view name) const;
    AnimStateInfo CurrentState(int layer = 0) const;

    /// These go to a state at the next update, whatever the transitions say. A negative layer means the first that has
    /// the state. An unknown state is warned of and changes nothing.
    void Play(AnimId state, int layer = -1, float normalizedTime = 0) { CrossFade(state, 0, layer, normalizedTime); }
    void CrossFade(AnimId state, float seconds, int layer = -1, float normalizedTime = 0);

    void Describe(Schema& schema) override;

private:
    friend class AnimGraph;
    struct Running;

    struct Playhead {
        const AnimState* State = nullptr;
        float Time = 0;
    };

    struct Change {
        Playhead To;
        float FadeTime = 0;
    };

    struct LayerRun {
        Playhead Current;
        Playhead Fading;
        float FadeTime = 0;
        float FadeElapsed = 0;
        std::optional<Change> Requested;
    };

    using Callback = void (StateBehaviour::*)(AnimStateMachine&, const AnimStateInfo&, int);

    void OnEnabled() override;
    void OnDisabled() override;

    double Get(AnimId id) const;
    void Set(AnimId id, double value);

    void Advance();
    void AdvanceLayer(size_t layer, float seconds);
    std::optional<Change> NextChange(size_t layer);
    Change Take(const AnimTransition& transition, const AnimLayer& layer);
    bool CanTake(const AnimTransition& transition, const Playhead& from) const;
    bool IsTrigger(const AnimCondition& condition) const;
    void Move(Playhead& playhead, float seconds) const;
    void Pose(size_t layer);
    void Notify(const Playhead& playhead, size_t layer, Callback callback);

    const std::shared_ptr<AnimClip>& ClipOf(const AnimState& state) const;
    AnimStateInfo InfoOf(const Playhead& playhead) const;
    PoseBlender& BlenderOf(size_t layer);

    std::shared_ptr<StateGraph> _graph;
    std::vector<double> _values;
    std::vector<LayerRun> _layers;
    std::vector<PoseBlender> _blenders;
    std::map<std::string, std::shared_ptr<AnimClip>> _overrides;
    int _drivingGraphs = 0;
};

} // namespace Dravik::Engine
