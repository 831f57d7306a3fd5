/*
 * Each setter resolves its reference to a plain pointer, or passes the reference on, and forwards
 * one call to the widget if it still exists. Nothing is reported back, so a caller cannot tell
 * whether the call took effect.
 */
#pragma once

#include "client/host/ClientNames.h"
#include "client/host/SceneObjectExtension.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

#include <string_view>

/// Setters of widgets that a screen may call after its target has been destroyed: on a target that is gone they do
/// nothing.
namespace Dravik::ZQ::EngineNullCheckExtensions {

inline void SafeSetText(const Ref<Engine::Text>& text, std::string_view value) {
    // Resolved once, so that the test and the call use the same pointer.
    if (Engine::Text* target = text.Get())
        target->SetValue(value);
}

inline void SafeSetColor(const Ref<Engine::Graphic>& graphic, const Color& color) {
    if (Engine::Graphic* target = graphic.Get())
        target->SetTint(color);
}

// Both overloads hand over the reference itself, unresolved, and leave the check for a missing
// target to the host's SetActive.
inline void SafeSetActive(const Ref<SceneObject>& object, bool active) {
    ComponentBehaviourExtension::SetActive(object, active);
}

inline void SafeSetActive(const Ref<Component>& component, bool active) {
    ComponentBehaviourExtension::SetActive(component, active);
}

inline void SafeSetInteractable(const Ref<Engine::Control>& selectable, bool interactable) {
    if (Engine::Control* target = selectable.Get())
        target->SetInteractable(interactable);
}

inline void SafeAddOnClickListener(const Ref<Engine::Button>& button, const Event<>::Handler& listener) {
    if (Engine::Button* target = button.Get())
        target->OnClick.Add(listener);
}

// Goes to the same event that SafeAddOnClickListener adds to. A screen can call it while closing,
// even if its button went first.
inline void SafeRemoveOnClickListener(const Ref<Engine::Button>& button, const Event<>::Handler& listener) {
    if (Engine::Button* target = button.Get())
        target->OnClick.Remove(listener);
}

// The handler receives the toggle's bool, unlike a click handler, which takes no argument.
inline void SafeAddOnValueChangedListener(const Ref<Engine::Toggle>& toggle, const Event<bool>::Handler& listener) {
    if (Engine::Toggle* target = toggle.Get())
        target->OnValueChanged.Add(listener);
}

inline void SafeRemoveOnValueChangedListener(const Ref<Engine::Toggle>& toggle, const Event<bool>::Handler& listener) {
    if (Engine::Toggle* target = toggle.Get())
        target->OnValueChanged.Remove(listener);
}

} // namespace Dravik::ZQ::EngineNullCheckExtensions
