/*
 * Reads a state graph from content and, once it is loaded, replaces the names in it with
 * positions. The ReadField functions parse parameters and conditions, and the Describe methods
 * bind the remaining fields. OnLoaded then moves the base layer written in the graph itself to the
 * front of the layers, and resolves each layer against its own states and the graph's shared
 * parameters. The stored positions hold only while neither list is reordered, and they mean
 * nothing before OnLoaded has run.
 */
#include "engine/anim/state/StateGraph.h"

#include "engine/assets/Schema.h"

#include <fmt/format.h>

#include <charconv>

namespace Dravik::Engine {
namespace {

using Test = AnimCondition::Test;

// The spaces are part of each symbol, so "Speed>0.5" matches none of these and is taken whole as a
// parameter name.
constexpr std::pair<std::string_view, Test> kComparisons[] = {
    {" != ", Test::NotEqual}, {" == ", Test::Equal}, {" < ", Test::Less}, {" > ", Test::Greater}};

// The number must fill the whole text: "0.5s" fails, and so does a second space before the digits,
// which from_chars does not skip.
double ParseOperand(const DataNode& node, std::string_view text) {
    double operand = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), operand);
    if (error != std::errc() || end != text.data() + text.size())
        node.Fail("a comparison must end in a number");
    return operand;
}

template <typename Named>
std::optional<size_t> IndexOf(const std::vector<Named>& items, AnimId id, auto idOf) {
    const auto found = std::ranges::find(items, id, idOf);
    return found == items.end() ? std::nullopt : std::optional<size_t>(found - items.begin());
}

} // namespace

void ReadField(const DataNode& node, AnimParameter& parameter) {
    node.AllowOnly({"Name", "Type", "Default"});
    parameter.Name = node["Name"].AsString();
    parameter.Id = parameter.Name;
    parameter.Type = ReadAs<AnimParameterType>(node["Type"]);
    if (const auto value = node.Find("Default"))
        parameter.Default = value->IsBool() ? value->AsBool() : value->AsDouble();
}

void ReadField(const DataNode& node, AnimCondition& condition) {
    const std::string& text = node.AsString();
    for (const auto& [symbol, test] : kComparisons) {
        if (const size_t at = text.find(symbol); at != std::string::npos) {
            // "Speed > 0.5" has its symbol at 5, so the name is the first five characters and the
            // operand starts at 5 + 3 = 8.
            condition = {text.substr(0, at), test, ParseOperand(node, text.substr(at + symbol.size()))};
            return;
        }
    }
    // Flags are stored as numbers, so "!Name" tests for equal to 0, and a plain "Name" keeps the
    // defaults, not equal to 0.
    condition = text.starts_with('!') ? AnimCondition{text.substr(1), Test::Equal} : AnimCondition{text};
}

bool AnimCondition::Holds(double value) const {
    switch (Comparison) {
    case Test::Equal: return value == Operand;
    case Test::Less: return value < Operand;
    case Test::Greater: return value > Operand;
    case Test::NotEqual: break;
    }
    return value != Operand;
}

void AnimTransition::Describe(Schema& schema) {
    schema("To", To)("When", When)("ExitTime", ExitTime)("Duration", Duration);
}

void AnimState::Describe(Schema& schema) {
    schema("Name", Name)("Clip", Clip)("Speed", Speed)("SpeedParameter", SpeedParameter);
    schema("Behaviours", Behaviours)("Transitions", Transitions);
}

void AnimLayer::Describe(Schema& schema) {
    schema("Name", Name)("States", States)("AnyState", AnyState);
}

std::optional<size_t> AnimLayer::FindState(AnimId id) const {
    return IndexOf(States, id, [](const AnimState& state) { return AnimId(state.Name); });
}

std::optional<size_t> StateGraph::FindParameter(AnimId id) const {
    return IndexOf(Parameters, id, &AnimParameter::Id);
}

void StateGraph::Describe(Schema& schema) {
    schema("Parameters", Parameters)("States", _authoredBase.States)("AnyState", _authoredBase.AnyState);
    schema("Layers", Layers);
}

void StateGraph::OnLoaded() {
    // The exchange leaves the authored base empty, so a second call would not insert it again.
    // Without states of its own the base is skipped, and the first entry of "Layers" is layer 0.
    if (!_authoredBase.States.empty())
        Layers.insert(Layers.begin(), std::exchange(_authoredBase, {}));
    for (AnimLayer& layer : Layers)
        Resolve(layer);
}

void StateGraph::Resolve(AnimLayer& layer) const {
    if (layer.States.empty())
        throw ContentError(fmt::format("{}: the layer \"{}\" has no states", AssetPath(), layer.Name));
    for (AnimTransition& transition : layer.AnyState)
        Resolve(transition, layer);
    for (AnimState& state : layer.States) {
        std::erase(state.Behaviours, nullptr);
        if (!state.SpeedParameter.empty())
            RequireParameter(state.SpeedParameter);
        for (AnimTransition& transition : state.Transitions)
            Resolve(transition, layer);
    }
}

void StateGraph::Resolve(AnimTransition& transition, const AnimLayer& layer) const {
    // The search covers this layer alone, so a transition cannot lead into another one.
    const auto target = layer.FindState(transition.To);
    if (!target)
        throw ContentError(
            fmt::format("{}: a transition leads to the unknown state \"{}\"", AssetPath(), transition.To));
    transition.Target = *target;
    for (AnimCondition& condition : transition.When)
        condition.Parameter = RequireParameter(condition.ParameterName);
}

size_t StateGraph::RequireParameter(const std::string& name) const {
    const auto parameter = FindParameter(name);
    if (!parameter)
        throw ContentError(fmt::format("{}: the parameter \"{}\" is not declared", AssetPath(), name));
    return *parameter;
}

} // namespace Dravik::Engine
