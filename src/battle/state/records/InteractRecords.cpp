/*
 * Sets up interact points and tracks which players stand in range, using a fixed array where -1
 * marks a free slot. SetData fills that array with -1, which the later searches rely on.
 */
#include "battle/state/records/InteractRecords.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {

void InteractPointEntity::SetData(Entity index, const InteractPoint& interactPoint,
                                  GameCore::InteractTargetType targetType, Entity targetIndex, int32_t mapDataIndex) {
    EntityIndex = index;
    Position = interactPoint.Position;
    Radius = interactPoint.Radius;
    InteractFrames = static_cast<int32_t>(interactPoint.InteractFrames.LogicFrame());
    InteractTargetType = targetType;
    InteractTargetIndex = targetIndex;
    TargetMapDataIndex = mapDataIndex;
    IsOccupied = false;
    IsOpen = true;
    PlayersInRange.fill(-1);
}

// Takes the first free slot without looking for duplicates, so a player added twice fills two.
void InteractPointEntity::AddPlayerInRange(int32_t playerID) {
    const auto slot = std::ranges::find(PlayersInRange, -1);
    if (slot == PlayersInRange.end())
        return;
    *slot = playerID;
    HasPlayerInRange = true;
}

void InteractPointEntity::ClearPlayersInRange() {
    PlayersInRange.fill(-1);
    HasPlayerInRange = false;
}

// Expects a real player index, since -1 would match a free slot.
bool InteractPointEntity::CheckPlayerInRange(int32_t playerID) const {
    return std::ranges::find(PlayersInRange, playerID) != PlayersInRange.end();
}

} // namespace Dravik::ZQ::GameCore
