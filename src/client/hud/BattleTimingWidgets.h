#pragma once

#include "client/devtools/ZQDebugInfo.h"
#include "client/host/ClientNames.h"
#include "client/session/OnlineBattleKeys.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Dravik::Engine {
class AnimStateMachine;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class WaterMarkLabel;

/// The opening animation around a battle's start: a part that holds before the start, and one that finishes the
/// animation after it and hides it. Its timers run on the host, so a callback still runs once the screen is hidden.
class BattleOpenTween final : public Component {
public:
    void PlayPreStartOpenAnimator(std::function<void()> callback);
    void PlayPostStartOpenAnimator(std::function<void()> callback);

    void Describe(Schema& schema) override;

private:
    Engine::AnimStateMachine* Animator();

    Ref<Engine::AnimStateMachine> _startGameOpenAnimator;
    float _preStartGameOpenAnimatorDuration = 1;
    float _postStartGameOpenAnimatorDelay = 1;
    float _postStartGameOpenAnimatorDuration = 2;
};

/// Flashes a warning when the battle had to roll back far or load the whole state, and disconnects from the room
/// when such warnings come too often.
class ConnectWarning final : public Component {
public:
    enum class ShowState : int32_t { Ready = 0, Showing = 1, Closing = 2 };

    static constexpr auto OneShotKey = OnlineBattleKeys::ConnectWarningOneShot;
    static constexpr std::string_view OpenTweenID = "In";
    static constexpr std::string_view CloseTweenID = "Out";

    static void OneShot();
    static void OneShotTest() { OneShot(); }
    void OnOneShotTest() { OneShot(); }

    ShowState State() const { return _currState; }
    int32_t StrikeCount() const { return _strikeCount; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void OnOneShot();
    void AddStrike();
    Engine::TweenAnimation* Tween();

    float _minShowTime = 0.5f;
    float _closeTweenDuration = 0.3f;
    ShowState _currState = ShowState::Ready;
    Ref<Engine::TweenAnimation> _tween;
    float _duration = 0;
    float _strikeoutDuration = 60;
    int32_t _strikeoutLine = 3;
    int32_t _strikeCount = 0;
    int32_t _strikeoutLocalizeKey = 89921011;

    Subscription _oneShotSubscription;
};

/// A developer overlay: the current input delay in frames, while the debug display is on.
class DelayFrameShower final : public UIDebugShower {
public:
    static constexpr auto _messageKeyShow = OnlineBattleKeys::DelayFrameShow;

    static void Show(int64_t frame);

protected:
    void Awake() override;
    void OnDestroyed() override;
    void OnShowDeubgInfoChangeHandler() override;

private:
    void OnShow(const int64_t& frame);

    Ref<WaterMarkLabel> _warningWaterMark;

    Subscription _showSubscription;
};

} // namespace Dravik::ZQ
