/*
 * Builds trees of tasks from JSON and ticks them. SetSource parses and binds a whole tree through
 * TreeBuilder, calls OnLoad on its tasks and only then replaces the current one. Each BehaviorTree
 * enters itself in its TreeManager's list, and the manager's Update ticks the listed trees and
 * contains their exceptions. The two sides hold plain pointers to each other, so whichever goes
 * first clears the other's pointer.
 */
#include "bots/tree/BehaviorTree.h"

#include "bots/tree/TreeTypes.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::AI::BehaviourTree {
namespace {

// The outermost tree has depth 0, so eight nested levels load and a ninth throws. This also ends
// the recursion of a tree that includes itself.
constexpr int32_t kMaxSubTreeDepth = 8;

class TreeBuilder {
public:
    TreeBuilder(const TreeTypes& types, VariableTable& variables,
                std::vector<std::unique_ptr<ISharedVariable>>& anonymous)
        : _types(types), _variables(variables), _anonymous(anonymous) {}

    std::unique_ptr<Task> Build(const TreeSource& source, int32_t depth) {
        if (depth > kMaxSubTreeDepth)
            throw TreeLoadError(
                fmt::format("Tree \"{}\" nests sub-trees more than {} deep", source.Name, kMaxSubTreeDepth));
        const TreeData document = TreeData::Parse(source.JSON, source.Name);
        // Variables come before the tasks, so that Bind can find them by name.
        if (const auto variables = document.Find("Variables")) {
            for (const TreeData& declaration : variables->Items())
                Declare(declaration);
        }
        const auto root = document.Find("Root");
        if (!root)
            document.Fail("a tree needs a \"Root\" task");
        return BuildTask(*root, depth);
    }

private:
    void Declare(const TreeData& declaration) {
        const std::string name = declaration.Find("Name").value_or(declaration).AsString();
        const auto typeData = declaration.Find("Type");
        if (!typeData)
            declaration.Fail("a variable needs a \"Type\"");
        const std::string typeName = typeData->AsString();
        if (!_types.HasVariableType(typeName))
            typeData->Fail(fmt::format("\"{}\" is no variable type", typeName));
        // The first declaration wins: a repeated name of the same type keeps the existing
        // variable, and its own "Value" is ignored.
        if (const ISharedVariable* existing = _variables.Find(name)) {
            // A sub-tree shares the variables of the tree that runs it.
            if (existing->TypeName() != typeName)
                declaration.Fail(fmt::format("\"{}\" is already a {}", name, existing->TypeName()));
            return;
        }
        const auto first = declaration.Find("Value");
        _variables.Add(_types.MakeVariable(typeName, name, first ? &*first : nullptr));
    }

    std::unique_ptr<Task> BuildTask(const TreeData& node, int32_t depth) {
        const auto nameData = node.Find("Task");
        if (!nameData)
            node.Fail("a node needs a \"Task\"");
        const std::string name = nameData->AsString();
        auto task = _types.MakeTask(name);
        if (!task)
            nameData->Fail(fmt::format("\"{}\" is no task", name));
        task->SetTaskName(name);

        TaskFields fields(node, _variables, _types, _anonymous);
        // Has to precede GetSource below, which for RunSubTree reads the id bound here.
        task->Bind(fields);
        fields.CheckAllBound();

        if (const auto children = node.Find("Children")) {
            const auto items = children->Items();
            if (items.size() > task->MaxChildren())
                children->Fail(fmt::format("\"{}\" takes at most {} children", name, task->MaxChildren()));
            // Children keep the same depth, since only sub-trees count toward the limit.
            for (const TreeData& child : items)
                task->AddChild(BuildTask(child, depth));
        }
        if (auto* subTree = dynamic_cast<SubTreeTask*>(task.get())) {
            if (const auto source = subTree->GetSource())
                task->AddChild(Build(*source, depth + 1));
        }
        return task;
    }

    const TreeTypes& _types;
    VariableTable& _variables;
    std::vector<std::unique_ptr<ISharedVariable>>& _anonymous;
};

// Runs on the finished tree, parents before children.
void LoadAll(Task& task) {
    task.OnLoad();
    for (const auto& child : task.Children())
        LoadAll(*child);
}

} // namespace

BehaviorTree::BehaviorTree(TreeManager& manager, const TreeTypes& types) : _manager(&manager), _types(types) {
    _manager->_trees.push_back(this);
}

BehaviorTree::~BehaviorTree() {
    Destroy();
}

void BehaviorTree::SetSource(const TreeSource& source) {
    VariableTable variables;
    std::vector<std::unique_ptr<ISharedVariable>> anonymous;
    auto root = TreeBuilder(_types, variables, anonymous).Build(source, 0);
    LoadAll(*root);

    _source = source;
    // The old tasks are destroyed here, while the old variables they may point to still exist.
    _root = std::move(root);
    _variables = std::move(variables);
    _anonymous = std::move(anonymous);
    _status = TaskStatus::Inactive;
}

void BehaviorTree::Disable() {
    _isEnabled = false;
    if (_root)
        _root->Abort();
    // Inactive also clears a finished result, so Tick can run the tree again once enabled, even
    // without _restartWhenComplete.
    _status = TaskStatus::Inactive;
}

void BehaviorTree::Tick() {
    if (!_isEnabled || !_root)
        return;
    if (_status == TaskStatus::Success || _status == TaskStatus::Failure) {
        if (!_restartWhenComplete)
            return;
    }
    _status = _root->Tick();
}

// Only detaches the tree; the tasks stay until the object itself is destroyed. A second call finds
// no manager and returns.
void BehaviorTree::Destroy() {
    _isEnabled = false;
    if (!_manager)
        return;
    std::erase(_manager->_trees, this);
    _manager = nullptr;
}

TreeManager::~TreeManager() {
    Destroy();
}

void TreeManager::Update() {
    // A tick may destroy trees, so walk a copy.
    const std::vector<BehaviorTree*> trees = _trees;
    for (BehaviorTree* tree : trees) {
        // A tree removed earlier in this pass is skipped by comparing its address, without reading
        // through the pointer. Trees added during the pass wait for the next Update.
        if (std::find(_trees.begin(), _trees.end(), tree) == _trees.end())
            continue;
        try {
            tree->Tick();
        } catch (const std::exception& error) {
            FuncError("Tree \"{}\" failed: {}", tree->_source.Name, std::string(error.what()));
            if (tree->_root)
                tree->_root->Abort();
            // Lets the tree start again at the next Update, while the remaining trees still get
            // their tick in this one.
            tree->_status = TaskStatus::Inactive;
        }
    }
}

void TreeManager::Destroy() {
    // The trees are not owned, so they are only detached; their later Destroy then does not touch
    // a manager that is gone.
    for (BehaviorTree* tree : _trees)
        tree->_manager = nullptr;
    _trees.clear();
}

} // namespace Dravik::AI::BehaviourTree
