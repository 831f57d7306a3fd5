#pragma once

#include <string>
#include <typeinfo>

namespace Dravik {

/// The qualified name of a type as it reads in source code, for diagnostics.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Dravik
