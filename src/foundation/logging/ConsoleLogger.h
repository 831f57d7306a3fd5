/*
 * Declares a logger that joins two terminals to a scheduler: Write picks the terminal and colour
 * by level and queues the output, and Dispose closes the queue to this logger alone.
 */
#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/logging/LoggerBase.h"
#include "foundation/logging/LoggerScheduler.h"
#include "foundation/logging/Terminal.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Dravik {

/// Writes stamped, coloured lines to the console from the background writer. Errors go to their own stream.
class ConsoleLogger final : public LoggerBase, public IDisposable {
public:
    static const std::shared_ptr<ConsoleLogger>& Default();

    explicit ConsoleLogger(Terminal output = Terminal::StandardOutput(), Terminal errors = Terminal::StandardError())
        : _output(output), _errors(errors) {}

    void Write(LogLevel level, std::string_view message) override;
    void Dispose() override { _scheduler.Dispose(); }

    // The colours are atomic because Write reads them on whichever thread logs. A change applies
    // to later calls; lines already queued keep the colour they were given.
    std::atomic<ConsoleColor> DebugColor = ConsoleColor::Default;
    std::atomic<ConsoleColor> InfoColor = ConsoleColor::Default;
    std::atomic<ConsoleColor> WarnColor = ConsoleColor::Yellow;
    std::atomic<ConsoleColor> ErrorColor = ConsoleColor::Red;

private:
    ConsoleColor ColorOf(LogLevel level) const;

    Terminal _output;
    Terminal _errors;
    // Owned by each logger, so that disposing one leaves the others writing.
    LoggerScheduler _scheduler{"ConsoleLogger"};
};

} // namespace Dravik
