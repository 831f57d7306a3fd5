#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/input/InputAction.h"

#include <string>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

/// Shows beside a HUD element the key bound to an action: its icon when the configuration has one for the binding,
/// else its name. It looks again each time it shows and whenever a binding changes; a handheld, played by touch, shows
/// no keys.
class UIHotKey final : public Component {
public:
    /// Resolved once; none when the input manager has no action of that name.
    Engine::InputAction* InputAction();
    void CheckHotKey();
    void UpdateHotKey();

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnBindingChanged(const std::string& actionName);
    void ShowNothing();

    std::string _actionReference;
    Ref<UI::AtlasImage> _image;
    Ref<Engine::Text> _text;
    int _controlBindingIndex = -1;
    Engine::InputAction* _inputAction = nullptr;
    bool _isResolved = false;
    std::string _device;
    bool _isListening = false;
};

/// The binding of the action's first control, or of the composite it is a part of; -1 without controls.
int HotKeyBindingIndex(const Engine::InputAction& action);

} // namespace Dravik::ZQ
