#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {

class TypeRegistry;

struct RayHit {
    Ref<Collider> Target;
    Vec3 Point{0};
    Vec3 Normal{0};
    float Distance = 0;
};

enum class Triggers : bool { Ignore, Hit };

/// Casts see every enabled collider where it stands right now, except one that the ray starts inside.
namespace Physics {

/// One hit per collider, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY, LayerMask layers = LayerMask::All(),
                               Triggers triggers = Triggers::Hit);
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = INFINITY, LayerMask layers = LayerMask::All(),
                              Triggers triggers = Triggers::Hit);
std::optional<RayHit> Linecast(const Vec3& from, const Vec3& to, LayerMask layers = LayerMask::All(),
                               Triggers triggers = Triggers::Hit);

} // namespace Physics

void RegisterPhysics(TypeRegistry& registry);

} // namespace Dravik::Engine
