/*
 * Runs the drawing of a frame as hooks of the frame loop, which StartRender installs. The Input
 * phase drops the previous frame's one-off draws, Layout evaluates the culling groups, and Draw
 * paints cameras and layers before it presents or captures the result. The hooks share one
 * file-wide state with the RenderSystem functions, which fill it between frames. The Shutdown hook
 * puts that state and the shading defaults back.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/culling/CullingGroup.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/pipeline/CameraPass.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/shading/Shader.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Dravik::Engine {
namespace {

struct RenderSystemState {
    std::unique_ptr<Painter> ScreenPainter;
    // Holds plain pointers, so the layers belong to their callers. Layers of equal order are kept
    // side by side and draw in the order they were added.
    std::multimap<int, ScreenLayer*> Layers;
    std::vector<LooseMesh> LooseMeshes;
    DrawStatistics LastStatistics;
    int64_t DrawnFrames = 0;
    // Set while Screenshot redraws; it makes PresentFrame read the pixels back instead of showing
    // them.
    bool IsScreenshotWanted = false;
    std::shared_ptr<Texture> Screenshot;
};

RenderSystemState state;

// Area and viewpoint are set again before each layer, because the one before may have changed
// them. `draw` must not add or remove layers, as the loop walks the map itself.
template <class Draw>
void DrawLayers(Painter& painter, Draw draw) {
    const PaintArea area = painter.Area();
    for (const auto& [order, layer] : state.Layers) {
        painter.SetArea(area);
        painter.SetViewpoint(Viewpoint::Pixels(area.Viewport.Width, area.Viewport.Height));
        EngineLog::Guard([&] { draw(*layer); });
    }
}

void DrawThrough(Painter& painter, Camera& camera) {
    EngineLog::Guard([&] { camera.OnBeforeDraw(camera); }, &camera);
    // Tested after OnBeforeDraw, since that callback may destroy the camera or shrink its viewport
    // to nothing. OnAfterDraw below is called whether or not anything was drawn.
    if (camera.IsAlive() && !camera.PixelViewport().IsEmpty()) {
        EngineLog::Guard(
            [&] {
                CameraPass(painter, camera).Run(state.LooseMeshes);
                // Debug shapes go through the main camera alone, and before the layers, so that
                // the layers cover them.
                if (&camera == Camera::Main())
                    DebugDraw::Paint(painter);
                DrawLayers(painter, [&](ScreenLayer& layer) { layer.DrawOverCamera(painter, camera); });
            },
            &camera);
    }
    EngineLog::Guard([&] { camera.OnAfterDraw(camera); }, &camera);
}

/// A broken display takes no more work: the driver would draw into what went with the connection.
bool DisplayIsLost() {
    const Window* window = Window::Current();
    // Without a window this is false; the callers catch that case by their null painter.
    return window && window->IsDisplayLost();
}

void DrawFrame() {
    Painter* painter = RenderSystem::CurrentPainter();
    if (!painter || DisplayIsLost())
        return;
    ++state.DrawnFrames;
    // Has to precede the camera loop, in which DebugDraw::Paint runs.
    if (DebugDraw::IsEnabled())
        FrameLoop::RunDebugDrawPass();
    Shader::Globals().SetVector("_Time", Vec2(Time::Now(), Time::UnscaledNow()));
    painter->BeginFrame(Screen::Width(), Screen::Height());
    painter->Clear(Color::Black, true);

    const std::vector<Camera*> cameras = Camera::All();
    // The callbacks of one camera may destroy or disable a later one. The list is therefore copied
    // into Refs, and each is tested right before its turn.
    for (Camera* camera : std::vector<Ref<Camera>>(cameras.begin(), cameras.end())) {
        if (camera && camera->IsActiveAndEnabled())
            DrawThrough(*painter, *camera);
    }
    // The last camera may have left its own target bound; null selects the screen.
    painter->SetTarget(nullptr);
    DrawLayers(*painter, [&](ScreenLayer& layer) { layer.DrawOverScreen(*painter); });
}

void PresentFrame() {
    Painter* painter = RenderSystem::CurrentPainter();
    if (!painter || DisplayIsLost())
        return;
    // Taken here and not at the end of DrawFrame, because Draw hooks ordered between the two may
    // still paint.
    state.LastStatistics = painter->Statistics;
    painter->SetTarget(nullptr);
    // A frame drawn for a screenshot is not shown. It is read instead of presented, since
    // presenting leaves the back buffer's contents undefined.
    if (state.IsScreenshotWanted)
        state.Screenshot = painter->ReadPixels();
    else
        Window::Current()->Present();
    RenderTexture::TrimTemporaries();
}

void DropLastFramesDraws() {
    state.LooseMeshes.clear();
    DebugDraw::DropExpired();
}

void ShutDown() {
    // Frees the painter and the loose meshes and forgets the layers, which must be added again
    // after a restart. What lives outside `state` has to be reset one by one below.
    state = {};
    Shader::Globals().Clear();
    Shader::GlobalKeywords() = {};
    Shader::GlobalMaximumLod = Shader::kNoLodLimit;
    Shader::NearEyeReach = 0;
    Atmosphere::ResetDefaults();
    PostVolume::AllowAllEffects();
    DebugDraw::SetEnabled(false);
}

} // namespace

void StartRender() {
    constexpr int kFirst = -1000;
    Quality::Reset();
    // Dropped when the next frame begins and not when their own ends, so that a screenshot still shows them.
    FrameLoop::AddHook(Phase::Input, DropLastFramesDraws, kFirst);
    FrameLoop::AddHook(Phase::Layout, CullingGroup::EvaluateAll, kFirst);
    FrameLoop::AddHook(Phase::Draw, DrawFrame);
    FrameLoop::AddHook(Phase::Draw, PresentFrame, RenderSystem::kPresentOrder);
    FrameLoop::AddHook(Phase::Shutdown, ShutDown);
}

void RenderSystem::AddLayer(ScreenLayer& layer, int order) {
    state.Layers.emplace(order, &layer);
}

void RenderSystem::RemoveLayer(const ScreenLayer& layer) {
    // Matches by address, so a layer added under several orders loses all its entries, and one
    // that was not added is ignored.
    std::erase_if(state.Layers, [&](const auto& entry) { return entry.second == &layer; });
}

void RenderSystem::DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld,
                            std::shared_ptr<Material> material, int layer, PropertyBlock overrides, int subMesh,
                            const Camera* camera, bool receivesShadows) {
    // A null mesh or material makes the call do nothing. Otherwise the entry shares ownership
    // until the next Input phase, so the caller may let go of both at once.
    if (mesh && material)
        state.LooseMeshes.push_back({std::move(mesh), objectToWorld, std::move(material), layer, std::move(overrides),
                                     subMesh, receivesShadows, camera});
}

std::shared_ptr<Texture> RenderSystem::Screenshot() {
    state.IsScreenshotWanted = true;
    // The Draw hooks must have run by the time this returns, as the flag is cleared right after.
    // With no painter or a lost display they store no picture, which leads to the exception below.
    FrameLoop::Redraw();
    state.IsScreenshotWanted = false;
    if (!state.Screenshot)
        throw std::runtime_error("A screenshot needs a window and a started renderer");
    // Empties the slot, so that a later call that draws nothing throws instead of returning this
    // picture again.
    return std::exchange(state.Screenshot, nullptr);
}

// The painter is made at the first call with an open window and dropped at the first call without
// one. Callers should ask again each frame and not keep the pointer.
Painter* RenderSystem::CurrentPainter() {
    if (!Window::Current())
        state.ScreenPainter.reset();
    else if (!state.ScreenPainter)
        state.ScreenPainter = std::make_unique<Painter>();
    return state.ScreenPainter.get();
}

DrawStatistics RenderSystem::Statistics() {
    return state.LastStatistics;
}

int64_t RenderSystem::DrawnFrameCount() {
    // Counts frames begun by DrawFrame, those redrawn for Screenshot included, and starts from
    // zero again after shutdown.
    return state.DrawnFrames;
}

} // namespace Dravik::Engine
