#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/text/EnumNames.h"

#include <optional>

namespace Dravik::Engine {

enum class ScrollAxes { Vertical, Horizontal, Both };
ZQ_ENUM_NAMES(ScrollAxes, Vertical, Horizontal, Both);

/// Shows a larger child through its rectangle, moved by dragging, flicking and the wheel.
///
/// The content is the first child unless another is named. It starts at the upper left, and along a scrolling axis
/// fits what it holds unless it has a size.
class ScrollView : public Widget, public IDragListener, public IWheelListener {
public:
    /// The normalised position.
    AuthoredEvent<Vec2> OnValueChanged;

    UIRect& Content();
    bool Scrolls(int axis) const;

    /// (0, 0) shows the lower left of the content and (1, 1) the upper right; beyond these while it is overstretched.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    /// In canvas units, rightwards and downwards from the start.
    Vec2 Scrolled();
    void ScrollTo(Vec2 distance);
    /// Glides there, as far as the content reaches.
    void GlideTo(Vec2 distance);
    /// Scrolls just far enough to show something below the content.
    void Reveal(const UIRect& target);
    void StopMovement();

    bool CatchesPointer() const override { return true; }
    void Influence(DrawState& state) override;
    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnDisabled() override;
    /// Called once the content has moved or changed.
    virtual void OnSettled() {}
    /// The content when none is named.
    virtual SceneObject& DefaultContent();

private:
    void LateUpdate() final;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    /// How far it can be scrolled.
    Vec2 Range();
    bool IsAtRest() const;
    void Place(Vec2 distance);
    Vec2 Coast(Vec2 distance, Vec2 range, float seconds);

    Ref<SceneObject> _content;
    ScrollAxes _axes = ScrollAxes::Vertical;
    bool _isElastic = true;
    bool _hasInertia = true;

    struct Grip {
        int PointerId;
        Vec2 Point;
        Vec2 Distance;
    };
    std::optional<Grip> _grip;
    std::optional<Vec2> _glideTarget;
    Vec2 _velocity{0, 0};
    Vec2 _lastDistance{0, 0};
    Vec2 _lastRange{0, 0};
    Vec2 _lastViewSize{0, 0};
    uint32_t _lastVersion = 0;
};

} // namespace Dravik::Engine
