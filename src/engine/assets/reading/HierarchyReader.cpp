/*
 * Builds a tree of objects from a data node, in two phases. Build copies a nested template if one
 * is named, then Apply goes through the keys and sets properties, adds children, overrides
 * descendants or queues components. FillComponents reads the queued fields once the whole tree
 * stands, so a field may refer to an object listed further down. ReadTemplate and ReadScene each
 * run both phases with a reader of their own.
 */
#include "engine/assets/reading/HierarchyReader.h"

#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

/// Marks a template as unfinished for as long as it lives.
class UnderConstruction {
public:
    explicit UnderConstruction(const SceneObject& root) { Roots().push_back(&root); }
    UnderConstruction(const UnderConstruction&) = delete;
    // Removing the last entry is right because marks are locals of nested calls and end in reverse
    // order, also when an exception unwinds them.
    ~UnderConstruction() { Roots().pop_back(); }

    static bool Includes(const SceneObject& root) { return std::ranges::find(Roots(), &root) != Roots().end(); }

private:
    static std::vector<const SceneObject*>& Roots() {
        static std::vector<const SceneObject*> roots;
        return roots;
    }
};

const SceneObject& LoadNested(const DataNode& path) {
    const SceneObject* root = Resources::FindTemplate(path.AsString());
    if (!root)
        path.Fail(fmt::format("there is no template \"{}\"", path.AsString()));
    // If A nests B and B nests A, the root of A is still marked while B is read, so the second use
    // of A fails here instead of copying a half-built tree.
    if (UnderConstruction::Includes(*root))
        path.Fail(fmt::format("the template \"{}\" would contain itself", path.AsString()));
    return *root;
}

bool ApplyProperty(std::string_view key, const DataNode& value, SceneObject& object) {
    if (key == "Name")
        object.SetName(value.AsString());
    else if (key == "Tag")
        object.SetTag(value.AsString());
    else if (key == "Layer")
        object.SetLayer(ReadLayer(value));
    else if (key == "Active")
        object.SetActive(value.AsBool());
    else if (key == "Position")
        object.SetLocalPosition(ReadAs<Vec3>(value));
    else if (key == "Rotation")
        object.SetLocalRotation(ReadAs<Quat>(value));
    else if (key == "Scale")
        object.SetLocalScale(ReadAs<Vec3>(value));
    else
        return false;
    // A key that is not a property is taken for a component class by Apply, so a class registered
    // as "Tag" or "Scale" could not be reached from content.
    return true;
}

std::vector<Component*> ComponentsOfClass(const SceneObject& object, const std::type_info& type) {
    auto components = object.GetComponents<Component>();
    // The class must match exactly; a component of a derived class is neither changed nor counted
    // under its base's name.
    std::erase_if(components, [&](const Component* component) { return typeid(*component) != type; });
    return components;
}

Component& AddComponent(const DataNode& node, const std::type_info& type, SceneObject& object) {
    auto made = TypeRegistry::Instance().Create(type);
    // The registry also makes assets and other describable classes, so the cast is checked before
    // ownership passes to the object.
    if (!dynamic_cast<Component*>(made.get()))
        node.Fail("this type is not a component");
    return object.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

/// A list of objects repeats the component; any other list is a shorthand value.
std::vector<DataNode> EntriesOf(const DataNode& node) {
    // [{...}, {...}] gives two entries, [1, 2, 3] a single one that holds the whole list.
    auto items = node.OneOrMany();
    return std::ranges::any_of(items, &DataNode::IsObject) ? items : std::vector{node};
}

} // namespace

void HierarchyReader::ReadTemplate(const DataNode& node, SceneObject& root) {
    const UnderConstruction mark(root);
    HierarchyReader reader;
    reader.Build(node, root);
    reader.FillComponents();
}

void HierarchyReader::ReadScene(const DataNode& node, SceneObject& holder) {
    node.AllowOnly({"Objects"});
    HierarchyReader reader;
    reader.BuildChildren(node["Objects"], holder);
    reader.FillComponents();
}

void HierarchyReader::BuildChildren(const DataNode& list, SceneObject& parent) {
    for (const DataNode& item : list.Items())
        Build(item, SceneObject::Create({}, &parent));
}

void HierarchyReader::Build(const DataNode& node, SceneObject& object) {
    if (const auto path = node.Find("Template")) {
        const SceneObject& original = LoadNested(*path);
        // The template goes in first, so that the node's own keys change the copy. CopyInto leaves
        // the name alone, hence the fallback for an object that has none yet.
        CopyInto(original, object);
        if (object.Name().empty())
            object.SetName(original.Name());
    }
    Apply(node, object);
}

void HierarchyReader::Apply(const DataNode& node, SceneObject& object) {
    // Keys take effect in the order given, so a path reaches an object from "Children" only after
    // that key; objects from the template are there from the start.
    for (const auto& [key, value] : node.Members()) {
        if (key == "Children")
            BuildChildren(value, object);
        else if (key.starts_with('/'))
            Override(key.substr(1), value, object);
        else if (key != "Template" && !ApplyProperty(key, value, object))
            ApplyComponents(key, value, object);
    }
}

void HierarchyReader::Override(std::string_view path, const DataNode& node, SceneObject& object) {
    SceneObject* descendant = object.FindDescendant(path);
    if (!descendant)
        node.Fail(fmt::format("there is no object \"{}\"", path));
    // Removal is immediate, so later keys no longer find the object.
    if (node.IsNull())
        descendant->DestroyNow();
    else if (const auto nested = node.Find("Template"))
        nested->Fail("an override cannot change the template");
    else
        Apply(node, *descendant);
}

void HierarchyReader::ApplyComponents(std::string_view typeName, const DataNode& node, SceneObject& object) {
    const std::type_info* type = TypeRegistry::Instance().FindType(typeName);
    if (!type)
        node.Fail(fmt::format("unknown type \"{}\"", typeName));

    // Taken once, before anything is added or removed, so positions stay fixed through the loop.
    // With two components present, [null, {"Speed": 2}] removes the first and fills the second; a
    // third entry would add one.
    const auto existing = ComponentsOfClass(object, *type);
    const auto entries = EntriesOf(node);
    for (size_t i = 0; i < entries.size(); ++i) {
        const DataNode& entry = entries[i];
        if (!entry.IsNull())
            _pending.push_back({i < existing.size() ? existing[i] : &AddComponent(entry, *type, object), entry});
        else if (i < existing.size())
            existing[i]->DestroyNow();
        else
            entry.Fail("there is no such component to remove");
    }
}

void HierarchyReader::FillComponents() const {
    for (const auto& [component, fields] : _pending) {
        // A later null entry or override may have removed a component that was already queued.
        if (!component->IsAlive())
            continue;
        // A shorthand value has no keys to search. "Enabled" belongs to the component itself, so
        // ReadFields is told to pass over it.
        if (const auto enabled = fields.IsObject() ? fields.Find("Enabled") : std::nullopt)
            component->SetEnabled(enabled->AsBool());
        ReadFields(fields.WithAnchor(&component->Owner()), *component, {"Enabled"});
    }
}

} // namespace Dravik::Engine
