#pragma once

#include "client/gamedata/attributes/BaseScriptableParser.h"

#include <cstdint>
#include <string>
#include <vector>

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

class ZQ_AbilityProbabilitySoParser final
    : public BaseScriptableParser<ZQ_AbilityProbabilitySoParser, ZQ_AbilityProbabilityAttrData,
                                  IZQ_AbilityProbabilityAttrData> {
public:
    using ZQ_AbilityProbabilityAttrData = AttributeData::ZQ_AbilityProbabilityAttrData;
    static constexpr std::string_view kClassName = "ZQ_AbilityProbabilitySoParser";
    static constexpr std::string_view XmlFileName = "ZQ_AbilityProbabilityAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_AbilityProbabilityAttrData";
};

class ZQ_AbilityProbabilityEditorSoParser final
    : public BaseScriptableParser<ZQ_AbilityProbabilityEditorSoParser, ZQ_AbilityProbabilityAttrData,
                                  IZQ_AbilityProbabilityAttrData> {
public:
    using ZQ_AbilityProbabilityAttrData = AttributeData::ZQ_AbilityProbabilityAttrData;
    static constexpr std::string_view kClassName = "ZQ_AbilityProbabilityEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_AbilityProbabilityAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_AbilityProbabilityAttrData";
};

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

class ZQ_AccessorySoParser final
    : public BaseScriptableParser<ZQ_AccessorySoParser, ZQ_AccessoryAttrData, IZQ_AccessoryAttrData> {
public:
    using ZQ_AccessoryAttrData = AttributeData::ZQ_AccessoryAttrData;
    static constexpr std::string_view kClassName = "ZQ_AccessorySoParser";
    static constexpr std::string_view XmlFileName = "ZQ_AccessoryAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_AccessoryAttrData";
};

class ZQ_AccessoryEditorSoParser final
    : public BaseScriptableParser<ZQ_AccessoryEditorSoParser, ZQ_AccessoryAttrData, IZQ_AccessoryAttrData> {
public:
    using ZQ_AccessoryAttrData = AttributeData::ZQ_AccessoryAttrData;
    static constexpr std::string_view kClassName = "ZQ_AccessoryEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_AccessoryAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_AccessoryAttrData";
};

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

class ZQ_BattleItemSoParser final
    : public BaseScriptableParser<ZQ_BattleItemSoParser, ZQ_BattleItemAttrData, IZQ_BattleItemAttrData> {
public:
    using ZQ_BattleItemAttrData = AttributeData::ZQ_BattleItemAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleItemSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleItemAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleItemAttrData";
};

class ZQ_BattleItemEditorSoParser final
    : public BaseScriptableParser<ZQ_BattleItemEditorSoParser, ZQ_BattleItemAttrData, IZQ_BattleItemAttrData> {
public:
    using ZQ_BattleItemAttrData = AttributeData::ZQ_BattleItemAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleItemEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleItemAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleItemAttrData";
};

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

class ZQ_BattleItemLevelDataSoParser final
    : public BaseScriptableParser<ZQ_BattleItemLevelDataSoParser, ZQ_BattleItemLevelDataAttrData,
                                  IZQ_BattleItemLevelDataAttrData> {
public:
    using ZQ_BattleItemLevelDataAttrData = AttributeData::ZQ_BattleItemLevelDataAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleItemLevelDataSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleItemLevelDataAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleItemLevelDataAttrData";
};

class ZQ_BattleItemLevelDataEditorSoParser final
    : public BaseScriptableParser<ZQ_BattleItemLevelDataEditorSoParser, ZQ_BattleItemLevelDataAttrData,
                                  IZQ_BattleItemLevelDataAttrData> {
public:
    using ZQ_BattleItemLevelDataAttrData = AttributeData::ZQ_BattleItemLevelDataAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleItemLevelDataEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleItemLevelDataAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleItemLevelDataAttrData";
};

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

class ZQ_BattleRewardSoParser final
    : public BaseScriptableParser<ZQ_BattleRewardSoParser, ZQ_BattleRewardAttrData, IZQ_BattleRewardAttrData> {
public:
    using ZQ_BattleRewardAttrData = AttributeData::ZQ_BattleRewardAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleRewardSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleRewardAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleRewardAttrData";
};

class ZQ_BattleRewardEditorSoParser final
    : public BaseScriptableParser<ZQ_BattleRewardEditorSoParser, ZQ_BattleRewardAttrData, IZQ_BattleRewardAttrData> {
public:
    using ZQ_BattleRewardAttrData = AttributeData::ZQ_BattleRewardAttrData;
    static constexpr std::string_view kClassName = "ZQ_BattleRewardEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BattleRewardAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BattleRewardAttrData";
};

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

class ZQ_BeforeBundleTextSoParser final
    : public BaseScriptableParser<ZQ_BeforeBundleTextSoParser, ZQ_BeforeBundleTextAttrData,
                                  IZQ_BeforeBundleTextAttrData> {
public:
    using ZQ_BeforeBundleTextAttrData = AttributeData::ZQ_BeforeBundleTextAttrData;
    static constexpr std::string_view kClassName = "ZQ_BeforeBundleTextSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BeforeBundleTextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BeforeBundleTextAttrData";
};

class ZQ_BeforeBundleTextEditorSoParser final
    : public BaseScriptableParser<ZQ_BeforeBundleTextEditorSoParser, ZQ_BeforeBundleTextAttrData,
                                  IZQ_BeforeBundleTextAttrData> {
public:
    using ZQ_BeforeBundleTextAttrData = AttributeData::ZQ_BeforeBundleTextAttrData;
    static constexpr std::string_view kClassName = "ZQ_BeforeBundleTextEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_BeforeBundleTextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_BeforeBundleTextAttrData";
};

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

class ZQ_CharacterSoParser final
    : public BaseScriptableParser<ZQ_CharacterSoParser, ZQ_CharacterAttrData, IZQ_CharacterAttrData> {
public:
    using ZQ_CharacterAttrData = AttributeData::ZQ_CharacterAttrData;
    static constexpr std::string_view kClassName = "ZQ_CharacterSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_CharacterAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_CharacterAttrData";
};

class ZQ_CharacterEditorSoParser final
    : public BaseScriptableParser<ZQ_CharacterEditorSoParser, ZQ_CharacterAttrData, IZQ_CharacterAttrData> {
public:
    using ZQ_CharacterAttrData = AttributeData::ZQ_CharacterAttrData;
    static constexpr std::string_view kClassName = "ZQ_CharacterEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_CharacterAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_CharacterAttrData";
};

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

class ZQ_HideRankPointDataSoParser final
    : public BaseScriptableParser<ZQ_HideRankPointDataSoParser, ZQ_HideRankPointDataAttrData,
                                  IZQ_HideRankPointDataAttrData> {
public:
    using ZQ_HideRankPointDataAttrData = AttributeData::ZQ_HideRankPointDataAttrData;
    static constexpr std::string_view kClassName = "ZQ_HideRankPointDataSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_HideRankPointDataAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_HideRankPointDataAttrData";
};

class ZQ_HideRankPointDataEditorSoParser final
    : public BaseScriptableParser<ZQ_HideRankPointDataEditorSoParser, ZQ_HideRankPointDataAttrData,
                                  IZQ_HideRankPointDataAttrData> {
public:
    using ZQ_HideRankPointDataAttrData = AttributeData::ZQ_HideRankPointDataAttrData;
    static constexpr std::string_view kClassName = "ZQ_HideRankPointDataEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_HideRankPointDataAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_HideRankPointDataAttrData";
};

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

class ZQ_InAppPurchaseSoParser final
    : public BaseScriptableParser<ZQ_InAppPurchaseSoParser, ZQ_InAppPurchaseAttrData, IZQ_InAppPurchaseAttrData> {
public:
    using ZQ_InAppPurchaseAttrData = AttributeData::ZQ_InAppPurchaseAttrData;
    static constexpr std::string_view kClassName = "ZQ_InAppPurchaseSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_InAppPurchaseAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_InAppPurchaseAttrData";
};

class ZQ_InAppPurchaseEditorSoParser final
    : public BaseScriptableParser<ZQ_InAppPurchaseEditorSoParser, ZQ_InAppPurchaseAttrData, IZQ_InAppPurchaseAttrData> {
public:
    using ZQ_InAppPurchaseAttrData = AttributeData::ZQ_InAppPurchaseAttrData;
    static constexpr std::string_view kClassName = "ZQ_InAppPurchaseEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_InAppPurchaseAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_InAppPurchaseAttrData";
};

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

class ZQ_ItemSoParser final : public BaseScriptableParser<ZQ_ItemSoParser, ZQ_ItemAttrData, IZQ_ItemAttrData> {
public:
    using ZQ_ItemAttrData = AttributeData::ZQ_ItemAttrData;
    static constexpr std::string_view kClassName = "ZQ_ItemSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_ItemAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_ItemAttrData";
};

class ZQ_ItemEditorSoParser final
    : public BaseScriptableParser<ZQ_ItemEditorSoParser, ZQ_ItemAttrData, IZQ_ItemAttrData> {
public:
    using ZQ_ItemAttrData = AttributeData::ZQ_ItemAttrData;
    static constexpr std::string_view kClassName = "ZQ_ItemEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_ItemAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_ItemAttrData";
};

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

class ZQ_LuckyBagSoParser final
    : public BaseScriptableParser<ZQ_LuckyBagSoParser, ZQ_LuckyBagAttrData, IZQ_LuckyBagAttrData> {
public:
    using ZQ_LuckyBagAttrData = AttributeData::ZQ_LuckyBagAttrData;
    static constexpr std::string_view kClassName = "ZQ_LuckyBagSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_LuckyBagAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_LuckyBagAttrData";
};

class ZQ_LuckyBagEditorSoParser final
    : public BaseScriptableParser<ZQ_LuckyBagEditorSoParser, ZQ_LuckyBagAttrData, IZQ_LuckyBagAttrData> {
public:
    using ZQ_LuckyBagAttrData = AttributeData::ZQ_LuckyBagAttrData;
    static constexpr std::string_view kClassName = "ZQ_LuckyBagEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_LuckyBagAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_LuckyBagAttrData";
};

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

class ZQ_RankLevelSoParser final
    : public BaseScriptableParser<ZQ_RankLevelSoParser, ZQ_RankLevelAttrData, IZQ_RankLevelAttrData> {
public:
    using ZQ_RankLevelAttrData = AttributeData::ZQ_RankLevelAttrData;
    static constexpr std::string_view kClassName = "ZQ_RankLevelSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_RankLevelAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_RankLevelAttrData";
};

class ZQ_RankLevelEditorSoParser final
    : public BaseScriptableParser<ZQ_RankLevelEditorSoParser, ZQ_RankLevelAttrData, IZQ_RankLevelAttrData> {
public:
    using ZQ_RankLevelAttrData = AttributeData::ZQ_RankLevelAttrData;
    static constexpr std::string_view kClassName = "ZQ_RankLevelEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_RankLevelAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_RankLevelAttrData";
};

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

class ZQ_RankRewardSoParser final
    : public BaseScriptableParser<ZQ_RankRewardSoParser, ZQ_RankRewardAttrData, IZQ_RankRewardAttrData> {
public:
    using ZQ_RankRewardAttrData = AttributeData::ZQ_RankRewardAttrData;
    static constexpr std::string_view kClassName = "ZQ_RankRewardSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_RankRewardAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_RankRewardAttrData";
};

class ZQ_RankRewardEditorSoParser final
    : public BaseScriptableParser<ZQ_RankRewardEditorSoParser, ZQ_RankRewardAttrData, IZQ_RankRewardAttrData> {
public:
    using ZQ_RankRewardAttrData = AttributeData::ZQ_RankRewardAttrData;
    static constexpr std::string_view kClassName = "ZQ_RankRewardEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_RankRewardAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_RankRewardAttrData";
};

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

class ZQ_ShopSoParser final : public BaseScriptableParser<ZQ_ShopSoParser, ZQ_ShopAttrData, IZQ_ShopAttrData> {
public:
    using ZQ_ShopAttrData = AttributeData::ZQ_ShopAttrData;
    static constexpr std::string_view kClassName = "ZQ_ShopSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_ShopAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_ShopAttrData";
};

class ZQ_ShopEditorSoParser final
    : public BaseScriptableParser<ZQ_ShopEditorSoParser, ZQ_ShopAttrData, IZQ_ShopAttrData> {
public:
    using ZQ_ShopAttrData = AttributeData::ZQ_ShopAttrData;
    static constexpr std::string_view kClassName = "ZQ_ShopEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_ShopAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_ShopAttrData";
};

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

class ZQ_SkinSoParser final : public BaseScriptableParser<ZQ_SkinSoParser, ZQ_SkinAttrData, IZQ_SkinAttrData> {
public:
    using ZQ_SkinAttrData = AttributeData::ZQ_SkinAttrData;
    static constexpr std::string_view kClassName = "ZQ_SkinSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_SkinAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_SkinAttrData";
};

class ZQ_SkinEditorSoParser final
    : public BaseScriptableParser<ZQ_SkinEditorSoParser, ZQ_SkinAttrData, IZQ_SkinAttrData> {
public:
    using ZQ_SkinAttrData = AttributeData::ZQ_SkinAttrData;
    static constexpr std::string_view kClassName = "ZQ_SkinEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_SkinAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_SkinAttrData";
};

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

class ZQ_StageSoParser final : public BaseScriptableParser<ZQ_StageSoParser, ZQ_StageAttrData, IZQ_StageAttrData> {
public:
    using ZQ_StageAttrData = AttributeData::ZQ_StageAttrData;
    static constexpr std::string_view kClassName = "ZQ_StageSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_StageAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_StageAttrData";
};

class ZQ_StageEditorSoParser final
    : public BaseScriptableParser<ZQ_StageEditorSoParser, ZQ_StageAttrData, IZQ_StageAttrData> {
public:
    using ZQ_StageAttrData = AttributeData::ZQ_StageAttrData;
    static constexpr std::string_view kClassName = "ZQ_StageEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_StageAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_StageAttrData";
};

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

class ZQ_SystemSettingSoParser final
    : public BaseScriptableParser<ZQ_SystemSettingSoParser, ZQ_SystemSettingAttrData, IZQ_SystemSettingAttrData> {
public:
    using ZQ_SystemSettingAttrData = AttributeData::ZQ_SystemSettingAttrData;
    static constexpr std::string_view kClassName = "ZQ_SystemSettingSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_SystemSettingAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_SystemSettingAttrData";
};

class ZQ_SystemSettingEditorSoParser final
    : public BaseScriptableParser<ZQ_SystemSettingEditorSoParser, ZQ_SystemSettingAttrData, IZQ_SystemSettingAttrData> {
public:
    using ZQ_SystemSettingAttrData = AttributeData::ZQ_SystemSettingAttrData;
    static constexpr std::string_view kClassName = "ZQ_SystemSettingEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_SystemSettingAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_SystemSettingAttrData";
};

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

class ZQ_TextSoParser final : public BaseScriptableParser<ZQ_TextSoParser, ZQ_TextAttrData, IZQ_TextAttrData> {
public:
    using ZQ_TextAttrData = AttributeData::ZQ_TextAttrData;
    static constexpr std::string_view kClassName = "ZQ_TextSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_TextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_TextAttrData";
};

class ZQ_TextEditorSoParser final
    : public BaseScriptableParser<ZQ_TextEditorSoParser, ZQ_TextAttrData, IZQ_TextAttrData> {
public:
    using ZQ_TextAttrData = AttributeData::ZQ_TextAttrData;
    static constexpr std::string_view kClassName = "ZQ_TextEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_TextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_TextAttrData";
};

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

class ZQ_TrainingPathLevelSoParser final
    : public BaseScriptableParser<ZQ_TrainingPathLevelSoParser, ZQ_TrainingPathLevelAttrData,
                                  IZQ_TrainingPathLevelAttrData> {
public:
    using ZQ_TrainingPathLevelAttrData = AttributeData::ZQ_TrainingPathLevelAttrData;
    static constexpr std::string_view kClassName = "ZQ_TrainingPathLevelSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_TrainingPathLevelAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_TrainingPathLevelAttrData";
};

class ZQ_TrainingPathLevelEditorSoParser final
    : public BaseScriptableParser<ZQ_TrainingPathLevelEditorSoParser, ZQ_TrainingPathLevelAttrData,
                                  IZQ_TrainingPathLevelAttrData> {
public:
    using ZQ_TrainingPathLevelAttrData = AttributeData::ZQ_TrainingPathLevelAttrData;
    static constexpr std::string_view kClassName = "ZQ_TrainingPathLevelEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_TrainingPathLevelAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_TrainingPathLevelAttrData";
};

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

class ZQ_UITextSoParser final : public BaseScriptableParser<ZQ_UITextSoParser, ZQ_UITextAttrData, IZQ_UITextAttrData> {
public:
    using ZQ_UITextAttrData = AttributeData::ZQ_UITextAttrData;
    static constexpr std::string_view kClassName = "ZQ_UITextSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_UITextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_UITextAttrData";
};

class ZQ_UITextEditorSoParser final
    : public BaseScriptableParser<ZQ_UITextEditorSoParser, ZQ_UITextAttrData, IZQ_UITextAttrData> {
public:
    using ZQ_UITextAttrData = AttributeData::ZQ_UITextAttrData;
    static constexpr std::string_view kClassName = "ZQ_UITextEditorSoParser";
    static constexpr std::string_view XmlFileName = "ZQ_UITextAttrData";
    static constexpr std::string_view kRowClassName = "ZQ_UITextAttrData";
};

} // namespace Dravik::Gameplay::AttributeData
