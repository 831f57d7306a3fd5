#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Delegate.h"

#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Text;
class Toggle;
} // namespace Dravik::Engine

namespace Dravik::ZQ::CharacterEditor {

/// A labelled toggle whose run-time listeners can all be taken off at once.
class ToggleSetter final : public Component {
public:
    Engine::Toggle* Toggle() const { return _toggle.Get(); }
    void SetToggle(const std::string& name, std::function<void(bool)> callback);
    void SetToggle(const std::string& name);
    void SetToggle(std::function<void(bool)> callback);
    void RemoveListeners();

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override { RemoveListeners(); }

private:
    Ref<Engine::Toggle> _toggle;
    Ref<Engine::Text> _toggleName;
    std::vector<Delegate<bool>> _listeners;
};

/// A labelled button whose run-time listeners can all be taken off at once.
class ButtonSetter final : public Component {
public:
    Engine::Button* Button() const { return _btn.Get(); }
    void SetButton(const std::string& name, std::function<void()> callback);
    void SetButton(const std::string& name);
    void SetButton(std::function<void()> callback);
    void RemoveListeners();

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override { RemoveListeners(); }

private:
    Ref<Engine::Button> _btn;
    Ref<Engine::Text> _btnName;
    std::vector<Delegate<>> _listeners;
};

/// One marker over the timeline with its frame written beside it.
class FrameSetterUnit final : public Component {
public:
    void SetFrame(int64_t frameValue, float xPos);

    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _frameToggle;
    Ref<Engine::Text> _frameValue;
};

/// A start and an end marker placed at their frames' share of the timeline's width.
class FrameSetter final : public Component {
public:
    void SetStartFrame(int64_t startFrame, float totalFrame);
    void SetEndFrame(int64_t endFrame, float totalFrame);
    void SetFrame(int64_t startFrame, int64_t endFrame, float totalFrame);

    void Describe(Schema& schema) override;

private:
    /// An action of no length has nothing to measure against: its markers stand at the start.
    float PositionOf(int64_t frame, float totalFrame) const;

    float _sliderWidth = 0;
    Ref<FrameSetterUnit> _startFrame;
    Ref<FrameSetterUnit> _endFrame;
};

} // namespace Dravik::ZQ::CharacterEditor
