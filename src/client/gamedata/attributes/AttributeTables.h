/*
 * Declares two parser classes for each design table, one for the game and one for authoring, from
 * a single macro line. Both derive from BaseScriptableParser with the same row type and differ in
 * class name alone. AttributeDataLoader.cpp lists each class by hand, so a table added here needs
 * its two entries there to be loaded by name or with the rest.
 */
#pragma once

#include "client/gamedata/attributes/BaseScriptableParser.h"
#include "design/tables/TableRows.h"

#include <string_view>

// The game's parser of a table, and its authoring twin; both read rows of `ZQ_<Name>AttrData` from the table asset
// named after the row class.
#define ZQ_TABLE_PARSER(Name, Parser)                                                                                  \
    class Parser final : public BaseScriptableParser<Parser, ZQ_##Name##AttrData> {                                    \
    public:                                                                                                            \
        using ZQ_##Name##AttrData = AttributeData::ZQ_##Name##AttrData;                                                \
        static constexpr std::string_view kClassName = #Parser;                                                        \
        static constexpr std::string_view XmlFileName = "ZQ_" #Name "AttrData";                                        \
        static constexpr std::string_view kRowClassName = "ZQ_" #Name "AttrData";                                      \
    }
// For Item this declares ZQ_ItemSoParser and ZQ_ItemEditorSoParser, both over ZQ_ItemAttrData. The
// class names are pasted together here, one level up, so that #Parser yields the finished name.
// The closing semicolon comes from the line of use.
#define ZQ_TABLE_PARSERS(Name)                                                                                         \
    ZQ_TABLE_PARSER(Name, ZQ_##Name##SoParser);                                                                        \
    ZQ_TABLE_PARSER(Name, ZQ_##Name##EditorSoParser)

// The design tables, as engine assets that hold the rows of `design/tables/TableRows.h`.
namespace Dravik::Gameplay::AttributeData {

using Core::AttributeDataSystem::BaseScriptableParser;

// The argument must match the row type's name exactly, without the prefix and the AttrData ending,
// or the pasted type does not exist.
ZQ_TABLE_PARSERS(AbilityProbability);
ZQ_TABLE_PARSERS(Accessory);
ZQ_TABLE_PARSERS(BattleItem);
ZQ_TABLE_PARSERS(BattleItemLevelData);
ZQ_TABLE_PARSERS(BattleReward);
ZQ_TABLE_PARSERS(BeforeBundleText);
ZQ_TABLE_PARSERS(Character);
ZQ_TABLE_PARSERS(HideRankPointData);
ZQ_TABLE_PARSERS(InAppPurchase);
ZQ_TABLE_PARSERS(Item);
ZQ_TABLE_PARSERS(LuckyBag);
ZQ_TABLE_PARSERS(RankLevel);
ZQ_TABLE_PARSERS(RankReward);
ZQ_TABLE_PARSERS(Shop);
ZQ_TABLE_PARSERS(Skin);
ZQ_TABLE_PARSERS(Stage);
ZQ_TABLE_PARSERS(SystemSetting);
ZQ_TABLE_PARSERS(Text);
ZQ_TABLE_PARSERS(TrainingPathLevel);
ZQ_TABLE_PARSERS(UIText);

} // namespace Dravik::Gameplay::AttributeData
