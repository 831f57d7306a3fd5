#pragma once

#include "client/host/ClientNames.h"
#include "client/input/InputSystemConfig.h"
#include "engine/core/Component.h"
#include "engine/input/VirtualControl.h"
#include "engine/ui/pointer/PointerEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasButton;
class AtlasImage;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class JoyStick;

/// A button of the HUD that plays the part of a button of the on-screen device while a finger or the mouse holds it,
/// so that the same actions fire as for keys and pad buttons.
class OnScreenButton final : public Component, public Engine::IPressListener {
public:
    bool IsPressed() const { return _isPressed; }

    void Describe(Schema& schema) override;

private:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDisabled() override;
    void Send(bool pressed);

    std::string _controlPath;
    std::unique_ptr<Engine::VirtualControl> _control;
    int _pointerId = 0;
    bool _isPressed = false;
};

/// The icon of an on-screen action button.
class MobileActionBtn : public Component {
public:
    virtual void SetSpriteName(const std::string& name);
    virtual void SetButtonUsable(bool /*value*/) {}

    void Describe(Schema& schema) override;

protected:
    UI::AtlasImage* ImageTarget();
    /// The button that shows the pressed and disabled looks; may be absent.
    UI::AtlasButton* ButtonTarget();

private:
    Ref<UI::AtlasImage> _imageTarget;
    Ref<UI::AtlasButton> _buttonTarget;
};

/// The interact button: greyed, and its button disabled, while it cannot be used.
class MobileActionBtnInteract final : public MobileActionBtn {
public:
    void SetSpriteName(const std::string& name) override;
    void SetButtonUsable(bool value) override;
    bool Usable() const { return _usable; }

    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _uiEffect;
    Ref<Engine::TweenAnimation> _highlightTween;
    std::string _spriteName;
    bool _usable = true;
};

/// The on-screen controls of a handheld: the joystick, the action buttons and the interact button. On any other
/// device they stay hidden. A set made for the desktop shows the same actions with their keys instead, and only there.
class MobileController final : public Component {
public:
    /// Target types of the interact button.
    static constexpr int32_t TransferPoint = 0;
    static constexpr int32_t ResurrectPoint = 1;

    /// Out of range or missing buttons are ignored.
    void ShowButton(int32_t index, bool visible);
    void SetActionSpriteName(int32_t index, const std::string& spriteName);
    /// The cooldown is in logic frames; its text shows seconds.
    void SetInteractable(bool usable, int32_t targetType, int32_t cooldown);
    JoyStick* LeftJoyStick() const { return _leftJoyStick.Get(); }
    /// Whether this set is made for the kind of device that the game runs on.
    bool SuitsThisDevice() const;

    /// Seconds of a cooldown of logic frames, with one decimal below ten seconds and none from there on.
    static std::string CooldownText(int32_t cooldown);

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;
    /// The player's choices of the joystick, which the settings change at any time.
    void OnPadSizeChanged(float size);
    void OnPadTypeChanged(JoystickType type);
    MobileActionBtn* ButtonAt(int32_t index) const;

    std::vector<Ref<MobileActionBtn>> _actionBtn;
    Ref<MobileActionBtnInteract> _interactButton;
    Ref<Engine::Text> _interactButtonCooldown;
    Ref<JoyStick> _leftJoyStick;
    std::string _grindingSpriteName;
    std::string _resurrectSpriteName;
    bool _isForDesktop = false;
    bool _isListening = false;
};

} // namespace Dravik::ZQ
