/*
 * Runs a particle effect on the CPU and turns the living particles into one mesh. Each frame
 * LateUpdate passes the scaled time to Simulate, which cuts it into short steps; a step first
 * moves and retires old particles, then emits what bursts and rates owe for the emitting part of
 * that step. Particles live in world or object space, as Settings.IsWorldSpace says, and spawning,
 * moving, bounds and drawing must all agree on that choice. Geometry is rebuilt for the eye that
 * asks.
 */
#include "engine/render/particles/ParticleSystem.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/ViewRandom.h"

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

// The longest step in seconds. A frame of 0.12 s becomes three steps of 0.04 s.
constexpr float kLongestStep = 0.05f;
// Keeps cycle lengths and lifetimes above zero, since both are divisors; BuildQuads also takes it
// as the slowest motion that gives a direction.
constexpr float kShortestTime = 0.001f;

float LargestComponent(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

} // namespace

void ParticleSystem::Play() {
    if (_isEmitting)
        return;
    _isEmitting = true;
    _time = 0;
    _owed = 0;
    // Forgets the old place, so that a move made while stopped doesn't earn particles by distance.
    _lastPosition.reset();
}

void ParticleSystem::Restart() {
    // Play returns early while emitting, so Stop has to come first.
    Stop();
    Clear();
    Play();
}

// Works while stopped too, as Simulate goes on for as long as particles live. Spawn enforces the
// limit; the cap here only spares useless turns of the loop.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < std::min(count, Settings.MaxParticles); ++i)
        Spawn(Vec3(0));
}

void ParticleSystem::Simulate(float seconds) {
    // Zero or negative time gives no steps, so a SimulationSpeed of 0 freezes the effect.
    const int steps = CeilToInt(seconds / kLongestStep);
    for (int i = 0; i < steps && IsPlaying(); ++i)
        Step(seconds / static_cast<float>(steps));
}

void ParticleSystem::Describe(Schema& schema) {
    Renderer::Describe(schema);
    Settings.Describe(schema);
    schema("SimulationSpeed", SimulationSpeed);
    schema.Operation("Play", this, &ParticleSystem::Play).Operation("Stop", this, &ParticleSystem::Stop);
    schema.Operation("Restart", this, &ParticleSystem::Restart).Operation("Emit", this, &ParticleSystem::Emit);
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (Settings.PlayOnEnable)
        Play();
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::Delta() * SimulationSpeed);
}

void ParticleSystem::Step(float seconds) {
    // Comes before emission, so a particle is first drawn at its birthplace and moves from the
    // next step on.
    MoveParticles(seconds);
    const float from = _time - Settings.StartDelay;
    _time += seconds;
    const float to = _time - Settings.StartDelay;
    // Time runs through the start delay, but nothing is emitted until it has passed.
    if (!_isEmitting || to <= 0)
        return;

    const bool ends = !Settings.Loop && to >= Settings.Duration;
    // Emits only for the part of the step inside the playing time: with a delay of 0.03 s, a first
    // step of 0.05 s covers 0 to 0.02. The last step ends at Duration, kept above zero so that a
    // burst at time 0 still fires when Duration is 0.
    EmitDue(std::max(from, 0.0f), ends ? std::max(Settings.Duration, kShortestTime) : to);
    _isEmitting = !ends;
}

void ParticleSystem::MoveParticles(float seconds) {
    // Gravity and wind are given in world directions, so the object's rotation is undone for
    // particles stored in its space.
    const Quat toSimulation = Settings.IsWorldSpace ? kNoRotation : Inverse(Owner().Rotation());
    const Vec3 fall = toSimulation * Vec3(0, -Settings.Gravity * seconds, 0);
    const Vec3 wind = toSimulation * Settings.Wind;
    // Exponential decay gives the same loss of speed however the time is cut into steps.
    const float damping = std::exp(-Settings.Drag * seconds);
    for (Particle& particle : _particles) {
        particle.Age += seconds;
        particle.Velocity = particle.Velocity * damping + fall;
        // Wind shifts the position without entering Velocity, so drag doesn't slow it and it
        // doesn't stretch particles.
        particle.Position += (particle.Velocity + wind) * seconds;
        particle.Rotation += particle.Spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::EmitDue(float from, float to) {
    Emit(BurstCountBetween(from, to));

    const Vec3 position = Owner().Position();
    // Empty on the first emission after Play, which then counts as no movement.
    const Vec3 wayBack = _lastPosition.value_or(position) - position;
    _lastPosition = position;
    _owed += Settings.Rate * std::max(to - from, 0.0f) + Settings.RateOverDistance * Length(wayBack);
    const int count = std::min(FloorToInt(_owed), Settings.MaxParticles);
    // Keeps just the fraction: a Rate of 50 over 0.05 s owes 2.5, spawns 2 and carries 0.5. Whole
    // particles beyond MaxParticles are dropped, not saved for later.
    _owed -= std::floor(_owed);
    // Spread over the way the emitter came, so that a fast one leaves a line and not clumps.
    for (int i = 0; i < count; ++i)
        Spawn(wayBack * (static_cast<float>(i) / static_cast<float>(count)));
}

// Counts how often each burst falls in the span from `from` up to but not including `to`, so
// adjoining steps neither repeat nor miss one. With a looping cycle of 2 s and a burst at 0.5 s,
// going from 2.48 to 2.52 raises the tally from 1 to 2, so it fires once. Without looping the
// tally stops at 1.
int ParticleSystem::BurstCountBetween(float from, float to) const {
    const float cycle = std::max(Settings.Duration, kShortestTime);
    int count = 0;
    for (const ParticleBurst& burst : Settings.Bursts) {
        const auto timesBefore = [&](float time) {
            const int times = std::max(CeilToInt((time - burst.Time) / cycle), 0);
            return Settings.Loop ? times : std::min(times, 1);
        };
        count += burst.Count * (timesBefore(to) - timesBefore(from));
    }
    return count;
}

// Does nothing at the limit; living particles are not replaced. The offset matters only in world
// space, since particles in object space travel with the emitter.
void ParticleSystem::Spawn(const Vec3& worldOffset) {
    if (ParticleCount() >= Settings.MaxParticles)
        return;

    const EmitterShape::Birth birth = Settings.Shape.Pick();
    Particle particle{.Position = birth.Position, .Velocity = birth.Direction * Settings.Speed.Pick() * SpeedFactor};
    particle.Size = SizeFactor * Settings.Size.Pick();
    particle.Lifetime = std::max(Settings.Lifetime.Pick(), kShortestTime);
    particle.Rotation = Settings.Rotation.Pick();
    particle.Spin = Settings.Spin.Pick();
    particle.Tint = Settings.OtherColor ? Lerp(Settings.StartColor, *Settings.OtherColor, ViewRandom::Value())
                                        : Settings.StartColor;
    if (Settings.Frame)
        particle.Frame = FloorToInt(Settings.Frame->Pick());
    if (Settings.ParticleMesh)
        particle.TumbleAxis = ViewRandom::OnUnitSphere();
    if (Settings.IsWorldSpace) {
        particle.Position = Owner().PointToWorld(particle.Position) + worldOffset;
        // The full matrix applies the object's scale to the speed as well as its rotation.
        particle.Velocity = MultiplyVector(Owner().LocalToWorld(), particle.Velocity);
    }
    _particles.push_back(particle);
}

Mat4 ParticleSystem::SimulationToWorld() const {
    return Settings.IsWorldSpace ? Mat4(1) : Owner().LocalToWorld();
}

float ParticleSystem::ObjectScale() const {
    return LargestComponent(Owner().WorldScale());
}

Vec3 ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.Size * Settings.SizeOverLife.Evaluate(particle.LifeFraction());
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return particle.Tint * Settings.ColorOverLife.Evaluate(particle.LifeFraction());
}

Bounds ParticleSystem::WorldBounds() const {
    // Without particles there is no first position to start from, so the box shrinks to a point at
    // the object.
    if (_particles.empty())
        return {Owner().Position(), Vec3(0)};

    const float stretch = Settings.Facing == ParticleFacing::Velocity ? Settings.Stretch : 0;
    Vec3 min = _particles.front().Position;
    Vec3 max = min;
    float largest = 0;
    for (const Particle& particle : _particles) {
        min = glm::min(min, particle.Position);
        max = glm::max(max, particle.Position);
        // Takes the whole size rather than half, which leaves room for a quad's corners at any
        // rotation.
        largest = std::max(largest, LargestComponent(SizeOf(particle)) + Length(particle.Velocity) * stretch);
    }
    if (Settings.ParticleMesh) {
        const Bounds shape = Settings.ParticleMesh->LocalBounds();
        // No point of the mesh lies farther from its origin than this, however it tumbles.
        largest *= Length(shape.Center) + Length(shape.Extents);
    }
    Bounds bounds = Bounds::FromMinMax(min, max).Transformed(SimulationToWorld());
    bounds.Extents += largest * ObjectScale();
    return bounds;
}

Geometry ParticleSystem::GeometryFor(const Mat4& eyeToWorld) {
    _mesh.Clear();
    if (Settings.ParticleMesh)
        BuildMeshCopies(*Settings.ParticleMesh);
    else
        BuildQuads(eyeToWorld);
    // Points at the shared _mesh, which the next call clears and refills.
    return {&_mesh};
}

std::array<Vec2, 4> ParticleSystem::UvsOf(const Particle& particle) const {
    const Vec2Int sheet = glm::max(Settings.Sheet, Vec2Int(1));
    const int frames = sheet.x * sheet.y;
    const int wanted =
        Settings.Frame ? particle.Frame : FloorToInt(particle.LifeFraction() * static_cast<float>(frames));
    // Keeps a Frame picked outside the sheet on its first or last picture.
    const int frame = std::clamp(wanted, 0, frames - 1);
    const Vec2 size = 1.0f / Vec2(sheet);
    // Frames count from the top, v from the bottom, hence the flipped row. On a sheet of 4 by 2,
    // frame 5 is column 1 of the lower row, with its corner at (0.25, 0).
    const Vec2 corner = Vec2(frame % sheet.x, sheet.y - 1 - frame / sheet.x) * size;
    return {corner, corner + Vec2(0, size.y), corner + size, corner + Vec2(size.x, 0)};
}

void ParticleSystem::BuildQuads(const Mat4& eyeToWorld) {
    const Mat4 toWorld = SimulationToWorld();
    const float scale = ObjectScale();
    // The columns are the picture's right and up axes and its normal. By default they are the
    // eye's own, so quads face the camera.
    Mat3 plane(eyeToWorld);
    if (Settings.Facing == ParticleFacing::Ground)
        plane = {kRight, kForward, -kUp};
    else if (Settings.Facing == ParticleFacing::Object)
        plane = glm::mat3_cast(Owner().Rotation());

    for (const Particle& particle : _particles) {
        const Vec3 center = MultiplyPoint(toWorld, particle.Position);
        Vec2 halfSize = Vec2(SizeOf(particle)) * (scale / 2);
        // The way the top of the picture points, within the plane.
        Vec2 top(std::sin(particle.Rotation * kDegToRad), std::cos(particle.Rotation * kDegToRad));
        if (Settings.Facing == ParticleFacing::Velocity) {
            const Vec3 velocity = MultiplyVector(toWorld, particle.Velocity);
            const Vec2 seen(Dot(velocity, plane[0]), Dot(velocity, plane[1]));
            // Motion straight towards or away from the eye shows no direction, so the particle's
            // own rotation stands.
            top = Length(seen) > kShortestTime ? Normalized(seen) : top;
            // Half the added length goes to each end: at speed 10 and Stretch 0.05 the quad grows
            // by 0.5 in all.
            halfSize.y += Length(seen) * Settings.Stretch / 2;
        }
        const Vec3 up = (plane[0] * top.x + plane[1] * top.y) * halfSize.y;
        // The top direction turned a quarter clockwise, so the two stay perpendicular.
        const Vec3 right = (plane[0] * top.y - plane[1] * top.x) * halfSize.x;
        _mesh.AddQuad({center - right - up, center - right + up, center + right + up, center + right - up},
                      UvsOf(particle), ColorOf(particle));
    }
}

void ParticleSystem::BuildMeshCopies(const Mesh& shape) {
    const Mat4 toWorld = SimulationToWorld();
    const Quat facing = Settings.IsWorldSpace ? kNoRotation : Owner().Rotation();
    const float scale = ObjectScale();
    for (const Particle& particle : _particles) {
        const Quat rotation = facing * AngleAxis(particle.Rotation, particle.TumbleAxis);
        const Mat4 pose = ComposeMatrix(MultiplyPoint(toWorld, particle.Position), rotation, SizeOf(particle) * scale);
        const Color tint = ColorOf(particle);
        // Goes before the positions, while VertexCount still tells where this copy begins: in the
        // second copy of a 24-vertex mesh, index 3 becomes 27.
        for (const uint32_t index : shape.Indices())
            _mesh.EditIndices().push_back(static_cast<uint32_t>(_mesh.VertexCount()) + index);
        for (size_t vertex = 0; vertex < shape.VertexCount(); ++vertex) {
            _mesh.EditPositions().push_back(MultiplyPoint(pose, shape.Positions()[vertex]));
            // Vertices without a colour of their own take the plain tint.
            _mesh.EditColors().push_back(vertex < shape.Colors().size() ? tint * shape.Colors()[vertex] : tint);
        }
        for (const Vec3& normal : shape.Normals())
            _mesh.EditNormals().push_back(rotation * normal);
        _mesh.EditUvs().insert(_mesh.Uvs().end(), shape.Uvs().begin(), shape.Uvs().end());
    }
}

} // namespace Dravik::Engine
