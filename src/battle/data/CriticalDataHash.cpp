/*
 * Reduces each design table to one 32-bit number and compares two lists of such numbers. A table's
 * records are hashed as a collection, and the result goes through FNV-1a before it joins the list.
 * The list must follow the order of `DataType`, because the comparison turns an index back into a
 * table's name.
 */
#include "battle/data/CriticalDataHash.h"

#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "math/Hash.h"

#include <array>

namespace Dravik::ZQ::GameCore::CriticalDataHash {
namespace {

constexpr uint32_t kOffsetBasis = 2166136261;
constexpr uint32_t kPrime = 16777619;
constexpr auto kEntryCount = static_cast<size_t>(DataType::Count);

template <IStaticData T>
uint32_t HashTable() {
    const uint32_t digest = FNV1A32(HashCollection(StaticDataManager<T>::Instance().Datas()));
    // The digest is folded in as one whole word, not as four bytes.
    return CombineFNV1A32(kOffsetBasis, std::array{digest});
}

} // namespace

std::vector<uint32_t> GetCriticalDataHash() {
    return {HashTable<ActionData>(),      HashTable<CancelList>(),
            HashTable<CharacterData>(),   HashTable<BuffData>(),
            HashTable<GameplaySetting>(), HashTable<GamePreset>(),
            HashTable<HitData>(),         HashTable<ItemData>(),
            HashTable<LootItemData>(),    HashTable<TreasureData>(),
            HashTable<MapData>(),         HashTable<MoveData>(),
            HashTable<ObstacleData>(),    HashTable<ObstacleTriggerData>(),
            HashTable<ProjectileData>(),  HashTable<ForceFieldData>()};
}

bool CompareDataHash(std::optional<std::span<const uint32_t>> hash01, std::optional<std::span<const uint32_t>> hash02,
                     std::string& msg) {
    if (!hash01 || !hash02) {
        msg = "Null";
        return false;
    }
    // Equal length is not enough: two lists of 15 would be read past their end by the loop, which
    // runs to 16.
    if (hash01->size() != hash02->size() || hash01->size() < kEntryCount) {
        msg = "長度";
        return false;
    }

    // An empty message means agreement below, so the caller's old text must go first. If entries 3
    // and 6 differ, it becomes "BuffData, HitData, ".
    msg.clear();
    for (size_t entry = 0; entry < kEntryCount; ++entry) {
        if ((*hash01)[entry] != (*hash02)[entry])
            msg += EnumToString(static_cast<DataType>(entry)) + ", ";
    }
    return msg.empty();
}

uint32_t FNV1A32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Shifting the unsigned copy brings in zeros: -1 gives four times 255, and 0x12345678 gives
    // 0x78, 0x56, 0x34, 0x12.
    return CombineFNV1A32(kOffsetBasis, std::array{bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, bits >> 24});
}

uint32_t CombineFNV1A32(uint32_t hash, std::span<const uint32_t> values) {
    for (const uint32_t value : values)
        hash = (hash ^ value) * kPrime;
    return hash;
}

} // namespace Dravik::ZQ::GameCore::CriticalDataHash
