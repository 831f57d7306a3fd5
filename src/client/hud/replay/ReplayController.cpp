/*
 * Keeps the state of a replay's remote control and turns buttons, key actions and slider moves
 * into changes of it. Requests for a frame, playing, speed or player go through a setter that
 * stores the value, raises the matching event and then calls Show to refresh the window. Playback
 * flows the other way: LateUpdate takes the current frame from FrameGetter without raising an
 * event. Initialize raises the events for the starting state, so listeners have to be connected
 * before it is called.
 */
#include "client/hud/replay/ReplayController.h"

#include "client/hud/EndGameUI.h"
#include "client/ui/localization/LocalizeUtility.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputActionSet.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>

namespace Dravik::ZQ {

// The two series are pushed in pairs (0.1, 1, 0.2, 2 and so on), and the sort puts them in order.
// Of the 18 steps, indexes 0 to 8 hold 0.1 to 0.9 and indexes 9 to 17 hold 1 to 9, so
// DefaultTimeScaleIndex, 9, is normal speed. Adding slower steps would shift that index.
std::vector<float> ReplayController::TimeScales() {
    std::vector<float> scales;
    for (int32_t step = 1; step <= 9; ++step) {
        scales.push_back(static_cast<float>(step) * 0.1F);
        scales.push_back(static_cast<float>(step));
    }
    std::sort(scales.begin(), scales.end());
    return scales;
}

ReplayController::ReplayController() {
    // The array has to be filled before SetIndex, which clamps to the array's size minus one; on
    // an empty array that upper bound would be -1, below the lower bound.
    _timeScale.Array = TimeScales();
    _timeScale.SetIndex(DefaultTimeScaleIndex);
}

// The handlers point at this object, so they are removed here, while _data still holds the action
// set in which the actions were found.
ReplayController::~ReplayController() {
    _endGameOpenedSubscription.Reset();
    UnbindActions();
}

void ReplayController::Describe(Engine::Schema& schema) {
    Component::Describe(schema);
    schema("Window", _window)("Hint", _hint)("PausedBadge", _pausedBadge)("PlayLabel", _playLabel)(
        "SpeedLabel", _speedLabel)("NameLabel", _nameLabel)("FrameLabel", _frameLabel)("CameraLabel",
                                                                                       _cameraLabel)("Slider", _slider);
    schema.Operation("FastBackward", this, &ReplayController::FastBackward);
    schema.Operation("TogglePlaying", this, &ReplayController::TogglePlaying);
    schema.Operation("FastForward", this, &ReplayController::FastForward);
    schema.Operation("SlowDown", this, &ReplayController::SlowDown);
    schema.Operation("SpeedUp", this, &ReplayController::SpeedUp);
    schema.Operation("PreviousPlayer", this, &ReplayController::PreviousPlayer);
    schema.Operation("NextPlayer", this, &ReplayController::NextPlayer);
}

void ReplayController::Initialize(Data data) {
    _data = std::move(data);
    // The camera data gets a plain pointer; the shared pointer in _data is what keeps the action
    // set alive for it. It is read from _data because the parameter has just been moved from.
    _data.CameraData.InputAsset = _data.InputAsset.get();
    _replayCameraController.Initialize(_data.CameraData);
    // Pointing the cameras at the player again is announcing the player once more.
    _replayCameraController.OnForceToCurrentPlayer.Add([this] { SetPlayerIndex(_playerIndex); });

    FuncDebug("Add _openContorllerInputAction");
    BindActions();
    _endGameOpenedSubscription.Listen(EndGameUI::MsgKeyOpened, this, &ReplayController::OnEndGameOpened);
    if (_slider) {
        _slider->SetStep(1);
        // The upper end is at least 1, so a record with MaxFrame 0 still gives the slider a range
        // of some width.
        _slider->SetRange(0, static_cast<float>(std::max<int64_t>(_data.MaxFrame, 1)), Engine::Notify::No);
        _slider->OnValueChanged.Add(this, &ReplayController::OnSliderChanged);
    }
    _timeScale.Array = TimeScales();

    // The window is closed first, so the Show calls of the setters below return at once. Those
    // setters still raise their events, which puts the listeners at frame 0, paused, at speed 1
    // and on player 0.
    SetIsOpen(false);
    SetFrame(0);
    SetIsPlaying(false);
    SetTimeScaleIndex(DefaultTimeScaleIndex);
    SetPlayerIndex(0);
}

void ReplayController::BindActions() {
    if (!_data.InputAsset)
        return;
    Engine::InputActionSet& actions = *_data.InputAsset;
    // A name the set lacks leaves the pointer null: that key does nothing, the others still work,
    // and UnbindActions skips it.
    const auto bind = [&](Engine::InputAction*& action, std::string_view name, auto method) {
        action = actions.FindAction(name);
        if (action)
            action->Performed.Add(this, method);
    };
    bind(_openContorllerInputAction, "_openContorllerInputAction", &ReplayController::OnOpenAction);
    bind(_playInputAction, "_playInputAction", &ReplayController::OnPlayAction);
    bind(_fastForwardInputAction, "_fastForwardInputAction", &ReplayController::OnFastForwardAction);
    bind(_fastBackwardInputAction, "_fastBackwardInputAction", &ReplayController::OnFastBackwardAction);
    actions.Enable();
}

void ReplayController::UnbindActions() {
    const auto unbind = [&](Engine::InputAction*& action, auto method) {
        if (action)
            action->Performed.Remove(this, method);
        action = nullptr;
    };
    unbind(_openContorllerInputAction, &ReplayController::OnOpenAction);
    unbind(_playInputAction, &ReplayController::OnPlayAction);
    unbind(_fastForwardInputAction, &ReplayController::OnFastForwardAction);
    unbind(_fastBackwardInputAction, &ReplayController::OnFastBackwardAction);
}

void ReplayController::OnOpenAction(const Engine::ActionContext&) {
    SetIsOpen(!_isOpen);
    FuncDebug(FormatText("IsOpen: {0}", _isOpen ? "True" : "False"));
}

// The event goes out on every call, even when clamping leaves the frame as it was. With MaxFrame
// 250, a fast forward from frame 200 asks for 300 and announces 250. The inner max keeps the
// bounds in order should MaxFrame be negative.
void ReplayController::SetFrame(int64_t frame) {
    _frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(_data.MaxFrame, 0));
    OnFrameChange(_frame);
    Show();
}

void ReplayController::SetIsPlaying(bool playing) {
    _isPlaying = playing;
    // Once the result page has opened, _ended keeps the badge hidden even if the replay is paused
    // again.
    if (_pausedBadge)
        _pausedBadge->SetActive(!playing && !_ended);
    OnPlayingChange(_isPlaying);
    Show();
}

void ReplayController::SetTimeScaleIndex(int32_t index) {
    _timeScale.SetIndex(index);
    OnTimeScaleChange(_timeScale.Value());
    Show();
}

void ReplayController::SetPlayerIndex(int32_t index) {
    const auto count = static_cast<int32_t>(_data.Names.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 4
    // players, -1 gives -1, then 3, and 4 gives 0. With no players the index is 0, which avoids a
    // division by zero. There is no test for an unchanged index, because the camera's callback
    // relies on the event being raised again.
    _playerIndex = count == 0 ? 0 : ((index % count) + count) % count;
    OnPlayerIndexChange(_playerIndex);
    Show();
}

const std::string& ReplayController::CurrentName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call; it
    // is used when there are no players.
    static const std::string none;
    return _playerIndex < static_cast<int32_t>(_data.Names.size()) ? _data.Names[static_cast<size_t>(_playerIndex)]
                                                                   : none;
}

void ReplayController::SetIsOpen(bool open) {
    _isOpen = open;
    if (_window)
        _window->SetActive(open);
    if (_hint)
        _hint->SetActive(!open);
    // Show does nothing while the window is closed, so opening it has to fill in the labels after
    // _isOpen is set.
    Show();
}

void ReplayController::OnEndGameOpened() {
    _ended = true;
    if (_hint)
        _hint->SetActive(false);
    if (_pausedBadge)
        _pausedBadge->SetActive(false);
}

// Adding 0.5 before the cut rounds to the nearest frame: 41.6 becomes 42. Changes that arrive
// while Show moves the slider are ignored, as they would otherwise make the replay jump to the
// frame it is already showing.
void ReplayController::OnSliderChanged(const float& value) {
    if (!_showingFrame)
        SetFrame(static_cast<int64_t>(value + 0.5F));
}

void ReplayController::LateUpdate() {
    // The field is set directly: SetFrame would raise OnFrameChange, and the session would be told
    // to jump on every update.
    if (_data.FrameGetter)
        _frame = _data.FrameGetter();
    if (_replayCameraController.IsCameraFree())
        _replayCameraController.UpdateCamera();
    Show();
}

void ReplayController::OnDrag(const Engine::PointerEvent& event) {
    auto* rect = _window ? _window->GetComponent<Engine::UIRect>() : nullptr;
    const auto* canvas = Owner().GetComponent<Engine::Canvas>();
    // The drag is divided by the canvas scale so the window keeps pace with the pointer: a delta
    // of 30 at scale 1.5 moves the offset by 20. The test above keeps a scale of 0 out of the
    // division.
    if (rect && canvas && canvas->ScaleFactor() > 0)
        rect->SetOffset(rect->Offset() + event.Delta / canvas->ScaleFactor());
}

void ReplayController::Show() {
    if (!_isOpen)
        return;
    // The label shows what a press will do, not the present state: bars while playing, an arrow
    // while paused.
    if (_playLabel)
        _playLabel->SetValue(_isPlaying ? "||" : ">");
    if (_speedLabel)
        _speedLabel->SetValue(FormatText("x{0:0.0}", _timeScale.Value()));
    if (_nameLabel)
        _nameLabel->SetValue(CurrentName());
    if (_frameLabel)
        _frameLabel->SetValue(FormatText("{0}/{1}", _frame, _data.MaxFrame));
    if (_cameraLabel)
        _cameraLabel->SetValue(UI::LocalizeUtility::GetLocalize(
            _replayCameraController.IsCameraFree() ? FreeCameraTextID : FollowingTextID));
    if (_slider) {
        // The flag is raised just around SetValue, so OnSliderChanged can tell this write from the
        // player's own move.
        _showingFrame = true;
        _slider->SetValue(static_cast<float>(_frame), Engine::Notify::No);
        _showingFrame = false;
    }
}

} // namespace Dravik::ZQ
