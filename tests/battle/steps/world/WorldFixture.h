#pragma once

#include "battle/steps/obstacle/ObstacleSystem.h"
#include "harness/arena/TestBattle.h"

#include <vector>

namespace Dravik::Testing {

/// The first state of a battle on `data`, which it installs.
inline std::unique_ptr<GameState> Arena(const FixtureData& data, const BattleSetup& setup = {}) {
    data.Install();
    return MakeState(setup);
}

/// Puts a player at `position` with the move bound that the motion steps would give him there.
inline void Stand(GameState& state, int32_t player, FixVec3 position) {
    state.PlayerTransforms[player].Position = position;
    int32_t& node = state.PlayerMoveBoundNodeIndices[player];
    if (node >= 0)
        state.PlayerMoveAABBTree.Remove(node);
    const FixVec3 reach{1_fx, 2_fx, 1_fx};
    node = state.PlayerMoveAABBTree.Insert(FixAABB3D{{position - reach, position + reach}}, IndexNodeData{player});
}

/// Takes the player's move bound away, as for the dead.
inline void Leave(GameState& state, int32_t player) {
    int32_t& node = state.PlayerMoveBoundNodeIndices[player];
    if (node >= 0)
        state.PlayerMoveAABBTree.Remove(node);
    node = -1;
}

/// Everything in the queue, which is left empty.
template <typename T>
std::vector<T> Drain(Queue<T>& queue) {
    std::vector<T> items(queue.begin(), queue.end());
    queue.Clear();
    return items;
}

/// Creates an obstacle as step 28 does, spawn triggers included, and returns it.
inline Entity SpawnObstacle(GameState& state, int32_t obstacleID, FixVec3 position, int32_t owner = -1,
                            int32_t group = -1) {
    state.SpawnObstacleCommandBuffer.Enqueue({owner, obstacleID, {position}, group, Entity::Null});
    ObstacleSystem::HandleSpawnObstacleCommand(0, state);
    for (const Entity entity : state.ObstacleStore) {
        if (state.ObstacleStore.UnsafeGetComponentData(entity).ObstacleID == obstacleID)
            return entity;
    }
    return Entity::Null;
}

} // namespace Dravik::Testing
