#pragma once

#include "client/gamedata/attributes/BaseScriptableParser.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's parser of a table, and its authoring twin; both read rows of `ZQ_<Name>AttrData` from the table asset
// named after the row class.
#define ZQ_TABLE_PARSER(Name, Parser)                                                                                  \
    class Parser final : public BaseScriptableParser<Parser, ZQ_##Name##AttrData, IZQ_##Name##AttrData> {              \
    public:                                                                                                            \
        using ZQ_##Name##AttrData = AttributeData::ZQ_##Name##AttrData;                                                \
        static constexpr std::string_view kClassName = #Parser;                                                        \
        static constexpr std::string_view XmlFileName = "ZQ_" #Name "AttrData";                                        \
        static constexpr std::string_view kRowClassName = "ZQ_" #Name "AttrData";                                      \
    }
#define ZQ_TABLE_PARSERS(Name)                                                                                         \
    ZQ_TABLE_PARSER(Name, ZQ_##Name##SoParser);                                                                        \
    ZQ_TABLE_PARSER(Name, ZQ_##Name##EditorSoParser)

// The design tables. Each row class lists its columns in order; the row interface is what the rest of the client, and
// rows that the server sends, offer of a row. Client-only columns are not part of the interface.
namespace Dravik::Gameplay::AttributeData {

using Core::AttributeDataSystem::BaseScriptable;
using Core::AttributeDataSystem::BaseScriptableParser;

class IZQ_AbilityProbabilityAttrData {
public:
    virtual ~IZQ_AbilityProbabilityAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetAdditionalBuffType() const = 0;
    virtual const std::vector<int32_t>& GetLevel() const = 0;
};

struct ZQ_AbilityProbabilityAttrData : BaseScriptable, IZQ_AbilityProbabilityAttrData {
    int32_t AdditionalBuffType = 0;
    std::vector<int32_t> Level;
    ZQ_FIELD_LIST(ID, AdditionalBuffType, Level);

    int32_t GetID() const override { return ID; }
    int32_t GetAdditionalBuffType() const override { return AdditionalBuffType; }
    const std::vector<int32_t>& GetLevel() const override { return Level; }
};

ZQ_TABLE_PARSERS(AbilityProbability);

class IZQ_AccessoryAttrData {
public:
    virtual ~IZQ_AccessoryAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetAccessoryType() const = 0;
    virtual int32_t GetRarity() const = 0;
    virtual int32_t GetStaticBuffType() const = 0;
    virtual int32_t GetStaticBuffStack() const = 0;
};

struct ZQ_AccessoryAttrData : BaseScriptable, IZQ_AccessoryAttrData {
    int32_t AccessoryType = 0;
    std::string NameLL0;
    std::string IconName;
    int32_t Rarity = 0;
    int32_t StaticBuffType = 0;
    int32_t StaticBuffStack = 0;
    ZQ_FIELD_LIST(ID, AccessoryType, NameLL0, IconName, Rarity, StaticBuffType, StaticBuffStack);

    int32_t GetID() const override { return ID; }
    int32_t GetAccessoryType() const override { return AccessoryType; }
    int32_t GetRarity() const override { return Rarity; }
    int32_t GetStaticBuffType() const override { return StaticBuffType; }
    int32_t GetStaticBuffStack() const override { return StaticBuffStack; }
};

ZQ_TABLE_PARSERS(Accessory);

class IZQ_BattleItemAttrData {
public:
    virtual ~IZQ_BattleItemAttrData() = default;
    virtual int32_t GetID() const = 0;
};

struct ZQ_BattleItemAttrData : BaseScriptable, IZQ_BattleItemAttrData {
    std::string BattleItemNameLL0;
    std::string DescriptionLL1;
    ZQ_FIELD_LIST(ID, BattleItemNameLL0, DescriptionLL1);

    int32_t GetID() const override { return ID; }
};

ZQ_TABLE_PARSERS(BattleItem);

class IZQ_BattleItemLevelDataAttrData {
public:
    virtual ~IZQ_BattleItemLevelDataAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetItemLevel() const = 0;
    virtual int32_t GetBattleItemID() const = 0;
    virtual int32_t GetDefaultOpen() const = 0;
    virtual const std::vector<int32_t>& GetUpgradeItem() const = 0;
    virtual const std::vector<int32_t>& GetUpgradeAmount() const = 0;
    virtual const std::vector<int32_t>& GetParamName() const = 0;
    virtual const std::vector<int32_t>& GetParam() const = 0;
    virtual const std::vector<int32_t>& GetParamUnit() const = 0;
};

struct ZQ_BattleItemLevelDataAttrData : BaseScriptable, IZQ_BattleItemLevelDataAttrData {
    int32_t ItemLevel = 0;
    int32_t BattleItemID = 0;
    int32_t DefaultOpen = 0;
    std::vector<int32_t> UpgradeItem;
    std::vector<int32_t> UpgradeAmount;
    std::vector<int32_t> ParamName;
    std::vector<int32_t> Param;
    std::vector<int32_t> ParamUnit;
    ZQ_FIELD_LIST(ID, ItemLevel, BattleItemID, DefaultOpen, UpgradeItem, UpgradeAmount, ParamName, Param, ParamUnit);

    int32_t GetID() const override { return ID; }
    int32_t GetItemLevel() const override { return ItemLevel; }
    int32_t GetBattleItemID() const override { return BattleItemID; }
    int32_t GetDefaultOpen() const override { return DefaultOpen; }
    const std::vector<int32_t>& GetUpgradeItem() const override { return UpgradeItem; }
    const std::vector<int32_t>& GetUpgradeAmount() const override { return UpgradeAmount; }
    const std::vector<int32_t>& GetParamName() const override { return ParamName; }
    const std::vector<int32_t>& GetParam() const override { return Param; }
    const std::vector<int32_t>& GetParamUnit() const override { return ParamUnit; }
};

ZQ_TABLE_PARSERS(BattleItemLevelData);

class IZQ_BattleRewardAttrData {
public:
    virtual ~IZQ_BattleRewardAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetMode() const = 0;
    virtual int32_t GetGroup() const = 0;
    virtual int32_t GetRank() const = 0;
    virtual int32_t GetRPQuantity() const = 0;
    virtual int32_t GetKillRPQuantity() const = 0;
    virtual int32_t GetAssistRPQuantity() const = 0;
    virtual int32_t GetKillReward() const = 0;
    virtual int32_t GetKillRewardQuantity() const = 0;
    virtual int32_t GetMoney() const = 0;
    virtual int32_t GetDiamond() const = 0;
};

struct ZQ_BattleRewardAttrData : BaseScriptable, IZQ_BattleRewardAttrData {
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

    int32_t GetID() const override { return ID; }
    int32_t GetMode() const override { return Mode; }
    int32_t GetGroup() const override { return Group; }
    int32_t GetRank() const override { return Rank; }
    int32_t GetRPQuantity() const override { return RPQuantity; }
    int32_t GetKillRPQuantity() const override { return KillRPQuantity; }
    int32_t GetAssistRPQuantity() const override { return AssistRPQuantity; }
    int32_t GetKillReward() const override { return KillReward; }
    int32_t GetKillRewardQuantity() const override { return KillRewardQuantity; }
    int32_t GetMoney() const override { return Money; }
    int32_t GetDiamond() const override { return Diamond; }
};

ZQ_TABLE_PARSERS(BattleReward);

class IZQ_BeforeBundleTextAttrData {
public:
    virtual ~IZQ_BeforeBundleTextAttrData() = default;
    virtual int32_t GetID() const = 0;
};

struct ZQ_BeforeBundleTextAttrData : BaseScriptable, IZQ_BeforeBundleTextAttrData {
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);

    int32_t GetID() const override { return ID; }
};

ZQ_TABLE_PARSERS(BeforeBundleText);

class IZQ_CharacterAttrData {
public:
    virtual ~IZQ_CharacterAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetSkinID() const = 0;
    virtual bool GetIsStarterCharacter() const = 0;
    virtual int32_t GetshopID() const = 0;
};

struct ZQ_CharacterAttrData : BaseScriptable, IZQ_CharacterAttrData {
    std::string NameLL0;
    int32_t SkinID = 0;
    std::string DescriptionLL1;
    bool IsStarterCharacter = false;
    int32_t shopID = 0;
    ZQ_FIELD_LIST(ID, NameLL0, SkinID, DescriptionLL1, IsStarterCharacter, shopID);

    int32_t GetID() const override { return ID; }
    int32_t GetSkinID() const override { return SkinID; }
    bool GetIsStarterCharacter() const override { return IsStarterCharacter; }
    int32_t GetshopID() const override { return shopID; }
};

ZQ_TABLE_PARSERS(Character);

class IZQ_HideRankPointDataAttrData {
public:
    virtual ~IZQ_HideRankPointDataAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetHideRankPoint() const = 0;
    virtual int32_t GetRobotProportion() const = 0;
};

struct ZQ_HideRankPointDataAttrData : BaseScriptable, IZQ_HideRankPointDataAttrData {
    int32_t HideRankPoint = 0;
    int32_t RobotProportion = 0;
    ZQ_FIELD_LIST(ID, HideRankPoint, RobotProportion);

    int32_t GetID() const override { return ID; }
    int32_t GetHideRankPoint() const override { return HideRankPoint; }
    int32_t GetRobotProportion() const override { return RobotProportion; }
};

ZQ_TABLE_PARSERS(HideRankPointData);

class IZQ_InAppPurchaseAttrData {
public:
    virtual ~IZQ_InAppPurchaseAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetShopType() const = 0;
    virtual int32_t GetCommodityID() const = 0;
    virtual int32_t GetQuantity() const = 0;
    virtual int32_t GetFirstRewardItem() const = 0;
    virtual int32_t GetFirstReward() const = 0;
    virtual const std::string& GetBanner() const = 0;
    virtual int32_t GetFlag() const = 0;
    virtual int32_t GetAppStoreType() const = 0;
    virtual const std::string& GetAppStoreProductID() const = 0;
    virtual int32_t GetPrice() const = 0;
    virtual int32_t GetLimit() const = 0;
    virtual int32_t GetResetType() const = 0;
    virtual int32_t GetShow() const = 0;
    virtual const std::string& GetStartDateTime() const = 0;
    virtual const std::string& GetEndDateTime() const = 0;
};

struct ZQ_InAppPurchaseAttrData : BaseScriptable, IZQ_InAppPurchaseAttrData {
    int32_t ShopType = 0;
    int32_t CommodityID = 0;
    int32_t Quantity = 0;
    int32_t FirstRewardItem = 0;
    int32_t FirstReward = 0;
    std::string Banner;
    int32_t Flag = 0;
    int32_t AppStoreType = 0;
    std::string AppStoreProductID;
    int32_t FakePrice = 0;
    int32_t Price = 0;
    int32_t Limit = 0;
    int32_t ResetType = 0;
    int32_t Show = 0;
    std::string StartDateTime;
    std::string EndDateTime;
    ZQ_FIELD_LIST(ID, ShopType, CommodityID, Quantity, FirstRewardItem, FirstReward, Banner, Flag, AppStoreType,
                  AppStoreProductID, FakePrice, Price, Limit, ResetType, Show, StartDateTime, EndDateTime);

    int32_t GetID() const override { return ID; }
    int32_t GetShopType() const override { return ShopType; }
    int32_t GetCommodityID() const override { return CommodityID; }
    int32_t GetQuantity() const override { return Quantity; }
    int32_t GetFirstRewardItem() const override { return FirstRewardItem; }
    int32_t GetFirstReward() const override { return FirstReward; }
    const std::string& GetBanner() const override { return Banner; }
    int32_t GetFlag() const override { return Flag; }
    int32_t GetAppStoreType() const override { return AppStoreType; }
    const std::string& GetAppStoreProductID() const override { return AppStoreProductID; }
    int32_t GetPrice() const override { return Price; }
    int32_t GetLimit() const override { return Limit; }
    int32_t GetResetType() const override { return ResetType; }
    int32_t GetShow() const override { return Show; }
    const std::string& GetStartDateTime() const override { return StartDateTime; }
    const std::string& GetEndDateTime() const override { return EndDateTime; }
};

ZQ_TABLE_PARSERS(InAppPurchase);

class IZQ_ItemAttrData {
public:
    virtual ~IZQ_ItemAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetItemType() const = 0;
    virtual int32_t GetItemQuality() const = 0;
    virtual int32_t Getparam01() const = 0;
    virtual int32_t Getparam02() const = 0;
    virtual int32_t GetQuantity() const = 0;
};

struct ZQ_ItemAttrData : BaseScriptable, IZQ_ItemAttrData {
    std::string NameLL0;
    std::string Icon;
    int32_t ItemType = 0;
    int32_t ItemQuality = 0;
    int32_t param01 = 0;
    int32_t param02 = 0;
    int32_t Quantity = 0;
    std::string DescriptionLL1;
    ZQ_FIELD_LIST(ID, NameLL0, Icon, ItemType, ItemQuality, param01, param02, Quantity, DescriptionLL1);

    int32_t GetID() const override { return ID; }
    int32_t GetItemType() const override { return ItemType; }
    int32_t GetItemQuality() const override { return ItemQuality; }
    int32_t Getparam01() const override { return param01; }
    int32_t Getparam02() const override { return param02; }
    int32_t GetQuantity() const override { return Quantity; }
};

ZQ_TABLE_PARSERS(Item);

class IZQ_LuckyBagAttrData {
public:
    virtual ~IZQ_LuckyBagAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetItemID() const = 0;
    virtual int32_t GetGroup() const = 0;
    virtual int32_t GetContentID() const = 0;
    virtual int32_t GetQuantity() const = 0;
    virtual int32_t GetProbability() const = 0;
    virtual int32_t GetMinimumRewardTimes() const = 0;
    virtual int32_t GetMaximumRewardTimes() const = 0;
    virtual int32_t GetPickOder() const = 0;
};

struct ZQ_LuckyBagAttrData : BaseScriptable, IZQ_LuckyBagAttrData {
    int32_t ItemID = 0;
    int32_t Group = 0;
    int32_t ContentID = 0;
    int32_t Quantity = 0;
    int32_t Probability = 0;
    int32_t MinimumRewardTimes = 0;
    int32_t MaximumRewardTimes = 0;
    int32_t PickOder = 0;
    ZQ_FIELD_LIST(ID, ItemID, Group, ContentID, Quantity, Probability, MinimumRewardTimes, MaximumRewardTimes,
                  PickOder);

    int32_t GetID() const override { return ID; }
    int32_t GetItemID() const override { return ItemID; }
    int32_t GetGroup() const override { return Group; }
    int32_t GetContentID() const override { return ContentID; }
    int32_t GetQuantity() const override { return Quantity; }
    int32_t GetProbability() const override { return Probability; }
    int32_t GetMinimumRewardTimes() const override { return MinimumRewardTimes; }
    int32_t GetMaximumRewardTimes() const override { return MaximumRewardTimes; }
    int32_t GetPickOder() const override { return PickOder; }
};

ZQ_TABLE_PARSERS(LuckyBag);

class IZQ_RankLevelAttrData {
public:
    virtual ~IZQ_RankLevelAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetRankLevel() const = 0;
    virtual int32_t GetRankLimit() const = 0;
    virtual int32_t GetRankGroup() const = 0;
    virtual int32_t GetRankPointItem() const = 0;
    virtual int32_t GetRankPointQuantity() const = 0;
    virtual int32_t GetNumberLimit() const = 0;
    virtual int32_t GetLevelDown() const = 0;
    virtual int32_t GetRPCost() const = 0;
    virtual int32_t GetRobotAIID() const = 0;
    virtual int32_t GetRobotNumber() const = 0;
};

struct ZQ_RankLevelAttrData : BaseScriptable, IZQ_RankLevelAttrData {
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

    int32_t GetID() const override { return ID; }
    int32_t GetRankLevel() const override { return RankLevel; }
    int32_t GetRankLimit() const override { return RankLimit; }
    int32_t GetRankGroup() const override { return RankGroup; }
    int32_t GetRankPointItem() const override { return RankPointItem; }
    int32_t GetRankPointQuantity() const override { return RankPointQuantity; }
    int32_t GetNumberLimit() const override { return NumberLimit; }
    int32_t GetLevelDown() const override { return LevelDown; }
    int32_t GetRPCost() const override { return RPCost; }
    int32_t GetRobotAIID() const override { return RobotAIID; }
    int32_t GetRobotNumber() const override { return RobotNumber; }
};

ZQ_TABLE_PARSERS(RankLevel);

class IZQ_RankRewardAttrData {
public:
    virtual ~IZQ_RankRewardAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetGroup() const = 0;
    virtual int32_t GetHierarchy() const = 0;
    virtual const std::string& GetProject() const = 0;
    virtual int32_t GetRpRequire() const = 0;
    virtual int32_t GetRankUpperLimit() const = 0;
    virtual int32_t GetRankLowerLimit() const = 0;
    virtual int32_t GetItemID() const = 0;
    virtual int32_t GetItemQuantity() const = 0;
};

struct ZQ_RankRewardAttrData : BaseScriptable, IZQ_RankRewardAttrData {
    int32_t Group = 0;
    int32_t Hierarchy = 0;
    std::string Project;
    int32_t RpRequire = 0;
    int32_t RankUpperLimit = 0;
    int32_t RankLowerLimit = 0;
    int32_t ItemID = 0;
    int32_t ItemQuantity = 0;
    ZQ_FIELD_LIST(ID, Group, Hierarchy, Project, RpRequire, RankUpperLimit, RankLowerLimit, ItemID, ItemQuantity);

    int32_t GetID() const override { return ID; }
    int32_t GetGroup() const override { return Group; }
    int32_t GetHierarchy() const override { return Hierarchy; }
    const std::string& GetProject() const override { return Project; }
    int32_t GetRpRequire() const override { return RpRequire; }
    int32_t GetRankUpperLimit() const override { return RankUpperLimit; }
    int32_t GetRankLowerLimit() const override { return RankLowerLimit; }
    int32_t GetItemID() const override { return ItemID; }
    int32_t GetItemQuantity() const override { return ItemQuantity; }
};

ZQ_TABLE_PARSERS(RankReward);

class IZQ_ShopAttrData {
public:
    virtual ~IZQ_ShopAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetShopType() const = 0;
    virtual int32_t GetCommodityID() const = 0;
    virtual int32_t GetFlag() const = 0;
    virtual int32_t GetQuantity() const = 0;
    virtual int32_t GetCurrencyID() const = 0;
    virtual int32_t GetPrice() const = 0;
    virtual int32_t GetTenDrawPrice() const = 0;
    virtual int32_t GetLimit() const = 0;
    virtual int32_t GetResetType() const = 0;
    virtual int32_t GetShow() const = 0;
    virtual const std::string& GetStartDateTime() const = 0;
    virtual const std::string& GetEndDateTime() const = 0;
};

struct ZQ_ShopAttrData : BaseScriptable, IZQ_ShopAttrData {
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

    int32_t GetID() const override { return ID; }
    int32_t GetShopType() const override { return ShopType; }
    int32_t GetCommodityID() const override { return CommodityID; }
    int32_t GetFlag() const override { return Flag; }
    int32_t GetQuantity() const override { return Quantity; }
    int32_t GetCurrencyID() const override { return CurrencyID; }
    int32_t GetPrice() const override { return Price; }
    int32_t GetTenDrawPrice() const override { return TenDrawPrice; }
    int32_t GetLimit() const override { return Limit; }
    int32_t GetResetType() const override { return ResetType; }
    int32_t GetShow() const override { return Show; }
    const std::string& GetStartDateTime() const override { return StartDateTime; }
    const std::string& GetEndDateTime() const override { return EndDateTime; }
};

ZQ_TABLE_PARSERS(Shop);

class IZQ_SkinAttrData {
public:
    virtual ~IZQ_SkinAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetRarity() const = 0;
    virtual bool GetSellable() const = 0;
    virtual int32_t GetCharacter() const = 0;
    virtual int32_t GetStaticBuffType() const = 0;
    virtual int32_t GetStaticBuffStack() const = 0;
    virtual int32_t GetRerollMaterial() const = 0;
    virtual int32_t GetRerollMaterialRequired() const = 0;
    virtual int32_t GetRerollCoinRequired() const = 0;
    virtual const std::vector<int32_t>& GetRerollAbilityTable() const = 0;
    virtual int32_t GetDyeable() const = 0;
    virtual const std::vector<std::string>& GetColor() const = 0;
};

struct ZQ_SkinAttrData : BaseScriptable, IZQ_SkinAttrData {
    std::string NameLL0;
    std::string IconName;
    int32_t Rarity = 0;
    bool Sellable = false;
    int32_t Character = 0;
    int32_t StaticBuffType = 0;
    int32_t StaticBuffStack = 0;
    int32_t RerollMaterial = 0;
    int32_t RerollMaterialRequired = 0;
    int32_t RerollCoinRequired = 0;
    std::vector<int32_t> RerollAbilityTable;
    int32_t Dyeable = 0;
    std::vector<std::string> Color;
    ZQ_FIELD_LIST(ID, NameLL0, IconName, Rarity, Sellable, Character, StaticBuffType, StaticBuffStack, RerollMaterial,
                  RerollMaterialRequired, RerollCoinRequired, RerollAbilityTable, Dyeable, Color);

    int32_t GetID() const override { return ID; }
    int32_t GetRarity() const override { return Rarity; }
    bool GetSellable() const override { return Sellable; }
    int32_t GetCharacter() const override { return Character; }
    int32_t GetStaticBuffType() const override { return StaticBuffType; }
    int32_t GetStaticBuffStack() const override { return StaticBuffStack; }
    int32_t GetRerollMaterial() const override { return RerollMaterial; }
    int32_t GetRerollMaterialRequired() const override { return RerollMaterialRequired; }
    int32_t GetRerollCoinRequired() const override { return RerollCoinRequired; }
    const std::vector<int32_t>& GetRerollAbilityTable() const override { return RerollAbilityTable; }
    int32_t GetDyeable() const override { return Dyeable; }
    const std::vector<std::string>& GetColor() const override { return Color; }
};

ZQ_TABLE_PARSERS(Skin);

class IZQ_StageAttrData {
public:
    virtual ~IZQ_StageAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetMode() const = 0;
};

struct ZQ_StageAttrData : BaseScriptable, IZQ_StageAttrData {
    std::string Name;
    std::string Title;
    std::string Info;
    int32_t Mode = 0;
    std::string Background;
    std::string ButtonPicture;
    ZQ_FIELD_LIST(ID, Name, Title, Info, Mode, Background, ButtonPicture);

    int32_t GetID() const override { return ID; }
    int32_t GetMode() const override { return Mode; }
};

ZQ_TABLE_PARSERS(Stage);

class IZQ_SystemSettingAttrData {
public:
    virtual ~IZQ_SystemSettingAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual const std::string& GetSystemName() const = 0;
    virtual const std::vector<int32_t>& GetSystemInt() const = 0;
    virtual const std::vector<std::string>& GetSystemString() const = 0;
    virtual const std::vector<float>& GetSystemFloat() const = 0;
};

struct ZQ_SystemSettingAttrData : BaseScriptable, IZQ_SystemSettingAttrData {
    std::string SystemName;
    std::vector<int32_t> SystemInt;
    std::vector<std::string> SystemString;
    std::vector<float> SystemFloat;
    ZQ_FIELD_LIST(ID, SystemName, SystemInt, SystemString, SystemFloat);

    int32_t GetID() const override { return ID; }
    const std::string& GetSystemName() const override { return SystemName; }
    const std::vector<int32_t>& GetSystemInt() const override { return SystemInt; }
    const std::vector<std::string>& GetSystemString() const override { return SystemString; }
    const std::vector<float>& GetSystemFloat() const override { return SystemFloat; }
};

ZQ_TABLE_PARSERS(SystemSetting);

class IZQ_TextAttrData {
public:
    virtual ~IZQ_TextAttrData() = default;
    virtual int32_t GetID() const = 0;
};

struct ZQ_TextAttrData : BaseScriptable, IZQ_TextAttrData {
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);

    int32_t GetID() const override { return ID; }
};

ZQ_TABLE_PARSERS(Text);

class IZQ_TrainingPathLevelAttrData {
public:
    virtual ~IZQ_TrainingPathLevelAttrData() = default;
    virtual int32_t GetID() const = 0;
    virtual int32_t GetLevel() const = 0;
    virtual int32_t GetPointRequired() const = 0;
    virtual int32_t GetRewardItemID() const = 0;
    virtual int32_t GetRewardCount() const = 0;
};

struct ZQ_TrainingPathLevelAttrData : BaseScriptable, IZQ_TrainingPathLevelAttrData {
    int32_t Level = 0;
    int32_t PointRequired = 0;
    int32_t RewardType = 0;
    int32_t RewardItemID = 0;
    int32_t RewardCount = 0;
    ZQ_FIELD_LIST(ID, Level, PointRequired, RewardType, RewardItemID, RewardCount);

    int32_t GetID() const override { return ID; }
    int32_t GetLevel() const override { return Level; }
    int32_t GetPointRequired() const override { return PointRequired; }
    int32_t GetRewardItemID() const override { return RewardItemID; }
    int32_t GetRewardCount() const override { return RewardCount; }
};

ZQ_TABLE_PARSERS(TrainingPathLevel);

class IZQ_UITextAttrData {
public:
    virtual ~IZQ_UITextAttrData() = default;
    virtual int32_t GetID() const = 0;
};

struct ZQ_UITextAttrData : BaseScriptable, IZQ_UITextAttrData {
    std::string TextZH;
    std::string TextCN;
    std::string TextEN;
    ZQ_FIELD_LIST(ID, TextZH, TextCN, TextEN);

    int32_t GetID() const override { return ID; }
};

ZQ_TABLE_PARSERS(UIText);

} // namespace Dravik::Gameplay::AttributeData
