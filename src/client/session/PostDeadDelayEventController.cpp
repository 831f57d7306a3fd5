/*
 * Schedules what follows a death or a team wipe as delayed actions, and drives the colour
 * grading's saturation from a routine that steps it down until the colours are restored. The fade
 * and the restoring share one routine handle, so either can cut short a fade still running.
 */
#include "client/session/PostDeadDelayEventController.h"

#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

void PostDeadDelayEventController::Describe(Engine::Schema& schema) {
    schema("PostProcessVolume", _postProcessVolume)("SwitchSpectateTime", _switchSpectateTime);
    schema("SwitchTeamWipedTime", _switchTeamWipedTime)("StartMonochromeTime", _startMonochromeTime);
    schema("EndMonochromeTime", _endMonochromeTime);
}

void PostDeadDelayEventController::Init() {
    // A volume already set through the schema is kept; the scene is searched only without one.
    if (!_postProcessVolume)
        _postProcessVolume = Engine::Scenes::FindComponent<Engine::PostVolume>();
}

void PostDeadDelayEventController::PlayerDead(std::function<void()> swtichAction) {
    _playerDeadRoutine = DelayDoHelper::DelayDoAction({this, std::move(swtichAction)}, _switchSpectateTime);
}

void PostDeadDelayEventController::TeamWiped(std::function<void()> uiAction) {
    // The wipe replaces the switch to a teammate, which would otherwise still fire during the
    // fade.
    if (_playerDeadRoutine.IsRunning())
        DelayDoHelper::StopDelayDo(_playerDeadRoutine);
    // All three delays count from this call: by default the fade starts at 0.5 s and lasts 2 s,
    // and the screen and the colours come at 3 s.
    DelayDoHelper::DelayDoAction({this, [this] { StartMonochromeTween(); }}, _startMonochromeTime);
    DelayDoHelper::DelayDoAction({this, std::move(uiAction)}, _switchTeamWipedTime);
    DelayDoHelper::DelayDoAction({this, [this] { ResumeColor(); }}, _switchTeamWipedTime);
}

void PostDeadDelayEventController::StartMonochromeTween() {
    if (!_postProcessVolume)
        return;
    // Two fades at once would write the same saturation in turn.
    _monochromeTweenRoutine.Stop();
    _monochromeTweenRoutine = StartRoutine(MonochromeTween(_endMonochromeTime - _startMonochromeTime));
}

Engine::Routine PostDeadDelayEventController::MonochromeTween(float totalTime) {
    // The steps add a tenth in single precision, so ten of them come to just over one second.
    for (float time = 0; time <= totalTime; time += 0.1f) {
        // Checked at each step, as the volume can go away while the routine waits.
        if (!_postProcessVolume)
            co_return;
        // With a total of 2 s, the step at 0.5 s gives 0.25, a saturation of -25. A total of 0
        // goes fully grey in its single step.
        const float fraction = totalTime > 0 ? std::clamp(time / totalTime, 0.0f, 1.0f) : 1.0f;
        SetSaturation(-100 * fraction);
        co_yield Engine::Wait::Seconds(0.1f);
    }
}

void PostDeadDelayEventController::ResumeColor() {
    if (!_postProcessVolume)
        return;
    // Stopped first, or the next step of the fade would turn the picture grey again.
    _monochromeTweenRoutine.Stop();
    SetSaturation(0);
}

// Reads the volume unchecked: callers test it first.
void PostDeadDelayEventController::SetSaturation(float saturation) const {
    if (auto* grading = _postProcessVolume->FindEffect<Engine::ColorGrading>())
        grading->Saturation.Override(saturation);
    else
        LogMissingColorGrading();
}

void PostDeadDelayEventController::LogMissingColorGrading() const {
    FuncError("ColorGrading Not Fount in {0}", _postProcessVolume->Owner().Name());
}

} // namespace Dravik::ZQ
