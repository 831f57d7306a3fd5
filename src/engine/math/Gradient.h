#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace Dravik::Engine {

struct GradientKey {
    float Time = 0;
    Color Value = Color::White;

    bool operator==(const GradientKey&) const = default;
};

/// Colours blended linearly between keys, and held beyond the ends. Without keys it is white.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);

    /// From one colour at 0 to another at 1.
    static Gradient Between(const Color& from, const Color& to);

    Color Evaluate(float time) const;
    /// In order of time.
    const std::vector<GradientKey>& Keys() const { return _keys; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientKey> _keys;
};

} // namespace Dravik::Engine
