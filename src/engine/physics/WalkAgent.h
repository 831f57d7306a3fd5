#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>

namespace Dravik::Engine {

/// Keeps its object on the scene's WalkableSurface, however the object is moved: it slides along edges and follows
/// slopes. Without a surface the object moves freely.
class WalkAgent final : public Component {
public:
    /// How far the object may have strayed and still be put on the nearest walkable point.
    float SearchDistance = 2;
    /// Cleared while something else, such as a cutscene, decides where the object is.
    bool UpdatesPosition = true;

    /// Moves by a world offset and settles at once.
    void Move(const Vec3& offset);

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { _lastFooting.reset(); }
    void LateUpdate() override { Settle(); }
    void Settle();

    std::optional<Vec3> _lastFooting;
};

} // namespace Dravik::Engine
