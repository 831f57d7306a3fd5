/*
 * Formats, encodes and appends log lines to one open file, and renames that file to a numbered
 * archive when the date changes or the size limit is passed. Each roll closes, renames and reopens
 * in that order, with names computed from the path, the extra index, the day and the archive
 * count. File errors are reported to the console and not passed on, so _output may be empty after
 * a failure, and lines are then dropped.
 */
#include "foundation/logging/file/RollingLogFile.h"

#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"
#include "foundation/text/Utf8.h"
#include "foundation/time/TimeX.h"

#include <thread>
#include <utility>

namespace Dravik {
namespace {

constexpr int kOpenAttempts = 10;

/// Never to the shared logger, which may be the very file that is failing.
void Report(const std::exception& failure, std::source_location location = std::source_location::current()) {
    FuncException(*ConsoleLogger::Default(), {}, failure, CallSite("FileLogger", location.function_name()));
}

std::string ZoneTag() {
    const TimeSpan offset = LocalStandardOffset();
    return FormatText(offset.Ticks >= 0 ? "(UTC+{0:hh})" : "(UTC-{0:hh})", offset);
}

std::string Encode(std::string text, TextEncoding encoding) {
    if (encoding == TextEncoding::Ascii)
        return Utf8::ToAscii(text);
    if (encoding != TextEncoding::Utf16)
        return text;
    std::string bytes;
    // Low byte first: 'A' becomes 0x41 0x00.
    for (const char16_t unit : Utf8::ToUtf16(text))
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

} // namespace

RollingLogFile::RollingLogFile(std::filesystem::path path, TextEncoding encoding, LogFileLimits limits)
    : _path(std::move(path)), _encoding(encoding), _limits(limits), _offset(ZoneTag()), _today(TimeX::Now().Date()) {}

void RollingLogFile::CreateFile() {
    // Each failure moves on to another name: App.log, then App.01.log, then App.02.log. With the
    // default pause, ten failures block the caller for about ten seconds and leave no file open.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        try {
            _output.emplace(CurrentName());
            return;
        } catch (const std::exception& failure) {
            Report(failure);
            std::this_thread::sleep_for(_limits.RetryDelay);
            ++_extraIndex;
        }
    }
}

void RollingLogFile::CloseFile() {
    try {
        if (_output)
            _output->Close();
    } catch (const std::exception& failure) {
        Report(failure);
    }
    // Runs even if Close threw, so the old stream is gone before a rename or a reopening.
    _output.reset();
}

void RollingLogFile::Rolling() {
    try {
        if (!std::filesystem::exists(CurrentName()))
            return;
        // With a limit of 3 and archives 00 to 02, 00 is deleted, the others become 00 and 01, and
        // the current file takes 02.
        if (_rollingCount >= _limits.MaxFileCount) {
            DropOldestArchive();
            _rollingCount = _limits.MaxFileCount - 1;
        }
        // The count starts at 0 in each run, so numbers that an earlier run used today are
        // skipped.
        while (std::filesystem::exists(ArchiveName(_rollingCount)))
            ++_rollingCount;
        std::filesystem::rename(CurrentName(), ArchiveName(_rollingCount++));
    } catch (const std::exception& failure) {
        Report(failure);
        ++_extraIndex;
    }
}

void RollingLogFile::RecreateFile(TextEncoding encoding) {
    _encoding = encoding;
    CloseFile();
    CreateFile();
}

void RollingLogFile::WriteLine(const LogObject& line) {
    try {
        if (line.LogTime.Date() > _today)
            StartNewDay();
        if (!_output)
            return;

        const auto text = FormatText("[{0:yyyy-MM-dd HH:mm:ss.fff} {1}] [{2}] [{3:D4}] - {4}", line.LogTime, _offset,
                                     line.Level, line.ThreadId, line.Message);
        _output->Write(Encode(text + '\n', _encoding));
        if (_output->CountedLength() > _limits.MaxFileSize) {
            CloseFile();
            Rolling();
            CreateFile();
        }
    } catch (const std::exception& failure) {
        Report(failure);
    }
}

void RollingLogFile::Flush() {
    try {
        if (_output)
            _output->Flush();
    } catch (const std::exception& failure) {
        Report(failure);
    }
}

std::string RollingLogFile::FileName() const {
    return _path.string() + (_extraIndex > 0 ? FormatText(".{0:D2}", _extraIndex) : "");
}

std::string RollingLogFile::ArchiveName(int32_t number) const {
    return FormatText("{0}-{1:yyyyMMdd}-{2:D2}.log", FileName(), _today, number);
}

void RollingLogFile::DropOldestArchive() const {
    std::filesystem::remove(ArchiveName(0));
    // Ascending order, so each rename goes to a number that was just freed.
    for (int32_t number = 1; number < _limits.MaxFileCount; ++number) {
        if (std::filesystem::exists(ArchiveName(number)))
            std::filesystem::rename(ArchiveName(number), ArchiveName(number - 1));
    }
}

void RollingLogFile::StartNewDay() {
    CloseFile();
    // Must come before _today changes, because the archive name carries the day the lines belong
    // to.
    Rolling();
    _today = TimeX::Now().Date();
    _rollingCount = 0;
    CreateFile();
}

} // namespace Dravik
