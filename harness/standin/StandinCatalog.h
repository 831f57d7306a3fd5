#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Dravik::Standin {

/// What the stand-in's services need to know of the game's design tables: the characters, their outfits and
/// accessories, and the levels of the battle items. Characters are named by their table ids, which the shipped game
/// data also uses as its own.
struct StandinCatalog {
    struct Character {
        int32_t ID = 0;
        /// The outfit a new player's character wears.
        int32_t SkinID = 0;
        bool IsStarterCharacter = false;
    };
    struct Skin {
        int32_t ID = 0;
        int32_t Character = 0;
    };
    struct Accessory {
        int32_t ID = 0;
        /// The outfit slot: 1 head, 2 back, 3 other.
        int32_t AccessoryType = 0;
    };
    struct ItemLevel {
        int32_t ID = 0;
        int32_t ItemLevel = 0;
        int32_t BattleItemID = 0;
        std::vector<int32_t> UpgradeItem;
        std::vector<int32_t> UpgradeAmount;
    };

    std::vector<Character> Characters;
    std::vector<Skin> Skins;
    std::vector<Accessory> Accessories;
    std::vector<ItemLevel> ItemLevels;

    /// From `<content>/tables/AttributeData`; a table that is missing or broken is logged and left empty.
    static StandinCatalog Load(const std::filesystem::path& content);
    /// The nearest folder "content" beside or above the running program.
    static std::filesystem::path DefaultContentDir();

    /// The first level of each battle item group, in table order.
    std::vector<const ItemLevel*> FirstLevels() const;
    const ItemLevel* FindLevel(int32_t group, int32_t level) const;
};

} // namespace Dravik::Standin
