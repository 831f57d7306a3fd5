/*
 * Loads the pictures of one folder as sprites and packs the small ones onto shared pages. OfFolder
 * returns the atlas already provided or has Pack build one: LoadSprite reads each picture with its
 * settings, then FillPage is called until no small sprite is left. Packing changes the sprites in
 * place, giving them a new texture and UV while their size in canvas units stays.
 */
#include "engine/ui/graphics/SpriteAtlas.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/render/Texture.h"
#include "engine/ui/mesh/ShelfPacker.h"

#include <algorithm>
#include <filesystem>

namespace Dravik::Engine {
namespace {

constexpr int kSmallestPage = 128;
constexpr int kLargestPage = 2048;
/// A longer picture keeps a texture of its own.
constexpr int kLargestPacked = 512;
/// Wide enough for the mipmaps that a quarter of the size uses.
constexpr int kGutter = 4;

using SpriteList = std::span<const std::shared_ptr<Sprite>>;

std::shared_ptr<Sprite> LoadSprite(std::filesystem::path file) {
    const std::string bytes = Resources::ReadFile(file.string());
    auto sprite = std::make_shared<Sprite>(
        Texture::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, file.string()));
    // The name is taken before replace_extension below changes `file`.
    sprite->SetAssetName(file.stem());

    if (const std::string settingsFile = file.replace_extension(".sprite.json"); Resources::FileExists(settingsFile)) {
        const DataNode settings = Resources::ReadData(settingsFile);
        settings.AllowOnly({"Border", "Density"});
        if (const auto border = settings.Find("Border"))
            ReadField(*border, sprite->Border);
        if (const auto density = settings.Find("Density")) {
            if (density->AsFloat() <= 0)
                density->Fail("must be positive");
            // At a density of 2, a picture 64 pixels wide covers 32 units and a border of 10
            // becomes 5. The UV is a fraction of the texture, so it is not affected.
            sprite->Size /= density->AsFloat();
            sprite->Border = sprite->Border * (1 / density->AsFloat());
        }
    }
    return sprite;
}

/// The picture with its edges drawn out into the gutter. Clear pixels take the colour of a visible neighbour,
/// so that filtering leaves no dark fringe.
std::vector<uint8_t> PadForFiltering(const Texture& picture) {
    constexpr int kStride = Texture::kBytesPerPixel;
    const int width = picture.Width() + 2 * kGutter;
    const int height = picture.Height() + 2 * kGutter;
    const auto source = [&](int x, int y) {
        // Clamping repeats the edge pixels: with a gutter of 4, a picture 10 wide becomes 18 wide,
        // where x from 0 to 4 reads column 0 and from 13 to 17 column 9.
        const int column = std::clamp(x - kGutter, 0, picture.Width() - 1);
        const int row = std::clamp(y - kGutter, 0, picture.Height() - 1);
        return picture.Pixels().data() + (row * picture.Width() + column) * kStride;
    };
    const auto visibleNear = [&](int x, int y) {
        // Reach 0 is the pixel itself, so a visible one keeps its own colour. After that come the
        // eight directions at one and then two pixels.
        for (int reach = 0; reach <= 2; ++reach) {
            for (const Vec2Int& step : {Vec2Int{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
                if (const uint8_t* pixel = source(x + step.x * reach, y + step.y * reach); pixel[3] > 0)
                    return pixel;
            }
        }
        return source(x, y);
    };

    std::vector<uint8_t> padded;
    padded.reserve(static_cast<size_t>(width * height * kStride));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* color = visibleNear(x, y);
            // Only the colour is borrowed. The alpha stays that of the pixel itself, so the
            // outline does not grow.
            padded.insert(padded.end(), {color[0], color[1], color[2], source(x, y)[3]});
        }
    }
    return padded;
}

/// The places of as many of the first sprites as fit.
std::vector<ShelfPacker::Slot> PlaceOnPage(SpriteList sprites, int pageSize) {
    ShelfPacker packer(pageSize);
    std::vector<ShelfPacker::Slot> slots;
    for (const auto& sprite : sprites) {
        const auto slot = packer.Place(sprite->Picture->Width() + 2 * kGutter, sprite->Picture->Height() + 2 * kGutter);
        // Stopping at the first that does not fit, rather than skipping it, keeps slot N the place
        // of sprite N, which FillPage relies on.
        if (!slot)
            break;
        slots.push_back(*slot);
    }
    return slots;
}

/// Moves the first sprites onto one new page, and returns the rest.
SpriteList FillPage(SpriteList sprites, const std::string& name) {
    // Takes the smallest page that holds all the sprites, doubling from 128. If even the largest
    // cannot, it is filled as far as it goes and the rest is left for another page.
    int pageSize = kSmallestPage;
    while (pageSize < kLargestPage && PlaceOnPage(sprites, pageSize).size() < sprites.size())
        pageSize *= 2;

    const auto page = std::make_shared<Texture>(pageSize, pageSize);
    page->SetAssetName(name);
    page->SetSampling(TextureFilter::Trilinear, TextureWrap::Clamp);
    const auto slots = PlaceOnPage(sprites, pageSize);
    for (size_t index = 0; index < slots.size(); ++index) {
        Sprite& sprite = *sprites[index];
        const Vec2Int size{sprite.Picture->Width(), sprite.Picture->Height()};
        const auto [x, y] = slots[index];
        page->SetPixels(x, y, size.x + 2 * kGutter, size.y + 2 * kGutter, PadForFiltering(*sprite.Picture));
        const float texel = 1.0f / static_cast<float>(pageSize);
        // The UV leaves the gutter out: a picture 32 wide in a slot at 0 on a page of 128 starts
        // at 4 / 128 and spans 32 / 128.
        sprite.UV = Rect::FromMinSize(Vec2(x + kGutter, y + kGutter) * texel, Vec2(size) * texel);
        // This comes last, since the size and the pixels above are read from the sprite's own
        // texture.
        sprite.Picture = page;
    }
    return sprites.subspan(slots.size());
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::OfFolder(std::string_view folder) {
    const std::string directory = folder.empty() ? "sprites" : "sprites/" + std::string(folder);
    const std::string path = directory + "/*";
    if (Resources::IsLoaded(path))
        return Resources::Load<SpriteAtlas>(path);

    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->SetAssetName(std::string(folder));
    atlas->Pack(directory);
    // Pictures may still arrive with a download.
    if (!atlas->_sprites.empty())
        Resources::Provide(path, atlas);
    // An empty atlas is returned but not kept, so the next request lists the folder again.
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

void SpriteAtlas::Describe(Schema& schema) {
    schema("Folder", _folder);
}

void SpriteAtlas::Pack(const std::string& directory) {
    std::vector<std::shared_ptr<Sprite>> small;
    for (const std::filesystem::path file : Resources::ListFiles(directory)) {
        // Pictures in subfolders are left out; they belong to the atlas of their own folder.
        if (file.extension() != ".png" || file.parent_path() != directory)
            continue;
        // The map and `small` share the same sprite, so what FillPage changes shows up in the map
        // too.
        const auto sprite = _sprites[file.stem()] = LoadSprite(file);
        if (std::max(sprite->Picture->Width(), sprite->Picture->Height()) <= kLargestPacked)
            small.push_back(sprite);
    }

    // Tallest first, so that pictures of similar height end up side by side on a shelf. Equal
    // heights keep the order of the listing.
    std::ranges::stable_sort(small, std::greater(), [](const auto& sprite) { return sprite->Picture->Height(); });
    // A packed picture is at most 520 with its gutters, well within the largest page, so each
    // round places at least one and the loop ends.
    for (SpriteList rest = small; !rest.empty();)
        rest = FillPage(rest, directory);
}

void ReadField(const DataNode& node, std::shared_ptr<SpriteAtlas>& atlas) {
    atlas = node.IsNull() ? nullptr : SpriteAtlas::OfFolder(node.AsString());
    // OfFolder gives an empty atlas, not null, for a folder without pictures, so that is what has
    // to be tested.
    if (atlas && atlas->Sprites().empty())
        node.Fail("no pictures in sprites/" + node.AsString());
}

} // namespace Dravik::Engine
