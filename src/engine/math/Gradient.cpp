/*
 * Blends the colours of the two keys around a time, found by binary search in keys that the
 * constructor has sorted.
 */
#include "engine/math/Gradient.h"

namespace Dravik::Engine {

Gradient::Gradient(std::vector<GradientKey> keys) : _keys(std::move(keys)) {
    std::ranges::stable_sort(_keys, {}, &GradientKey::Time);
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    return Gradient(std::vector<GradientKey>{{0, from}, {1, to}});
}

Color Gradient::Evaluate(float time) const {
    if (_keys.empty())
        return Color::White;
    // Of several keys at exactly `time`, the last one given counts, because the search steps past
    // all of them.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &GradientKey::Time);
    if (next == _keys.begin())
        return next->Value;
    if (next == _keys.end())
        return _keys.back().Value;
    const auto previous = std::prev(next);
    return Lerp(previous->Value, next->Value, InverseLerp(previous->Time, next->Time, time));
}

} // namespace Dravik::Engine
