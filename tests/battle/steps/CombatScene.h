#pragma once

#include "battle/state/GameStateUtility.h"
#include "harness/arena/TestBattle.h"

namespace Dravik::Testing {

/// A battle state that a test drives one step at a time, so that it sees what each step leaves for the next.
class CombatScene {
public:
    /// Installs `data`.
    explicit CombatScene(const FixtureData& data = {}, const BattleSetup& setup = {}) {
        data.Install();
        _state = MakeState(setup);
    }

    GameState& State() { return *_state; }

    /// Stands a player on the floor, facing along `heading` (0 is +Z).
    void Place(int32_t player, FixVec3 position, Fix16 heading = {}) {
        const GroundPoint ground = GameStateUtility::TryGetClosestPointOnMesh(*_state, position);
        _state->PlayerTransforms[player] = {{position.X, ground.Projection.Y, position.Z}, heading};
        _state->PlayerRotationStates[player].FacingRotation = FixMatrix2(heading);
    }

    /// The attacker at (1, 2) looking along +Z, the target 1.5 ahead looking back.
    void FaceOff(int32_t attacker, int32_t target) {
        Place(attacker, OnFloor(1_fx, 2_fx));
        Place(target, OnFloor(1_fx, 3.5_fx), Fix16::Pi);
    }

    void Act(int32_t player, int32_t actionID, int32_t frameInAction = 0, int64_t startFrame = 0) {
        _state->PlayerActionStates[player] = ActionState(startFrame, actionID, frameInAction, 0);
    }

    /// Bounds, tree, broad and narrow phase.
    void DetectHits(int64_t frame);
    /// Bounds, tree, both phases and the resolution of what they found.
    void Strike(int64_t frame);

private:
    std::unique_ptr<GameState> _state;
};

} // namespace Dravik::Testing
