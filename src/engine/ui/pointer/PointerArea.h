#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"

namespace Dravik::Engine {

/// An invisible rectangle that stops the pointer and reports presses: a backdrop that closes a popup, a button to hold.
class PointerArea final : public Widget, public IPressListener {
public:
    AuthoredEvent<const PointerEvent&> OnDown;
    AuthoredEvent<const PointerEvent&> OnUp;
    AuthoredEvent<const PointerEvent&> OnClick;

    bool CatchesPointer() const override { return true; }
    void Describe(Schema& schema) override;

private:
    void OnPointerDown(const PointerEvent& event) override { OnDown(event); }
    void OnPointerUp(const PointerEvent& event) override { OnUp(event); }
    void OnPointerClick(const PointerEvent& event) override { OnClick(event); }
};

} // namespace Dravik::Engine
