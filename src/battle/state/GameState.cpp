/*
 * Decides when remembered hits have expired and hands out scratch containers that belong to the
 * calling thread.
 */
#include "battle/state/GameState.h"

#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"

namespace Dravik::ZQ::GameCore {

namespace {

template <typename Record>
bool HasSourceMovedOn(const GameState& state, const Record& record) {
    // A projectile that still exists decides alone. Once it is gone, the player's action counts: a
    // hit from the action begun at frame 40 expires when that player starts another at 55.
    if (const auto projectile = state.ProjectileStore.TryGetComponentData(record.SourceProjectileEntity))
        return projectile->ActionState.ActionStartFrame != record.SourceActionStartFrame;
    if (record.SourcePlayerIndex < 0)
        return true;
    return state.PlayerActionStates[record.SourcePlayerIndex].ActionStartFrame != record.SourceActionStartFrame;
}

template <typename Container>
Container& ThreadScratch() {
    // There is one container per thread and type, so two accessors with the same type would share
    // it. It keeps its contents between calls.
    thread_local Container scratch;
    return scratch;
}

} // namespace

GameState::GameState() = default;
GameState::~GameState() = default;

bool GameState::ExpiredHitRecordPredicate(const HitRecord& record) const {
    return HasSourceMovedOn(*this, record);
}

bool GameState::ExpiredObstacleHitRecordPredicate(const ObstacleHitRecord& record) const {
    return HasSourceMovedOn(*this, record);
}

std::vector<int32_t>& GameState::TreeOperateStack() {
    return ThreadScratch<std::vector<int32_t>>();
}

std::vector<IndexPair>& GameState::TreePairOperateStack() {
    return ThreadScratch<std::vector<IndexPair>>();
}

std::vector<HalfEdgeTraverseData>& GameState::HalfEdgeOperateStack() {
    return ThreadScratch<std::vector<HalfEdgeTraverseData>>();
}

SmallSet<int32_t>& GameState::IndexSet() {
    return ThreadScratch<SmallSet<int32_t>>();
}

} // namespace Dravik::ZQ::GameCore
