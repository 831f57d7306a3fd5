/*
 * Moves a smoothed copy of the player's simulated transform toward the game state and writes it to
 * the owning object. Initialize sets the shown pose outright; later, UpdatePlayer skips the frames
 * between draws and hands the others to Follow. Follow carries its velocities and yaw offset in
 * members from one step to the next.
 */
#include "client/view/PlayerTransformComponent.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace Dravik::ZQ {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kMinSpeed = 0.001f;
constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

// A turn about the Y axis as a quaternion with w first, hence the half angles: pi / 2 gives about
// (0.707, 0, 0.707, 0).
Quat YawRotation(float radians) {
    return {std::cos(radians / 2), 0, std::sin(radians / 2), 0};
}

float YawOf(const GameCore::GameState& state, int32_t playerIndex) {
    return static_cast<float>(state.PlayerTransforms[playerIndex].Rotation);
}

} // namespace

void PlayerTransformComponent::Describe(Engine::Schema& schema) {
    schema("PositionDamp", _positionDamp)("RotationDamp", _rotationDamp);
}

void PlayerTransformComponent::Initialize(int32_t playerIndex, const GameCore::GameState& gameState) {
    _currentPosition = VectorHelper::ToVector3(gameState.PlayerTransforms[playerIndex].Position);
    _currentRotation = YawRotation(YawOf(gameState, playerIndex));
    Owner().SetPosition(_currentPosition);
    Owner().SetRotation(_currentRotation);
}

void PlayerTransformComponent::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    // With an interval of 3 and a delta of 0.01, frames 0, 3 and 6 pass, each with 0.03 seconds.
    // The floor of 1 keeps the modulo from dividing by zero.
    const int interval = std::max(Engine::Time::RenderInterval(), 1);
    if (Engine::Time::FrameCount() % interval != 0)
        return;
    Follow(playerIndex, gameState, Engine::Time::Delta() * static_cast<float>(interval));
}

void PlayerTransformComponent::Follow(int32_t playerIndex, const GameCore::GameState& gameState, float deltaTime) {
    _targetPosition = VectorHelper::ToVector3(gameState.PlayerTransforms[playerIndex].Position);
    _currentPosition = EngineMathUtility::SmoothDamp(_currentPosition, _targetPosition, _currentVelocity, _positionDamp,
                                                     deltaTime, kMinSpeed, kNoMaxSpeed);

    const GameCore::PlayerTransferringState& transfer = gameState.PlayerTransferringStates[playerIndex];
    // The window is half open: with OnRailFrame 10 and OffRailFrame 30, elapsed frames 10 to 29
    // face along the path, undamped.
    if (transfer.IsTransferring && transfer.OnRailFrame <= transfer.ElapsedFrames &&
        transfer.ElapsedFrames < transfer.OffRailFrame) {
        _currentRotation = LookRotation(VectorHelper::ToVector3(transfer.PathDirection));
    } else {
        const float yaw = YawOf(gameState, playerIndex);
        // Must read the old _targetRotation, so it comes before the assignment below. From a shown
        // yaw of 0.1 to a new 6.2 it gives -6.1, then 0.18 once a full turn is added: the short
        // way round.
        float diff = std::fmod(_targetRotation + _currentRotationDiff - yaw, kTwoPi);
        if (diff < 0)
            diff += kTwoPi;
        if (std::abs(diff) > kPi)
            diff -= kTwoPi;
        _targetRotation = yaw;
        diff = EngineMathUtility::SmoothDamp(diff, 0, _currentAngularVelocity, _rotationDamp, deltaTime, kMinSpeed,
                                             kNoMaxSpeed);
        _currentRotationDiff = diff;
        _currentRotation = YawRotation(_targetRotation + diff);
    }
    Owner().SetPosition(_currentPosition);
    Owner().SetRotation(_currentRotation);
}

} // namespace Dravik::ZQ
