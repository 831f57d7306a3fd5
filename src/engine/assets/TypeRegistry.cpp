/*
 * Keeps the shared tables that lead from a name in content to a class, and from a class to the
 * function that makes it. Creating by name first finds the type and then goes through the same
 * factory table as creating by type.
 */
#include "engine/assets/TypeRegistry.h"

#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"

#include <fmt/format.h>

namespace Dravik::Engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(const std::type_info& type, std::string name, Factory factory) {
    // An existing entry stays as it is, so the check below compares against the first holder of
    // the name. Registering the same class again passes and replaces its factory; another class
    // throws before the factories are touched.
    const auto& [key, registered] = *_typesByName.emplace(name.empty() ? ShortTypeName(type) : name, &type).first;
    if (*registered != type)
        throw ArgumentError(fmt::format("{} and {} are both called {}.", TypeName(*registered), TypeName(type), key));
    _factories[type] = factory;
}

void TypeRegistry::RegisterLoader(Loader loader) {
    // A later loader for the same type and extension takes the place of the earlier one.
    std::erase_if(_loaders,
                  [&](const Loader& old) { return old.Type == loader.Type && old.Extension == loader.Extension; });
    _loaders.push_back(std::move(loader));
}

std::unique_ptr<Describable> TypeRegistry::Create(std::string_view name) const {
    const std::type_info* type = FindType(name);
    return type ? Create(*type) : nullptr;
}

std::unique_ptr<Describable> TypeRegistry::Create(const std::type_info& type) const {
    const auto found = _factories.find(type);
    return std::unique_ptr<Describable>(found == _factories.end() ? nullptr : found->second());
}

const std::type_info* TypeRegistry::FindType(std::string_view name) const {
    const auto found = _typesByName.find(name);
    return found == _typesByName.end() ? nullptr : found->second;
}

} // namespace Dravik::Engine
