/*
 * Defines a battle log entry as a frame, a type and up to 12 bytes of packed integers. The factory
 * functions fix which parameters an entry type carries and in what order, with the player index
 * first. Most entries are stamped with the frame, while deaths and resurrections store 0 there and
 * put a 64-bit time into the bytes.
 */
#pragma once

#include "battle/state/events/GameEvent.h"

#include <array>
#include <cstring>

namespace Dravik::ZQ::GameCore {

// Values count up from 0 in this order, so a type inserted in the middle renumbers those after it.
enum class BattleLogEventType : int32_t {
    StartGame,
    SetPlayer,
    Action,
    Hit,
    Item,
    AttachBuff,
    EarnCurrency,
    CostCurrency,
    EndGame,
    UnusualLeave,
    Death,
    Resurrect,
    Loot
};

/// The parameters of a log entry, little-endian. They are held in place, since most frames of a fight log something.
class BattleLogBytes {
public:
    // Needed on its own: the sum in the constructor below is not defined for an empty list of
    // values.
    BattleLogBytes() = default;

    template <std::integral... Values>
    explicit BattleLogBytes(Values... values) {
        // Checked at compile time: three int32 values, or an int32 and an int64, fill the 12 bytes
        // exactly, and two int64 values do not compile.
        static_assert((sizeof(Values) + ...) <= kCapacity);
        (Append(values), ...);
    }

    size_t size() const { return _size; }
    const uint8_t* begin() const { return _bytes.data(); }
    const uint8_t* end() const { return begin() + _size; }

    // Compares the whole array, unused tail included. That works because the array starts zeroed
    // and Append writes only within the size.
    bool operator==(const BattleLogBytes&) const = default;

private:
    static constexpr size_t kCapacity = 12;

    void Append(auto value) {
        // Values are packed without padding, so an int64 after an int32 starts at offset 4; memcpy
        // needs no alignment there.
        std::memcpy(_bytes.data() + _size, &value, sizeof(value));
        _size += sizeof(value);
    }

    std::array<uint8_t, kCapacity> _bytes{};
    uint8_t _size = 0;
};

struct BattleLogEvent {
    /// 0 for deaths and resurrections, which carry the wall clock instead.
    int64_t Frame;
    BattleLogEventType Type;
    BattleLogBytes Bytes;

    // Holds the same three values as the event. Deaths and resurrections all have frame 0, so only
    // Type and Bytes tell their keys apart.
    struct LookupKey {
        BattleLogEventType Type;
        int64_t Frame;
        BattleLogBytes Bytes;

        ZQ_FIELDS(Type, Frame, Bytes);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Type, Frame, Bytes}; }

    ZQ_FIELDS(Frame, Type, Bytes);
};

/// Builds the entries of the battle log.
namespace BattleLogEventFactory {

inline BattleLogEvent CreateBattleLogEvent(int64_t frame, BattleLogEventType type, int32_t param1, int32_t param2) {
    return {frame, type, BattleLogBytes(param1, param2)};
}

// Told apart from the overload above by its first argument, since a scoped enum does not convert
// to an integer. The parameters take 4 + 8 bytes.
inline BattleLogEvent CreateBattleLogEvent(BattleLogEventType type, int32_t param1, int64_t param2) {
    return {0, type, BattleLogBytes(param1, param2)};
}

inline BattleLogEvent CreateActionEvent(int64_t frame, int32_t playerIndex, int32_t actionID) {
    return CreateBattleLogEvent(frame, BattleLogEventType::Action, playerIndex, actionID);
}

inline BattleLogEvent CreateItemEvent(int64_t frame, int32_t playerIndex, int32_t itemID) {
    return CreateBattleLogEvent(frame, BattleLogEventType::Item, playerIndex, itemID);
}

inline BattleLogEvent CreateEarnCurrencyEvent(int64_t frame, int32_t playerIndex, int32_t currency) {
    return CreateBattleLogEvent(frame, BattleLogEventType::EarnCurrency, playerIndex, currency);
}

inline BattleLogEvent CreateCostCurrencyEvent(int64_t frame, int32_t playerIndex, int32_t currency) {
    return CreateBattleLogEvent(frame, BattleLogEventType::CostCurrency, playerIndex, currency);
}

inline BattleLogEvent CreateLootEvent(int64_t frame, int32_t playerIndex, int32_t lootItemDataID) {
    return CreateBattleLogEvent(frame, BattleLogEventType::Loot, playerIndex, lootItemDataID);
}

// Three parameters need the record built directly, as the helpers above take two.
inline BattleLogEvent CreateHitEvent(int64_t frame, int32_t playerIndex, int32_t actionID, int32_t damage) {
    return {frame, BattleLogEventType::Hit, BattleLogBytes(playerIndex, actionID, damage)};
}

inline BattleLogEvent CreateAttachBuffEvent(int64_t frame, int32_t playerIndex, int32_t buffID, int32_t stack) {
    return {frame, BattleLogEventType::AttachBuff, BattleLogBytes(playerIndex, buffID, stack)};
}

// The time goes in as passed, in bytes 4 to 11 after the player index.
inline BattleLogEvent CreateDeathEvent(int32_t playerIndex, int64_t deathTimeTick) {
    return CreateBattleLogEvent(BattleLogEventType::Death, playerIndex, deathTimeTick);
}

inline BattleLogEvent CreateResurrectEvent(int32_t playerIndex, int64_t resurrectTimeTick) {
    return CreateBattleLogEvent(BattleLogEventType::Resurrect, playerIndex, resurrectTimeTick);
}

} // namespace BattleLogEventFactory

} // namespace Dravik::ZQ::GameCore
