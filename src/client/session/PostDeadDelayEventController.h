#pragma once

#include "client/host/DelayDoHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Dravik::Engine {
class PostVolume;
}

namespace Dravik::ZQ {

/// What follows the local player's death: the watched player switches to a teammate after a pause, and when the whole
/// team is down the picture fades to grey before the wipe-out screen, whose arrival brings the colours back.
class PostDeadDelayEventController final : public Engine::Component {
public:
    /// Finds the scene's post-processing volume.
    void Init();
    /// Runs `swtichAction` after the spectating delay.
    void PlayerDead(std::function<void()> swtichAction);
    /// Drops a pending death switch and runs the wipe: the fade, then `uiAction` and the colours' return.
    void TeamWiped(std::function<void()> uiAction);
    void StartMonochromeTween();
    /// Saturation from 0 toward -100 over `totalTime`, in steps of a tenth of a second.
    Engine::Routine MonochromeTween(float totalTime);
    void ResumeColor();

    Engine::PostVolume* Volume() const { return _postProcessVolume; }
    bool IsPlayerDeadPending() const { return _playerDeadRoutine.IsRunning(); }

    void Describe(Engine::Schema& schema) override;

private:
    void SetSaturation(float saturation) const;
    void LogMissingColorGrading() const;

    Engine::Ref<Engine::PostVolume> _postProcessVolume;
    float _switchSpectateTime = 2;
    float _switchTeamWipedTime = 3;
    float _startMonochromeTime = 0.5f;
    float _endMonochromeTime = 2.5f;
    Engine::RoutineHandle _playerDeadRoutine;
    Engine::RoutineHandle _monochromeTweenRoutine;
};

} // namespace Dravik::ZQ
