#pragma once

#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

namespace Dravik::ZQ {

/// Places and turns the player's object after the simulated position and facing. Both are smoothed by a critically
/// damped spring, so a jump of the target, as after a rollback or a resync, becomes a glide; the facing always turns
/// the shorter way. Frames that will not be drawn change nothing.
class PlayerTransformComponent final : public PlayerComponentBase {
public:
    /// The shown position.
    const Vec3& CurrentPosition() const { return _currentPosition; }
    const Quat& CurrentRotation() const { return _currentRotation; }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    /// One step of the smoothing over `deltaTime` seconds; `UpdatePlayer` runs it with the time since the last drawn
    /// frame.
    void Follow(int32_t playerIndex, const GameCore::GameState& gameState, float deltaTime);

    void Describe(Engine::Schema& schema) override;

private:
    /// Omega per second.
    float _positionDamp = 50;
    float _rotationDamp = 50;
    Vec3 _currentVelocity{0};
    Vec3 _targetPosition{0};
    /// Radians per second.
    float _currentAngularVelocity = 0;
    /// The shown yaw minus the target yaw, in radians.
    float _currentRotationDiff = 0;
    float _targetRotation = 0;
    Vec3 _currentPosition{0};
    Quat _currentRotation{1, 0, 0, 0};
};

} // namespace Dravik::ZQ
