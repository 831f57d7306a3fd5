#pragma once

#include "foundation/collections/ConcurrentBoolIndicator.h"
#include "foundation/common/IDisposable.h"
#include "foundation/logging/LoggerBase.h"
#include "foundation/logging/file/RollingLogFile.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Dravik {

/// Appends stamped lines to a RollingLogFile from the background writer, and flushes them within a second. If it cannot
/// be set up it says so on the console and turns itself off.
class FileLogger final : public LoggerBase, public IDisposable {
public:
    /// Writes to logs/<program>.log.
    explicit FileLogger(TextEncoding encoding = TextEncoding::Default, bool alwaysNewfile = false);
    /// `path` has no extension. With `alwaysNewfile`, the file of an earlier run is archived first.
    explicit FileLogger(const std::filesystem::path& path, TextEncoding encoding = TextEncoding::Default,
                        bool alwaysNewfile = false, LogFileLimits limits = {});
    ~FileLogger() override;

    void SetEncoding(TextEncoding encoding) override;
    void Write(LogLevel level, std::string_view message) override;
    void Dispose() override;

private:
    struct Output;

    std::shared_ptr<Output> _output;
    ConcurrentBoolIndicator _indicator;
};

} // namespace Dravik
