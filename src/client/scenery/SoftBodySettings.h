#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Ref.h"

namespace Dravik::Engine {
class Schema;
}

#include <vector>

namespace Dravik::ZQ {

class SoftCollision;

/// What a soft body is made of, alike for a plain mesh and a skinned one: how long and how hard it springs back, how
/// far hits and grabs reach and move it, and the colliders that push it. Limits are in the mesh's units.
struct SoftBodySettings {
    bool IsUpdateMeshTangent = false;
    std::vector<Ref<SoftCollision>> SoftCollisionGroup;
    float AnimeLifeTime = 5;
    float ElasticScale = 1;
    /// The part of the speed taken away in each fixed step.
    float Damping = 0.5f;
    float RigidForceScale = 1;
    float PuddingForceScale = 1;
    float FadePowerScale = 1;
    float FadeLinearScale = 1;
    float MaxAffectRadius = 0.5f;
    float MaxDeformOffset = 0.5f;
    float FadeGrabPowerScale = 1;
    float FadeGrabLinearScale = 1;
    float MaxGrabRadius = 0.3f;
    float MaxGrabOffset = 0.1f;

    void DescribeSettings(Engine::Schema& schema);
};

} // namespace Dravik::ZQ
