/*
 * Looks up sprites by name through the atlas of their folder, and works out their inner texture
 * coordinates.
 */
#include "engine/ui/graphics/Sprite.h"

#include "engine/assets/DataNode.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/SpriteAtlas.h"

namespace Dravik::Engine {

// The size is read from Picture, which is initialised first, as `texture` has been moved from by
// then.
Sprite::Sprite(std::shared_ptr<Texture> texture)
    : Picture(std::move(texture)), Size(Picture->Width(), Picture->Height()) {}

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) {
    // "a/b/c" is sprite "c" of folder "a/b"; a name without a slash belongs to the top folder.
    const size_t slash = name.rfind('/');
    if (slash == name.npos)
        return SpriteAtlas::OfFolder("")->GetSprite(name);
    return SpriteAtlas::OfFolder(name.substr(0, slash))->GetSprite(name.substr(slash + 1));
}

Rect Sprite::InnerUV() const {
    // A border of 10 on a sprite 100 wide whose UV spans 0.5 takes up 0.05 of the texture.
    const Vec2 perUnit = UV.Size() / Size;
    return Edges{Border.Left * perUnit.x, Border.Top * perUnit.y, Border.Right * perUnit.x, Border.Bottom * perUnit.y}
        .Shrink(UV);
}

void ReadField(const DataNode& node, std::shared_ptr<Sprite>& sprite) {
    sprite = node.IsNull() ? nullptr : Sprite::Find(node.AsString());
    if (!sprite && !node.IsNull())
        node.Fail("no sprite \"" + node.AsString() + "\"");
}

} // namespace Dravik::Engine
