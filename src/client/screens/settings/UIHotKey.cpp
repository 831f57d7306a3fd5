/*
 * Shows the key of one input action as an icon or as text. Enabling the component subscribes it to
 * binding changes and runs CheckHotKey, which finds the device and binding of the action's first
 * control and passes them on to UpdateHotKey through fields. Disabling ends the subscription. The
 * action is looked up on first need and then kept.
 */
#include "client/screens/settings/UIHotKey.h"

#include "client/input/InputSystemManager.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/assets/Schema.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ {

int HotKeyBindingIndex(const Engine::InputAction& action) {
    const auto controls = action.Controls();
    if (controls.empty())
        return -1;
    // A control that matches no binding falls back to the first one.
    int index = action.FindBindingIndex(*controls.front()).value_or(0);
    // Parts follow their composite in the binding list, so stepping back reaches it: from part 4
    // of a composite at 2, the index goes 4, 3, 2.
    while (index > 0 && action.Binding(index).IsPart)
        --index;
    return index;
}

void UIHotKey::Describe(Schema& schema) {
    schema("ActionReference", _actionReference)("Image", _image)("Text", _text)("ControlBindingIndex",
                                                                                _controlBindingIndex);
}

namespace {

// The input manager comes with the input configuration; before that there is nothing to show.
auto Manager() {
    return InputSystemUtility::Config() ? InputSystemManager::Instance() : InputSystemManager::Existing();
}

} // namespace

Engine::InputAction* UIHotKey::InputAction() {
    if (_isResolved)
        return _inputAction;
    // Without a manager nothing is marked as resolved, so a later call tries again. Once there is
    // one, the result is kept even when no action was found.
    const auto manager = Manager();
    if (!manager)
        return nullptr;
    _isResolved = true;
    manager->GetInputAction(_actionReference, _inputAction);
    return _inputAction;
}

void UIHotKey::OnEnabled() {
    // On a handheld the object switches itself off before it subscribes to anything.
    if (Engine::DeviceInfo::Query().IsHandheld) {
        Owner().SetActive(false);
        return;
    }
    // If the manager is not there yet, the flag stays false and the next enabling tries again. The
    // flag also keeps the handler from being added twice.
    if (const auto manager = Manager(); manager && !_isListening) {
        manager->OnBindingChanged.Add(this, &UIHotKey::OnBindingChanged);
        _isListening = true;
    }
    CheckHotKey();
}

void UIHotKey::OnDisabled() {
    if (!_isListening)
        return;
    _isListening = false;
    // When no manager exists there is nothing left to unsubscribe from.
    if (const auto manager = InputSystemManager::Existing())
        manager->OnBindingChanged.Remove(this, &UIHotKey::OnBindingChanged);
}

void UIHotKey::OnBindingChanged(const std::string& /*actionName*/) {
    // A key taken from another action moves that action's key as well, so every hint looks again.
    CheckHotKey();
}

void UIHotKey::ShowNothing() {
    if (_image)
        _image->Owner().SetActive(false);
    if (_text)
        _text->Owner().SetActive(false);
}

void UIHotKey::CheckHotKey() {
    Engine::InputAction* action = InputAction();
    if (!action || action->Controls().empty()) {
        ShowNothing();
        return;
    }
    // UpdateHotKey needs this name to look up the key's text, so it is set before that call.
    _device = action->Controls().front()->Device().Name();
    _controlBindingIndex = HotKeyBindingIndex(*action);
    UpdateHotKey();
}

void UIHotKey::UpdateHotKey() {
    Engine::InputAction* action = InputAction();
    // A negative index names no binding and must not reach the calls below.
    if (!action || _controlBindingIndex < 0)
        return;
    const InputSystemConfig* config = InputSystemUtility::Config();
    std::string sprite;
    if (config && config->GetHotKeySpriteName(action->Binding(_controlBindingIndex).EffectivePath(), sprite)) {
        if (_image) {
            _image->SetSpriteName(sprite);
            _image->Owner().SetActive(true);
        }
        if (_text)
            _text->Owner().SetActive(false);
        return;
    }
    // The binding's display name is the fallback, kept when there is no configuration or the
    // configuration has no text id for this key on this device.
    const std::string display = action->BindingDisplayName(_controlBindingIndex);
    int32_t id = 0;
    std::string text = display;
    if (config && config->GetKeyTextID(_device, display, id))
        UI::LocalizeUtility::TryGetLocalize(id, text);
    if (_text) {
        _text->SetValue(text);
        _text->Owner().SetActive(true);
    }
    if (_image)
        _image->Owner().SetActive(false);
}

} // namespace Dravik::ZQ
