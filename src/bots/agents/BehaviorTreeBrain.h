#pragma once

#include "battle/data/BotData.h"
#include "bots/agents/AIAgent.h"
#include "bots/tree/BehaviorTree.h"

#include <map>
#include <memory>
#include <string>

namespace Dravik::AI::BehaviourTree {

namespace BehaviorSourceLoadHelper {
TreeSource Load(const ZQ::GameCore::BehaviorTreeData& data);
}

/// A brain over one behaviour tree. Sensors feed the tree's variables of their names, and the decision is the tree's
/// "FinalAction".
class BehaviorTreeBrain final : public IBrain {
public:
    static constexpr std::string_view FinalActionName = "FinalAction";

    BehaviorTreeBrain(TreeManager& manager, const TreeTypes& types);
    explicit BehaviorTreeBrain(std::unique_ptr<BehaviorTree> tree);

    /// Throws a `TreeLoadError` for tree data that cannot be built.
    void Load(const ZQ::GameCore::BehaviorTreeData& data);

    void Enable() override { _core->Enable(); }
    void Disable() override { _core->Disable(); }
    void RequestDecision(ISensor& sensor, const ActionMask& mask) override;
    /// The tree's own array, not a copy; null when the tree has none.
    FloatArray DecideAction() override;

    BehaviorTree& Tree() const { return *_core; }

private:
    void Write(IBehaviorTreeSensor& sensor);

    std::unique_ptr<BehaviorTree> _core;
    SharedVariable<FloatArray>* _action = nullptr;
    bool _isActionLookedUp = false;
    /// By sensor name; null where the tree has no such variable, which is asked again at the next update.
    std::map<std::string, ISharedVariable*, std::less<>> _sensors;
};

struct BehaviorTreeBrainInitParameter {
    ZQ::GameCore::BehaviorTreeData TreeData{};
};

/// Every brain it makes runs on its tree manager.
class BehaviorTreeBrainFactory final : public IBrainFactory {
public:
    BehaviorTreeBrainFactory(TreeManager& manager, const TreeTypes& types) : _manager(manager), _types(types) {}

    BehaviorTreeBrainInitParameter Parameter{};

    std::unique_ptr<IBrain> Create() override;

private:
    TreeManager& _manager;
    const TreeTypes& _types;
};

} // namespace Dravik::AI::BehaviourTree
