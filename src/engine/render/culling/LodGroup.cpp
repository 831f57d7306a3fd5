/*
 * Picks one level of detail per group for a camera by hiding the renderers of the others. Enabled
 * groups stand in a shared list that SelectLevels goes through. The hidden flag sits on the
 * renderer and holds for one camera at a time, so the selection has to be made again before
 * another camera draws.
 */
#include "engine/render/culling/LodGroup.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/renderers/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

std::vector<LodGroup*> enabledGroups;

} // namespace

void LodLevel::Describe(Schema& schema) {
    schema("ScreenHeight", ScreenHeight)("Renderers", Renderers);
}

void LodGroup::SelectLevels(const Camera& camera) {
    for (const LodGroup* group : enabledGroups) {
        // Two passes, since a renderer may belong to several levels.
        for (const LodLevel& level : group->Levels)
            SetHidden(level, true);
        // When the group is too small for any level the index equals the number of levels, and
        // everything stays hidden.
        if (const auto shown = static_cast<size_t>(group->LevelFor(camera)); shown < group->Levels.size())
            SetHidden(group->Levels[shown], false);
    }
}

float LodGroup::ScreenHeightIn(const Camera& camera) const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float halfSize = Size * std::max({scale.x, scale.y, scale.z}) / 2;
    if (camera.IsOrthographic)
        return halfSize / camera.OrthographicSize;

    const float bias = Quality::Current().LodBias;
    // A bias of 2 halves the distance and so doubles the height; one of 0 or less counts as 1. The
    // orthographic case above uses neither.
    const float distance = Distance(camera.Owner().Position(), Owner().PointToWorld(Center)) / (bias > 0 ? bias : 1);
    // With a half size of 1, a 90 degree field of view and a distance of 10 this gives 1 / (1 *
    // 10) = 0.1.
    return halfSize / (std::tan(camera.FieldOfView * kDegToRad / 2) * distance);
}

int LodGroup::LevelFor(const Camera& camera) const {
    const float height = ScreenHeightIn(camera);
    // Takes the first match, so the levels need falling heights: with 0.5 and 0.2, a height of 0.3
    // picks level 1 and 0.1 gives 2, meaning none.
    const auto level = std::ranges::find_if(Levels, [height](const LodLevel& l) { return l.ScreenHeight <= height; });
    return static_cast<int>(level - Levels.begin());
}

void LodGroup::Describe(Schema& schema) {
    schema("Levels", Levels)("Size", Size)("Center", Center);
}

void LodGroup::OnEnabled() {
    enabledGroups.push_back(this);
}

void LodGroup::OnDisabled() {
    std::erase(enabledGroups, this);
    // Nothing selects levels for this group any more, so whatever the last camera left hidden has
    // to be shown here.
    for (const LodLevel& level : Levels)
        SetHidden(level, false);
}

void LodGroup::SetHidden(const LodLevel& level, bool hidden) {
    for (Renderer* renderer : level.Renderers) {
        if (renderer)
            renderer->_isHiddenByLod = hidden;
    }
}

} // namespace Dravik::Engine
