#pragma once

#include "engine/math/Vector.h"

#include <concepts>

namespace Dravik::Engine {

/// What a control or an action reads: up to three numbers, the unused ones zero.
class InputValue {
public:
    InputValue() = default;
    InputValue(float value) : _axes(value, 0, 0) {}
    InputValue(const Vec2& value) : _axes(value, 0) {}
    InputValue(const Vec3& value) : _axes(value) {}

    /// As a float, a Vec2 or a Vec3.
    template <class T>
    T As() const {
        if constexpr (std::same_as<T, float>)
            return _axes.x;
        else
            return T(_axes);
    }

    float Magnitude() const { return Length(_axes); }
    bool IsPressed() const { return Magnitude() >= kPressPoint; }

    bool operator==(const InputValue&) const = default;

    /// How far an analogue control must travel to count as a pressed button.
    static constexpr float kPressPoint = 0.5f;
    /// Lower than the press point, so that a trembling trigger does not fire twice.
    static constexpr float kReleasePoint = 0.375f;

private:
    Vec3 _axes{0, 0, 0};
};

} // namespace Dravik::Engine
