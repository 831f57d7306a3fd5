#pragma once

#include "battle/state/events/WorldEvents.h"
#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/core/Component.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// One mark of the compass strip, such as a cardinal letter. Its position is its left edge.
class CompassItem final : public Component {
public:
    /// Shown only while some part of it lies inside the view.
    void SetPosition(float posi, float viewWidth);
    float Width();

    void Describe(Schema&) override {}

private:
    float _width = std::numeric_limits<float>::quiet_NaN();
};

/// A strip of items that stands for the whole turn and scrolls with the camera's yaw, wrapping round.
class CompassGroup final : public Component {
public:
    static constexpr MessageKey<float> SetAngleKey{"[CompassGroup]SetAngleKey"};

    /// The camera's yaw in degrees.
    static void SetAngle(float angle);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void SetAngleMsg(const float& angle);
    void Measure();

    std::vector<Ref<CompassItem>> _compassItems;
    float _viewWidth = std::numeric_limits<float>::quiet_NaN();
    float _totalWidth = std::numeric_limits<float>::quiet_NaN();

    Subscription _setAngleMsgSubscription;
};

/// Sends the camera's yaw to the compass after every frame of the battle.
class CompassGroupUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;
    void Describe(Schema&) override {}
};

/// Turns the ring's countdown into hints in the top line: while the ring shrinks, one that counts down the seconds of
/// the shrink, and a notice a fixed time before the next shrink. Both go by the battle's frames, not by the clock, so
/// that a replay that stands still, runs faster or jumps says what the ring does at the frame shown, as the minimap
/// does.
class RingHintInfo final : public Component {
public:
    static void UpdateRingState(GameCore::RingEvent::RingState state, int32_t frame);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void UpdateRingCountdownMsg(const bool& shrinking, const int32_t& framesLeft);
    void UpdateShrink(int32_t framesLeft);
    void UpdateNotice(int32_t framesLeft);

    float _noticeSecond = 20;
    float _noticeShowSecond = 1.5f;
    int32_t _noticeKey = 0;
    int32_t _startKey = 0;
    /// The frames left of the wait when the countdown was last seen; -1 when none was counting.
    int32_t _lastFramesLeft = -1;
    /// The frames left of the shrink when it was last seen, and the whole seconds that its hint said; -1 for none.
    int32_t _lastShrinkLeft = -1;
    int32_t _shownShrinkSeconds = -1;

    Subscription _ringCountdownSubscription;
};

} // namespace Dravik::ZQ
