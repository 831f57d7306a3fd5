#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/logging/LoggerBase.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Dravik {

/// Passes every line on to its members, each of which applies its own level.
class LoggerContainer final : public LoggerBase, public IDisposable {
public:
    explicit LoggerContainer(std::vector<LoggerPtr> loggers) : Loggers(std::move(loggers)) {}

    void SetLevel(LogLevel level) override;
    void Write(LogLevel level, std::string_view message) override;
    void Dispose() override;

    const std::vector<LoggerPtr> Loggers;
};

} // namespace Dravik
