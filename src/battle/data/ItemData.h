#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/RecordDeclarations.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

enum class ItemEffectType : int32_t {
    None = 0,
    SpawnObstacle = 1,
    ThrowObstacle = 2,
    HealSelf = 3,
    Buff = 4,
    Action = 5,
};
ZQ_ENUM_NAMES(ItemEffectType, None, SpawnObstacle, ThrowObstacle, HealSelf, Buff, Action);

/// The action that one character plays to use an item.
struct ItemUseAction {
    int32_t CharacterID{};
    int32_t ActionID{};
    ZQ_FIELDS(CharacterID, ActionID);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// An item that a player carries into battle and pays battle currency to use.
struct ItemData {
    static constexpr std::string_view TableName = "ItemData";

    int32_t ItemID{};
    int32_t ParserID{}; ///< The item's row in the client's tables.
    bool IsDefaultItem{};
    int32_t Price{};
    int32_t PurchaseLimit{}; ///< Only bots heed it: a bot buys an entry of the shop fewer times than this.
    int32_t CarryLimit{};    ///< How many a slot starts with.
    FrameUnit ChargeFrame{}; ///< From the request to the use.
    FrameUnit Cooldown{};
    ItemEffectType EffectType{};
    int32_t IntValue{}; ///< Read only by `HealSelf`: the hit points restored, up to the maximum.
    int32_t ObstacleID{};
    FixVec3 SpawnObstaclePosition{}; ///< Relative to the user.
    int32_t MinThrowDistance{};
    int32_t MaxThrowDistance{};
    int32_t BuffID{};
    int32_t BuffStack{};
    ReadOnlyArray<ItemUseAction> UseItemActions{};
    ActionFlags UsableActions{}; ///< The user's current action must have one of these.

    ZQ_FIELDS(ItemID, ParserID, IsDefaultItem, Price, PurchaseLimit, CarryLimit, ChargeFrame, Cooldown, EffectType,
              IntValue, ObstacleID, SpawnObstaclePosition, MinThrowDistance, MaxThrowDistance, BuffID, BuffStack,
              UseItemActions, UsableActions);

    int32_t AttributeID() const { return ParserID; }
    int32_t ID() const { return ItemID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

struct ItemUpgradeMaterialData {
    int32_t MaterialID{};
    ZQ_FIELDS(MaterialID);

    int32_t ID() const { return MaterialID; }
    int32_t GetHashCode() const { return HashFieldsSeeded(1034677637, *this); }
};

} // namespace Dravik::ZQ::GameCore
