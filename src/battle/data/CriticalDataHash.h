#pragma once

#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The fingerprint of the design data that steers a battle: one number per table, so that client and server can tell
/// where they differ.
namespace Dravik::ZQ::GameCore::CriticalDataHash {

/// The entries of a fingerprint, in order.
enum class DataType : int32_t {
    ActionData,
    CancelList,
    CharacterData,
    BuffData,
    GameplaySetting,
    GamePreset,
    HitData,
    ItemData,
    LootItemData,
    TreasureData,
    MapData,
    MoveData,
    ObstacleData,
    ObstacleTriggerData,
    ProjectileData,
    ForceFieldData,
    Count,
};
ZQ_ENUM_NAMES(DataType, ActionData, CancelList, CharacterData, BuffData, GameplaySetting, GamePreset, HitData, ItemData,
              LootItemData, TreasureData, MapData, MoveData, ObstacleData, ObstacleTriggerData, ProjectileData,
              ForceFieldData, Count);

/// Of the tables as they are installed now. The order of a table's records counts.
std::vector<uint32_t> GetCriticalDataHash();

/// Whether two fingerprints agree. If not, `msg` names the tables that differ, or says that a fingerprint is absent or
/// of the wrong length.
bool CompareDataHash(std::optional<std::span<const uint32_t>> hash01, std::optional<std::span<const uint32_t>> hash02,
                     std::string& msg);

/// FNV-1a over the value's four bytes, lowest first.
uint32_t FNV1A32(int32_t value);
/// Folds whole words into the hash, as FNV-1a folds bytes.
uint32_t CombineFNV1A32(uint32_t hash, std::span<const uint32_t> values);

} // namespace Dravik::ZQ::GameCore::CriticalDataHash
