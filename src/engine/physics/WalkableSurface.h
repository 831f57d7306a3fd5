#pragma once

#include "engine/math/Vector.h"

#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {

/// Where one can walk in the loaded scene. The engine knows no ground mesh; the game installs one behind this.
class WalkableSurface {
public:
    virtual ~WalkableSurface() = default;

    /// Held weakly: a surface is current for as long as its scene keeps it, or until the next one is installed.
    static void Install(const std::shared_ptr<const WalkableSurface>& surface) { _current = surface; }
    /// Empty in a scene without one.
    static std::shared_ptr<const WalkableSurface> Current() { return _current.lock(); }

    virtual std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance) const = 0;
    /// The corners of a way between two walkable points, both ends included; empty when there is none.
    virtual std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to) const = 0;

private:
    static inline std::weak_ptr<const WalkableSurface> _current;
};

} // namespace Dravik::Engine
