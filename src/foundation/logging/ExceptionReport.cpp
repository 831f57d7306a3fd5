/*
 * Builds the text of an exception by descending through those it holds. AppendExceptionReport
 * writes a header line, then follows the nested exception or, without one, adds the details of a
 * known kind. AppendInner rethrows each held pointer and calls AppendExceptionReport again, so the
 * whole chain lands in one string, outermost first. Kinds that AppendDetails does not know go to
 * the OnLogException handlers together with that string.
 */
#include "foundation/logging/ExceptionReport.h"

#include "foundation/common/DetailedErrors.h"
#include "foundation/common/TypeName.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace Dravik::LoggerExtension {
namespace {

/// `std::throw_with_nested` wraps the thrown type in one of the library's own.
std::string ExceptionTypeName(const std::exception& exception) {
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    const auto name = TypeName(typeid(exception));
    // The wrapper is 23 characters long and the last character is its closing '>':
    // "std::_Nested_exception<Foo>" has 27, so 27 - 23 - 1 = 3 are kept, "Foo".
    return name.starts_with(wrapper) ? name.substr(wrapper.size(), name.size() - wrapper.size() - 1) : name;
}

void AppendInner(std::string& report, const std::vector<std::exception_ptr>& exceptions) {
    for (const auto& inner : exceptions) {
        // An exception_ptr gives no direct access to its object, so it is rethrown and caught by
        // reference. A null pointer adds nothing to the report.
        try {
            if (inner)
                std::rethrow_exception(inner);
        } catch (const std::exception& exception) {
            AppendExceptionReport(report, exception);
        } catch (...) {
            report += "\nunknown exception\n";
        }
    }
}

void AppendDetails(std::string& report, const std::exception& exception) {
    if (const auto* aggregate = dynamic_cast<const AggregateError*>(&exception)) {
        report += fmt::format("AggregateException Count : {0}\n", aggregate->InnerExceptions.size());
        AppendInner(report, aggregate->InnerExceptions);
    } else if (const auto* range = dynamic_cast<const ValueOutOfRangeError*>(&exception)) {
        report += fmt::format("ArgumentOutOfRangeException Value : {0}\n", range->ActualValue);
    } else if (const auto* file = dynamic_cast<const FileLoadError*>(&exception)) {
        if (!file->FileName.empty())
            report += fmt::format("FileLoadException File : {0}\n", file->FileName);
    } else if (const auto* socket = dynamic_cast<const SocketFailure*>(&exception)) {
        report += fmt::format("SocketException ErrorCode : {0}\n", socket->ErrorCode);
    } else if (const auto* types = dynamic_cast<const TypeLoadError*>(&exception)) {
        report += fmt::format("ReflectionTypeLoadException Types : {0}\n", fmt::join(types->Types, ","));
        AppendInner(report, types->LoaderExceptions);
    } else {
        OnLogException().Raise(report, exception);
    }
}

} // namespace

Event<const std::string&, const std::exception&>& OnException() {
    // Never freed, so the event can still be raised while statics are being destroyed.
    static auto& event = *new Event<const std::string&, const std::exception&>;
    return event;
}

Event<std::string&, const std::exception&>& OnLogException() {
    static auto& event = *new Event<std::string&, const std::exception&>;
    return event;
}

void AppendExceptionReport(std::string& report, const std::exception& exception) {
    // Exceptions carry no stack trace, so its line stays empty.
    report += fmt::format("\n{0}, {1}\n", ExceptionTypeName(exception), exception.what());

    const auto* nested = dynamic_cast<const std::nested_exception*>(&exception);
    // std::throw_with_nested outside a catch block stores a null pointer; such an exception gets
    // its details like one that nests nothing.
    if (nested && nested->nested_ptr())
        AppendInner(report, {nested->nested_ptr()});
    else
        AppendDetails(report, exception);
}

} // namespace Dravik::LoggerExtension
