#pragma once

#include <string>
#include <typeinfo>

namespace Dravik {

/// The qualified name of a type as it reads in source code, for diagnostics.
std::string TypeName(const std::type_info& type);

/// The same without namespaces and enclosing classes.
inline std::string ShortTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    const size_t separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Dravik
