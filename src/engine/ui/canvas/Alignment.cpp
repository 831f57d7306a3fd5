/*
 * Reads an alignment from content, by name or as a point. A string must match a name in kNames
 * exactly, so "top-right" gives (1, 1) while "Top" fails and leaves the alignment unchanged. Any
 * other node goes to the reader for Vec2.
 */
#include "engine/ui/canvas/Alignment.h"

#include "engine/assets/FieldCodec.h"

namespace Dravik::Engine {

void ReadField(const DataNode& node, Alignment& alignment) {
    static constexpr std::pair<std::string_view, Alignment> kNames[] = {
        {"top-left", Alignment::TopLeft},
        {"top", Alignment::Top},
        {"top-right", Alignment::TopRight},
        {"left", Alignment::Left},
        {"center", Alignment::Center},
        {"right", Alignment::Right},
        {"bottom-left", Alignment::BottomLeft},
        {"bottom", Alignment::Bottom},
        {"bottom-right", Alignment::BottomRight},
    };
    if (!node.IsString())
        return ReadField(node, alignment.Point);
    for (const auto& [name, value] : kNames) {
        if (name == node.AsString()) {
            alignment = value;
            return;
        }
    }
    node.Fail("expected a place such as \"top-left\", \"top\" or \"center\"");
}

} // namespace Dravik::Engine
