#pragma once

#include "client/session/ClientUpdateSystem.h"

namespace Dravik::ZQ {

/// Watches when the look direction may swing back behind a player who runs sideways: not while locked on, not within
/// a delay after the camera was last turned by hand, and only while the watched player stands in a neutral action
/// with the stick to the left or right.
class MovingAutoRecenterController final : public ClientUpdateSystem {
public:
    /// How far the look swings toward the player's facing each time the watch passes, from 0 (not at all) to 1.
    static constexpr float RecenterBlend = 0;

    void PostUpdateClient() override;
    /// One frame of the watch; true when every condition for the swing held.
    bool Tick(float deltaTime);

    float AutoRecenterDelayTimer() const { return _autoRecenterDelayTimer; }
    void Describe(Engine::Schema& schema) override;

private:
    float _autoRecenterDelayTime = 1;
    float _autoRecenterDelayTimer = 0;
};

} // namespace Dravik::ZQ
