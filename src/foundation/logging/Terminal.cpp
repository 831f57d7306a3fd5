/*
 * Writes a line to stdout or stderr and flushes it at once, with colour codes only if the stream
 * is a terminal.
 */
#include "foundation/logging/Terminal.h"

#include <fmt/core.h>

#include <array>
#include <unistd.h>

namespace Dravik {
namespace {

// Indexed by the value of ConsoleColor, so both orders must match: DarkBlue is 1 and gives 34.
// Default is -1 and must not get here.
constexpr std::array kEscapeCodes{30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

} // namespace

Terminal Terminal::StandardOutput() {
    return {stdout, isatty(STDOUT_FILENO) != 0};
}

Terminal Terminal::StandardError() {
    return {stderr, isatty(STDERR_FILENO) != 0};
}

void Terminal::WriteLine(std::string_view line, ConsoleColor color) const {
    const auto text = IsColored && color != ConsoleColor::Default
                          ? fmt::format("\x1b[{}m{}\x1b[0m\n", kEscapeCodes.at(static_cast<size_t>(color)), line)
                          : fmt::format("{}\n", line);
    std::fwrite(text.data(), 1, text.size(), Stream);
    std::fflush(Stream);
}

} // namespace Dravik
