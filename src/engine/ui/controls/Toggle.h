#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/controls/Control.h"

#include <vector>

namespace Dravik::Engine {

class ToggleGroup;

/// A switch, a check box or a tab. It activates one object while it is on, and another while it is off.
class Toggle : public Control {
public:
    AuthoredEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetOn(bool on, Notify notify = Notify::Yes);

    /// The one it was given, or else the nearest above it; may be null.
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    friend class ToggleGroup;

    void SetOnAndNotify(bool on) { SetOn(on); }
    void Switch(bool on, Notify notify);
    void ShowValue();
    void Join(ToggleGroup* group);

    bool _isOn = false;
    Ref<SceneObject> _whenOn;
    Ref<SceneObject> _whenOff;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _joined;
};

/// Lets at most one of its enabled toggles be on. Unless it allows switching off, a click on that one leaves it on.
class ToggleGroup final : public Component {
public:
    bool AllowsSwitchOff() const { return _allowsSwitchOff; }

    void SwitchAllOff(Notify notify = Notify::Yes) { SwitchOffAllBut(nullptr, notify); }

    void Describe(Schema& schema) override;

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle* kept, Notify notify);

    bool _allowsSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Dravik::Engine
