/*
 * Lists the enabled projectors and builds the matrices that map the world into their volumes.
 * Describe, ViewProjection and WorldToProjector read the fields directly, so a changed field or a
 * moved object shows at the next call.
 */
#include "engine/render/lighting/Projector.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/shading/Material.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Dravik::Engine {
namespace {

std::vector<Projector*> enabledProjectors;

} // namespace

const std::vector<Projector*>& Projector::All() {
    return enabledProjectors;
}

Mat4 Projector::ViewProjection() const {
    const Mat4 view = Inverse(ComposeMatrix(Owner().Position(), Owner().Rotation()));
    const float nearClip = NearClip;
    const float farClip = std::max(FarClip, nearClip + 0.001f);
    if (Orthographic) {
        // The size is half the height, and the aspect ratio widens it: size 2 with ratio 1.5 spans
        // 4 by 6 units.
        const float halfHeight = std::max(OrthographicSize, 0.0001f);
        const float halfWidth = halfHeight * AspectRatio;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip) * view;
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(FieldOfView, 0.01f, 179.0f)), std::max(AspectRatio, 0.0001f),
                                 std::max(nearClip, 0.001f), farClip) *
           view;
}

Mat4 Projector::WorldToProjector() const {
    // From clip space's -1 .. 1 on every axis to texture space's 0 .. 1.
    const Mat4 toUnit = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    // The rightmost matrix acts first, so clip values are halved and then shifted: -1 becomes 0
    // and 1 becomes 1. A perspective result must still be divided by its w.
    return toUnit * ViewProjection();
}

void Projector::Describe(Schema& schema) {
    schema("Material", Surface)("Orthographic", Orthographic)("OrthographicSize", OrthographicSize);
    schema("FieldOfView", FieldOfView)("AspectRatio", AspectRatio)("NearClip", NearClip)("FarClip", FarClip);
    schema("IgnoreLayers", IgnoreLayers);
}

void Projector::OnEnabled() {
    enabledProjectors.push_back(this);
}

void Projector::OnDisabled() {
    std::erase(enabledProjectors, this);
}

} // namespace Dravik::Engine
