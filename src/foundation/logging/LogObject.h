#pragma once

#include "foundation/logging/LogLevel.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeX.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace Dravik {

/// A small number for the calling thread, counted from 1 in order of first use.
inline int32_t CurrentThreadId() {
    static std::atomic<int32_t> lastId = 0;
    thread_local const int32_t id = ++lastId;
    return id;
}

/// A line on its way to the background writer, stamped with the time and thread of the call.
struct LogObject {
    LogObject(LogLevel level, std::string_view message) : Message(message), Level(LevelTag(level)) {}

    std::string Message;
    std::string_view Level;
    int32_t ThreadId = CurrentThreadId();
    DateTime LogTime = TimeX::Now();
};

} // namespace Dravik
