#pragma once

#include "engine/math/Matrix.h"
#include "engine/render/Painter.h"
#include "engine/render/shading/PropertyBlock.h"

#include <cstdint>
#include <memory>

namespace Dravik::Engine {

class Camera;
class ScreenLayer;

/// Hooks the renderer into the frame loop: drawn frames go to the open window, and without one nothing is drawn.
void StartRender();

/// Turns the enabled cameras and the screen layers into frames.
namespace RenderSystem {

/// The order of the Draw hook that shows the frame; hooks before it may still paint.
inline constexpr int kPresentOrder = 1000;

/// Layers draw by ascending order. Remove one before it is destroyed.
void AddLayer(ScreenLayer& layer, int order = 0);
void RemoveLayer(const ScreenLayer& layer);

/// Has the cameras that see `layer` draw a mesh in this frame only, sorted like any renderer; given `camera`, that
/// camera alone. It casts no shadow.
void DrawMesh(std::shared_ptr<const Mesh> mesh, const Mat4& objectToWorld, std::shared_ptr<Material> material,
              int layer = 0, PropertyBlock overrides = {}, int subMesh = 0, const Camera* camera = nullptr,
              bool receivesShadows = true);

/// Draws the present state afresh and returns the picture. Throws without a window.
std::shared_ptr<Texture> Screenshot();

/// The painter of the open window, or null.
Painter* CurrentPainter();
/// Of the last frame that was drawn.
DrawStatistics Statistics();
int64_t DrawnFrameCount();

} // namespace RenderSystem
} // namespace Dravik::Engine
