/*
 * Turns authored ranges and emitter shapes into random values for one newborn particle, and lists
 * the authored fields for the schema. Results are in the emitter's own space, around its origin
 * with Y up; placing them in the world is left to the caller.
 */
#include "engine/render/particles/ParticleSettings.h"

#include "engine/assets/Schema.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace Dravik::Engine {

float RandomRange::Pick() const {
    // Equal ends return at once, so a fixed value draws no random number.
    return Min == Max ? Min : ViewRandom::Range(Min, Max);
}

void ReadField(const DataNode& node, RandomRange& range) {
    // Takes x as Min and y as Max, without checking their order.
    const auto ends = ReadAs<Vec2>(node);
    range = {ends.x, ends.y};
}

EmitterShape::Birth EmitterShape::Pick() const {
    if (Kind == EmitterKind::Box) {
        const Vec3 place{ViewRandom::Value(), ViewRandom::Value(), ViewRandom::Value()};
        return {(place - 0.5f) * BoxSize, kUp};
    }
    if (Kind == EmitterKind::Sphere || Kind == EmitterKind::Hemisphere) {
        Vec3 direction = ViewRandom::OnUnitSphere();
        // Mirrors the lower half upwards, which keeps the directions evenly spread.
        if (Kind == EmitterKind::Hemisphere)
            direction.y = std::abs(direction.y);
        // The cube root spreads births evenly through the volume: a draw of 0.125 gives half the
        // radius, within which an eighth of the sphere lies.
        return {direction * Radius * (FromEdge ? 1 : std::cbrt(ViewRandom::Value())), direction};
    }

    const Vec3 outwards = AngleAxis(ViewRandom::Range(0.0f, 360.0f), kUp) * kForward;
    // The square root does the same for a disc's area: a draw of 0.25 gives half the radius.
    const float reach = FromEdge ? 1 : std::sqrt(ViewRandom::Value());
    // A cone opens with the distance from its axis: at Angle 25, a birth halfway out tilts 12.5
    // degrees and one on the rim the full 25. At 90 degrees a circle's direction is purely
    // outwards.
    const float tilt = (Kind == EmitterKind::Cone ? Angle * reach : 90) * kDegToRad;
    return {outwards * Radius * reach, kUp * std::cos(tilt) + outwards * std::sin(tilt)};
}

void EmitterShape::Describe(Schema& schema) {
    schema("Kind", Kind)("Radius", Radius)("Angle", Angle)("BoxSize", BoxSize)("FromEdge", FromEdge).Shorthand("Kind");
}

void ParticleBurst::Describe(Schema& schema) {
    schema("Time", Time)("Count", Count).Shorthand("Count");
}

void ParticleSettings::Describe(Schema& schema) {
    schema("Duration", Duration)("Loop", Loop)("PlayOnEnable", PlayOnEnable)("StartDelay", StartDelay);
    schema("MaxParticles", MaxParticles)("IsWorldSpace", IsWorldSpace);
    schema("Rate", Rate)("RateOverDistance", RateOverDistance)("Bursts", Bursts)("Shape", Shape);
    schema("Lifetime", Lifetime)("Speed", Speed)("Size", Size)("Rotation", Rotation)("Spin", Spin);
    schema("Color", StartColor)("OtherColor", OtherColor)("Gravity", Gravity)("Drag", Drag)("Wind", Wind);
    schema("SizeOverLife", SizeOverLife)("ColorOverLife", ColorOverLife);
    schema("Facing", Facing)("Stretch", Stretch)("Mesh", ParticleMesh)("Sheet", Sheet)("Frame", Frame);
}

} // namespace Dravik::Engine
