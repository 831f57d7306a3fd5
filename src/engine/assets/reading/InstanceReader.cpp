/*
 * Turns a content node into an object of the class it picks, in two steps. The constructor settles
 * the class and makes the instance; Fill copies a template if one is named, reads the node's own
 * fields over it and then runs OnLoaded. Fill works through a plain pointer that outlives Take, so
 * whoever takes the object must keep it alive until it is filled.
 */
#include "engine/assets/reading/InstanceReader.h"

#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "foundation/common/TypeName.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

Schema SchemaOf(Describable* instance) {
    Schema schema;
    // Null means that nothing could be made for the declared type; the schema is then empty and
    // the node has to name a class.
    if (instance)
        instance->Describe(schema);
    return schema;
}

void CopyFromTemplate(const DataNode& path, Asset& asset) {
    const auto original = Resources::FindAsset(path.AsString(), {&typeid(asset), AssetType::Of<Asset>().Accepts});
    const Asset* found = original.get();
    // Both typeids give the dynamic class, so a template of a base or derived class is refused
    // like a missing one.
    if (!found || typeid(*found) != typeid(asset))
        path.Fail(fmt::format("there is no {} \"{}\"", ShortTypeName(typeid(asset)), path.AsString()));
    CopyFields(*found, asset);
}

} // namespace

InstanceReader::InstanceReader(DataNode node, const std::type_info& declared,
                               const std::function<bool(const Describable&)>& accepts)
    : _node(std::move(node)), _made(TypeRegistry::Instance().Create(declared)) {
    const Schema schema = SchemaOf(_made.get());
    std::optional<DataNode> name;
    if (!_node.IsObject()) {
        // A value that is not an object names a class, unless the declared class has a shorthand
        // field to take it.
        _isBareName = !schema.ShorthandField();
        name = _isBareName ? std::optional(_node) : std::nullopt;
    } else {
        // "Class" goes first, and a key that is a field of the declared class is left to that
        // field.
        for (const std::string_view key : {"Class", "Type"}) {
            if (!name && !schema.FindField(key) && (name = _node.Find(key)))
                _classKey = key;
        }
    }

    if (name) {
        _made = TypeRegistry::Instance().Create(name->AsString());
        if (!_made)
            name->Fail(fmt::format("unknown type \"{}\"", name->AsString()));
        if (!accepts(*_made))
            name->Fail(fmt::format("{} is not a {}", name->AsString(), ShortTypeName(declared)));
    } else if (!_made) {
        _node.Fail(fmt::format("\"Type\" must name a registered kind of {}", ShortTypeName(declared)));
    }
    _instance = _made.get();
}

void InstanceReader::Fill() const {
    auto* asset = dynamic_cast<Asset*>(_instance);
    std::optional<DataNode> original;
    if (asset && _node.IsObject() && !SchemaOf(asset).FindField("Template"))
        original = _node.Find("Template");
    if (original)
        CopyFromTemplate(*original, *asset);
    if (!_isBareName)
        ReadFields(_node, *_instance, {_classKey, original ? "Template" : ""});
    if (asset)
        asset->OnLoaded();
}

} // namespace Dravik::Engine
