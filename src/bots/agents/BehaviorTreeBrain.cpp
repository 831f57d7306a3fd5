/*
 * Connects an agent to a behaviour tree through the tree's variables. RequestDecision copies
 * sensor values into them and DecideAction reads the result variable. Neither runs the tree, so it
 * must be ticked between the two calls for a decision to reflect the new values.
 */
#include "bots/agents/BehaviorTreeBrain.h"

#include "foundation/logging/Log.h"

namespace Dravik::AI::BehaviourTree {

TreeSource BehaviorSourceLoadHelper::Load(const ZQ::GameCore::BehaviorTreeData& data) {
    return {data.Name, data.Description, data.Version, data.JSON};
}

BehaviorTreeBrain::BehaviorTreeBrain(TreeManager& manager, const TreeTypes& types)
    : BehaviorTreeBrain(std::make_unique<BehaviorTree>(manager, types)) {}

BehaviorTreeBrain::BehaviorTreeBrain(std::unique_ptr<BehaviorTree> tree) : _core(std::move(tree)) {
    // A finished tree starts again, so the brain can go on deciding.
    _core->SetRestartWhenComplete(true);
}

void BehaviorTreeBrain::Load(const ZQ::GameCore::BehaviorTreeData& data) {
    _core->SetSource(BehaviorSourceLoadHelper::Load(data));
    // The variables of the old tree must never be used with the new one.
    _action = nullptr;
    _isActionLookedUp = false;
    _sensors.clear();
}

void BehaviorTreeBrain::RequestDecision(ISensor& sensor, const ActionMask&) {
    if (auto* single = dynamic_cast<IBehaviorTreeSensor*>(&sensor)) {
        Write(*single);
        return;
    }
    auto* group = dynamic_cast<IBehaviorTreeSensorGroup*>(&sensor);
    if (!group) {
        FuncWarn("Sensor is not IBehaviorTreeSensor.");
        return;
    }
    for (const auto& member : group->Sensors())
        Write(*member);
}

void BehaviorTreeBrain::Write(IBehaviorTreeSensor& sensor) {
    auto cached = _sensors.find(sensor.Name());
    if (cached == _sensors.end() || !cached->second)
        cached = _sensors.insert_or_assign(sensor.Name(), _core->GetVariable(sensor.Name())).first;
    // A variable of another type is left unchanged, and the refusal is not reported.
    if (cached->second)
        sensor.TryGetValue(*cached->second);
}

FloatArray BehaviorTreeBrain::DecideAction() {
    if (!_isActionLookedUp) {
        _action = _core->GetVariable<FloatArray>(FinalActionName);
        // Only a found variable ends the lookup, so a tree that lacks it is asked again at each
        // call.
        _isActionLookedUp = _action != nullptr;
    }
    return _action ? _action->Value() : nullptr;
}

std::unique_ptr<IBrain> BehaviorTreeBrainFactory::Create() {
    auto brain = std::make_unique<BehaviorTreeBrain>(_manager, _types);
    // Parameter is read here, so it must be set before a Create that needs another tree.
    brain->Load(Parameter.TreeData);
    return brain;
}

} // namespace Dravik::AI::BehaviourTree
