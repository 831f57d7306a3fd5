#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Rect.h"
#include "engine/ui/mesh/Edges.h"

#include <memory>
#include <string_view>

namespace Dravik::Engine {

class Texture;

/// A picture for the user interface: a part of a texture, with the borders that keep their size when it is stretched.
class Sprite final : public Asset {
public:
    /// All of a texture, one pixel to a canvas unit.
    explicit Sprite(std::shared_ptr<Texture> texture);

    /// "kit/panel" is content/sprites/kit/panel.png, out of the atlas of its folder. Null when there is none.
    static std::shared_ptr<Sprite> Find(std::string_view name);

    std::shared_ptr<Texture> Picture;
    Rect UV{0, 0, 1, 1};
    /// Both in canvas units.
    Vec2 Size{0, 0};
    Edges Border;

    bool HasBorder() const { return Border != Edges{}; }
    /// The part inside the borders.
    Rect InnerUV() const;
};

/// A name as Sprite::Find takes it, or null.
void ReadField(const DataNode& node, std::shared_ptr<Sprite>& sprite);

} // namespace Dravik::Engine
