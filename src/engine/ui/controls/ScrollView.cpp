/*
 * Moves a content rectangle behind a clipping view. Place turns a scrolled distance into the
 * content's offset, and dragging, gliding, coasting and calls from code all end there. The wheel
 * merely sets a glide target, and a drag holds a grip; LateUpdate advances glide, coasting and
 * spring in unscaled time, or measures the velocity while gripped. It then calls OnSettled and
 * raises OnValueChanged if the position or the range has changed.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {
namespace {

constexpr float kUnitsPerNotch = 120;
/// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kSpring = 14;
constexpr float kVelocitySmoothing = 20;
/// In canvas units and units per second.
constexpr float kRestDistance = 0.5f;
constexpr float kRestSpeed = 10;
/// The furthest that a drag stretches past an end.
constexpr float kLongestStretch = 240;

/// Between scrolled distances and offsets, whose y is up.
constexpr Vec2 kToOffset{-1, 1};

// Exponential in time, so two short frames decay as much as one long frame of the same total.
float Decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

Vec2 Approach(Vec2 from, Vec2 to, float seconds) {
    // Decay alone would never quite arrive, so the last half unit is jumped; Coast's test for
    // having reached its target depends on that. From 100 towards 0, a step of 0.05 s leaves 100 *
    // exp(-0.7), about 50.
    return Distance(from, to) < kRestDistance ? to : to + (from - to) * Decay(kSpring, seconds);
}

Vec2 Within(Vec2 distance, Vec2 range) {
    return glm::clamp(distance, Vec2(0), range);
}

} // namespace

void ScrollView::Describe(Schema& schema) {
    schema("Content", _content)("Axes", _axes)("Elastic", _isElastic)("Inertia", _hasInertia).Shorthand("Axes");
    schema("OnValueChanged", OnValueChanged);
}

void ScrollView::Awake() {
    UIRect& content = Content();
    for (const int axis : {kAxisX, kAxisY}) {
        if (Scrolls(axis) && content.ExtentAlong(axis).Kind == Extent::Rule::Stretch)
            content.SetExtent(axis, {Extent::Rule::Fit});
    }
    // Scrolling axes are anchored at the left and the top, from where the distances count; the
    // other axis keeps its own anchor.
    content.SetAnchor({{Scrolls(kAxisX) ? 0 : content.Anchor().x, Scrolls(kAxisY) ? 1 : content.Anchor().y}});
}

void ScrollView::OnDisabled() {
    _grip.reset();
    StopMovement();
}

UIRect& ScrollView::Content() {
    if (!_content)
        _content = &DefaultContent();
    return UIRect::Of(*_content);
}

SceneObject& ScrollView::DefaultContent() {
    return Owner().ChildCount() > 0 ? Owner().Child(0) : SceneObject::Create("Content", &Owner());
}

bool ScrollView::Scrolls(int axis) const {
    return _axes != (axis == kAxisX ? ScrollAxes::Vertical : ScrollAxes::Horizontal);
}

Vec2 ScrollView::Range() {
    // Content of 500 with margins totalling 20 in a view of 300 can scroll by 220. Content that
    // fits gives 0, and so does an axis that does not scroll.
    const Vec2 excess = Content().Size() + Content().Margin().Total() - LayoutRect().Size();
    return glm::max(excess, Vec2(0)) * Vec2(Scrolls(kAxisX), Scrolls(kAxisY));
}

Vec2 ScrollView::Scrolled() {
    return Content().Offset() * kToOffset * Vec2(Scrolls(kAxisX), Scrolls(kAxisY));
}

void ScrollView::Place(Vec2 distance) {
    const glm::bvec2 scrolls{Scrolls(kAxisX), Scrolls(kAxisY)};
    // Chosen per axis: one that does not scroll keeps the offset it has.
    Content().SetOffset(glm::mix(Content().Offset(), distance * kToOffset, scrolls));
}

Vec2 ScrollView::NormalizedPosition() {
    const Vec2 range = Range();
    const Vec2 distance = Scrolled();
    // Without a range to divide by, the result is that of the start, (0, 1). Otherwise y is
    // flipped: 50 down a range of 200 gives 0.75.
    return {range.x > 0 ? distance.x / range.x : 0, range.y > 0 ? 1 - distance.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    ScrollTo(Range() * Vec2{position.x, 1 - position.y});
}

void ScrollView::ScrollTo(Vec2 distance) {
    StopMovement();
    Place(Within(distance, Range()));
}

void ScrollView::GlideTo(Vec2 distance) {
    StopMovement();
    _glideTarget = Within(distance, Range());
}

void ScrollView::Reveal(const UIRect& target) {
    UIRect& view = LayoutRect();
    view.Arrange();
    const Rect onScreen = target.ScreenArea();
    // These measure how far the target sticks out at the lower left (negative) and the upper right
    // (positive); both are zero if it is in view. A target 30 below the bottom edge gives before.y
    // = -30, and the distance grows by 30.
    const Vec2 before = glm::min(view.ScreenToLocal(onScreen.Min()) - view.Area().Min(), Vec2(0));
    const Vec2 beyond = glm::max(view.ScreenToLocal(onScreen.Max()) - view.Area().Max(), Vec2(0));
    ScrollTo(Scrolled() - (before + beyond) * kToOffset);
}

void ScrollView::StopMovement() {
    _velocity = {0, 0};
    _glideTarget.reset();
}

void ScrollView::Influence(DrawState& state) {
    ClipTo(state, state.Area);
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    // The longer direction of travel decides, so a mostly sideways drag is declined by a vertical
    // view.
    const Vec2 travel = glm::abs(event.Position - event.PressPosition);
    return Scrolls(travel.x > travel.y ? kAxisX : kAxisY);
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    StopMovement();
    // Taken at the press position, so the travel made before the drag began still counts.
    _grip = Grip{event.PointerId, LayoutRect().ScreenToLocal(event.PressPosition), Scrolled()};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_grip || _grip->PointerId != event.PointerId)
        return;
    const Vec2 wanted = _grip->Distance + (LayoutRect().ScreenToLocal(event.Position) - _grip->Point) * kToOffset;
    const Vec2 allowed = Within(wanted, Range());
    const Vec2 excess = wanted - allowed;
    // Resistance grows with the excess: small ones move the content by about half, 480 moves it by
    // 120, and 240 is approached but not reached.
    const Vec2 stretch = excess * kLongestStretch / (glm::abs(excess) + 2 * kLongestStretch);
    Place(_isElastic ? allowed + stretch : allowed);
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (_grip && _grip->PointerId == event.PointerId)
        _grip.reset();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    Vec2 notches{event.Delta.x, -event.Delta.y};
    if (!Scrolls(kAxisY))
        notches.x += notches.y;
    // Builds on a pending target, so that quick notches add up instead of restarting from where
    // the glide has got to.
    GlideTo(_glideTarget.value_or(Scrolled()) + notches * kUnitsPerNotch);
}

Vec2 ScrollView::Coast(Vec2 distance, Vec2 range, float seconds) {
    if (_glideTarget) {
        // Clamped again, as the range may have shrunk since the target was set.
        const Vec2 target = Within(*_glideTarget, range);
        distance = Approach(distance, target, seconds);
        if (distance == target)
            _glideTarget.reset();
        return distance;
    }

    // Past an end the velocity dies at a rate of 28 instead of 3, so a flick does not fight the
    // spring for long.
    const bool isOverstretched = distance != Within(distance, range);
    _velocity *= Decay(isOverstretched ? 2 * kSpring : kFriction, seconds);
    // Cut to exactly zero, which IsAtRest tests for.
    if (!_hasInertia || Length(_velocity) < kRestSpeed)
        _velocity = {0, 0};
    distance += _velocity * seconds;
    return _isElastic ? Approach(distance, Within(distance, range), seconds) : Within(distance, range);
}

bool ScrollView::IsAtRest() const {
    return !_grip && !_glideTarget && _velocity == Vec2(0) && Owner().SubtreeVersion() == _lastVersion &&
           LayoutRect().Size() == _lastViewSize;
}

void ScrollView::LateUpdate() {
    if (IsAtRest())
        return;
    // Recorded before the content is placed, so that a version raised by this frame's own movement
    // counts as a change in the next; a spring back without velocity relies on that.
    _lastVersion = Owner().SubtreeVersion();
    _lastViewSize = LayoutRect().Size();

    const float seconds = Time::UnscaledDelta();
    const Vec2 range = Range();
    // A gripped content is placed by OnDrag, so here its speed is just sampled. At 1/60 s the old
    // velocity keeps exp(-1/3), about 72 percent, which evens out jerky input before a flick.
    if (!_grip)
        Place(Coast(Scrolled(), range, seconds));
    else if (seconds > 0)
        _velocity = Lerp((Scrolled() - _lastDistance) / seconds, _velocity, Decay(kVelocitySmoothing, seconds));

    // Comes before the event, so that its listeners find a derived list already filled for the new
    // position.
    OnSettled();
    const bool hasMoved = Scrolled() != _lastDistance || range != _lastRange;
    _lastDistance = Scrolled();
    _lastRange = range;
    if (hasMoved)
        OnValueChanged(NormalizedPosition());
}

} // namespace Dravik::Engine
