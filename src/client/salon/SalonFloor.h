#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/WalkableSurface.h"

#include <array>
#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// The walkable ground of a map as its plan writes it: triangles, and the boxes of what stands on it.
class SalonGround final : public Engine::Asset {
public:
    struct Box {
        Vec3 Center{0, 0, 0};
        Vec3 Extend{0, 0, 0};
        void Describe(Schema& schema);
    };

    std::vector<std::vector<Vec3>> Triangles;
    /// Already left out of the triangles; kept for the plan's sake.
    std::vector<Box> Walls;

    void Describe(Schema& schema) override;
};

/// The floor that salon avatars walk on: while it lives it is the scene's walkable surface, so that an enabled walk
/// agent keeps its avatar on the authored ground.
class SalonFloor final : public Component, public Engine::WalkableSurface {
public:
    std::shared_ptr<SalonGround> Ground;

    std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance) const override;
    /// The floor has no obstacles inside it: the way is straight when both ends are on it.
    std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to) const override;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;

private:
    /// Shares this component's life without owning it.
    std::shared_ptr<const Engine::WalkableSurface> _installed;
};

} // namespace Dravik::ZQ
