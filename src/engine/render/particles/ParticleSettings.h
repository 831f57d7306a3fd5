#pragma once

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {

class DataNode;
class Mesh;
class Schema;

/// A number drawn anew for each particle. In content: one number, or [min, max].
struct RandomRange {
    float Min = 0;
    float Max = 0;

    RandomRange(float value = 0) : Min(value), Max(value) {}
    RandomRange(float min, float max) : Min(min), Max(max) {}

    float Pick() const;
};

void ReadField(const DataNode& node, RandomRange& range);

/// Cone, Hemisphere and Box emit upwards, along Y; Circle lies flat and emits outwards, as Sphere does.
enum class EmitterKind { Sphere, Hemisphere, Cone, Circle, Box };
ZQ_ENUM_NAMES(EmitterKind, Sphere, Hemisphere, Cone, Circle, Box);

/// Where particles are born, and which way they leave.
struct EmitterShape {
    struct Birth {
        Vec3 Position;
        Vec3 Direction;
    };

    EmitterKind Kind = EmitterKind::Sphere;
    float Radius = 0;
    /// The cone's half opening, in degrees.
    float Angle = 25;
    Vec3 BoxSize{1};
    /// Uses the rim or the surface instead of the whole inside.
    bool FromEdge = false;

    Birth Pick() const;
    void Describe(Schema& schema);
};

struct ParticleBurst {
    /// In seconds from the start of each cycle.
    float Time = 0;
    int Count = 1;

    void Describe(Schema& schema);
};

enum class ParticleFacing {
    Camera,
    Velocity, ///< Stretched along its motion, the texture's top leading.
    Ground,   ///< Flat, seen from above.
    Object,   ///< In the XY plane of the emitter.
};
ZQ_ENUM_NAMES(ParticleFacing, Camera, Velocity, Ground, Object);

/// The authored behaviour of a particle system. Times are in seconds and angles in degrees.
struct ParticleSettings {
    float Duration = 1;
    bool Loop = false;
    bool PlayOnEnable = true;
    float StartDelay = 0;
    int MaxParticles = 256;
    /// Leaves particles behind when the emitter moves.
    bool IsWorldSpace = false;

    /// Particles per second, and per unit that the emitter travels.
    float Rate = 0;
    float RateOverDistance = 0;
    std::vector<ParticleBurst> Bursts;
    EmitterShape Shape;

    RandomRange Lifetime = 1;
    RandomRange Speed = 1;
    RandomRange Size = 1;
    RandomRange Rotation;
    /// Degrees per second.
    RandomRange Spin;
    Color StartColor = Color::White;
    /// When given, each particle takes a colour between the two.
    std::optional<Color> OtherColor;

    /// Downward acceleration in the world.
    float Gravity = 0;
    /// The rate at which speed decays, per second.
    float Drag = 0;
    /// A steady drift in the world.
    Vec3 Wind{0};
    Curve SizeOverLife = Curve::Constant(1);
    Gradient ColorOverLife;

    ParticleFacing Facing = ParticleFacing::Camera;
    /// When facing the velocity: the seconds of motion added to a particle's length.
    float Stretch = 0.05f;
    /// When given, each particle is a tumbling copy of this mesh instead of a quad.
    std::shared_ptr<Mesh> ParticleMesh;
    /// Columns and rows of pictures in the texture, read from the top left. They play over a particle's life, unless
    /// Frame picks one.
    Vec2Int Sheet{1, 1};
    std::optional<RandomRange> Frame;

    void Describe(Schema& schema);
};

} // namespace Dravik::Engine
