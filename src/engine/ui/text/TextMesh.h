#pragma once

#include "engine/ui/mesh/UIMesh.h"
#include "engine/ui/text/TextLayout.h"

#include <cstdint>

namespace Dravik::Engine {

class GlyphPage;

/// One coat of paint over a laid-out text: its letters, or the outline or shadow beneath them.
struct TextCoat {
    Rect Area;
    /// (0, 0) sets the text in the lower left of the area, (1, 1) in the upper right.
    Vec2 Alignment{};
    float PixelsPerUnit = 1;
    Color Tint = Color::White;
    bool UsesTagColors = true;
    float OutlineWidth = 0;
    Vec2 Offset{};
    size_t VisibleCharacters = SIZE_MAX;
};

/// Where the pen stands on the baseline at the start of a line.
Vec2 LineOrigin(const TextLayout& layout, const TextLayout::Line& line, const Rect& area, Vec2 alignment);

/// Adds a quad for each visible character, a whole number of pixels away from the origin of the mesh.
void AddTextCoat(UIMesh& mesh, GlyphPage& page, const TextLayout& layout, const TextCoat& coat);

} // namespace Dravik::Engine
