#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Dravik::Net {

/// Keeps one cause's log line from flooding the log when a peer repeats it: the first is written, those within the
/// next second are only counted, and the next one written after that tells how many went unwritten. Any thread.
class RepeatedLine {
public:
    /// Whether to write this occurrence: the number of those held back before it, or nothing to hold it back too.
    std::optional<uint64_t> Take();
    /// The occurrences held back since the last one written, from then on forgotten.
    uint64_t TakeHeld();

    /// " (N more like it went unwritten)", or nothing for none.
    static std::string HeldSuffix(uint64_t held);

private:
    std::mutex _mutex;
    int64_t _quietUntil = INT64_MIN;
    uint64_t _held = 0;
};

/// A text from outside, such as a peer's reason, cut for a log line to its first 200 characters and its length.
std::string ClipForLog(std::string_view text);

} // namespace Dravik::Net
