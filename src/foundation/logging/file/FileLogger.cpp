/*
 * Turns each accepted message into a LogObject on the caller's thread and queues it for a
 * LoggerScheduler, whose tasks do the file work. The first line after a flush arms a timer, and
 * the timer queues the next flush. Tasks and timer callbacks share ownership of the Output, so it
 * outlives them. The constructor opens the file directly, and Dispose queues the close behind the
 * lines already waiting.
 */
#include "foundation/logging/file/FileLogger.h"

#include "foundation/common/Shutdown.h"
#include "foundation/events/Delegate.h"
#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LoggerScheduler.h"
#include "foundation/time/AccurateTimer.h"

#include <system_error>
#include <utility>

namespace Dravik {
namespace {

constexpr int64_t kFlushDelay = 1000;

std::filesystem::path DefaultPath() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error).filename();
    return "logs" / (program.empty() ? "Application" : program);
}

} // namespace

/// Shared with the steps that are queued for it, which may outlive the logger.
struct FileLogger::Output : std::enable_shared_from_this<Output> {
    explicit Output(RollingLogFile file) : File(std::move(file)) {}

    void WriteLine(const LogObject& line) {
        File.WriteLine(line);
        // The old value is true while a flush is pending, so a burst of 500 lines arms one timer.
        if (!std::exchange(NeedFlush, true))
            AccurateTimer::Schedule([self = shared_from_this()] { self->RequestFlush(); }, kFlushDelay);
    }

    void RequestFlush() {
        // The timer only queues the flush, which keeps NeedFlush and File out of the timer
        // callback.
        Scheduler.Enqueue([self = shared_from_this()] {
            self->NeedFlush = false;
            self->File.Flush();
        });
    }

    LoggerScheduler Scheduler{"FileLogger"};
    RollingLogFile File;
    bool NeedFlush = false;
};

FileLogger::FileLogger(TextEncoding encoding, bool alwaysNewfile)
    : FileLogger(DefaultPath(), encoding, alwaysNewfile) {}

FileLogger::FileLogger(const std::filesystem::path& path, TextEncoding encoding, bool alwaysNewfile,
                       LogFileLimits limits)
    : _output(std::make_shared<Output>(RollingLogFile(path, encoding, limits))) {
    // The qualified call skips this class's override, which could queue a RecreateFile before the
    // file is first opened.
    LoggerBase::SetEncoding(encoding);
    // The timer stops before the writer does, so the last lines would otherwise stay in the buffer.
    Shutdown::Register(Shutdown::Stage::LogFiles,
                       Delegate<>(_output, [output = _output.get()] { output->RequestFlush(); }));
    try {
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        if (alwaysNewfile)
            _output->File.Rolling();
        _output->File.CreateFile();
    } catch (const std::exception& failure) {
        FuncException(*ConsoleLogger::Default(), {}, failure);
        SetLevel(LogLevel::Off);
    }
}

FileLogger::~FileLogger() {
    Dispose();
}

void FileLogger::SetEncoding(TextEncoding encoding) {
    if (encoding == Encoding())
        return;
    LoggerBase::SetEncoding(encoding);
    // Queued like the lines, so those written before the change keep the old encoding.
    _output->Scheduler.Enqueue([output = _output, encoding] { output->File.RecreateFile(encoding); });
}

void FileLogger::Write(LogLevel level, std::string_view message) {
    if (IsEnabled(level))
        _output->Scheduler.Enqueue([output = _output, line = LogObject(level, message)] { output->WriteLine(line); });
}

void FileLogger::Dispose() {
    // The destructor calls this again after an explicit Dispose, and the second call must not use
    // the disposed scheduler.
    if (_indicator.CheckAndToggle())
        return;
    _output->Scheduler.Enqueue([output = _output] { output->File.CloseFile(); });
    _output->Scheduler.Dispose();
}

} // namespace Dravik
