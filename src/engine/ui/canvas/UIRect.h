#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/canvas/Alignment.h"
#include "engine/ui/mesh/Edges.h"

#include <array>
#include <optional>

namespace Dravik::Engine {

/// Indices of the two axes in a Vec2.
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;

/// How a rectangle gets its length along one axis. In content: a number, "stretch" or "fit".
struct Extent {
    enum class Rule { Stretch, Fixed, Fit };

    Rule Kind = Rule::Stretch;
    float Length = 0;
};

void ReadField(const DataNode& node, Extent& extent);

/// The rectangle of an object on a canvas, in canvas units.
///
/// It is placed in a region, which is its parent's rectangle (or a fraction of it, or the slot that a layout gives it)
/// less the margin. Along an axis without a size it fills the region; with one it sits at the anchor. The offset moves
/// it from there. The object's origin is the pivot, and moving the object moves the offset along.
class UIRect final : public Component {
public:
    /// Adds one, which fills its parent, to an object that has none.
    static UIRect& Of(SceneObject& object);

    /// Relative to the pivot.
    Rect Area() const;
    Vec2 Size() const { return Area().Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetExtent(kAxisX, {Extent::Rule::Fixed, width}); }
    void SetHeight(float height) { SetExtent(kAxisY, {Extent::Rule::Fixed, height}); }
    const Extent& ExtentAlong(int axis) const { return _extents[static_cast<size_t>(axis)]; }
    void SetExtent(int axis, Extent extent);

    /// From the anchor to the pivot; y is up.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);

    Vec2 Anchor() const { return _anchor.Point; }
    void SetAnchor(Alignment anchor);
    /// The anchor, unless it was set; the middle along an axis that stretches.
    Vec2 Pivot() const;
    void SetPivot(Alignment pivot);
    const Edges& Margin() const { return _margin; }
    void SetMargin(const Edges& margin);
    /// The region as fractions of the parent.
    Vec2 RegionMin() const { return _regionMin; }
    Vec2 RegionMax() const { return _regionMax; }
    void SetRegion(Vec2 min, Vec2 max);

    /// Its share of the room left over in a row or a column.
    float Grow() const { return _grow; }
    bool IgnoresLayout() const { return _ignoresLayout; }

    /// What it asks of a layout, without the margin: its fixed length, or else that of its content.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;

    /// World positions on a canvas are screen pixels.
    Rect ScreenArea() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    Vec2 LocalToScreen(Vec2 localPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// The offset that would put the pivot on that point.
    Vec2 OffsetAt(Vec2 screenPoint) const;

    /// Lays out this rectangle and all below it now, instead of at the end of the frame.
    void Arrange();

    void Describe(Schema& schema) override;

private:
    friend class Canvas;
    friend class LayoutGroup;

    struct Placement {
        /// In the parent's space, before the offset.
        Vec2 Origin;
        Rect Area;
    };

    void Awake() override { Refresh(); }

    Rect ParentArea() const;
    Placement PlaceIn(const Rect& parentArea) const;
    Vec2 OffsetFrom(const Placement& placement) const;
    void MoveTo(const Placement& placement);
    void ArrangeIn(const Rect& parentArea);
    void ArrangeChildren();
    /// For a root canvas that has been put under another.
    void StopCoveringScreen();
    /// Takes over a move of the object, applies `change` and moves the object to match.
    template <typename Change>
    void Edit(Change change);
    void Refresh();

    std::array<Extent, 2> _extents;
    Alignment _anchor;
    std::optional<Alignment> _pivot;
    Vec2 _offset{0, 0};
    Edges _margin;
    Vec2 _regionMin{0, 0};
    Vec2 _regionMax{1, 1};
    float _grow = 0;
    bool _ignoresLayout = false;

    /// Where the object was last put. If it is elsewhere, somebody moved it.
    Vec2 _placedAt{0, 0};
    /// Given by a layout on the parent, in the parent's space.
    std::optional<Rect> _slot;
    /// Set on a root canvas, which the screen sizes and places.
    std::optional<Vec2> _screenSize;
    /// As of the last arrangement.
    Rect _arranged;
};

} // namespace Dravik::Engine
