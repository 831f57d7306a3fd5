#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace Dravik::ZQ::LobbyScreens {

/// Adds the handler to a button's clicks when `wire` holds, and takes it off otherwise.
template <typename T, typename Method>
void Bind(const Engine::Ref<Engine::Button>& button, T* target, Method method, bool wire) {
    if (!button)
        return;
    if (wire)
        button->OnClick.Add(target, method);
    else
        button->OnClick.Remove(target, method);
}

/// The same for a toggle's changes of value.
template <typename T, typename Method>
void Bind(const Engine::Ref<Engine::Toggle>& toggle, T* target, Method method, bool wire) {
    if (!toggle)
        return;
    if (wire)
        toggle->OnValueChanged.Add(target, method);
    else
        toggle->OnValueChanged.Remove(target, method);
}

} // namespace Dravik::ZQ::LobbyScreens
