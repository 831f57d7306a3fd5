/*
 * Decides each frame whether the look may turn toward the facing of the player being watched, and
 * writes the blended rotation to the input manager. PostUpdateClient feeds the frame time to Tick,
 * which first runs down a delay timer and then passes through a chain of early returns: lock,
 * manual turning, delay, game state, action and stick direction. The timer is the state carried
 * between frames, and turning the camera by hand refills it. The share of the turn taken per frame
 * is RecenterBlend, so at a value of 0 the rotation is written back as it was.
 */
#include "client/view/MovingAutoRecenterController.h"

#include "battle/data/ActionData.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/BattleInputManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/LockController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/common/Flags.h"

namespace Dravik::ZQ {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

} // namespace

void MovingAutoRecenterController::Describe(Engine::Schema& schema) {
    schema("AutoRecenterDelayTime", _autoRecenterDelayTime);
}

void MovingAutoRecenterController::PostUpdateClient() {
    Tick(Engine::Time::Delta());
}

bool MovingAutoRecenterController::Tick(float deltaTime) {
    // The countdown comes before the early returns, so it also runs while the player is locked on.
    // It may end slightly below zero, which the later test treats like zero.
    if (_autoRecenterDelayTimer > 0)
        _autoRecenterDelayTimer -= deltaTime;
    auto* lock = Owner().GetComponent<LockController>();
    BattleManager& battle = GetBattleManager();
    BattleInputManager* input = battle.InputManager();
    if (!lock || lock->IsLocking || !input)
        return false;
    // Turning by hand refills the whole delay each frame, so the wait is counted from the last
    // frame of turning and not from its start.
    if (input->MouseRotatingCamera() || input->StickRotatingCamera() || input->DragRotatingCamera()) {
        _autoRecenterDelayTimer = _autoRecenterDelayTime;
        return false;
    }
    if (input->IsRecentering() || _autoRecenterDelayTimer > 0)
        return false;
    IGameSession* session = battle.ActiveGameSession();
    const GameCore::GameState* state = session ? &session->GameState() : nullptr;
    const int32_t watched = battle.SpectatingPlayerIndex();
    // The watched index can be out of range for these arrays, so each one is checked before it is
    // read below.
    if (!state || !state->PlayerActionStates.HasIndex(watched) || !state->PlayerJoystickStates.HasIndex(watched) ||
        !state->PlayerTransforms.HasIndex(watched))
        return false;
    Gameplay::ZQ::GameData::ScriptableActionData* action = nullptr;
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(state->PlayerActionStates[watched].ActionDataID, action) ||
        !HasAny(action->EditorData.Flags, GameCore::ActionFlags::Neutral))
        return false;
    const GameCore::JoystickQuadrant quadrant = state->PlayerJoystickStates[watched].Quadrant();
    if (quadrant != GameCore::JoystickQuadrant::Left && quadrant != GameCore::JoystickQuadrant::Right)
        return false;

    // Swing toward the player's facing the short way round, level.
    const Vec2 current = input->RotationValue();
    float yaw = static_cast<float>(state->PlayerTransforms[watched].Rotation) * kRadiansToDegrees;
    // Brings the two angles within half a turn of each other. With a facing of 350 and a look of
    // 10 the difference is 340, so the yaw becomes -10 and the way is 20 degrees back instead of
    // 340 forward. One full turn is enough as long as the angles are less than 540 degrees apart.
    if (yaw - current.x > 180)
        yaw -= 360;
    else if (current.x - yaw > 180)
        yaw += 360;
    input->SetRotationValue(current + (Vec2(yaw, 0) - current) * RecenterBlend);
    return true;
}

} // namespace Dravik::ZQ
