/*
 * Draws the casters into a temporary texture from the light's direction, then hands texture,
 * matrix and keyword to all shaders through the global state. Prepare switches shadows off first,
 * so its early return leaves nothing of an earlier camera behind.
 */
#include "engine/render/pipeline/ShadowMap.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/pipeline/DrawQueue.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/RenderState.h"
#include "engine/render/shading/Shader.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Dravik::Engine::ShadowMap {
namespace {

const PropertyId kShadowMap = "_ShadowMap";

// Only the light's rotation counts, not its position. The box is centred half the shadow distance
// ahead of the camera: for a distance of 100 it reaches 50 to each side and 100 both ways in
// depth, which takes in casters well outside the lit area.
Viewpoint LightViewpoint(const Camera& camera, const Light& light, const QualityLevel& quality) {
    const float radius = quality.ShadowDistance / 2;
    const Quat toLight = Inverse(light.Owner().Rotation());
    const Vec3 center = toLight * (camera.Owner().Position() + camera.Owner().Forward() * radius);
    // Moving by whole texels keeps the shadows' edges from crawling.
    const float texel = 2 * radius / static_cast<float>(quality.ShadowResolution);
    // With a distance of 100 and a resolution of 1000 a texel is 0.1, so a centre at 12.34 snaps
    // to 12.3.
    return {ComposeMatrix(-glm::round(center / texel) * texel, toLight),
            glm::orthoLH_NO(-radius, radius, -radius, radius, -2 * radius, 2 * radius)};
}

bool CastsShadow(const Renderer& renderer, const Camera& camera) {
    const auto material = renderer.SharedMaterial();
    return renderer.CastsShadows && material && material->Queue() <= RenderQueue::kLastOpaque &&
           camera.CullingMask.Contains(renderer.Owner().Layer()) && DrawQueue::IsDrawable(renderer);
}

} // namespace

void Prepare(Painter& painter, const Camera& camera, const Light* light) {
    SwitchOff();
    const QualityLevel& quality = Quality::Current();
    if (!light || !light->CastsShadows || !quality.Shadows || quality.ShadowDistance <= 0)
        return;

    const auto map =
        RenderTexture::Temporary({quality.ShadowResolution, quality.ShadowResolution, 0, TargetFormat::Shadow});
    const Viewpoint viewpoint = LightViewpoint(camera, *light, quality);
    const Mat4 worldToClip = viewpoint.Projection * viewpoint.View;
    const Frustum frustum(worldToClip);
    const Material caster(BuiltinShader("ShadowCaster"));
    painter.SetTarget(map);
    painter.SetViewpoint(viewpoint);
    painter.Clear({}, true);
    // Goes through all renderers instead of the camera's queue, because something out of view can
    // still throw a shadow into it.
    for (Renderer* renderer : Renderer::All()) {
        if (CastsShadow(*renderer, camera) && frustum.Intersects(renderer->WorldBounds()))
            painter.Draw(*renderer, &caster);
    }

    Shader::Globals().SetTexture(kShadowMap, map);
    // Turns clip coordinates from -1 to 1 into texture coordinates from 0 to 1: -1 becomes 0, and
    // 0 becomes 0.5.
    Shader::Globals().SetMatrix("_WorldToShadow", ComposeMatrix(Vec3(0.5f), kNoRotation, Vec3(0.5f)) * worldToClip);
    Shader::GlobalKeywords().Enable(kKeyword);
}

void SwitchOff() {
    Shader::Globals().Remove(kShadowMap);
    Shader::GlobalKeywords().Disable(kKeyword);
}

} // namespace Dravik::Engine::ShadowMap
