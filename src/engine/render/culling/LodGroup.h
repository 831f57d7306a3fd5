#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Dravik::Engine {

class Camera;
class Renderer;

struct LodLevel {
    /// The level serves while the group covers at least this fraction of the view's height.
    float ScreenHeight = 0;
    std::vector<Ref<Renderer>> Renderers;

    void Describe(Schema& schema);
};

/// Lets each camera see only the renderers of one level of detail. While it is disabled all of them show.
class LodGroup : public Component {
public:
    /// The most detailed first.
    std::vector<LodLevel> Levels;
    /// Of the thing shown, in local space.
    float Size = 1;
    Vec3 Center{0};

    /// Hides what this camera is not to see, in every enabled group.
    static void SelectLevels(const Camera& camera);

    /// The fraction of the camera's view height that the group covers, scaled by the quality level's bias.
    float ScreenHeightIn(const Camera& camera) const;
    /// The number of levels when the group is too small for any.
    int LevelFor(const Camera& camera) const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void SetHidden(const LodLevel& level, bool hidden);
};

} // namespace Dravik::Engine
