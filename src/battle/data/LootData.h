#pragma once

#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// Lies on the ground and gives a buff to whoever picks it up.
struct LootItemData {
    static constexpr std::string_view TableName = "LootItemData";

    int32_t LootItemID{};
    Fix16 Radius{};
    int32_t BuffID{};
    int32_t Stack{};
    bool CanShare{}; ///< Teammates nearby receive the buff too.
    ZQ_FIELDS(LootItemID, Radius, BuffID, Stack, CanShare);

    int32_t ID() const { return LootItemID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// Loot that a map starts with.
struct LootItemSpawnData {
    int32_t LootItemID{};
    int32_t Quantity{};
    ZQ_FIELDS(LootItemID, Quantity);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// A carried ball that gives its holder a buff.
struct TreasureData {
    static constexpr std::string_view TableName = "TreasureData";

    int32_t TreasureID{};
    int32_t BuffID{};
    float Radius{};
    ZQ_FIELD_LIST(TreasureID, BuffID, Radius);

    /// Two radii that are not a number count as equal.
    bool operator==(const TreasureData& other) const;
    int32_t ID() const { return TreasureID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

enum class DropItemType : int32_t {
    LootItem = 0,
    Treasure = 1,
};
ZQ_ENUM_NAMES(DropItemType, LootItem, Treasure);

/// One possible drop of a crate. The drops of one group form one weighted choice.
struct DropData {
    int32_t Group{};
    int32_t SpawnLootID{}; ///< A loot item id or a treasure id; negative drops nothing.
    int32_t Weighting{};
    DropItemType Type{};
    ZQ_FIELDS(Group, SpawnLootID, Weighting, Type);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// A `DropData` of loot, as it is authored.
struct LootCrateDropData {
    int32_t Group{};
    int32_t SpawnLootID{};
    int32_t Weighting{};
    ZQ_FIELDS(Group, SpawnLootID, Weighting);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// A `DropData` of treasure, as it is authored.
struct TreasureCrateDropData {
    int32_t Group{};
    int32_t SpawnTreasureID{};
    int32_t Weighting{};
    ZQ_FIELDS(Group, SpawnTreasureID, Weighting);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
