/*
 * Packs a category and a command code into one 32-bit routing key and takes them apart again. The
 * command fills the upper 16 bits and the category the lowest 8, with bits 8 to 15 left zero, so
 * different pairs give different keys. CommandCode lets callers pass either a plain number or a
 * feature's own enumeration.
 */
#pragma once

#include "foundation/text/EnumNames.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Dravik::Net {

/// With a command code, this addresses every request, response and notification. Some values only servers use.
enum class SubsystemCategory : uint8_t {
    // Values run on from 0 to LuckyBagSubsystem at 25 and go into routing keys, so an enumerator
    // inserted in between would shift those after it.
    ServiceSystem,
    BillingSystem,
    BindSystem,
    CloudMessageSystem,
    MatchSystem,
    DispatchSystem,
    RoomSystem,
    WorldChatSystem,
    RedisAOISystem,
    TableGameSystem,
    PirnSystem,
    SalonSystem,
    ItemManager,
    BattleItemManager,
    OutfitManager,
    FeatureUnlockManager,
    RankScoreSubsystem,
    BroadcastSubsystem,
    FriendSubsystem,
    MailSubsystem,
    TeamSubsystem,
    ZQMatchManger,
    ZQRoomSystem,
    ChargeSubsystem,
    BillingSubsystem,
    LuckyBagSubsystem,
    MMOSalonSystem = 210,
    AuthSystem = 254,
    ServiceInfoSystem = 255,
};
ZQ_ENUM_NAMES(SubsystemCategory, ServiceSystem, BillingSystem, BindSystem, CloudMessageSystem, MatchSystem,
              DispatchSystem, RoomSystem, WorldChatSystem, RedisAOISystem, TableGameSystem, PirnSystem, SalonSystem,
              ItemManager, BattleItemManager, OutfitManager, FeatureUnlockManager, RankScoreSubsystem,
              BroadcastSubsystem, FriendSubsystem, MailSubsystem, TeamSubsystem, ZQMatchManger, ZQRoomSystem,
              ChargeSubsystem, BillingSubsystem, LuckyBagSubsystem, MMOSalonSystem, AuthSystem, ServiceInfoSystem);

/// A command code: a plain number, or a value of a feature's own 16-bit enumeration.
struct CommandCode {
    constexpr CommandCode(int16_t value) : Value(value) {}

    // An enumeration with another underlying type is refused at compile time, so the cast cannot
    // cut a value.
    template <typename Enum>
    requires std::is_enum_v<Enum> && std::same_as<std::underlying_type_t<Enum>, int16_t>
    constexpr CommandCode(Enum value) : Value(static_cast<int16_t>(value)) {}

    constexpr operator int16_t() const { return Value; }

    int16_t Value;
};

/// The commands of SubsystemCategory::ServiceSystem.
enum class ServiceCommand : int16_t {
    AuthFinished = 0,
    Disconnected = 2,
    ExceptionReport = 4,
    Log = 5,
    AuthExtraData = 6,
    ServiceExceptionCount = 7,
};

/// The one command of SubsystemCategory::AuthSystem.
inline constexpr int16_t kAuthenticateCommand = 0;

// Command 2 of RoomSystem (6) gives 2 * 65536 | 6 = 131078, which is 0x20006.
constexpr int32_t RoutingKey(SubsystemCategory category, int16_t command) {
    return command * 0x10000 | static_cast<uint8_t>(category);
}

constexpr SubsystemCategory CategoryOfKey(int32_t key) {
    return static_cast<SubsystemCategory>(key & 0xFF);
}

// The shift keeps the sign: command -1 in category 6 has the key -65530, and that yields -1 again.
constexpr int16_t CommandOfKey(int32_t key) {
    return static_cast<int16_t>(key >> 16);
}

} // namespace Dravik::Net
