#pragma once

#include "engine/assets/DataNode.h"

#include <string_view>
#include <typeinfo>
#include <vector>

namespace Dravik::Engine {

class Component;
class SceneObject;

/// Builds the objects of a scene or template file, below a root that stands in no scene.
///
///     { "Name": "Close", "Tag": "...", "Layer": "UI", "Active": false,
///       "Position": [0, 1, 0], "Rotation": [0, 90, 0], "Scale": 2,
///       "Template": "ui/kit/Button",        starts as a copy of that template
///       "Button": {"Enabled": false},       a component: merged into the template's, or else added
///       "Tween": [{...}, {...}],            several of one class
///       "Shadow": null,                     removes the template's
///       "/Label": {...},                    changes a descendant that came with the template; null removes it
///       "Children": [...] }
///
/// Fields are read last, so a reference may name anything in the file.
class HierarchyReader {
public:
    /// The node describes `root` itself.
    static void ReadTemplate(const DataNode& node, SceneObject& root);
    /// The node's "Objects" become children of `holder`.
    static void ReadScene(const DataNode& node, SceneObject& holder);

private:
    struct PendingComponent {
        Component* Target;
        DataNode Fields;
    };

    void BuildChildren(const DataNode& list, SceneObject& parent);
    void Build(const DataNode& node, SceneObject& object);
    void Apply(const DataNode& node, SceneObject& object);
    void Override(std::string_view path, const DataNode& node, SceneObject& object);
    void ApplyComponents(std::string_view typeName, const DataNode& node, SceneObject& object);
    void FillComponents() const;

    std::vector<PendingComponent> _pending;
};

} // namespace Dravik::Engine
