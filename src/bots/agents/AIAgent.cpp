/*
 * Runs an agent's decision cycle and keeps the named sensors that feed it. Update fills the
 * sensors and the mask and passes both to the brain; DecideAction later fetches the result and
 * hands it to OnActionReceived, so the owner can do work between the two. Both do nothing while
 * the agent is disabled.
 */
#include "bots/agents/AIAgent.h"

namespace Dravik::AI {

std::vector<int32_t> ActionMask::NoBranchMasks() const {
    std::vector<int32_t> indices;
    for (const auto& [branch, masks] : _maskTable)
        indices.insert(indices.end(), masks.begin(), masks.end());
    return indices;
}

AIAgent::~AIAgent() = default;

void AIAgent::Enable() {
    if (_isEnable)
        return;
    _isEnable = true;
    if (_brain)
        _brain->Enable();
    OnEnable();
}

void AIAgent::Disable() {
    if (!_isEnable)
        return;
    _isEnable = false;
    if (_brain)
        _brain->Disable();
    OnDisable();
}

void AIAgent::Update(int64_t step) {
    if (!_isEnable)
        return;
    // Reset comes before OnUpdate because it would wipe the values written there; the mask is
    // likewise emptied before it is filled.
    Sensor().Reset();
    OnUpdate(step);
    _mask.Reset();
    OnActionMask(_mask);
    if (_brain)
        _brain->RequestDecision(Sensor(), _mask);
}

void AIAgent::DecideAction() {
    if (!_isEnable)
        return;
    // The hook runs even without a brain or a decision, and must then accept null.
    OnActionReceived(_brain ? _brain->DecideAction() : nullptr);
}

void AIAgent::Dispose() {
    _isEnable = false;
    _brain.reset();
}

namespace BehaviourTree {

BehaviorTreeSensorGroup::BehaviorTreeSensorGroup(std::vector<std::shared_ptr<IBehaviorTreeSensor>> sensors) {
    for (auto& sensor : sensors)
        TryAddSensor(std::move(sensor));
}

bool BehaviorTreeSensorGroup::TryAddSensor(std::shared_ptr<IBehaviorTreeSensor> sensor) {
    if (_indexTable.contains(sensor->Name()))
        return false;
    _indexTable.emplace(sensor->Name(), _sensors.size());
    _sensors.push_back(std::move(sensor));
    return true;
}

bool BehaviorTreeSensorGroup::TryRemoveSensor(const std::string& sensorName) {
    const auto found = _indexTable.find(sensorName);
    if (found == _indexTable.end())
        return false;
    const size_t position = found->second;
    _indexTable.erase(found);
    _sensors.erase(_sensors.begin() + static_cast<std::ptrdiff_t>(position));
    // Sensors behind the removed one moved down a place: with A, B, C at 0, 1, 2, removing A
    // leaves B at 0 and C at 1.
    for (auto& [name, index] : _indexTable) {
        if (index > position)
            --index;
    }
    return true;
}

void BehaviorTreeSensorGroup::AddOrReplaceSensor(std::shared_ptr<IBehaviorTreeSensor> sensor) {
    const auto found = _indexTable.find(sensor->Name());
    if (found == _indexTable.end()) {
        TryAddSensor(std::move(sensor));
        return;
    }
    // The name is the same, so the index table stays valid.
    _sensors[found->second] = std::move(sensor);
}

void BehaviorTreeSensorGroup::Reset() {
    for (const auto& sensor : _sensors)
        sensor->Reset();
}

} // namespace BehaviourTree

} // namespace Dravik::AI
