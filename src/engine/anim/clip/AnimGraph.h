#pragma once

#include "engine/anim/clip/AnimClip.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

class AnimStateMachine;

/// Clip nodes that feed one mixer, for animation that follows another clock than the frame's. Nothing moves by itself:
/// the caller sets every time and weight, and says when to evaluate.
///
/// The graph poses the model of a state machine, whose own clips and their events rest while the graph exists.
class AnimGraph {
public:
    enum class ClipNode : size_t {};

    /// Without an output, the graph drives nothing.
    AnimGraph(std::string name, AnimStateMachine* output, size_t inputCount);
    ~AnimGraph();
    AnimGraph(const AnimGraph&) = delete;
    AnimGraph& operator=(const AnimGraph&) = delete;

    const std::string& Name() const { return _name; }

    /// A node of a null clip shows the rest pose.
    ClipNode AddClip(std::shared_ptr<AnimClip> clip);
    float TimeOf(ClipNode node) const { return _nodes.at(static_cast<size_t>(node)).Time; }
    void SetTime(ClipNode node, float seconds) { _nodes.at(static_cast<size_t>(node)).Time = seconds; }

    void Connect(size_t input, ClipNode node, float weight);
    void Disconnect(size_t input) { _inputs.at(input) = {}; }
    float WeightOf(size_t input) const { return _inputs.at(input).Weight; }
    void SetWeight(size_t input, float weight) { _inputs.at(input).Weight = weight; }

    /// Poses the model. Input 0 leads: its clip alone sends events, each once, however its time goes back and forth.
    void Evaluate();

private:
    struct Node {
        std::shared_ptr<AnimClip> Clip;
        float Time = 0;
    };

    struct Input {
        std::optional<size_t> Source;
        float Weight = 0;
        float EventsSentUpTo = 0;
    };

    void SendEvents();

    std::string _name;
    Ref<AnimStateMachine> _output;
    std::vector<Node> _nodes;
    std::vector<Input> _inputs;
};

} // namespace Dravik::Engine
