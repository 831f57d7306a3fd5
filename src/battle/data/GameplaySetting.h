#pragma once

#include "battle/data/FrameUnit.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// The rules of a battle that belong to no character, action or map.
struct GameplaySetting {
    static constexpr std::string_view TableName = "GameplaySetting";

    int32_t SettingID{};
    int32_t PlayerItemSlotCount{};
    FrameUnit HealFramesPerTick{};
    int32_t HealTicks{};
    int32_t HealValue{};
    FrameUnit RunChargeFrames{};
    FrameUnit RunExhaustFrames{}; ///< Running stays blocked this long after action points run out.
    int32_t AssistFrameWindow{};  ///< In logic frames.
    Fix16 BackstabMultiplier{};
    Fix16 BackstabRange{};

    Fix16 PlayerRadius{};
    Fix16 PlayerHeight{};
    Fix16 BoundEnlargeAmount{}; ///< The margin around moving things in the trees.
    Fix16 SoulRadius{};
    Fix16 RespawnHpPercentage{};

    FrameUnit CurrencyRecoveryFrame{}; ///< The period of the regular payout.
    Fix16 DamageToCurrencyRatio{};
    Fix16 CurrencyRaidRatio{}; ///< Without effect.
    int32_t StartingCurrency{};
    int32_t CurrencyByKill{}; ///< Without effect.
    int32_t MaximumCurrency{};
    Fix16 LootShareRange{};

    FrameUnit ImmortalFrame{};
    Fix16 GlobalFriction{};
    Fix16 GlobalDamping{};
    Fix16 ImmortalMoveRatio{};
    ReadOnlyArray<int32_t> ShopItems{};
    int32_t TransferPrepareFrame{};
    Fix16 BuffTransferRate{}; ///< The share of a `KillTransfer` buff's stacks that the killer takes, rounded up.
    ReadOnlyArray<int32_t> KillAdditionalBuffs{};
    FrameUnit GameStartOffsetFrame{};               ///< The clock starts this long before frame 0.
    FrameUnit GameEndLingeringFrame{};              ///< The battle goes on this long after it is decided.
    ReadOnlyArray<int32_t> OutfitAdditionalBuffs{}; ///< Without effect.

    ZQ_FIELDS(SettingID, PlayerItemSlotCount, HealFramesPerTick, HealTicks, HealValue, RunChargeFrames,
              RunExhaustFrames, AssistFrameWindow, BackstabMultiplier, BackstabRange, PlayerRadius, PlayerHeight,
              BoundEnlargeAmount, SoulRadius, RespawnHpPercentage, CurrencyRecoveryFrame, DamageToCurrencyRatio,
              CurrencyRaidRatio, StartingCurrency, CurrencyByKill, MaximumCurrency, LootShareRange, ImmortalFrame,
              GlobalFriction, GlobalDamping, ImmortalMoveRatio, ShopItems, TransferPrepareFrame, BuffTransferRate,
              KillAdditionalBuffs, GameStartOffsetFrame, GameEndLingeringFrame, OutfitAdditionalBuffs);

    int32_t ID() const { return SettingID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// A playable mode: a setting, a map, the teams and their bots.
struct GamePreset {
    static constexpr std::string_view TableName = "GamePreset";

    int32_t PresetID{};
    int32_t ExcelDataID{}; ///< The preset's row in the client's tables.
    int32_t SettingID{};
    int32_t MapID{};
    int32_t TeamSize{};
    int32_t PlayerCount{};
    int32_t AIModeID{};
    int32_t AITeamCount{};
    bool AITeammate{}; ///< Bots fill up the teams of humans.
    int32_t MatchWaitSeconds{};
    int32_t WaitingHintTick{};

    ZQ_FIELDS(PresetID, ExcelDataID, SettingID, MapID, TeamSize, PlayerCount, AIModeID, AITeamCount, AITeammate,
              MatchWaitSeconds, WaitingHintTick);

    int32_t ID() const { return PresetID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
