#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {

class CommandList;
class Painter;
class RenderTexture;

/// What a camera starts its picture with. Sky falls back to Color where the scene has no sky material.
enum class ClearMode { Sky, Color, Depth, Nothing };
ZQ_ENUM_NAMES(ClearMode, Sky, Color, Depth, Nothing);

/// The points in a camera's picture at which command lists run.
enum class CameraEvent { AfterOpaque, BeforeTransparent, AfterTransparent };
ZQ_ENUM_NAMES(CameraEvent, AfterOpaque, BeforeTransparent, AfterTransparent);

/// For a component beside a camera that reworks its finished picture while enabled, after post-processing.
class IImageFilter {
public:
    virtual ~IImageFilter() = default;
    /// Fills the painter's viewport from `source`. A filter that draws elsewhere first must come back to it.
    virtual void FilterImage(Painter& painter, const std::shared_ptr<RenderTexture>& source) = 0;
};

/// Draws the scene as seen along its object's Z axis. Screen points are pixels from the bottom left, viewport points
/// run from 0 to 1, and the z of both is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    /// Cameras draw by ascending order.
    int Order = 0;
    ClearMode Clear = ClearMode::Sky;
    Color Background{0.19f, 0.3f, 0.47f, 1};
    LayerMask CullingMask = LayerMask::All();
    /// Per layer, the distance beyond which nothing is drawn; zero means the far plane.
    std::array<float, Layers::kCount> LayerCullDistances{};

    /// Vertical, in degrees.
    float FieldOfView = 60;
    bool IsOrthographic = false;
    /// Half the height of an orthographic view.
    float OrthographicSize = 5;
    float NearClip = 0.3f;
    float FarClip = 1000;
    /// The part of the target that is drawn to, as fractions.
    Rect Viewport{0, 0, 1, 1};
    /// None means the screen.
    std::shared_ptr<RenderTexture> TargetTexture;

    std::optional<float> AspectOverride;
    std::optional<Mat4> ViewOverride;
    std::optional<Mat4> ProjectionOverride;

    /// The layers whose post-processing volumes apply; none by default.
    LayerMask PostVolumeMask;
    /// Keeps brightness above one for post-processing, at a cost.
    bool AllowsHighRange = false;
    /// Publishes the depth of the opaque geometry as "_CameraDepthTexture".
    bool MakesDepthTexture = false;

    Event<Camera&> OnBeforeDraw;
    Event<Camera&> OnAfterDraw;
    /// Raised when a camera with volume layers begins to post-process: when it is enabled with post-processing on,
    /// and when post-processing is switched on while it is enabled.
    static inline Event<Camera&> OnPostProcessingEnabled;

    /// Switches the volumes of PostVolumeMask off and on; the filters beside the camera run regardless. On at first.
    bool PostProcessing() const { return _postProcessing; }
    void SetPostProcessing(bool on);

    /// The enabled cameras, in the order they draw.
    static std::vector<Camera*> All();
    /// The first enabled camera whose object has the main tag, or null.
    static Camera* Main();

    Rect PixelViewport() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    /// The projection with its near plane moved onto `plane`, which is in view space and faces what stays visible.
    Mat4 ObliqueProjection(const Vec4& plane) const;

    Vec3 WorldToViewport(const Vec3& point) const;
    Vec3 WorldToScreen(const Vec3& point) const;
    Vec3 ViewportToWorld(const Vec3& point) const;
    Vec3 ScreenToWorld(const Vec3& point) const;
    /// Both start on the near plane.
    Ray ViewportRay(const Vec2& point) const;
    Ray ScreenRay(const Vec2& point) const;

    void AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list);
    void RemoveCommandList(CameraEvent event, const CommandList& list);
    const std::vector<std::shared_ptr<CommandList>>& CommandLists(CameraEvent event) const;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vec2 ScreenToViewport(const Vec2& point) const;
    void RaisePostProcessingEnabled();

    std::array<std::vector<std::shared_ptr<CommandList>>, kEnumEntries<CameraEvent>.size()> _commandLists;
    bool _postProcessing = true;
};

} // namespace Dravik::Engine
