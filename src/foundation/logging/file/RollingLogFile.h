#pragma once

#include "foundation/logging/LogObject.h"
#include "foundation/logging/LoggerBase.h"
#include "foundation/logging/file/WriteCountingStream.h"
#include "foundation/time/DateTime.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Dravik {

struct LogFileLimits {
    int64_t MaxFileSize = 104'857'600;
    /// Archives per day.
    int32_t MaxFileCount = 100;
    /// The pause after each failure to open the file.
    std::chrono::milliseconds RetryDelay{1000};
};

/// The files behind a FileLogger: App.log, archived as App-20240305-00.log at midnight and when it grows too large.
/// After a failure it moves on to App.01.log. It is used by one thread at a time and reports failures to the console.
class RollingLogFile {
public:
    RollingLogFile(std::filesystem::path path, TextEncoding encoding, LogFileLimits limits);

    void CreateFile();
    void CloseFile();
    /// Archives the current file, which must be closed.
    void Rolling();
    void RecreateFile(TextEncoding encoding);

    void WriteLine(const LogObject& line);
    void Flush();

private:
    std::string FileName() const;
    std::string CurrentName() const { return FileName() + ".log"; }
    std::string ArchiveName(int32_t number) const;
    void DropOldestArchive() const;
    void StartNewDay();

    std::filesystem::path _path;
    TextEncoding _encoding;
    LogFileLimits _limits;
    std::string _offset;
    DateTime _today;
    std::optional<WriteCountingStream> _output;
    int32_t _rollingCount = 0;
    int32_t _extraIndex = 0;
};

} // namespace Dravik
