/*
 * Compares treasures field by field; the NaN test is needed because NaN never equals itself.
 */
#include "battle/data/LootData.h"

#include <cmath>

namespace Dravik::ZQ::GameCore {

bool TreasureData::operator==(const TreasureData& other) const {
    const bool sameRadius = Radius == other.Radius || (std::isnan(Radius) && std::isnan(other.Radius));
    return TreasureID == other.TreasureID && BuffID == other.BuffID && sameRadius;
}

} // namespace Dravik::ZQ::GameCore
