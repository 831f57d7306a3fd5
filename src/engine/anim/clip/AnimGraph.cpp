/*
 * Mixes clips, at times and weights set by the caller, into the blender of a state machine's layer
 * 0. Construction and destruction keep a count in the machine, which leaves its own posing and
 * clip events out while the count is above zero. Evaluate adds the connected inputs, applies the
 * mix and then sends the lead input's events.
 */
#include "engine/anim/clip/AnimGraph.h"

#include "engine/anim/state/AnimStateMachine.h"

namespace Dravik::Engine {

AnimGraph::AnimGraph(std::string name, AnimStateMachine* output, size_t inputCount)
    : _name(std::move(name)), _output(output), _inputs(std::max<size_t>(inputCount, 1)) {
    if (_output)
        ++_output->_drivingGraphs;
}

AnimGraph::~AnimGraph() {
    if (_output)
        --_output->_drivingGraphs;
}

AnimGraph::ClipNode AnimGraph::AddClip(std::shared_ptr<AnimClip> clip) {
    _nodes.push_back({std::move(clip)});
    return ClipNode{_nodes.size() - 1};
}

void AnimGraph::Connect(size_t input, ClipNode node, float weight) {
    // Replaces the whole input, so its mark of events already sent returns to zero too.
    _inputs.at(input) = {static_cast<size_t>(node), weight};
}

void AnimGraph::Evaluate() {
    if (!_output)
        return;
    PoseBlender& blender = _output->BlenderOf(0);
    for (const Input& input : _inputs) {
        if (!input.Source)
            continue;
        const Node& node = _nodes.at(*input.Source);
        blender.Add(node.Clip, node.Time, input.Weight);
    }
    blender.Apply();
    SendEvents();
}

void AnimGraph::SendEvents() {
    Input& lead = _inputs.front();
    if (!lead.Source)
        return;
    const Node node = _nodes[*lead.Source];
    // With the mark at 2, going back to 1 and on to 2.5 sends only what lies between 2 and 2.5.
    if (node.Clip && node.Time > lead.EventsSentUpTo)
        node.Clip->SendEvents(std::exchange(lead.EventsSentUpTo, node.Time), node.Time, _output->Owner());
}

} // namespace Dravik::Engine
