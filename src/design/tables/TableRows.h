/*
 * Defines the design-table rows as plain structs that ReadTableFile fills from JSON. It walks a
 * row's ZQ_FIELD_LIST and looks up each listed field by name, so a member left off the list is not
 * read and keeps its default. A value that can't convert to its member's type throws, which
 * discards the whole table and not just that row. The member types here are therefore part of the
 * file format.
 */
#pragma once

#include "foundation/records/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Gameplay::Core::AttributeDataSystem {

/// The base of every row of a design table.
struct BaseScriptable {
    // The row types list this inherited column themselves, in first place. Rows that repeat an ID
    // are all kept, in file order, since the reader doesn't compare them.
    int32_t ID = 0;
};

} // namespace Dravik::Gameplay::Core::AttributeDataSystem

// The rows of the design tables, each written once: the client's tables hold them, and a server reads them from the
// same files (`ReadTableFile`). Each row lists its columns in order; `kTable` names its table and so its file. Columns
// that only the client shows (names, icons, descriptions, texts) are rows' fields like the others.
namespace Dravik::Gameplay::AttributeData {

using Core::AttributeDataSystem::BaseScriptable;

struct ZQ_AbilityProbabilityAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_AbilityProbabilitySoParser";
    int32_t AdditionalBuffType = 0;
    // Must be a JSON array of numbers; a single bare number throws. It stays empty when the column
    // is left out, so check the size before indexing.
    std::vector<int32_t> Level;
    ZQ_FIELD_LIST(ID, AdditionalBuffType, Level);
};

struct ZQ_AccessoryAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_AccessorySoParser";
    int32_t AccessoryType = 0;
    // Text columns need JSON strings: a number or null here throws instead of being converted.
    std::string NameLL0;
    std::string IconName;
    int32_t Rarity = 0;
    int32_t StaticBuffType = 0;
    int32_t StaticBuffStack = 0;
    ZQ_FIELD_LIST(ID, AccessoryType, NameLL0, IconName, Rarity, StaticBuffType, StaticBuffStack);
};

struct ZQ_BattleItemAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_BattleItemSoParser";
    std::string BattleItemNameLL0;
    std::string DescriptionLL1;
    ZQ_FIELD_LIST(ID, BattleItemNameLL0, DescriptionLL1);
};

// Holds one level of a battle item per row, with the level in ItemLevel and the item in
// BattleItemID, so an item's levels are spread over several rows.
struct ZQ_BattleItemLevelDataAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_BattleItemLevelDataSoParser";
    int32_t ItemLevel = 0;
    int32_t BattleItemID = 0;
    // An integer, not a bool, so the file may hold 0 or 1 here.
    int32_t DefaultOpen = 0;
    // The lists of this row are read one by one and their lengths are not compared. Code that
    // pairs UpgradeItem with UpgradeAmount by index must check both sizes.
    std::vector<int32_t> UpgradeItem;
    std::vector<int32_t> UpgradeAmount;
    std::vector<int32_t> ParamName;
    std::vector<int32_t> Param;
    std::vector<int32_t> ParamUnit;
    ZQ_FIELD_LIST(ID, ItemLevel, BattleItemID, DefaultOpen, UpgradeItem, UpgradeAmount, ParamName, Param, ParamUnit);
};

// All columns are integers that default to 0, so a reward left out of the file can't be told from
// one set to 0.
struct ZQ_BattleRewardAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_BattleRewardSoParser";
    int32_t Mode = 0;
    int32_t Group = 0;
    int32_t Rank = 0;
    int32_t RPQuantity = 0;
    int32_t KillRPQuantity = 0;
    int32_t AssistRPQuantity = 0;
    int32_t KillReward = 0;
    int32_t KillRewardQuantity = 0;
    int32_t Money = 0;
    int32_t Diamond = 0;
    ZQ_FIELD_LIST(ID, Mode, Group, Rank, RPQuantity, KillRPQuantity, AssistRPQuantity, KillReward, KillRewardQuantity,
                  Money, Diamond);
};

// Has the same columns as ZQ_TextAttrData and ZQ_UITextAttrData, but stays a type of its own
// because ReadTableFile picks the file from the type's kTable.
struct ZQ_BeforeBundleTextAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_BeforeBundleTextSoParser";
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);
};

struct ZQ_CharacterAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_CharacterSoParser";
    std::string NameLL0;
    int32_t SkinID = 0;
    std::string DescriptionLL1;
    // Needs true or false in the file. A 0 or 1 does not convert to bool and would cost the whole
    // table.
    bool IsStarterCharacter = false;
    // The lower-case first letter matters, because JSON keys are matched by exact case.
    int32_t shopID = 0;
    ZQ_FIELD_LIST(ID, NameLL0, SkinID, DescriptionLL1, IsStarterCharacter, shopID);
};

// The reader keeps file order and doesn't sort by HideRankPoint, so a search that relies on
// ascending points depends on how the file is written.
struct ZQ_HideRankPointDataAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_HideRankPointDataSoParser";
    int32_t HideRankPoint = 0;
    int32_t RobotProportion = 0;
    ZQ_FIELD_LIST(ID, HideRankPoint, RobotProportion);
};

struct ZQ_InAppPurchaseAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_InAppPurchaseSoParser";
    int32_t ShopType = 0;
    int32_t CommodityID = 0;
    int32_t Quantity = 0;
    int32_t FirstRewardItem = 0;
    int32_t FirstReward = 0;
    std::string Banner;
    int32_t Flag = 0;
    int32_t AppStoreType = 0;
    std::string AppStoreProductID;
    // Whole numbers only: the JSON library cuts a fraction off without an error, so 1.99 would be
    // read as 1. The same holds for Price.
    int32_t FakePrice = 0;
    int32_t Price = 0;
    int32_t Limit = 0;
    int32_t ResetType = 0;
    int32_t Show = 0;
    // Dates stay as text here. A malformed one passes the reader unnoticed and surfaces where it
    // is parsed; a column left out gives an empty string.
    std::string StartDateTime;
    std::string EndDateTime;
    ZQ_FIELD_LIST(ID, ShopType, CommodityID, Quantity, FirstRewardItem, FirstReward, Banner, Flag, AppStoreType,
                  AppStoreProductID, FakePrice, Price, Limit, ResetType, Show, StartDateTime, EndDateTime);
};

struct ZQ_ItemAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_ItemSoParser";
    std::string NameLL0;
    std::string Icon;
    int32_t ItemType = 0;
    int32_t ItemQuality = 0;
    // Generic integer parameters; neither the row nor the reader ties their meaning to ItemType.
    int32_t param01 = 0;
    int32_t param02 = 0;
    int32_t Quantity = 0;
    std::string DescriptionLL1;
    ZQ_FIELD_LIST(ID, NameLL0, Icon, ItemType, ItemQuality, param01, param02, Quantity, DescriptionLL1);
};

// One entry of a bag per row; the entries of one bag share an ItemID and are not gathered by the
// reader.
struct ZQ_LuckyBagAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_LuckyBagSoParser";
    int32_t ItemID = 0;
    int32_t Group = 0;
    int32_t ContentID = 0;
    int32_t Quantity = 0;
    // Read as an integer with no range check, and nothing here makes the values of a group add up
    // to a fixed total.
    int32_t Probability = 0;
    int32_t MinimumRewardTimes = 0;
    int32_t MaximumRewardTimes = 0;
    // The spelling is part of the format: the file's key has to match it. Correcting it on one
    // side only would leave the column silently at 0.
    int32_t PickOder = 0;
    ZQ_FIELD_LIST(ID, ItemID, Group, ContentID, Quantity, Probability, MinimumRewardTimes, MaximumRewardTimes,
                  PickOder);
};

// RankLevel is a column apart from the inherited ID, so looking a row up by one is not the same as
// by the other.
struct ZQ_RankLevelAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_RankLevelSoParser";
    int32_t RankLevel = 0;
    int32_t RankLimit = 0;
    int32_t RankGroup = 0;
    std::string Icon01;
    std::string Icon02;
    std::string NameLL0;
    int32_t RankPointItem = 0;
    int32_t RankPointQuantity = 0;
    int32_t NumberLimit = 0;
    int32_t LevelDown = 0;
    int32_t RPCost = 0;
    int32_t RobotAIID = 0;
    int32_t RobotNumber = 0;
    ZQ_FIELD_LIST(ID, RankLevel, RankLimit, RankGroup, Icon01, Icon02, NameLL0, RankPointItem, RankPointQuantity,
                  NumberLimit, LevelDown, RPCost, RobotAIID, RobotNumber);
};

struct ZQ_RankRewardAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_RankRewardSoParser";
    int32_t Group = 0;
    int32_t Hierarchy = 0;
    // The one text column among integers; a bare number in the file throws.
    std::string Project;
    int32_t RpRequire = 0;
    // The limits below are read without checking that they are in order, and a limit left out is
    // 0, the same as one written as 0.
    int32_t RankUpperLimit = 0;
    int32_t RankLowerLimit = 0;
    int32_t ItemID = 0;
    int32_t ItemQuantity = 0;
    ZQ_FIELD_LIST(ID, Group, Hierarchy, Project, RpRequire, RankUpperLimit, RankLowerLimit, ItemID, ItemQuantity);
};

// Resembles ZQ_InAppPurchaseAttrData but names its currency per row in CurrencyID and has a
// separate TenDrawPrice, which is not derived from Price.
struct ZQ_ShopAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_ShopSoParser";
    int32_t ShopType = 0;
    int32_t CommodityID = 0;
    int32_t Flag = 0;
    int32_t Quantity = 0;
    int32_t CurrencyID = 0;
    int32_t Price = 0;
    int32_t TenDrawPrice = 0;
    int32_t Limit = 0;
    int32_t ResetType = 0;
    int32_t Show = 0;
    std::string StartDateTime;
    std::string EndDateTime;
    ZQ_FIELD_LIST(ID, ShopType, CommodityID, Flag, Quantity, CurrencyID, Price, TenDrawPrice, Limit, ResetType, Show,
                  StartDateTime, EndDateTime);
};

struct ZQ_SkinAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_SkinSoParser";
    std::string NameLL0;
    std::string IconName;
    int32_t Rarity = 0;
    // A JSON bool, unlike Dyeable below, which is an integer. Swapping their notations in the file
    // works for Dyeable but makes Sellable throw.
    bool Sellable = false;
    int32_t Character = 0;
    int32_t StaticBuffType = 0;
    int32_t StaticBuffStack = 0;
    int32_t RerollMaterial = 0;
    int32_t RerollMaterialRequired = 0;
    int32_t RerollCoinRequired = 0;
    std::vector<int32_t> RerollAbilityTable;
    int32_t Dyeable = 0;
    // A list of strings, so a color written as a number throws.
    std::vector<std::string> Color;
    ZQ_FIELD_LIST(ID, NameLL0, IconName, Rarity, Sellable, Character, StaticBuffType, StaticBuffStack, RerollMaterial,
                  RerollMaterialRequired, RerollCoinRequired, RerollAbilityTable, Dyeable, Color);
};

// Apart from ID, Mode is the only number; the other columns are strings and are empty when left
// out.
struct ZQ_StageAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_StageSoParser";
    std::string Name;
    std::string Title;
    std::string Info;
    int32_t Mode = 0;
    std::string Background;
    std::string ButtonPicture;
    ZQ_FIELD_LIST(ID, Name, Title, Info, Mode, Background, ButtonPicture);
};

// A general-purpose row whose lists get their meaning from the code that reads them. The ranking
// calculators, for example, take SystemInt as hour, minute and then weekday or day of month, so
// {5, 30, 1} starts a week on Monday at 05:30.
struct ZQ_SystemSettingAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_SystemSettingSoParser";
    std::string SystemName;
    std::vector<int32_t> SystemInt;
    std::vector<std::string> SystemString;
    // Whole numbers in the file convert too, so 1 and 1.0 read the same.
    std::vector<float> SystemFloat;
    ZQ_FIELD_LIST(ID, SystemName, SystemInt, SystemString, SystemFloat);
};

// A language left out gives an empty string; the reader doesn't fall back to another one.
struct ZQ_TextAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_TextSoParser";
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);
};

struct ZQ_TrainingPathLevelAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_TrainingPathLevelSoParser";
    int32_t Level = 0;
    // Read as it stands: whether it is a running total or the step from the previous level is not
    // settled by the row.
    int32_t PointRequired = 0;
    int32_t RewardType = 0;
    int32_t RewardItemID = 0;
    int32_t RewardCount = 0;
    ZQ_FIELD_LIST(ID, Level, PointRequired, RewardType, RewardItemID, RewardCount);
};

// Kept apart from ZQ_TextAttrData so that the same ID can stand for different texts in the two
// tables.
struct ZQ_UITextAttrData : BaseScriptable {
    static constexpr std::string_view kTable = "ZQ_UITextSoParser";
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);
};

} // namespace Dravik::Gameplay::AttributeData
