#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/graphics/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// The pictures of one folder under content/sprites, packed into shared textures when it is first used.
///
/// Beside `panel.png`, an optional `panel.sprite.json` gives {"Border": pixels, "Density": pixels per canvas unit}. As
/// an asset of its own, for the catalogue, an atlas is {"Type": "SpriteAtlas", "Folder": "kit"}.
class SpriteAtlas final : public Asset {
public:
    /// Empty for a folder without pictures.
    static std::shared_ptr<SpriteAtlas> OfFolder(std::string_view folder);

    /// Null when there is none of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const auto& Sprites() const { return _sprites; }

    void Describe(Schema& schema) override;
    void OnLoaded() override { _sprites = OfFolder(_folder)->_sprites; }
    std::shared_ptr<Asset> FindPart(std::string_view name) override { return GetSprite(name); }

private:
    void Pack(const std::string& directory);

    std::string _folder;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

/// The name of a folder under content/sprites, or null.
void ReadField(const DataNode& node, std::shared_ptr<SpriteAtlas>& atlas);

} // namespace Dravik::Engine
