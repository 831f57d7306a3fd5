#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/controls/Control.h"

namespace Dravik::Engine {

/// Raises an event when it is pressed and released.
class Button : public Control {
public:
    AuthoredEvent<> OnClick;

    /// As if the player had; nothing happens unless it is usable.
    void Click();

    void Describe(Schema& schema) override;

protected:
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

} // namespace Dravik::Engine
