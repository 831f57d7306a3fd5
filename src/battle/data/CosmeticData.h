#pragma once

#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

// A battle knows cosmetics only by id; their looks belong to the client.

struct OutfitData {
    static constexpr std::string_view TableName = "OutfitData";

    int32_t OutfitID{};
    ZQ_FIELDS(OutfitID);

    int32_t ID() const { return OutfitID; }
    int32_t GetHashCode() const { return HashFieldsSeeded(296793587, *this); }
};

struct DyeData {
    static constexpr std::string_view TableName = "DyeData";

    int32_t DyeID{};
    int32_t AttributeID{}; ///< The dye's row in the client's tables.
    ZQ_FIELDS(DyeID, AttributeID);

    int32_t ID() const { return DyeID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

struct AccessoryData {
    int32_t AccessoryID{};
    ZQ_FIELDS(AccessoryID);

    int32_t ID() const { return AccessoryID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
