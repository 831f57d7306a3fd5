#pragma once

// Exceptions that carry more than a message. The exception report prints the extra data.

#include "foundation/common/Errors.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Dravik {

/// Several failures of work that ran side by side.
struct AggregateError : Error {
    AggregateError(const std::string& message, std::vector<std::exception_ptr> innerExceptions)
        : Error(message), InnerExceptions(std::move(innerExceptions)) {}

    std::vector<std::exception_ptr> InnerExceptions;
};

struct ValueOutOfRangeError : OutOfRangeError {
    ValueOutOfRangeError(const std::string& message, std::string actualValue)
        : OutOfRangeError(message), ActualValue(std::move(actualValue)) {}

    std::string ActualValue;
};

struct FileLoadError : IoError {
    FileLoadError(const std::string& message, std::string fileName) : IoError(message), FileName(std::move(fileName)) {}

    std::string FileName;
};

struct SocketFailure : IoError {
    SocketFailure(const std::string& message, std::string errorCode)
        : IoError(message), ErrorCode(std::move(errorCode)) {}

    /// The symbolic name, such as "ConnectionRefused".
    std::string ErrorCode;
};

/// Types that could not be registered or resolved, and why.
struct TypeLoadError final : Error {
    TypeLoadError(const std::string& message, std::vector<std::string> types,
                  std::vector<std::exception_ptr> loaderExceptions)
        : Error(message), Types(std::move(types)), LoaderExceptions(std::move(loaderExceptions)) {}

    std::vector<std::string> Types;
    std::vector<std::exception_ptr> LoaderExceptions;
};

} // namespace Dravik
