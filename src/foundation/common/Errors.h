#pragma once

#include <stdexcept>

namespace Dravik {

/// The root of our exceptions. They stand for broken data and programming errors, never for an expected outcome.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A caller passed a value that the operation cannot take.
struct ArgumentError : Error {
    using Error::Error;
};

/// An index or a count lies outside what exists.
struct OutOfRangeError : ArgumentError {
    using ArgumentError::ArgumentError;
};

/// The object is in no state to do this.
struct InvalidOperationError : Error {
    using Error::Error;
};

struct KeyNotFoundError : Error {
    using Error::Error;
};

/// Text or bytes that do not follow their format.
struct FormatError : Error {
    using Error::Error;
};

/// The data ended before the value did.
struct EndOfDataError : FormatError {
    using FormatError::FormatError;
    EndOfDataError() : FormatError("Unable to read beyond the end of the data.") {}
};

struct NotSupportedError : Error {
    using Error::Error;
};

struct IoError : Error {
    using Error::Error;
};

} // namespace Dravik
