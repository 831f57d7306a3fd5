/*
 * Runs the hit steps in a fixed order, each working on the state the one before it left: bounds,
 * tree, potential hits, their check and, for Strike, the results.
 */
#include "tests/battle/steps/CombatScene.h"

#include "battle/steps/hit/HitHurtSystem.h"
#include "battle/steps/hit/HitHurtTreeOperationSystem.h"

namespace Dravik::Testing {

void CombatScene::DetectHits(int64_t frame) {
    using namespace HitHurtTreeOperationSystem;
    UpdatePlayerBound(frame, *_state);
    UpdateProjectileBound(frame, *_state);
    UpdateHitHurtAABBTree(frame, *_state);
    GetPotentialHit(frame, *_state);
    CheckPotentialHit(frame, *_state);
}

void CombatScene::Strike(int64_t frame) {
    DetectHits(frame);
    HitHurtSystem::HandleHitResult(frame, *_state);
}

} // namespace Dravik::Testing
