/*
 * Derives its ranges, points and rotations from Value, which draws from the replacement source if
 * one is set and otherwise from a Mersenne Twister. Both live in one static generator, created on
 * first use. Changing the number or order of draws changes what a given seed produces.
 */
#include "engine/math/ViewRandom.h"

#include <random>

namespace Dravik::Engine::ViewRandom {
namespace {

struct Generator {
    std::mt19937 BuiltIn{std::random_device{}()};
    Source Replacement;
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

Vec2 OnUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

void SetSource(Source source) {
    TheGenerator().Replacement = std::move(source);
}

void Seed(uint32_t seed) {
    TheGenerator() = {std::mt19937(seed), {}};
}

float Value() {
    Generator& generator = TheGenerator();
    if (generator.Replacement)
        return generator.Replacement();
    // A float holds 24 bits; with more, rounding could reach 1.
    return static_cast<float>(generator.BuiltIn() >> 8) * 0x1p-24f;
}

float Range(float min, float max) {
    return Lerp(min, max, Value());
}

int Range(int min, int max) {
    if (max <= min)
        return min;
    const int64_t count = int64_t{max} - min;
    // Range(2, 5) with a draw of 0.9 gives 2.7, cut to 2, hence 4. The cap below keeps the result
    // under `max` even if a source returns 1.
    const auto offset = static_cast<int64_t>(static_cast<double>(count) * Value());
    return static_cast<int>(min + std::min(offset, count - 1));
}

Vec3 InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // becomes 0.5.
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Vec3 OnUnitSphere() {
    // Slices of equal height cover equal areas of a sphere, so an even height gives even points.
    const float height = Range(-1.0f, 1.0f);
    return FromXZ(OnUnitCircle() * std::sqrt(1 - height * height), height);
}

Quat Rotation() {
    const Quat roll = AngleAxis(Range(0.0f, 360.0f), kForward);
    return LookRotation(OnUnitSphere()) * roll;
}

} // namespace Dravik::Engine::ViewRandom
