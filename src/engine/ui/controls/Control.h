#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::Engine {

class Graphic;

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

/// How a control shows its state: by shading itself and all below it, or not at all.
enum class ControlTransition { ColorTint, None };
ZQ_ENUM_NAMES(ControlTransition, ColorTint, None);

/// Whether setting a control's value from code raises its change event.
enum class Notify : bool { No, Yes };

/// Base of what the player operates. Its whole rectangle catches the pointer.
class Control : public Widget, public IPressListener, public IHoverListener, public ISelectListener {
public:
    /// Its own flag, whatever the groups above it say.
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    /// Whether it would answer the player now.
    bool IsUsable() const;

    ControlState State() const { return _state; }
    ControlTransition Transition() const { return _transition; }
    /// The authored one, or else the first on its object; may be null.
    Graphic* TargetGraphic() const;
    /// Gives it the keyboard.
    void Select();
    void RefreshState();

    bool CatchesPointer() const override { return true; }
    void Influence(DrawState& state) override;
    void Describe(Schema& schema) override;

protected:
    /// Called when it is enabled and whenever the state changes.
    virtual void ShowState(ControlState /*state*/, bool /*instant*/) {}
    bool IsSelected() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnSelected() override { RefreshState(); }
    void OnDeselected() override { RefreshState(); }

private:
    void OnPointerEnter() override;
    void OnPointerExit() override;
    ControlState DeriveState() const;

    bool _isInteractable = true;
    ControlTransition _transition = ControlTransition::ColorTint;
    Ref<Graphic> _targetGraphic;
    Color _highlightedTint{1.08f, 1.08f, 1.08f, 1};
    Color _pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color _disabledTint{0.7f, 0.7f, 0.7f, 0.6f};

    ControlState _state = ControlState::Normal;
    bool _isHovered = false;
    bool _isPressed = false;
};

} // namespace Dravik::Engine
