#pragma once

#include "bots/tree/SharedVariable.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Dravik::AI {

// The game-independent core of the bots: an agent observes through its sensors, hands them to its brain, and later acts
// on the brain's decision, an array of floats.

class ISensor {
public:
    virtual ~ISensor() = default;
    virtual void Reset() = 0;
    /// The observation, of whatever type the sensor holds.
    virtual std::any GetValue() const = 0;
};

class IActionMask {
public:
    virtual ~IActionMask() = default;
    virtual void SetMask(int32_t branch, int32_t actionIdx) = 0;
    virtual void Reset() = 0;
};

/// The actions that a brain must not choose, by branch.
class ActionMask final : public IActionMask {
public:
    void SetMask(int32_t branch, int32_t actionIdx) override { GetMasks(branch).insert(actionIdx); }
    void Reset() override { _maskTable.clear(); }
    /// Every masked index of every branch, branches in order; an index of two branches comes twice.
    std::vector<int32_t> NoBranchMasks() const;

private:
    std::set<int32_t>& GetMasks(int32_t branch) { return _maskTable[branch]; }

    std::map<int32_t, std::set<int32_t>> _maskTable;
};

/// A decision: the tree's own array, or null.
using FloatArray = std::shared_ptr<std::vector<float>>;

class IBrain {
public:
    virtual ~IBrain() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void RequestDecision(ISensor& sensor, const ActionMask& mask) = 0;
    virtual FloatArray DecideAction() = 0;
};

class IBrainFactory {
public:
    virtual ~IBrainFactory() = default;
    virtual std::unique_ptr<IBrain> Create() = 0;
};

class IAIAgent {
public:
    virtual ~IAIAgent() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void Update(int64_t step) = 0;
    virtual void DecideAction() = 0;
    virtual void Reset() = 0;
};

/// Stepped in two phases by its owner: `Update` refreshes the sensors and lets the brain prepare, `DecideAction` takes
/// the decision. Created disabled and without a brain.
class AIAgent : public IAIAgent {
public:
    ~AIAgent() override;

    bool IsEnable() const { return _isEnable; }

    void Enable() override;
    void Disable() override;
    void Update(int64_t step) override;
    void DecideAction() override;
    void Reset() override { OnReset(); }
    /// Leaves it disabled without the hooks, and lets its brain go.
    void Dispose();

protected:
    AIAgent() = default;

    virtual ISensor& Sensor() = 0;
    virtual void OnReset() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnUpdate(int64_t /*step*/) {}
    virtual void OnActionMask(IActionMask& /*mask*/) {}
    virtual void OnActionReceived(const FloatArray& /*action*/) {}

    void Initialize(IBrainFactory& brainFactory) { _brain = brainFactory.Create(); }
    IBrain* Brain() const { return _brain.get(); }

private:
    bool _isEnable = false;
    std::unique_ptr<IBrain> _brain;
    ActionMask _mask;
};

namespace BehaviourTree {

/// A sensor that feeds the tree variable of its name.
class IBehaviorTreeSensor {
public:
    virtual ~IBehaviorTreeSensor() = default;
    virtual const std::string& Name() const = 0;
    /// Writes only into a variable of exactly the sensor's type.
    virtual bool TryGetValue(ISharedVariable& variable) = 0;
    virtual void Reset() = 0;
};

/// One named value; its owner writes `Value` before each decision, and a reset clears it.
template <typename T>
class BehaviorTreeSensor : public IBehaviorTreeSensor, public ISensor {
public:
    explicit BehaviorTreeSensor(std::string name, T value = T{}) : Value(std::move(value)), _name(std::move(name)) {}

    T Value;

    const std::string& Name() const override { return _name; }
    bool TryGetValue(ISharedVariable& variable) override {
        auto* typed = dynamic_cast<SharedVariable<T>*>(&variable);
        if (!typed)
            return false;
        typed->SetValue(Value);
        return true;
    }
    void Reset() override { Value = T{}; }
    std::any GetValue() const override { return Value; }

private:
    std::string _name;
};

/// Holds a configured value through every reset.
template <typename T>
class NonResetBehaviorTreeSensor final : public BehaviorTreeSensor<T> {
public:
    using BehaviorTreeSensor<T>::BehaviorTreeSensor;
    void Reset() override {}
};

class IBehaviorTreeSensorGroup {
public:
    virtual ~IBehaviorTreeSensorGroup() = default;
    virtual const std::vector<std::shared_ptr<IBehaviorTreeSensor>>& Sensors() const = 0;
};

/// Sensors with unique names, in the order they were added.
class BehaviorTreeSensorGroup final : public ISensor, public IBehaviorTreeSensorGroup {
public:
    BehaviorTreeSensorGroup() = default;
    /// A later sensor with a name already used is dropped.
    explicit BehaviorTreeSensorGroup(std::vector<std::shared_ptr<IBehaviorTreeSensor>> sensors);

    bool TryAddSensor(std::shared_ptr<IBehaviorTreeSensor> sensor);
    bool TryRemoveSensor(const std::string& sensorName);
    /// Takes the place of the sensor of the same name, or goes last.
    void AddOrReplaceSensor(std::shared_ptr<IBehaviorTreeSensor> sensor);

    const std::vector<std::shared_ptr<IBehaviorTreeSensor>>& Sensors() const override { return _sensors; }
    void Reset() override;
    /// The sensors themselves.
    std::any GetValue() const override { return &_sensors; }

private:
    std::map<std::string, size_t> _indexTable;
    std::vector<std::shared_ptr<IBehaviorTreeSensor>> _sensors;
};

} // namespace BehaviourTree

} // namespace Dravik::AI
