#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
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
        /// What a reroll of its ability costs: this many of the material, and coins.
        int32_t RerollMaterial = 0;
        int32_t RerollMaterialRequired = 0;
        int32_t RerollCoinRequired = 0;
        /// The abilities a reroll picks from, by their rows of the probability table.
        std::vector<int32_t> RerollAbilityTable;
        /// The attribute ids of the dyes of its own colours, slot by slot; 0 for a colour that no dye has.
        std::vector<int32_t> DefaultDyes;
    };
    struct Dye {
        int32_t AttributeID = 0;
        std::string Name;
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
    /// By ability row: the weight of each stack level, from 1.
    std::map<int32_t, std::vector<int32_t>> AbilityLevels;
    /// From the game data's dyes.
    std::vector<Dye> Dyes;

    /// From `<content>/tables/AttributeData`; a table that is missing or broken is logged and left empty.
    static StandinCatalog Load(const std::filesystem::path& content);
    /// The nearest folder "content" beside or above the running program.
    static std::filesystem::path DefaultContentDir();

    /// The first level of each battle item group, in table order.
    std::vector<const ItemLevel*> FirstLevels() const;
    const ItemLevel* FindLevel(int32_t group, int32_t level) const;
    const Skin* FindSkin(int32_t id) const;
};

} // namespace Dravik::Standin
