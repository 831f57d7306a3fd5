#pragma once

#include "engine/ui/canvas/Widget.h"

namespace Dravik::Engine {

/// Fades, disables or lets the pointer through its object and all below it. Fading alone does not stop hits.
class CanvasGroup final : public Widget {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { Assign(_alpha, Clamp01(alpha)); }
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

    void Influence(DrawState& state) override;
    void Describe(Schema& schema) override;

private:
    float _alpha = 1;
    bool _isInteractable = true;
    bool _blocksPointer = true;
};

} // namespace Dravik::Engine
