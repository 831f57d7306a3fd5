#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/pipeline/DrawQueue.h"

#include <functional>
#include <memory>
#include <vector>

namespace Dravik::Engine {

/// One camera's picture, from culling to post-processing. The scene goes straight to the camera's target unless an
/// effect, a depth texture or a reduced resolution needs a detour through a texture.
class CameraPass {
public:
    CameraPass(Painter& painter, Camera& camera) : _painter(painter), _camera(camera) {}

    /// Leaves the painter on the camera's viewport, with its viewpoint.
    void Run(const std::vector<LooseMesh>& looseMeshes);

private:
    using Filter = std::function<void(const std::shared_ptr<RenderTexture>& source)>;

    void PublishLighting();
    void PublishLocalLights(PropertyBlock& globals) const;
    std::vector<Filter> CollectFilters() const;
    /// Of the anti-aliasing in force, for this camera's picture.
    int Samples(const PaintArea& output) const;
    /// Such lists draw with the depth of the picture, which a detour keeps in a texture.
    bool ListsUseCameraDepth() const;
    std::shared_ptr<RenderTexture> BeginDetour(const PaintArea& output, float scale, int samples);
    void DrawScene(const DrawQueue& queue);
    /// Over the opaque geometry, before the sky.
    void DrawProjectors(const DrawQueue& queue);
    void PublishDepthTexture();
    void RunCommandLists(CameraEvent event);
    void Resolve(std::shared_ptr<RenderTexture> picture, const std::vector<Filter>& filters, const PaintArea& output);
    bool ClearsColor() const { return _camera.Clear == ClearMode::Sky || _camera.Clear == ClearMode::Color; }

    Painter& _painter;
    Camera& _camera;
};

} // namespace Dravik::Engine
