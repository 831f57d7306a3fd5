#pragma once

namespace Dravik::Engine {

class Camera;
class Painter;

/// Something drawn over the 3D picture, such as the canvases. Register it with RenderSystem::AddLayer.
///
/// Both calls find the painter on the finished target with Viewpoint::Pixels of its viewport; depth is not cleared.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;

    /// After a camera's picture is complete, post-processing included.
    virtual void DrawOverCamera(Painter&, Camera&) {}
    /// After the last camera, on the screen.
    virtual void DrawOverScreen(Painter&) {}
};

} // namespace Dravik::Engine
