/*
 * Hashes the player-related part of a battle state and queues the result at fixed frame intervals
 * for later comparison.
 */
#include "battle/game/GameStateHash.h"

#include "battle/data/GameConstants.h"
#include "battle/state/GameState.h"

namespace Dravik::ZQ::GameCore {

namespace {

constexpr int64_t kRecordIntervalFrame = GameConstants::FramesPerSecond * 5;

} // namespace

int32_t GameStateHashCodeGenerator::GetHashCode(const GameState& state) {
    return HashSeeded(-2070560455, state.CurrentFrame(), state.PlayerModifiers, state.PlayerActionStates,
                      state.PlayerCharacterStates, state.PlayerTransforms);
}

void GameStateHashCodeRecorder::Record(int64_t frame, const GameState& state) {
    // Frame 0 passes this test too, and so would a negative multiple such as -100.
    if (frame % kRecordIntervalFrame == 0)
        _records.Enqueue({frame, GameStateHashCodeGenerator::GetHashCode(state)});
}

} // namespace Dravik::ZQ::GameCore
