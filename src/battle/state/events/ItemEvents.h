/*
 * Reports what became of items, money, loot and treasures in a frame. The keys differ in how much
 * they compare: the item and currency keys hold only the frame and the player, while those for
 * loot, treasures and thrown loot hold all the fields of their event. Where the key orders its
 * fields differently from the event, `Key()` follows the key.
 */
#pragma once

#include "battle/state/Entity.h"
#include "battle/state/events/GameEvent.h"
#include "math/FixVec3.h"

namespace Dravik::ZQ::GameCore {

/// The answer to a request to use an item.
struct UseItemEvent {
    // `Success` is 0, so a value-initialised event reads as a success until `UseResult` is set.
    enum class Result : int32_t { Success, NoEnergy, CoolDown, Empty };

    Result UseResult;
    int64_t Frame;
    int32_t PlayerIndex;
    int32_t ItemSlot;
    /// Items left in the slot.
    int32_t CurrentCount;

    // Neither slot nor result is compared, so a rerun that turns `Success` into `CoolDown` keeps
    // the key.
    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;

        ZQ_FIELDS(Frame, PlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex}; }

    ZQ_FIELDS(UseResult, Frame, PlayerIndex, ItemSlot, CurrentCount);
};

struct ItemChargingEvent {
    enum class ChargingState : int32_t { StartCharging, SuccessCharging, FailedCharging };

    int64_t Frame;
    int32_t PlayerIndex;
    ChargingState State;

    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;

        ZQ_FIELDS(Frame, PlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex}; }

    ZQ_FIELDS(Frame, PlayerIndex, State);
};

struct ItemActivateEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    int32_t ItemID;

    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;

        ZQ_FIELDS(Frame, PlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex}; }

    ZQ_FIELDS(Frame, PlayerIndex, ItemID);
};

enum class MoneySource : int32_t { OverTime, PickUp, DamageEnemy, KillEnemy, UseItem };

struct CurrencyEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    MoneySource Source;
    int32_t AddAmount;

    struct LookupKey {
        int64_t Frame;
        int64_t PlayerID;

        ZQ_FIELDS(Frame, PlayerID);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    // The player index widens to the 64-bit `PlayerID`; braces accept this because no value can be
    // lost.
    LookupKey Key() const { return {Frame, PlayerIndex}; }

    ZQ_FIELDS(Frame, PlayerIndex, Source, AddAmount);
};

enum class LootEventType : int32_t { Spawn, Looted, Shared };

struct LootItemEvent {
    int64_t Frame;
    LootEventType Type;
    int32_t PlayerIndex;
    int32_t LootItemDataID;
    Entity ItemEntity;

    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;
        LootEventType Type;
        int32_t LootItemDataID;
        Entity ItemEntity;

        ZQ_FIELDS(Frame, PlayerIndex, Type, LootItemDataID, ItemEntity);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    // The key has `PlayerIndex` before `Type`, the reverse of the event.
    LookupKey Key() const { return {Frame, PlayerIndex, Type, LootItemDataID, ItemEntity}; }

    ZQ_FIELDS(Frame, Type, PlayerIndex, LootItemDataID, ItemEntity);
};

enum class TreasureEventType : int32_t { Obtain, Dispose };

struct TreasureEvent {
    int64_t Frame;
    TreasureEventType Type;
    int32_t TreasureIndex;
    int32_t PlayerIndex;
    FixVec3 Position;

    // `Position` counts too: a treasure that a rerun disposes of at another spot is a new event.
    struct LookupKey {
        int64_t Frame;
        TreasureEventType Type;
        int32_t TreasureIndex;
        int32_t PlayerIndex;
        FixVec3 Position;

        ZQ_FIELDS(Frame, Type, TreasureIndex, PlayerIndex, Position);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, Type, TreasureIndex, PlayerIndex, Position}; }

    ZQ_FIELDS(Frame, Type, TreasureIndex, PlayerIndex, Position);
};

/// A crate throws loot, which lands after `TotalFrame` logic frames.
struct CrateSpawnLootEvent {
    // The throw's first frame; with `StartFrame` 600 and `TotalFrame` 30 the loot lands at frame
    // 630.
    int64_t StartFrame;
    int64_t TotalFrame;
    FixVec3 StartPoint;
    FixVec3 EndPoint;
    /// 0 for a treasure.
    int32_t TriggerID;

    struct LookupKey {
        int64_t TotalFrame;
        FixVec3 StartPoint;
        FixVec3 EndPoint;
        int32_t TriggerID;
        // Takes the event's `StartFrame`. The name must be `Frame`, since `IGameEventKey` reads a
        // member of that name.
        int64_t Frame;

        ZQ_FIELDS(TotalFrame, StartPoint, EndPoint, TriggerID, Frame);
        // The seed gives this key a hash of its own, unlike the other keys here, which use
        // `HashFields397`.
        int32_t GetHashCode() const { return HashFieldsSeeded(1461597221, *this); }
    };

    LookupKey Key() const { return {TotalFrame, StartPoint, EndPoint, TriggerID, StartFrame}; }

    ZQ_FIELDS(StartFrame, TotalFrame, StartPoint, EndPoint, TriggerID);
};

} // namespace Dravik::ZQ::GameCore
