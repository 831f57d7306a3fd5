#include "foundation/common/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Dravik {

std::string TypeName(const std::type_info& type) {
    const auto release = [](char* text) { std::free(text); };
    const std::unique_ptr<char, decltype(release)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
    return name ? name.get() : type.name();
}

} // namespace Dravik
