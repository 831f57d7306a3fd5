#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace Dravik {

/// A piece of a number or time pattern: a run of one character, or text that was quoted or escaped with a backslash.
struct PatternToken {
    std::string_view Text;
    /// The repeated character; zero for quoted text.
    char Symbol;
};

inline std::vector<PatternToken> TokenizePattern(std::string_view pattern) {
    std::vector<PatternToken> tokens;
    while (!pattern.empty()) {
        const char first = pattern.front();
        size_t length = 0;
        if (first == '\\') {
            tokens.push_back({pattern.substr(1, 1), 0});
            length = 2;
        } else if (first == '\'' || first == '"') {
            const size_t closing = std::min(pattern.find(first, 1), pattern.size());
            tokens.push_back({pattern.substr(1, closing - 1), 0});
            length = closing + 1;
        } else {
            length = pattern.find_first_not_of(first);
            tokens.push_back({pattern.substr(0, length), first});
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return tokens;
}

} // namespace Dravik
