#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

// What is exchanged with a battle room.
namespace Dravik::Net {

struct PingInfo {
    uint8_t PingNumber = 0;
    int64_t PingTicks = 0;

    ZQ_FIELDS(PingNumber, PingTicks);
};

/// The room's notice that it has discarded an input.
struct InputDiscardInfo {
    int64_t InputSerialNumber = 0;
    int64_t InputFrame = 0;
    int64_t ServerFrame = 0;

    ZQ_FIELDS(InputSerialNumber, InputFrame, ServerFrame);
};

/// One player's choices for a match.
struct PlayerCustomData {
    int32_t CharacterID = 0;
    int32_t ColorIndex = 0;
    WireString Name;
    WireArray<int32_t> ItemIDs;
    WireArray<int32_t> OutfitIDs;
    WireArray<int32_t> DyeID;
    WireArray<int32_t> OutfitBuffIndex;
    WireArray<int32_t> OutfitBuffStack;

    ZQ_FIELDS(CharacterID, ColorIndex, Name, ItemIDs, OutfitIDs, DyeID, OutfitBuffIndex, OutfitBuffStack);
};

/// A buff that a player starts the battle with.
struct SystemBuffData {
    int32_t PlayerIndex = 0;
    int32_t BuffID = 0;
    int32_t Stack = 0;

    ZQ_FIELDS(PlayerIndex, BuffID, Stack);
};

/// The body of the start-game notification.
struct GameInitParameter {
    WireArray<uint32_t> DataHash;
    uint32_t RandomSeed = 0;
    int32_t GameplaySettingID = 0;
    int32_t MapID = 0;
    int32_t TeamSize = 0;
    WireArray<int64_t> Players;
    WireArray<int32_t> Teams;
    WireArray<PlayerCustomData> CustomDatas;
    WireArray<SystemBuffData> SystemBuffDatas;

    ZQ_FIELDS(DataHash, RandomSeed, GameplaySettingID, MapID, TeamSize, Players, Teams, CustomDatas, SystemBuffDatas);
};

/// Why a client asks the room for the whole battle state.
enum class SyncReasonCode : int32_t { MissInput = 0, StateInconsistent = 1 };
ZQ_ENUM_NAMES(SyncReasonCode, MissInput, StateInconsistent);

/// A client's request for the battle state.
struct SyncRPCPayload {
    int64_t Frame = 0;
    SyncReasonCode SyncReason = SyncReasonCode::MissInput;

    ZQ_FIELDS(Frame, SyncReason);
};

/// The room's clock: its logic frame and the frame units into it.
struct PeriodicSignalPayload {
    int64_t CurretnFrame = 0;
    int64_t CurretnFraction = 0;

    ZQ_FIELDS(CurretnFrame, CurretnFraction);
};

struct WinnerAnnounceData {
    int64_t Frame = 0;
    int32_t WinnerTeam = 0;

    ZQ_FIELDS(Frame, WinnerTeam);
};

/// The room's state hash of one logic frame.
struct CheckStateNotifyPayload {
    int64_t Frame = 0;
    int32_t HashCode = 0;

    ZQ_FIELDS(Frame, HashCode);
};

using PlayerCustomDataExtension = PayloadExtension<PlayerCustomData>;

struct PingInfoExtension : PayloadExtension<PingInfo> {
    static constexpr Decoder GetPingInfo{};
};

struct InputDiscardInfoExtension : PayloadExtension<InputDiscardInfo> {
    static constexpr Decoder GetInputDiscardInfo{};
};

struct StartGameNotifyPayloadHelper : PayloadExtension<GameInitParameter> {
    static constexpr Decoder GetGameInitParameter{};
};

struct SyncRPCPayloadHelper : PayloadExtension<SyncRPCPayload> {
    static constexpr Decoder GetSyncRPCPayload{};
};

struct PeriodicSignalPayloadHelper : PayloadExtension<PeriodicSignalPayload> {
    static constexpr Decoder GetPeriodicSignalPayload{};
};

struct WinnerAnnounceDataPayloadHelper : PayloadExtension<WinnerAnnounceData> {
    static constexpr Decoder GetWinnerAnnounceData{};
};

struct CheckStateNotifyPayloadHelper : PayloadExtension<CheckStateNotifyPayload> {
    static constexpr Decoder GetCheckStateNotifyPayload{};
};

} // namespace Dravik::Net
