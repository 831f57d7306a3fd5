#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/graphics/SpriteAtlas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ::UI {

/// The kind of item that an id names: the id divided by 10000. Other quotients name no kind.
enum class ItemIDBase : int32_t {
    Currency = 1070,
    OutfitMaterial = 1071,
    LuckyBag = 1072,
    Skin = 1073,
    BattleItem = 1074,
    Colorant = 1075,
};

/// The "ItemType" column of the item table, on which screens branch; counts go by the id.
enum class ItemType : int32_t {
    Currency = 1,
    OutfitMaterial = 2,
    LuckyBag = 3,
    Skin = 4,
    BattleItem = 5,
    Colorant = 6,
    Accessory = 7,
    CharacterUnlock = 8,
    ItemSlotUnlock = 9,
};

namespace AttrDataUtility {
inline ItemIDBase GetItemAttrIDType(int32_t id) {
    return static_cast<ItemIDBase>(id / 10000);
}
} // namespace AttrDataUtility

/// How items look: the sprites of quality frames and marks, of outfits' additional buffs, and the atlases that hold
/// item icons.
class ItemConfig final : public Engine::Asset {
public:
    /// The quality is held to 1..the number of names.
    std::string GetQualityBackground(int32_t quality) const;
    std::string GetQualityIcon(int32_t quality) const;
    /// Empty for a negative index; the last icon for one past the end.
    std::string GetAdditionalBuffIcon(int32_t additionalBuffIndex) const;
    /// The first atlas that holds the sprite, remembered once found; null, and searched again next time, when none.
    std::shared_ptr<Engine::SpriteAtlas> GetSpriteAtlas(const std::string& spriteName);

    void Describe(Engine::Schema& schema) override;

private:
    std::vector<std::string> _qualityBackgrounds;
    std::vector<std::string> _qualityIcons;
    std::vector<std::string> _additionalBuffIcons;
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> _atlases;
    std::map<std::string, std::shared_ptr<Engine::SpriteAtlas>, std::less<>> _spriteNameToAtlas;
};

/// Names, descriptions and owned counts of items, and the texts beside them.
namespace ItemUtility {

inline constexpr std::string_view Percentage = "{0}%";
inline constexpr std::string_view QuantityText = "x {0}";
inline constexpr std::string_view GetSomethingFailHint = "{0}獲得失敗";
inline constexpr int32_t NameLocalizeIndex = 0;
inline constexpr int32_t DescriptionLocalizeIndex = 1;
inline constexpr float _hundred = 100.0f;

/// How many a player owns of the items of a kind; the systems that keep them install one each.
using CountSource = std::function<int32_t(int32_t itemID)>;

const std::shared_ptr<ItemConfig>& Config();
/// Only the first configuration of a run of the engine is kept; its shutdown forgets it, with the count sources.
void SetConfig(std::shared_ptr<ItemConfig> config);
void SetCountSource(ItemIDBase kind, CountSource source);

std::string GetItemName(int32_t itemID);
std::string GetItemDescription(int32_t itemID);
/// 0 for a kind that is not counted, or whose system has not installed its count.
int32_t GetItemCount(int32_t itemID);
/// 0.125 gives "12.5%".
std::string GetPercentageText(float value);

} // namespace ItemUtility

} // namespace Dravik::ZQ::UI
