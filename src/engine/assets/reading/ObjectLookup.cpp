/*
 * Resolves a reference in two stages: the part before the first colon leads to an object, through
 * a template path or a search outwards from the node's anchor, and the rest picks among that
 * object and its components. A missing object fails in the first stage, so the second has one to
 * work on.
 */
#include "engine/assets/reading/ObjectLookup.h"

#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/TypeName.h"

#include <charconv>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

constexpr size_t kNone = std::string_view::npos;

SceneObject* FindNearest(SceneObject& anchor, std::string_view path) {
    if (path.empty() || path == ".")
        return &anchor;
    if (path == "..")
        return anchor.Parent();

    const size_t slash = path.find('/');
    // From an anchor Button inside Panel, "Panel/Label" is not found below Button. One step up,
    // Panel's own name matches the first segment, and "Label" is looked for in it.
    for (SceneObject* scope = &anchor; scope; scope = scope->Parent()) {
        if (SceneObject* found = scope->FindDescendant(path))
            return found;
        if (scope->Name() != path.substr(0, slash))
            continue;
        if (SceneObject* found = slash == kNone ? scope : scope->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject& FindObject(const DataNode& node, std::string_view path) {
    const bool isTemplate = path.starts_with('@');
    SceneObject* found = nullptr;
    if (isTemplate)
        found = Resources::FindTemplate(path.substr(1));
    else if (node.Anchor())
        found = FindNearest(*node.Anchor(), path);
    if (!found)
        node.Fail(fmt::format("there is no {} \"{}\"", isTemplate ? "template" : "object", path));
    return *found;
}

Component* SelectComponent(const SceneObject& object, std::string_view selector) {
    const size_t hash = selector.find('#');
    int skipped = 0;
    if (hash != kNone)
        std::from_chars(selector.data() + hash + 1, selector.data() + selector.size(), skipped);
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        // The count drops only when the name matches: for "Tween#1" the first Tween sees 1 and the
        // second sees 0 and is returned. Without a number it starts at 0.
        if (ShortTypeName(typeid(candidate)) == selector.substr(0, hash) && skipped-- == 0)
            return component.get();
    }
    return nullptr;
}

} // namespace

Object* LookUp(const DataNode& node, std::string_view reference, const std::function<bool(Object&)>& accepts) {
    const size_t colon = reference.find(':');
    SceneObject& object = FindObject(node, reference.substr(0, colon));
    // A selector is binding: if its component is missing or not accepted, the object's other
    // components are not tried.
    if (colon != kNone) {
        Component* component = SelectComponent(object, reference.substr(colon + 1));
        return component && accepts(*component) ? component : nullptr;
    }

    if (accepts(object))
        return &object;
    for (const auto& component : object.Components()) {
        if (accepts(*component))
            return component.get();
    }
    return nullptr;
}

} // namespace Dravik::Engine
