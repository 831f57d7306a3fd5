/*
 * Puts a moved object back on the walkable surface, at once in Move and again in LateUpdate.
 */
#include "engine/physics/WalkAgent.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WalkableSurface.h"

namespace Dravik::Engine {

void WalkAgent::Describe(Schema& schema) {
    schema("SearchDistance", SearchDistance);
    schema("UpdatesPosition", UpdatesPosition);
}

void WalkAgent::Move(const Vec3& offset) {
    Owner().SetPosition(Owner().Position() + offset);
    Settle();
}

void WalkAgent::Settle() {
    const auto surface = WalkableSurface::Current();
    // An empty footing equals no position, so the first call after enabling does not stop at that
    // comparison.
    if (!surface || !UpdatesPosition || !IsActiveAndEnabled() || _lastFooting == Owner().Position())
        return;
    // Out of the surface's reach, the object returns to its last footing, or stays put without
    // one.
    if (const auto footing = surface->NearestPoint(Owner().Position(), SearchDistance))
        _lastFooting = footing;
    if (_lastFooting)
        Owner().SetPosition(*_lastFooting);
}

} // namespace Dravik::Engine
