#pragma once

#include "bots/tree/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::AI::BehaviourTree {

class TreeManager;
class TreeTypes;

/// One running tree: built from a source, ticked by its manager while enabled, started again from its root after it
/// completes when asked to.
///
/// Tree data, as JSON:
///
///     {"Variables": [{"Name": "ID", "Type": "SharedInt"}, {"Name": "Speed", "Type": "SharedFloat", "Value": 2}],
///      "Root": {"Task": "Sequence", "Children": [{"Task": "GetPlayerPos", "Target": "@ID", "Pos": "@SelfPos"}]}}
///
/// A field given as "@Name" binds the variable of that name; any other value is the field's own.
class BehaviorTree {
public:
    BehaviorTree(TreeManager& manager, const TreeTypes& types);
    ~BehaviorTree();
    BehaviorTree(const BehaviorTree&) = delete;
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    /// Builds the tree anew; the old variables are gone. Throws a `TreeLoadError` naming the tree and the place.
    void SetSource(const TreeSource& source);
    const TreeSource& Source() const { return _source; }

    void Enable() { _isEnabled = true; }
    /// Stops it: the next enabled tick starts from the root.
    void Disable();
    bool IsEnabled() const { return _isEnabled; }
    void SetRestartWhenComplete(bool restart) { _restartWhenComplete = restart; }

    /// One step of the enabled tree; the manager calls it.
    void Tick();
    /// The last tick's result.
    TaskStatus Status() const { return _status; }

    ISharedVariable* GetVariable(std::string_view name) const { return _variables.Find(name); }
    template <typename T>
    SharedVariable<T>* GetVariable(std::string_view name) const {
        return _variables.Find<T>(name);
    }
    Task* Root() const { return _root.get(); }

    /// Its manager stops knowing it, and it stops ticking for good.
    void Destroy();

private:
    friend class TreeManager;

    TreeManager* _manager;
    const TreeTypes& _types;
    TreeSource _source;
    VariableTable _variables;
    std::vector<std::unique_ptr<ISharedVariable>> _anonymous;
    std::unique_ptr<Task> _root;
    bool _isEnabled = false;
    bool _restartWhenComplete = false;
    TaskStatus _status = TaskStatus::Inactive;
};

/// Ticks its trees only when told to, each enabled tree once per `Update`, in the order they were made.
class TreeManager {
public:
    TreeManager() = default;
    ~TreeManager();
    TreeManager(const TreeManager&) = delete;
    TreeManager& operator=(const TreeManager&) = delete;

    /// A tree whose tick throws is logged and started again at its next tick; the others go on.
    void Update();
    /// Lets go of every tree; they tick no more.
    void Destroy();
    size_t TreeCount() const { return _trees.size(); }

private:
    friend class BehaviorTree;

    std::vector<BehaviorTree*> _trees;
};

} // namespace Dravik::AI::BehaviourTree
