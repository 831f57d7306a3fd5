/*
 * Cuts a log tag out of a source path and a function signature. Tag joins the bare file name to
 * Member, which drops the parameter list and then everything up to the last colon or space.
 */
#include "foundation/logging/CallSite.h"

#include <fmt/core.h>

namespace Dravik {
namespace {

/// Where the function's own parameter list opens, as opposed to one inside a template argument.
size_t FindParameterList(std::string_view signature) {
    int depth = 0;
    for (size_t i = 0; i < signature.size(); ++i) {
        const auto rest = signature.substr(i);
        // An operator's name may itself hold '<', '>' or '(', so counting stops here. The search
        // skips nine characters: in "operator()(int)" it starts at index 9 and finds the list at
        // 10.
        if (depth == 0 && rest.starts_with("operator"))
            return signature.find('(', i + std::string_view("operator(").size());
        if (rest.front() == '<')
            ++depth;
        else if (rest.front() == '>')
            --depth;
        else if (depth == 0 && rest.front() == '(' && !rest.starts_with("(anonymous"))
            return i;
    }
    return std::string_view::npos;
}

std::string_view AfterLast(std::string_view text, std::string_view separators) {
    const size_t separator = text.find_last_of(separators);
    return separator == std::string_view::npos ? text : text.substr(separator + 1);
}

} // namespace

std::string_view CallSite::Member() const {
    // "void GameFlow::Start(int)" is cut to "void GameFlow::Start" and then to "Start". A bare
    // name has no list, and substr with npos keeps it whole.
    return AfterLast(Function.substr(0, FindParameterList(Function)), ": ");
}

std::string CallSite::Tag() const {
    return LoggerHelper::GetMethodName(File, Member());
}

std::string_view LoggerHelper::GetFileNameWithoutExtension(std::string_view path) {
    const auto name = AfterLast(path, "/\\:");
    if (name.ends_with(".cpp") || name.ends_with(".h"))
        return name.substr(0, name.rfind('.'));
    return name;
}

std::string LoggerHelper::GetMethodName(std::string_view fileName, std::string_view methodName) {
    return fmt::format("[{0}{1}{2}]", GetFileNameWithoutExtension(fileName), '.', methodName);
}

} // namespace Dravik
