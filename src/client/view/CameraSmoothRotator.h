#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Dravik::Engine {
class FreeLookCamera;
}

namespace Dravik::ZQ {

/// Turns a free-look camera smoothly toward a yaw and pitch in degrees, the yaw always the shorter way round.
class CameraSmoothRotator final : public Engine::Component {
public:
    /// `value` is (yaw, pitch). Without `cut` only the target moves, and the camera follows frame by frame.
    void SetRotation(const Vec2& value, bool cut = false);
    /// The camera, the current and the target rotation all take `value` at once.
    void CutToRotation(const Vec2& value);

    const Vec2& CurrentRotation() const { return _currentPosition; }
    Engine::FreeLookCamera* Camera() const;
    void SetCamera(Engine::FreeLookCamera* camera);

    /// The camera's vertical axis for a pitch: 1 on the top orbit at -90, 0 at the bottom at +90.
    static float VerticalAxisOf(float pitch) { return 1 - (pitch + 90) / 180; }
    static float PitchOf(float verticalAxis) { return (1 - verticalAxis) * 180 - 90; }

    /// One step of the smoothing over `deltaTime` seconds; the update runs it every frame.
    void Step(float deltaTime);

    void Describe(Engine::Schema& schema) override;

private:
    void Update() override;
    void Apply() const;

    Engine::Ref<Engine::FreeLookCamera> _freeLookCamera;
    /// Omega per second.
    float _positionDamp = 50;
    float _currentVelocityX = 0;
    float _currentVelocityY = 0;
    Vec2 _targetPosition{0};
    Vec2 _currentPosition{0};
};

} // namespace Dravik::ZQ
