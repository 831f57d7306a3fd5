/*
 * Each call copies the current target under the mutex and uses it after unlocking, so a slow Write
 * blocks no other caller and a replaced target lives until the call returns. The target must not
 * be null, since it is dereferenced unchecked.
 */
#pragma once

#include "foundation/logging/LoggerBase.h"

#include <mutex>
#include <string_view>
#include <utility>

namespace Dravik {

/// Forwards to a logger that can be exchanged while other threads are logging.
class InternalLogger final : public LoggerBase {
public:
    explicit InternalLogger(LoggerPtr logger) : _logger(std::move(logger)) {}

    LoggerPtr Logger() const {
        const std::lock_guard lock(_mutex);
        return _logger;
    }

    void SetLogger(LoggerPtr logger) {
        const std::lock_guard lock(_mutex);
        // The former logger is released with the parameter, after the mutex.
        _logger.swap(logger);
    }

    LogLevel Level() const override { return Logger()->Level(); }
    void SetLevel(LogLevel level) override { Logger()->SetLevel(level); }
    void Write(LogLevel level, std::string_view message) override { Logger()->Write(level, message); }

private:
    mutable std::mutex _mutex;
    LoggerPtr _logger;
};

} // namespace Dravik
