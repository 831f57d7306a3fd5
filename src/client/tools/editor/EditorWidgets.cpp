/*
 * Small widget helpers that put text, callbacks and marker positions onto referenced UI controls.
 * The toggle and button setters record each listener they add, so that RemoveListeners can later
 * detach exactly those and leave other subscribers alone. The frame setter turns a start and an
 * end frame into x offsets along a slider and passes them to its two units, which move a marker
 * and print the number. A reference that resolves to null makes its step do nothing.
 */
#include "client/tools/editor/EditorWidgets.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ::CharacterEditor {

// The two halves are independent: with an empty callback the label still changes, but no listener
// is added.
void ToggleSetter::SetToggle(const std::string& name, std::function<void(bool)> callback) {
    SetToggle(name);
    SetToggle(std::move(callback));
}

void ToggleSetter::SetToggle(const std::string& name) {
    if (auto* text = _toggleName.Get())
        text->SetValue(name);
}

void ToggleSetter::SetToggle(std::function<void(bool)> callback) {
    auto* toggle = _toggle.Get();
    if (!toggle || !callback)
        return;
    // Listeners add up: a second call keeps the earlier callback, so reusing the widget for
    // something else needs RemoveListeners first.
    _listeners.push_back(toggle->OnValueChanged.Add(this, std::move(callback)));
}

void ToggleSetter::RemoveListeners() {
    if (auto* toggle = _toggle.Get()) {
        for (const Delegate<bool>& listener : _listeners)
            toggle->OnValueChanged.Remove(listener);
    }
    // Cleared even when the toggle is gone, since the handles are of no use without it.
    _listeners.clear();
}

void ToggleSetter::Describe(Schema& schema) {
    schema("Toggle", _toggle)("ToggleName", _toggleName);
}

void ButtonSetter::SetButton(const std::string& name, std::function<void()> callback) {
    SetButton(name);
    SetButton(std::move(callback));
}

void ButtonSetter::SetButton(const std::string& name) {
    if (auto* text = _btnName.Get())
        text->SetValue(name);
}

void ButtonSetter::SetButton(std::function<void()> callback) {
    auto* button = _btn.Get();
    if (!button || !callback)
        return;
    // As with the toggle, this adds to earlier callbacks instead of replacing them.
    _listeners.push_back(button->OnClick.Add(this, std::move(callback)));
}

void ButtonSetter::RemoveListeners() {
    if (auto* button = _btn.Get()) {
        for (const Delegate<>& listener : _listeners)
            button->OnClick.Remove(listener);
    }
    _listeners.clear();
}

void ButtonSetter::Describe(Schema& schema) {
    schema("Btn", _btn)("BtnName", _btnName);
}

// The label shows the frame itself, not the offset; y and z are reset to 0.
void FrameSetterUnit::SetFrame(int64_t frameValue, float xPos) {
    if (auto* marker = _frameToggle.Get())
        marker->SetLocalPosition({xPos, 0, 0});
    if (auto* text = _frameValue.Get())
        text->SetValue(std::to_string(frameValue));
}

void FrameSetterUnit::Describe(Schema& schema) {
    schema("FrameToggle", _frameToggle)("FrameValue", _frameValue);
}

// Scales linearly without clamping: with a width of 400, frame 30 of 120 gives 100, and frame 150
// gives 500, past the end. A zero total gives 0 instead of dividing by zero.
float FrameSetter::PositionOf(int64_t frame, float totalFrame) const {
    if (totalFrame == 0)
        return 0;
    return static_cast<float>(frame) / totalFrame * _sliderWidth;
}

void FrameSetter::SetStartFrame(int64_t startFrame, float totalFrame) {
    if (auto* unit = _startFrame.Get())
        unit->SetFrame(startFrame, PositionOf(startFrame, totalFrame));
}

void FrameSetter::SetEndFrame(int64_t endFrame, float totalFrame) {
    if (auto* unit = _endFrame.Get())
        unit->SetFrame(endFrame, PositionOf(endFrame, totalFrame));
}

void FrameSetter::SetFrame(int64_t startFrame, int64_t endFrame, float totalFrame) {
    SetStartFrame(startFrame, totalFrame);
    SetEndFrame(endFrame, totalFrame);
}

// The width must be in the markers' local units, because PositionOf's result becomes their local
// x.
void FrameSetter::Describe(Schema& schema) {
    schema("SliderWidth", _sliderWidth)("StartFrame", _startFrame)("EndFrame", _endFrame);
}

} // namespace Dravik::ZQ::CharacterEditor
