/*
 * Binds operations named in content to objects, and calls them when the event is raised. Reading
 * resolves each target once and fails at once if the operation doesn't exist; what is stored is
 * the target and the operation's name, not a function. Invoking finds the function again by that
 * name, which lets a copied list work after only its references are exchanged.
 */
#include "engine/assets/AuthoredEvent.h"

#include "engine/assets/Schema.h"
#include "engine/assets/reading/ObjectLookup.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

/// Empty if the target has no such operation.
Schema::Call FindOperation(Object& target, std::string_view name) {
    // The schema is given the name it has to look for; describing the target to it then serves as
    // the search.
    Schema schema(name);
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        schema.Operation("SetActive", object, &SceneObject::SetActive);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        schema.Operation("SetEnabled", component, &Component::SetEnabled);
        component->Describe(schema);
    }
    return schema.FoundOperation();
}

} // namespace

void AuthoredCalls::Invoke(const OperationArgument& passed) const {
    // An operation may destroy whatever holds this list.
    for (const Call& call : std::vector(_calls)) {
        if (!call.Target)
            continue;
        // The argument is anchored anew at each call, because CopyFrom exchanges Call::Anchor but
        // leaves the anchor inside the copied node as it was.
        const auto argument = call.Argument ? std::optional(call.Argument->WithAnchor(call.Anchor)) : std::nullopt;
        FindOperation(*call.Target, call.Operation)(argument ? &*argument : nullptr, passed);
    }
}

// Replaces earlier bindings, and null leaves the list empty. In an object, every member is a
// binding of its own.
void AuthoredCalls::Read(const DataNode& node) {
    _calls.clear();
    if (node.IsNull())
        return;
    for (const DataNode& item : node.OneOrMany()) {
        if (item.IsString()) {
            Bind(item, item.AsString(), std::nullopt);
            continue;
        }
        for (const auto& [text, argument] : item.Members())
            Bind(argument, text, argument);
    }
}

void AuthoredCalls::Bind(const DataNode& node, std::string_view text, std::optional<DataNode> argument) {
    // The last dot separates the two, so "A.B.Close" means the operation "Close" on "A.B".
    const size_t dot = text.rfind('.');
    const std::string_view operation = dot == std::string_view::npos ? text : text.substr(dot + 1);
    // Lets the lookup pass over candidates without the operation. A text that ends in a dot names
    // none and is refused.
    const auto hasOperation = [operation](Object& candidate) {
        return !operation.empty() && FindOperation(candidate, operation) != nullptr;
    };

    Object* target = nullptr;
    if (dot != std::string_view::npos) {
        target = LookUp(node, text.substr(0, dot), hasOperation);
    } else {
        // Starts at the anchor itself and climbs, so the first object that matches is the nearest.
        for (SceneObject* object = node.Anchor(); object && !target; object = object->Parent())
            target = LookUp(node.WithAnchor(object), ".", hasOperation);
    }
    if (!target)
        node.Fail(fmt::format("there is no operation \"{}\"", text));
    _calls.push_back({target, std::string(operation), std::move(argument), node.Anchor()});
}

void AuthoredCalls::CopyFrom(const AuthoredCalls& original, const CloneMap& map) {
    _calls = original._calls;
    for (Call& call : _calls) {
        call.Target = Counterpart(map, call.Target);
        call.Anchor = static_cast<SceneObject*>(Counterpart(map, call.Anchor));
    }
}

} // namespace Dravik::Engine
