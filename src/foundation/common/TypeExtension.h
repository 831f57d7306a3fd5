#pragma once

#include <concepts>
#include <typeindex>
#include <vector>

/// Questions about a class tree that was declared at start-up. To ask about all instances of a class template at once,
/// give them a common base.
namespace Dravik::TypeExtension {

void Register(std::type_index type, std::type_index directBase);

template <typename Type, typename DirectBase>
requires(std::derived_from<Type, DirectBase> && !std::same_as<Type, DirectBase>) void Register() {
    Register(typeid(Type), typeid(DirectBase));
}

/// A type is not derived from itself.
bool IsDerivedTypeOf(std::type_index type, std::type_index baseType);

/// The leaves of the tree below `baseType`, in order of registration.
std::vector<std::type_index> GetFinalDerivedTypes(std::type_index baseType);

} // namespace Dravik::TypeExtension
