/*
 * Computes where a rectangle goes from its settings and its parent's area, and moves the object
 * there. PlaceIn works out the geometry, OffsetFrom recognises a move made from outside by
 * comparing the position with _placedAt, and MoveTo applies the result and records it. The setters
 * go through Edit, which places this object at once, while Arrange also works down through the
 * children, settling a parent before what lies in it.
 */
#include "engine/ui/canvas/UIRect.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Dravik::Engine {
namespace {

/// The largest wish among the enabled widgets of an object.
float MeasureContent(const SceneObject& object, auto measure) {
    // Starting from 0, an object without widgets measures 0; wishes of 80 and 120 give 120.
    float length = 0;
    ForEachWidget(object, [&](Widget& widget) { length = std::max(length, measure(widget)); });
    return length;
}

} // namespace

void ReadField(const DataNode& node, Extent& extent) {
    if (node.IsNumber())
        extent = {Extent::Rule::Fixed, node.AsFloat()};
    else if (node.AsString() == "stretch")
        extent = {Extent::Rule::Stretch};
    else if (node.AsString() == "fit")
        extent = {Extent::Rule::Fit};
    else
        node.Fail("expected a number, \"stretch\" or \"fit\"");
}

UIRect& UIRect::Of(SceneObject& object) {
    UIRect* rect = object.GetComponent<UIRect>();
    return rect ? *rect : object.AddComponent<UIRect>();
}

void UIRect::Describe(Schema& schema) {
    schema("Size", _extents)("Width", _extents[kAxisX])("Height", _extents[kAxisY]).Shorthand("Size");
    schema("Anchor", _anchor)("Pivot", _pivot)("Offset", _offset)("Margin", _margin);
    schema("RegionMin", _regionMin)("RegionMax", _regionMax)("Grow", _grow)("IgnoreLayout", _ignoresLayout);
    // Described so that a copy, which starts at the original's position, does not take that for a move.
    schema("PlacedAt", _placedAt);
}

// The order matters: the offset is brought up to date under the old settings first, or a move made
// since the last placement would be lost or measured from the wrong origin. Children are not
// placed here; touching the subtree leaves them to the next layout.
template <typename Change>
void UIRect::Edit(Change change) {
    const Rect parentArea = ParentArea();
    _offset = OffsetFrom(PlaceIn(parentArea));
    change();
    MoveTo(PlaceIn(parentArea));
    Owner().TouchSubtree();
}

void UIRect::Refresh() {
    Edit([] {});
}

Rect UIRect::Area() const {
    return PlaceIn(ParentArea()).Area;
}

void UIRect::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void UIRect::SetExtent(int axis, Extent extent) {
    Extent& current = _extents[static_cast<size_t>(axis)];
    if (current.Kind != extent.Kind || current.Length != extent.Length)
        Edit([&] { current = extent; });
}

Vec2 UIRect::Offset() const {
    // An unmoved object needs no placement, which spares measuring its content and its ancestors.
    return Vec2(Owner().LocalPosition()) == _placedAt ? _offset : OffsetFrom(PlaceIn(ParentArea()));
}

void UIRect::SetOffset(Vec2 offset) {
    if (offset != Offset())
        Edit([&] { _offset = offset; });
}

void UIRect::SetAnchor(Alignment anchor) {
    // The offset is kept and counts from the new anchor, so the object may jump.
    Edit([&] { _anchor = anchor; });
}

Vec2 UIRect::Pivot() const {
    if (_pivot)
        return _pivot->Point;
    const auto along = [&](int axis) {
        return ExtentAlong(axis).Kind == Extent::Rule::Stretch ? 0.5f : _anchor.Point[axis];
    };
    return {along(kAxisX), along(kAxisY)};
}

void UIRect::SetPivot(Alignment pivot) {
    Edit([&] { _pivot = pivot; });
}

void UIRect::SetMargin(const Edges& margin) {
    if (margin != _margin)
        Edit([&] { _margin = margin; });
}

void UIRect::SetRegion(Vec2 min, Vec2 max) {
    if (min == _regionMin && max == _regionMax)
        return;
    Edit([&] {
        _regionMin = min;
        _regionMax = max;
    });
}

float UIRect::PreferredWidth() const {
    if (ExtentAlong(kAxisX).Kind == Extent::Rule::Fixed)
        return ExtentAlong(kAxisX).Length;
    return MeasureContent(Owner(), [](Widget& widget) { return widget.PreferredWidth(); });
}

float UIRect::PreferredHeight(float width) const {
    if (ExtentAlong(kAxisY).Kind == Extent::Rule::Fixed)
        return ExtentAlong(kAxisY).Length;
    // An axis that stretches asks for the height of its content, just as one that fits does.
    return MeasureContent(Owner(), [&](Widget& widget) { return widget.PreferredHeight(width); });
}

Rect UIRect::ScreenArea() const {
    return TransformedBounds(Area(), Owner().LocalToWorld());
}

Vec2 UIRect::ScreenToLocal(Vec2 screenPoint) const {
    // An object scaled to nothing answers with its origin, whereas ContainsScreenPoint answers
    // false.
    return ToLocalPlane(screenPoint, Owner().LocalToWorld()).value_or(Vec2(0));
}

Vec2 UIRect::LocalToScreen(Vec2 localPoint) const {
    return Owner().PointToWorld({localPoint, 0});
}

bool UIRect::ContainsScreenPoint(Vec2 screenPoint) const {
    // Tested in the object's own plane, so a turned rectangle is hit by its true shape and not by
    // the bounds that ScreenArea gives.
    const auto local = ToLocalPlane(screenPoint, Owner().LocalToWorld());
    return local && Area().Contains(*local);
}

Vec2 UIRect::OffsetAt(Vec2 screenPoint) const {
    const SceneObject* parent = Owner().Parent();
    const Vec2 local = parent ? ToLocalPlane(screenPoint, parent->LocalToWorld()).value_or(Vec2(0)) : screenPoint;
    // Origin excludes the offset, so the difference is the whole new offset and not a change to
    // the current one.
    return local - PlaceIn(ParentArea()).Origin;
}

void UIRect::Arrange() {
    ArrangeIn(ParentArea());
}

Rect UIRect::ParentArea() const {
    const SceneObject* parent = Owner().Parent();
    // A rectangle that covers the screen or has a slot is placed without its parent's area, so
    // none is worked out.
    if (!parent || _screenSize || _slot)
        return {};
    const UIRect* rect = parent->GetComponent<UIRect>();
    if (!rect)
        return {};
    // A newcomer to a layout is about to get a slot. Measuring all its siblings now would make filling a list
    // quadratic.
    const bool awaitsSlot = !_ignoresLayout && rect->_arranged.Width > 0 && parent->GetComponent<LayoutGroup>();
    return awaitsSlot ? rect->_arranged : rect->Area();
}

UIRect::Placement UIRect::PlaceIn(const Rect& parentArea) const {
    if (_screenSize)
        return {Vec2(0), Rect::FromMinSize(*_screenSize * -0.5f, *_screenSize)};

    const Rect fraction = Rect::FromMinMax(parentArea.Min() + parentArea.Size() * _regionMin,
                                           parentArea.Min() + parentArea.Size() * _regionMax);
    const Rect region = _margin.Shrink(_slot.value_or(fraction));
    const Vec2 pivot = Pivot();
    const auto fills = [&](int axis) { return _slot || ExtentAlong(axis).Kind == Extent::Rule::Stretch; };

    // Margins wider than the region leave a length of 0 instead of a negative one.
    Vec2 size = glm::max(region.Size(), Vec2(0));
    if (!fills(kAxisX))
        size.x = PreferredWidth();
    // Height follows width because the content is asked how high it is at that width.
    if (!fills(kAxisY))
        size.y = PreferredHeight(size.x);

    // On a filled axis the pivot's own point is taken, which makes the rectangle flush with the
    // region. Otherwise the anchor counts: in a region from -90 to 90, a width of 50 anchored at x
    // = 1 puts the origin at 90, and with the pivot following the anchor the rectangle spans -50
    // to 0 from there.
    const Vec2 point{fills(kAxisX) ? pivot.x : _anchor.Point.x, fills(kAxisY) ? pivot.y : _anchor.Point.y};
    return {region.Min() + region.Size() * point, Rect::FromMinSize(-size * pivot, size)};
}

Vec2 UIRect::OffsetFrom(const Placement& placement) const {
    const Vec2 position = Owner().LocalPosition();
    // A slot decides for itself: otherwise an object that was reset on its way into a list would stay out of line.
    const bool wasMoved = position != _placedAt && !_screenSize && !_slot;
    // With an origin at 100 and an offset of 10 the object stands at 110; moved to 130, its offset
    // becomes 30.
    return wasMoved ? position - placement.Origin : _offset;
}

void UIRect::MoveTo(const Placement& placement) {
    if (_screenSize)
        return;
    _placedAt = placement.Origin + _offset;
    const Vec3 position{_placedAt, Owner().LocalPosition().z};
    if (position != Owner().LocalPosition())
        Owner().SetLocalPosition(position);
}

// The offset has to be taken before MoveTo overwrites the position, and _arranged set before the
// children, which are placed in it.
void UIRect::ArrangeIn(const Rect& parentArea) {
    const Placement placement = PlaceIn(parentArea);
    _offset = OffsetFrom(placement);
    MoveTo(placement);
    _arranged = placement.Area;
    ArrangeChildren();
}

// MoveTo skips a canvas that covers the screen, so _placedAt still holds its own place. Returning
// there keeps the position on the screen from being taken for a move.
void UIRect::StopCoveringScreen() {
    _screenSize.reset();
    Owner().SetLocalPosition({_placedAt, 0});
    Owner().SetLocalScale(Vec3(1));
}

void UIRect::ArrangeChildren() {
    LayoutGroup* layout = nullptr;
    bool hasFlatChildren = true;
    ForEachWidget(Owner(), [&](Widget& widget) {
        hasFlatChildren &= widget.HasFlatChildren();
        if (!layout)
            layout = dynamic_cast<LayoutGroup*>(&widget);
    });
    // One enabled widget whose content is not flat is enough to leave all children unplaced.
    if (!hasFlatChildren)
        return;
    if (layout)
        layout->AssignSlots(_arranged);

    for (SceneObject* child : Owner().Children()) {
        if (!child->IsActiveSelf())
            continue;
        UIRect& rect = Of(*child);
        if (rect._screenSize)
            rect.StopCoveringScreen();
        // A slot left by a layout that is gone or disabled, or that the child ignores, would
        // otherwise keep overriding the child's own settings.
        if (!layout || rect._ignoresLayout)
            rect._slot.reset();
        rect.ArrangeIn(_arranged);
    }
}

} // namespace Dravik::Engine
