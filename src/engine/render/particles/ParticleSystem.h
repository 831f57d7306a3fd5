#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/particles/ParticleSettings.h"
#include "engine/render/renderers/Renderer.h"

#include <array>
#include <optional>
#include <vector>

namespace Dravik::Engine {

/// Emits, moves and draws particles, all in one draw. They scale with the object. Every operation concerns this system
/// alone, not those of the object's children.
class ParticleSystem : public Renderer {
public:
    ParticleSystem() { CastsShadows = false; }

    ParticleSettings Settings;
    /// Factors for whoever plays the effect: on time, and on the size and speed of particles born from now on.
    float SimulationSpeed = 1;
    Vec3 SizeFactor{1};
    float SpeedFactor = 1;

    /// Starts emitting, from the beginning unless it is emitting already.
    void Play();
    /// Stops emitting and lets the particles live out their time.
    void Stop() { _isEmitting = false; }
    /// Removes the particles.
    void Clear() { _particles.clear(); }
    /// Removes the particles and plays from the beginning.
    void Restart();
    void Emit(int count);
    /// Advances by that much time at once.
    void Simulate(float seconds);

    bool IsEmitting() const { return _isEmitting; }
    /// Whether it emits or still has particles.
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Mat4& eyeToWorld) override;
    bool HasGeometry() const override { return !_particles.empty(); }
    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    int ExecutionOrder() const override { return kAfterMovement; }

private:
    /// Position and velocity are in the simulation's space: the world's or the object's.
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        Vec3 Size;
        Vec3 TumbleAxis;
        Color Tint;
        float Age = 0;
        float Lifetime = 1;
        float Rotation = 0;
        float Spin = 0;
        int Frame = 0;

        float LifeFraction() const { return Age / Lifetime; }
    };

    void LateUpdate() override;
    void Step(float seconds);
    void MoveParticles(float seconds);
    void EmitDue(float from, float to);
    int BurstCountBetween(float from, float to) const;
    void Spawn(const Vec3& worldOffset);

    Mat4 SimulationToWorld() const;
    float ObjectScale() const;
    Vec3 SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    std::array<Vec2, 4> UvsOf(const Particle& particle) const;
    void BuildQuads(const Mat4& eyeToWorld);
    void BuildMeshCopies(const Mesh& shape);

    std::vector<Particle> _particles;
    bool _isEmitting = false;
    float _time = 0;
    /// The fraction of a particle that the rates have earned so far.
    float _owed = 0;
    std::optional<Vec3> _lastPosition;
    Mesh _mesh;
};

} // namespace Dravik::Engine
