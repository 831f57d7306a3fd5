#pragma once

#include <cstdio>
#include <string_view>

namespace Dravik {

enum class ConsoleColor {
    /// Whatever the terminal uses when nobody chooses.
    Default = -1,
    Black,
    DarkBlue,
    DarkGreen,
    DarkCyan,
    DarkRed,
    DarkMagenta,
    DarkYellow,
    Gray,
    DarkGray,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Yellow,
    White,
};

/// A console stream. The standard ones are coloured only when a person is looking at them.
struct Terminal {
    static Terminal StandardOutput();
    static Terminal StandardError();

    /// Leaves the terminal in its default colour.
    void WriteLine(std::string_view line, ConsoleColor color) const;

    std::FILE* Stream;
    bool IsColored;
};

} // namespace Dravik
