#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

#include <memory>
#include <optional>

namespace Dravik::Engine {

class GlProgram;
class GlState;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class RenderTexture;
class Texture;

/// Draws every pass of a material, in order.
inline constexpr int kAllPasses = -1;

/// What one frame asked of the graphics device.
struct DrawStatistics {
    int Draws = 0;
    int Triangles = 0;
    int ProgramChanges = 0;
    int VisibleRenderers = 0;
    int CulledRenderers = 0;
};

/// The eye that a draw is seen from. View space is left-handed and looks along +Z.
struct Viewpoint {
    Mat4 View{1};
    Mat4 Projection{1};

    /// Maps x and y, in pixels from the bottom left, straight onto a target; z may be within ±`depth`.
    static Viewpoint Pixels(float width, float height, float depth = 1000);
};

/// A place to draw: a viewport, in pixels, of a target or of the screen.
struct PaintArea {
    std::shared_ptr<RenderTexture> Target;
    Rect Viewport;
};

/// Draws at once, on the current graphics context. Cameras, command lists, post effects and canvases all go through it.
class Painter {
public:
    /// Needs a current context, which must outlive the painter.
    Painter();
    ~Painter();

    /// Starts a frame on a screen of this size and resets the statistics.
    void BeginFrame(int screenWidth, int screenHeight);
    /// Call after other code has used the graphics context.
    void ForgetDeviceState();

    /// Draws into all of `target`, or of the screen when there is none.
    void SetTarget(std::shared_ptr<RenderTexture> target);
    const std::shared_ptr<RenderTexture>& Target() const { return _target; }
    int TargetWidth() const;
    int TargetHeight() const;
    /// Limits drawing and clearing to a part of the target, in pixels, until the next SetTarget.
    void SetViewport(const Rect& pixels);
    /// Limits drawing, but not clearing, to a part of the target, in pixels, until it is set again or the next
    /// SetTarget; none for all of it. A draw that covers much more than it changes pays only for the pixels within.
    void SetScissor(std::optional<Rect> pixels);
    const Rect& Viewport() const { return _viewport; }
    /// Target and viewport together, for drawing elsewhere and coming back.
    PaintArea Area() const { return {_target, _viewport}; }
    void SetArea(const PaintArea& area);

    /// A mirroring view matrix swaps front and back faces by itself.
    void SetViewpoint(const Viewpoint& viewpoint);
    const Viewpoint& CurrentViewpoint() const { return _viewpoint; }

    /// Clearing depth also clears the stencil.
    void Clear(std::optional<Color> color, bool depth);
    void Draw(const Mesh& mesh, int subMesh, const Mat4& objectToWorld, const Material& material,
              const PropertyBlock* overrides = nullptr, int pass = kAllPasses);
    /// Values that hold over the materials' in the following draws, below the overrides, until it is set again; null
    /// for none. The draw queue hands over the baked lighting of the renderer being drawn.
    void SetDrawValues(const PropertyBlock* values) { _drawValues = values; }
    /// Whether the following draws take the shadows that the camera's light casts, until it is set again.
    void SetReceivesShadows(bool receives) { _receivesShadows = receives; }
    /// Whether the following draws have Shader::kNearEyeKeyword, until it is set again.
    void SetNearEye(bool isNear) { _isNearEye = isNear; }
    /// Draws a renderer in its present pose, with its own materials or with `replacement` on every sub-mesh.
    void Draw(Renderer& renderer, const Material* replacement = nullptr, int pass = kAllPasses);

    /// Covers the viewport with one pass of `material`, which reads `source` as "_MainTex".
    void DrawFullScreen(std::shared_ptr<Texture> source, const Material& material, int pass = 0);
    /// Fills `destination` (none: the screen) from `source` through `material`, and leaves it as the target.
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination, const Material& material,
              int pass = 0);
    /// Stretches the viewport's colour, or depth when `destination` has only that, over all of `destination`.
    void CopyViewportTo(const RenderTexture& destination);
    /// Stretches all of `source` over the viewport.
    void CopyToViewport(const RenderTexture& source);
    /// What the viewport shows, as a readable texture.
    std::shared_ptr<Texture> ReadPixels();

    DrawStatistics Statistics;

private:
    void DrawPass(const Mesh& mesh, int subMesh, const Material& material, const PropertyBlock* overrides, int pass,
                  bool mirrored);
    void BindTarget() const;

    std::unique_ptr<GlState> _state;
    const GlProgram* _lastProgram = nullptr;
    std::unique_ptr<Mesh> _fullScreenTriangle;
    std::unique_ptr<PropertyBlock> _builtIns;
    const PropertyBlock* _drawValues = nullptr;
    bool _receivesShadows = true;
    bool _isNearEye = false;
    std::shared_ptr<RenderTexture> _target;
    Viewpoint _viewpoint;
    Mat4 _eyeToWorld{1};
    Rect _viewport;
    std::optional<Rect> _scissor;
    bool _isViewMirrored = false;
    int _screenWidth = 1;
    int _screenHeight = 1;
};

} // namespace Dravik::Engine
