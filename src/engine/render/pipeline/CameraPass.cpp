/*
 * Draws everything one camera sees into its texture or the screen. Run publishes the lighting,
 * builds the draw queue, and decides whether the scene can go straight to the output or needs a
 * detour through a temporary picture. DrawScene then paints opaque surfaces, projectors, sky,
 * command lists and transparent surfaces in that order, and Resolve passes a detoured picture
 * through the filters into the output. The steps share the painter's current target, area and
 * viewpoint as well as the global shader properties, so their order matters.
 */
#include "engine/render/pipeline/CameraPass.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CommandList.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Projector.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/pipeline/ShadowMap.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>

namespace Dravik::Engine {
namespace {

const PropertyId kDepthTexture = "_CameraDepthTexture";
const PropertyId kProjector = "_Projector";
const PropertyId kProjectorDirection = "_ProjectorDirection";
const PropertyId kLocalLightPosition = "_LocalLightPosition";
const PropertyId kLocalLightColor = "_LocalLightColor";
const PropertyId kLocalLightCone = "_LocalLightCone";

/// The pixels of `viewport` that the volume of `volumeViewProjection` may cover as `eye` sees it; none when part of the
/// volume lies behind the eye, an empty rectangle when it is out of sight.
std::optional<Rect> PixelsCovered(const Mat4& volumeViewProjection, const Viewpoint& eye, const Rect& viewport) {
    const Mat4 volumeToWorld = Inverse(volumeViewProjection);
    const Mat4 worldToClip = eye.Projection * eye.View;
    Vec2 low(0), high(0);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the counter choose the sides of the clip cube: corner 5 is (1, -1, 1).
        const Vec4 point(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        const Vec4 world = volumeToWorld * point;
        // Dividing by w undoes the perspective of the volume's own projection.
        const Vec4 clip = worldToClip * (world / world.w);
        // A point behind the eye would project to a misleading place, so no rectangle is given and
        // the caller draws without a limit.
        if (clip.w <= 1e-4f)
            return std::nullopt;
        const Vec2 onScreen = Vec2(clip) / clip.w;
        low = corner == 0 ? onScreen : glm::min(low, onScreen);
        high = corner == 0 ? onScreen : glm::max(high, onScreen);
    }
    // A volume beyond one edge collapses onto it: x from 1.2 to 1.5 becomes 1 to 1, which has no
    // width.
    low = glm::clamp(low, Vec2(-1), Vec2(1));
    high = glm::clamp(high, Vec2(-1), Vec2(1));
    const Vec2 origin = viewport.Min(), size = viewport.Size();
    // Rounds outwards, so partly covered pixels are kept. In a viewport 800 wide that starts at 0,
    // x from -0.5 to 0.25 covers pixels 200 to 500.
    const Vec2 from = glm::floor(origin + (low + 1.0f) * 0.5f * size);
    const Vec2 to = glm::ceil(origin + (high + 1.0f) * 0.5f * size);
    return Rect::FromMinMax(from, glm::max(from, to));
}

} // namespace

void CameraPass::Run(const std::vector<LooseMesh>& looseMeshes) {
    const Viewpoint viewpoint{_camera.ViewMatrix(), _camera.ProjectionMatrix()};
    const PaintArea output{_camera.TargetTexture, _camera.PixelViewport()};
    DrawQueue queue(_camera, viewpoint, _painter.Statistics);
    // Shadow preparation is handed the painter too, so the camera's own area and viewpoint are set
    // only after this.
    PublishLighting();
    queue.Build(looseMeshes);

    // A camera that draws over another's picture would blur it by scaling.
    const float scale = !output.Target && ClearsColor() ? Quality::RenderScale() : 1;
    const std::vector<Filter> filters = CollectFilters();
    _painter.SetArea(output);
    const int samples = Samples(output);
    // Filters need a picture to read from, and scaling, several samples and depth access need a
    // target of the pass's own. Without these reasons the scene is painted directly and `picture`
    // stays null.
    const bool needsDetour =
        !filters.empty() || scale != 1 || _camera.MakesDepthTexture || samples > 1 || ListsUseCameraDepth();
    auto picture = needsDetour ? BeginDetour(output, scale, samples) : nullptr;

    _painter.SetViewpoint(viewpoint);
    DrawScene(queue);
    // Filters get a picture with one sample per pixel. The copy reads the painter's current
    // target, so it must happen before Resolve points the painter elsewhere.
    if (picture && picture->IsMultisampled()) {
        RenderTexture::Layout layout = picture->GetLayout();
        layout.Samples = 1;
        auto single = RenderTexture::Temporary(layout);
        _painter.CopyViewportTo(*single);
        picture = std::move(single);
    }
    if (picture)
        Resolve(picture, filters, output);
    ShadowMap::SwitchOff();
    // Removed only after the filters have run, since they may read it, and so that the next camera
    // doesn't find this one's depth.
    Shader::Globals().Remove(kDepthTexture);
}

void CameraPass::PublishLighting() {
    const Light* light = Light::StrongestFor(_camera.CullingMask);
    PropertyBlock& globals = Shader::Globals();
    // The direction points towards the light, against its forward axis. Without a light it is
    // straight up, and the black colour below makes it add nothing.
    globals.SetVector("_LightDirection", light ? -light->Owner().Forward() : kUp);
    globals.SetColor("_LightColor", light ? light->Tint * light->Intensity : Color::Black);
    PublishLocalLights(globals);
    Atmosphere::Current().Publish();
    ShadowMap::Prepare(_painter, _camera, light);
}

void CameraPass::PublishLocalLights(PropertyBlock& globals) const {
    // A light that is not there is black and reaches nowhere; a point light's cone takes in every direction.
    std::vector<Vec4> positions(Light::kMaxLocalLights, Vec4(0, 0, 0, 1));
    std::vector<Vec4> colors(Light::kMaxLocalLights, Vec4(0));
    // No cosine is below -1, so the bound of -2 shuts out no direction.
    std::vector<Vec4> cones(Light::kMaxLocalLights, Vec4(0, 0, 1, -2));
    // Must return no more than kMaxLocalLights lights, since each is written to the slot of its
    // index in arrays of exactly that size.
    const std::vector<Light*> lights = Light::LocalFor(_camera.CullingMask);
    for (size_t i = 0; i < lights.size(); ++i) {
        const Light& light = *lights[i];
        const Color color = light.Tint * light.Intensity;
        // The fourth component carries the range, kept above zero.
        positions[i] = Vec4(light.Owner().Position(), std::max(light.Range, 1e-4f));
        colors[i] = Vec4(color.R, color.G, color.B, 0);
        if (light.Type == LightType::Spot) {
            // The shader gets the cosine of half the opening: a SpotAngle of 60 gives cos 30,
            // about 0.866. Stopping at 179 keeps the half angle under 90 degrees and the cosine
            // positive.
            const float halfAngle = glm::radians(std::clamp(light.SpotAngle, 0.0f, 179.0f) / 2);
            cones[i] = Vec4(light.Owner().Forward(), std::cos(halfAngle));
        }
    }
    globals.SetVectorArray(kLocalLightPosition, std::move(positions));
    globals.SetVectorArray(kLocalLightColor, std::move(colors));
    globals.SetVectorArray(kLocalLightCone, std::move(cones));
}

int CameraPass::Samples(const PaintArea& output) const {
    // Samples cannot be copied in, so a camera that draws over another's picture keeps one, as do offscreen ones.
    const int wanted = Quality::Current().AntiAliasing;
    if (wanted <= 1 || output.Target || !ClearsColor() || ListsUseCameraDepth())
        return 1;
    return wanted;
}

// One such list at any event is enough: it forces the detour in Run and holds Samples at 1.
bool CameraPass::ListsUseCameraDepth() const {
    for (const auto& event : kEnumEntries<CameraEvent>) {
        if (std::ranges::any_of(_camera.CommandLists(event.Value), &CommandList::UsesCameraDepth))
            return true;
    }
    return false;
}

// Puts the post effects first, in the order given, then the camera's own image filters in
// component order. The closures hold this pass and plain pointers to components, so they must not
// outlive the Run that collected them.
std::vector<CameraPass::Filter> CameraPass::CollectFilters() const {
    std::vector<Filter> filters;
    const LayerMask volumes = _camera.PostProcessing() ? _camera.PostVolumeMask : LayerMask();
    const std::vector<std::shared_ptr<PostEffect>> effects = PostVolume::ActiveEffects(volumes);
    // The loop header doesn't advance; each branch moves the iterator past what it has taken.
    for (auto effect = effects.begin(); effect != effects.end();) {
        if (!(*effect)->SharesColorPass()) {
            filters.emplace_back(
                [this, shared = *effect++](const auto& source) { shared->Render(_painter, _camera, source); });
            continue;
        }
        // A run of effects that only recolour pixels costs one pass over the picture.
        const auto end = std::find_if(effect, effects.end(), [](const auto& e) { return !e->SharesColorPass(); });
        // Two recolouring effects, a blur and another recolouring one thus make three filters: one
        // pass for the first pair, the blur, and one for the last. The closure keeps shared
        // ownership of its effects.
        filters.emplace_back([this, run = std::vector(effect, end)](const auto& source) {
            std::vector<const PostEffect*> steps;
            for (const auto& step : run)
                steps.push_back(step.get());
            DrawColorPass(_painter, _camera, source, steps);
        });
        effect = end;
    }
    for (const auto& component : _camera.Owner().Components()) {
        auto* filter = dynamic_cast<IImageFilter*>(component.get());
        if (filter && component->IsActiveAndEnabled())
            filters.emplace_back([this, filter](const auto& source) { filter->FilterImage(_painter, source); });
    }
    return filters;
}

// Makes the temporary picture and leaves the painter aimed at it. A viewport of 1280 by 720 at
// scale 0.75 gives 960 by 540, and rounding never goes below one pixel.
std::shared_ptr<RenderTexture> CameraPass::BeginDetour(const PaintArea& output, float scale, int samples) {
    const auto picture =
        RenderTexture::Temporary({.Width = std::max(RoundToInt(output.Viewport.Width * scale), 1),
                                  .Height = std::max(RoundToInt(output.Viewport.Height * scale), 1),
                                  .DepthBits = 24,
                                  .Format = _camera.AllowsHighRange ? TargetFormat::HighRange : TargetFormat::Color,
                                  .Samples = samples});
    // A camera that keeps the existing colour needs it in the new picture as well. This must come
    // before SetTarget, while the painter still points at the output.
    if (!ClearsColor())
        _painter.CopyViewportTo(*picture);
    _painter.SetTarget(picture);
    // DrawScene clears nothing in this mode, but the new picture's depth has no meaning yet, so
    // depth alone is cleared here.
    if (_camera.Clear == ClearMode::Nothing)
        _painter.Clear({}, true);
    return picture;
}

void CameraPass::DrawScene(const DrawQueue& queue) {
    // A mode that keeps the colour still clears the depth.
    if (_camera.Clear != ClearMode::Nothing)
        _painter.Clear(ClearsColor() ? std::optional(_camera.Background) : std::nullopt, true);

    queue.DrawOpaque(_painter);
    DrawProjectors(queue);
    // After the opaque geometry, so that only the pixels that show it pay for the sky.
    if (const auto& sky = Atmosphere::Current().SkyMaterial; sky && _camera.Clear == ClearMode::Sky) {
        const Viewpoint& viewpoint = _painter.CurrentViewpoint();
        // Reducing the view to its 3 by 3 part drops the camera's position, so the sky depends on
        // direction alone and never comes nearer.
        Shader::Globals().SetMatrix("_ClipToDirection", Inverse(viewpoint.Projection * Mat4(Mat3(viewpoint.View))));
        _painter.DrawFullScreen(nullptr, *sky);
    }
    // Taken before the command lists and transparent surfaces, which can then read the depth of
    // the opaque scene; transparent surfaces are not in it.
    if (_camera.MakesDepthTexture)
        PublishDepthTexture();
    RunCommandLists(CameraEvent::AfterOpaque);
    RunCommandLists(CameraEvent::BeforeTransparent);
    queue.DrawTransparent(_painter);
    RunCommandLists(CameraEvent::AfterTransparent);
}

// Draws the queue's surfaces inside each projector's volume once more with the projector's
// material. Projectors without a material or shader, or on a layer the camera doesn't show, are
// skipped.
void CameraPass::DrawProjectors(const DrawQueue& queue) {
    for (Projector* projector : Projector::All()) {
        if (!projector->Surface || !projector->Surface->GetShader() ||
            !_camera.CullingMask.Contains(projector->Owner().Layer()))
            continue;
        const Mat4 viewProjection = projector->ViewProjection();
        PropertyBlock values;
        values.SetMatrix(kProjector, projector->WorldToProjector());
        values.SetVector(kProjectorDirection, projector->Owner().Forward());
        // Inverting the ignored layers gives the ones to draw on.
        const LayerMask layers{~projector->IgnoreLayers.Bits};
        // The surfaces under a small volume, such as the ground under a ring, would otherwise be drawn whole again.
        const auto covered = PixelsCovered(viewProjection, _painter.CurrentViewpoint(), _painter.Viewport());
        // An empty rectangle means out of sight. No rectangle means the extent is unknown, and the
        // scissor is then left open.
        if (covered && covered->IsEmpty())
            continue;
        _painter.SetScissor(covered);
        EngineLog::Guard(
            [&] { queue.DrawOver(_painter, *projector->Surface, values, Frustum(viewProjection), layers); }, projector);
        // Without this reset, the next projector and the later sky and transparent surfaces would
        // be cut to this rectangle.
        _painter.SetScissor(std::nullopt);
    }
}

void CameraPass::PublishDepthTexture() {
    // MakesDepthTexture always causes a detour, so this has the size of the detour picture, render
    // scale included.
    const auto depth =
        RenderTexture::Temporary({_painter.TargetWidth(), _painter.TargetHeight(), 0, TargetFormat::Depth});
    _painter.CopyViewportTo(*depth);
    Shader::Globals().SetTexture(kDepthTexture, depth);
    Shader::Globals().SetVector("_CameraClipRange", Vec2(_camera.NearClip, _camera.FarClip));
}

void CameraPass::RunCommandLists(CameraEvent event) {
    for (const auto& list : _camera.CommandLists(event))
        EngineLog::Guard([&] { list->Execute(_painter); }, &_camera);
}

// Feeds each filter the result of the one before and ends in the output area. With two filters at
// full resolution, the first paints a temporary picture and the second paints the output directly.
// At half resolution both paint small pictures and the copy after the loop enlarges the result.
// Without filters only that copy runs.
void CameraPass::Resolve(std::shared_ptr<RenderTexture> picture, const std::vector<Filter>& filters,
                         const PaintArea& output) {
    for (const Filter& filter : filters) {
        RenderTexture::Layout layout = picture->GetLayout();
        // Filter results are flat pictures, so they carry no depth buffer.
        layout.DepthBits = 0;
        // At a reduced resolution even the last filter stays small, and a plain copy does the enlarging.
        const bool isFinal = &filter == &filters.back() && layout.Width == RoundToInt(output.Viewport.Width);
        if (isFinal) {
            _painter.SetArea(output);
            filter(picture);
            return;
        }
        auto filtered = RenderTexture::Temporary(layout);
        _painter.SetTarget(filtered);
        filter(picture);
        // The old source is let go only here, after the filter has read it.
        picture = std::move(filtered);
    }
    _painter.SetArea(output);
    _painter.CopyToViewport(*picture);
}

} // namespace Dravik::Engine
