#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>
#include <string>

/// Gaining and spending items.
namespace Dravik::Net::Charge {

enum class ChargeStatus : int16_t { Successful, Fail, OtherCharging, IsOverBuyLimit };
ZQ_ENUM_NAMES(ChargeStatus, Successful, Fail, OtherCharging, IsOverBuyLimit);

enum class ChargeItemStatus : int16_t { Successful, Insufficient, Exceeded, Unprocessed };
ZQ_ENUM_NAMES(ChargeItemStatus, Successful, Insufficient, Exceeded, Unprocessed);

/// An amount of an item: a reward, a cost or what is owned.
struct ItemIDCount {
    int32_t ID = 0;
    int32_t Count = 0;

    std::string ToString() const;
    int32_t GetHashCode() const;

    ZQ_FIELDS(ID, Count);
};

/// The outcome for one item.
struct ChargeResult {
    ChargeItemStatus Status{};
    bool IsNew = false;
    int32_t ItemID = 0;
    int32_t Count = 0;

    std::string ToString() const;

    ZQ_FIELDS(Status, IsNew, ItemID, Count);
};

/// Also answers a shop order and the opening of a lucky bag.
struct ChargeResponse {
    Charge::ChargeStatus ChargeStatus{};
    WireArray<Charge::ChargeResult> ChargeResult;

    ZQ_FIELDS(ChargeStatus, ChargeResult);
};

struct ItemIDCountExtension : PayloadExtension<ItemIDCount> {
    static constexpr Decoder GetItemIDCount{};
    static constexpr ListDecoder GetItemIDCountList{};
};

struct ChargeResponseExtension : PayloadExtension<ChargeResponse> {
    static constexpr Decoder GetChargeResponse{};
};

} // namespace Dravik::Net::Charge
