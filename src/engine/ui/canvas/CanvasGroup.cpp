/*
 * Folds a group's alpha and pointer setting into the state handed down while a canvas is walked,
 * and tells the controls below directly when interactability changes.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/assets/Schema.h"
#include "engine/ui/controls/Control.h"

namespace Dravik::Engine {

void CanvasGroup::SetInteractable(bool interactable) {
    if (!Assign(_isInteractable, interactable))
        return;
    for (Control* control : Owner().FindAllInChildren<Control>())
        control->RefreshState();
}

// Nested groups combine: two at alpha 0.5 leave 0.25, and a group further down cannot take back
// the pointer that one above lets through.
void CanvasGroup::Influence(DrawState& state) {
    state.Tint.A *= _alpha;
    state.TakesPointer &= _blocksPointer;
}

void CanvasGroup::Describe(Schema& schema) {
    schema("Alpha", _alpha)("Interactable", _isInteractable)("BlocksPointer", _blocksPointer).Shorthand("Alpha");
    schema.Operation("SetAlpha", this, &CanvasGroup::SetAlpha);
    schema.Operation("SetInteractable", this, &CanvasGroup::SetInteractable);
    schema.Operation("SetBlocksPointer", this, &CanvasGroup::SetBlocksPointer);
}

} // namespace Dravik::Engine
