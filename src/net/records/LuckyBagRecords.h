#pragma once

#include "net/codec/PayloadExtension.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <string>

/// Lucky bags, and what a player has drawn from them.
namespace Dravik::Net::LuckyBag {

/// A row of the lucky-bag table, as the server sends it.
struct CommonLuckyBagAttrData {
    int32_t ID = 0;
    int32_t ItemID = 0;
    int32_t Group = 0;
    int32_t ContentID = 0;
    int32_t Quantity = 0;
    int32_t Probability = 0;
    int32_t MinimumRewardTimes = 0;
    int32_t MaximumRewardTimes = 0;
    int32_t PickOder = 0;

    /// Copies any row that has these columns.
    template <typename Row>
    static CommonLuckyBagAttrData Create(const Row& row) {
        return {row.ID,
                row.ItemID,
                row.Group,
                row.ContentID,
                row.Quantity,
                row.Probability,
                row.MinimumRewardTimes,
                row.MaximumRewardTimes,
                row.PickOder};
    }

    ZQ_REFERENCE_FIELDS(ID, ItemID, Group, ContentID, Quantity, Probability, MinimumRewardTimes, MaximumRewardTimes,
                        PickOder);
};

struct CommonLuckyBagAttrDataNotify {
    WireArray<CommonLuckyBagAttrData> AttrDatas;
    uint32_t Hash = 0;

    ZQ_REFERENCE_FIELDS(AttrDatas, Hash);
};

struct PlayerLuckyBagOpenData {
    int64_t PlayerID = 0;
    int32_t LuckBagID = 0;
    int32_t OpenTimes = 0;
    WireDictionary GainTimes;

    std::string ToString() const;

    ZQ_REFERENCE_FIELDS(PlayerID, LuckBagID, OpenTimes, GainTimes);
};

struct LuckyBagDataResponse {
    WireArray<Charge::ItemIDCount> LuckyBagCounts;
    WireArray<PlayerLuckyBagOpenData> LuckyBagOpenDatas;

    ZQ_FIELDS(LuckyBagCounts, LuckyBagOpenDatas);
};

struct CommonLuckyBagAttrDataNotifyExtension : PayloadExtension<CommonLuckyBagAttrDataNotify> {
    static constexpr Decoder GetCommonLuckyBagAttrDataNotify{};
};

struct PlayerLuckyBagOpenDataExtension : PayloadExtension<PlayerLuckyBagOpenData> {
    static constexpr Decoder GetPlayerLuckyBagOpenData{};
};

struct LuckyBagDataResponseExtension : PayloadExtension<LuckyBagDataResponse> {
    static constexpr Decoder GetLuckyBagDataResponse{};
};

/// The command codes of the lucky bag service: the owned bags, opening one, the content table's check, then
/// notifications.
struct LuckyBagCommands {
    enum Command : int16_t {
        LuckyBagData = 0,
        OpenLuckyBag = 1,
        CheckLuckyBagData = 2,
        LuckyBagCountNotify = 3,
        OpenDataNotify = 4,
        LuckyBagDataNotify = 5,
    };
};

} // namespace Dravik::Net::LuckyBag
