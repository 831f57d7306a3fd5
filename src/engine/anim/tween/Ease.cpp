#include "engine/anim/tween/Ease.h"

#include "engine/math/Scalar.h"

namespace Dravik::Engine {
namespace {

// Each shape is given in its "in" form; the other two are reflections of it.
using Shape = float (*)(float);

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Expo(float t) {
    return std::exp2(10 * (t - 1));
}
float Elastic(float t) {
    return Expo(t) * std::cos((1 - t) * 2 * kPi / 0.3f);
}

float Back(float t) {
    constexpr float kTenPercentOvershoot = 1.70158f;
    return t * t * (t + kTenPercentOvershoot * (t - 1));
}

/// Parabolic hops, each twice as long and four times as high as the one before; the last stops at its peak.
float Bounce(float t) {
    const float time = t * 2.75f;
    float start = 0;
    float halfLength = 0.125f;
    while (halfLength < 1 && time > start + 2 * halfLength) {
        start += 2 * halfLength;
        halfLength *= 2;
    }
    return Quad(halfLength) - Quad(time - start - halfLength);
}

float Out(Shape shape, float t) {
    return 1 - shape(1 - t);
}
float InOut(Shape shape, float t) {
    return t < 0.5f ? shape(2 * t) / 2 : 1 - shape(2 - 2 * t) / 2;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0 || t >= 1)
        return Clamp01(t);
    switch (ease) {
    case Ease::Linear: break;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InExpo: return Expo(t);
    case Ease::OutExpo: return Out(Expo, t);
    case Ease::InOutExpo: return InOut(Expo, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(Back, t);
    case Ease::OutElastic: return Out(Elastic, t);
    case Ease::OutBounce: return Out(Bounce, t);
    }
    return t;
}

} // namespace Dravik::Engine
