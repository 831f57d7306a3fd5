#pragma once

#include "design/tables/TableRows.h"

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
    /// An outfit's row, with the dyes of its own colours.
    struct Skin : Gameplay::AttributeData::ZQ_SkinAttrData {
        /// The attribute ids of the dyes of its colours, slot by slot; 0 for a colour that no dye has.
        std::vector<int32_t> DefaultDyes;
    };
    struct Dye {
        int32_t AttributeID = 0;
        std::string Name;
    };

    std::vector<Gameplay::AttributeData::ZQ_CharacterAttrData> Characters;
    std::vector<Skin> Skins;
    std::vector<Gameplay::AttributeData::ZQ_AccessoryAttrData> Accessories;
    std::vector<Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData> ItemLevels;
    /// By ability row: the weight of each stack level, from 1.
    std::map<int32_t, std::vector<int32_t>> AbilityLevels;
    /// From the game data's dyes.
    std::vector<Dye> Dyes;

    /// From the design tables of the content; a table that is missing or broken is logged and left empty.
    static StandinCatalog Load(const std::filesystem::path& content);
    /// The nearest folder "content" beside or above the running program.
    static std::filesystem::path DefaultContentDir();

    /// The first level of each battle item group, in table order.
    std::vector<const Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData*> FirstLevels() const;
    const Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData* FindLevel(int32_t group, int32_t level) const;
    const Skin* FindSkin(int32_t id) const;
};

} // namespace Dravik::Standin
