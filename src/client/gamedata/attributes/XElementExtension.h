#pragma once

#include "foundation/common/Errors.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Typed values of the elements of one "Line" of a design table's XML file.
namespace Dravik::Gameplay::Common::XElementExtension {

namespace Detail {

/// Null for text that is not a T. Integers take an optional sign and white space around; bools true or false in any
/// case; floats a decimal point, digit-group commas and an exponent.
bool Parse(std::string_view text, int32_t& value);
bool Parse(std::string_view text, bool& value);
bool Parse(std::string_view text, float& value);
inline bool Parse(std::string_view text, std::string& value) {
    value = std::string(text);
    return true;
}

template <typename T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, int32_t>)
        return "int32";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, float>)
        return "float32";
    else
        return "string";
}

[[noreturn]] void FailConversion(std::string_view member, std::string_view pattern, std::string_view element,
                                 std::string_view text, std::string_view typeName);

} // namespace Detail

/// The first child element of that name, converted; the type's default when there is none. Text that cannot be
/// converted is logged and thrown as a FormatError.
template <typename T>
T ElementValue(const pugi::xml_node& e, std::string_view elementName) {
    const pugi::xml_node element = e.child(std::string(elementName).c_str());
    if (!element)
        return T{};
    const std::string_view text = element.text().get();
    T value{};
    if (!Detail::Parse(text, value))
        Detail::FailConversion("ElementValue", "Element{0} can't Convert {1} to {2}", elementName, text,
                               Detail::TypeName<T>());
    return value;
}

/// Appends the first child element of that name to the list, unless it is missing or empty.
template <typename T>
bool ElementValueListAdd(const pugi::xml_node& e, std::vector<T>& list, std::string_view elementName) {
    const pugi::xml_node element = e.child(std::string(elementName).c_str());
    if (!element)
        return false;
    const std::string_view text = element.text().get();
    if (text.empty())
        return false;
    T value{};
    if (!Detail::Parse(text, value))
        Detail::FailConversion("ElementValueListAdd", "Element<{0}> can't Convert {1} to {2}", elementName, text,
                               Detail::TypeName<T>());
    list.push_back(std::move(value));
    return true;
}

} // namespace Dravik::Gameplay::Common::XElementExtension
