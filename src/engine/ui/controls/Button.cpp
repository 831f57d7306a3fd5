/*
 * Raises OnClick for a pointer click, a call from code or the "Click" operation, provided the
 * control is usable.
 */
#include "engine/ui/controls/Button.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void Button::Click() {
    if (IsUsable())
        OnClick();
}

void Button::Describe(Schema& schema) {
    Control::Describe(schema);
    schema("OnClick", OnClick).Shorthand("OnClick").Operation("Click", this, &Button::Click);
}

} // namespace Dravik::Engine
