#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

struct StyledCharacter {
    char32_t Code = 0;
    /// Empty where the text's own colour or size applies.
    std::optional<Color> Tint;
    std::optional<float> Size;
    bool Bold = false;
};

/// The tags of rich text: `<color=red>`, `<color=#rrggbbaa>`, `<size=40>` and `<b>`, each with its closing tag.
/// Anything else between angle brackets is ordinary text.
namespace Markup {

std::vector<StyledCharacter> Parse(std::string_view text);
/// Reads every character as it stands.
std::vector<StyledCharacter> Literal(std::string_view text);
/// The text as a reader sees it.
std::string Strip(std::string_view text);
/// Makes what a player wrote safe to place inside rich text: it looks the same but opens no tag.
std::string Escape(std::string_view text);

/// Marks an angle bracket as ordinary text, and takes no room.
inline constexpr char32_t kWordJoiner = U'\u2060';

} // namespace Markup
} // namespace Dravik::Engine
