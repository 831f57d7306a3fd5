/*
 * Limits what repeated or overlong text can add to the log, by counting repeats within a time
 * window and by clipping to a number of characters.
 */
#include "net/transport/LogLimits.h"

#include "foundation/text/Utf8.h"
#include "foundation/time/TimeX.h"

#include <fmt/format.h>

#include <utility>

namespace Dravik::Net {
namespace {

constexpr int64_t kQuietTicks = TimeSpan::TicksPerSecond;
constexpr size_t kLoggedCharacters = 200;

} // namespace

// Occurrences at 0, 0.3, 0.9 and 1.2 seconds give 0, nothing, nothing and 2. Held ones do not
// extend the window. A result of 0 still means write.
std::optional<uint64_t> RepeatedLine::Take() {
    const int64_t now = TimeX::Elapsed().Ticks;
    const std::lock_guard lock(_mutex);
    if (now < _quietUntil) {
        ++_held;
        return std::nullopt;
    }
    _quietUntil = now + kQuietTicks;
    return std::exchange(_held, 0);
}

// Leaves the quiet window as it is.
uint64_t RepeatedLine::TakeHeld() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_held, 0);
}

std::string RepeatedLine::HeldSuffix(uint64_t held) {
    return held == 0 ? std::string() : fmt::format(" ({0} more like it went unwritten)", held);
}

// 150 characters of three bytes each pass whole despite their 450 bytes; 250 ASCII letters become
// the first 200 and "... (250 characters)".
std::string ClipForLog(std::string_view text) {
    // Bytes bound the characters, so a short text is not counted.
    if (text.size() <= kLoggedCharacters)
        return std::string(text);
    const size_t length = Utf8::Length(text);
    if (length <= kLoggedCharacters)
        return std::string(text);
    return fmt::format("{0}... ({1} characters)", Utf8::Substring(text, 0, kLoggedCharacters), length);
}

} // namespace Dravik::Net
