/*
 * Turns a pointer position along a track into a number, and shows it by sizing the fill and moving
 * the handle. A press is treated as the first step of a drag, and both lead through
 * SetNormalizedValue to SetValue, which rounds, clamps, shows and then reports.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/assets/Schema.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {

void Slider::Describe(Schema& schema) {
    Control::Describe(schema);
    schema("Value", _value)("Min", _min)("Max", _max)("Step", _step)("Vertical", _isVertical);
    schema("Fill", _fill)("Handle", _handle)("OnValueChanged", OnValueChanged);
}

void Slider::SetValue(float value, Notify notify) {
    // Steps count from the minimum, and clamping comes last to keep the result in range: from 0 to
    // 10 in steps of 4, 9 becomes 8, while 10 rounds up to 12 and is cut to 10.
    if (_step > 0)
        value = _min + std::round((value - _min) / _step) * _step;
    value = std::max(_min, std::min(_max, value));
    const bool changed = std::exchange(_value, value) != value;
    // Needed even for an unchanged value, whose fraction moves when the range does.
    ShowValue();
    if (changed && notify == Notify::Yes)
        OnValueChanged(value);
}

void Slider::SetRange(float min, float max, Notify notify) {
    _min = min;
    _max = max;
    SetValue(_value, notify);
}

Vec2 Slider::ScreenPointOf(float fraction) const {
    const Rect area = Track().Area();
    Vec2 point = area.Center();
    point[Axis()] = LerpUnclamped(area.Min()[Axis()], area.Max()[Axis()], fraction);
    return Track().LocalToScreen(point);
}

void Slider::OnEnabled() {
    Control::OnEnabled();
    SetValue(_value, Notify::No);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsUsable())
        return;
    const Rect area = Track().Area();
    const Vec2 point = Track().ScreenToLocal(event.Position);
    SetNormalizedValue(InverseLerp(area.Min()[Axis()], area.Max()[Axis()], point[Axis()]));
}

UIRect& Slider::Track() const {
    // The handle is placed as a fraction of its parent, so the pointer must be measured against
    // that same rectangle.
    return _handle && _handle->Parent() ? UIRect::Of(*_handle->Parent()) : LayoutRect();
}

void Slider::ShowValue() {
    Vec2 low{0, 0};
    Vec2 high{1, 1};
    high[Axis()] = NormalizedValue();
    if (_fill)
        UIRect::Of(*_fill).SetRegion(low, high);
    // The handle's region shrinks to a line at the end of the fill: at 0.3 the fill spans 0 to 0.3
    // and the handle 0.3 to 0.3.
    low[Axis()] = high[Axis()];
    if (_handle)
        UIRect::Of(*_handle).SetRegion(low, high);
}

} // namespace Dravik::Engine
