#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace Dravik {

/// Where a log line or a task comes from. It only views its texts: build it from a source location or from literals.
struct CallSite {
    constexpr CallSite(std::source_location location)
        : File(location.file_name()), Function(location.function_name()) {}
    constexpr CallSite(std::string_view file, std::string_view function) : File(file), Function(function) {}

    /// The bare name of the function; for a lambda, that of the function around it.
    std::string_view Member() const;
    /// "[GameFlow.Start]"
    std::string Tag() const;

    std::string_view File;
    /// A bare name or a whole signature.
    std::string_view Function;
};

namespace LoggerHelper {

/// Drops the folders, and the extension if it is that of a source file or a header.
std::string_view GetFileNameWithoutExtension(std::string_view path);
std::string GetMethodName(std::string_view fileName, std::string_view methodName);

} // namespace LoggerHelper
} // namespace Dravik
