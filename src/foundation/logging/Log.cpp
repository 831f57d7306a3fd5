/*
 * Puts the call site's tag before a message and hands the line to a logger. The pattern form of
 * Write formats and calls the plain one; the exception functions all end in the FuncException that
 * takes a logger, which logs one report and then raises OnException.
 */
#include "foundation/logging/Log.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/ExceptionReport.h"
#include "foundation/logging/ShareLogger.h"

namespace Dravik {

void LoggerExtension::Write(LoggerBase* logger, LogLevel level, const CallSite& site, std::string_view message) {
    LoggerBase& target = logger ? *logger : *ShareLogger::Instance();
    target.Write(level, fmt::format("{0} {1}", site.Tag(), message));
}

void LoggerExtension::Write(LoggerBase* logger, LogLevel level, const CallSite& site, fmt::string_view pattern,
                            fmt::format_args args) {
    // Formatting happens before the target tests its level, so a discarded line costs its
    // formatting too.
    Write(logger, level, site, fmt::vformat(pattern, args));
}

void FuncException(LoggerBase& logger, std::string_view message, const std::exception& exception,
                   const CallSite& site) {
    auto report = fmt::format("{0} {1} An exception occurs", site.Tag(), message);
    LoggerExtension::AppendExceptionReport(report, exception);
    logger.Error(report);

    // The report is already logged, so a failing handler cannot suppress it. A std::exception that
    // gets out of the raise is logged as a second entry and goes no further.
    try {
        LoggerExtension::OnException().Raise(std::string(message), exception);
    } catch (const std::exception& failure) {
        LoggerExtension::Write(&logger, LogLevel::Error, CallSite("LoggerExtension", "FuncException"),
                               fmt::format("{}\n{}", message, failure.what()));
    }
}

void FuncException(std::string_view message, const std::exception& exception, const CallSite& site) {
    FuncException(*ShareLogger::Instance(), message, exception, site);
}

void FuncException(const std::exception& exception, const CallSite& site) {
    FuncException({}, exception, site);
}

void FuncCurrentException(std::string_view message, const CallSite& site) {
    try {
        // Rethrows the exception being handled so that it can be caught by type. With none being
        // handled, this calls std::terminate.
        throw;
    } catch (const std::exception& exception) {
        FuncException(message, exception, site);
    } catch (...) {
        FuncException(message, Error("Something other than an exception was thrown."), site);
    }
}

} // namespace Dravik
