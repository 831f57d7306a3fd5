#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/controls/Control.h"

namespace Dravik::Engine {

/// Picks a number by dragging. The fill covers that fraction of its parent, and the handle travels across its own.
class Slider : public Control, public IDragListener {
public:
    AuthoredEvent<float> OnValueChanged;

    float Value() const { return _value; }
    /// Clamped to the range, and rounded to the step if there is one.
    void SetValue(float value, Notify notify = Notify::Yes);
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetNormalizedValue(float fraction, Notify notify = Notify::Yes) {
        SetValue(Lerp(_min, _max, fraction), notify);
    }

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max, Notify notify = Notify::Yes);
    /// Zero is stepless, one gives whole numbers.
    void SetStep(float step) { _step = step; }

    /// Where on the screen the handle stands for a fraction of the range.
    Vec2 ScreenPointOf(float fraction) const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    int Axis() const { return _isVertical ? 1 : 0; }
    UIRect& Track() const;
    void ShowValue();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    float _step = 0;
    bool _isVertical = false;
    Ref<SceneObject> _fill;
    Ref<SceneObject> _handle;
};

} // namespace Dravik::Engine
