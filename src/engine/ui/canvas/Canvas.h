#pragma once

#include "engine/core/Layers.h"
#include "engine/ui/canvas/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Engine {

class Camera;
class Painter;

/// The root of a flat user interface. It covers the screen, scaled so that the reference size always fits, and draws
/// its objects in hierarchy order. Nothing is laid out or batched again until something below it changes.
///
/// With a camera it is drawn right after that camera, and shows and hits only the camera's layers. Without one it
/// lies over all cameras and skips the layer "Hiding". A canvas below another is an ordinary rectangle of that one.
class Canvas final : public Widget {
public:
    /// Vertex channels beyond position, colour and the first texture coordinate that the shaders of its widgets read,
    /// as bits: an effect that needs one asks its canvas for it.
    enum ShaderChannel : uint32_t { TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16 };

    Canvas();
    ~Canvas() override;

    /// The enabled root canvases, back to front.
    static std::vector<Canvas*> Roots();

    Camera* RenderCamera() const;
    void SetRenderCamera(Camera* camera);
    uint32_t AdditionalShaderChannels() const { return _additionalShaderChannels; }
    void SetAdditionalShaderChannels(uint32_t channels) { _additionalShaderChannels = channels; }

    /// Higher is in front. Of two equal ones, the one enabled later is.
    int SortOrder() const { return _sortOrder; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The size, in canvas units, that always fits the screen: the root canvas is as large on one side and larger on
    /// the other wherever the screen's shape is not the reference's.
    Vec2 ReferenceSize() const;

    /// Brings the rectangles up to date; the frame loop does so after the late updates.
    void UpdateLayout();
    void Draw(Painter& painter);
    /// Appends the objects that catch the pointer at a point of the screen, topmost first.
    void Raycast(Vec2 screenPoint, std::vector<SceneObject*>& hits);
    /// Whether some of the object would be drawn: it is active, on a shown layer, not faded out and not clipped away.
    bool Shows(const SceneObject& object);

    /// Batches the canvas if anything changed, and tells how many draws it takes.
    size_t DrawCount();
    /// How often it has been batched.
    int RebuildCount() const { return _rebuildCount; }

    void Describe(Schema& schema) override;

private:
    /// Everything that the picture depends on.
    struct Stamp {
        uint32_t SubtreeVersion = 0;
        Vec2 ScreenSize{0, 0};
        LayerMask Layers;

        bool operator==(const Stamp&) const = default;
    };

    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool IsRoot() const { return RootCanvas() == this; }
    LayerMask ShownLayers() const;
    Stamp CurrentStamp() const;
    void CoverScreen();
    void Rebuild();
    /// Calls `visit(object, state)` in drawing order for the objects on shown layers.
    template <typename Visit>
    void Walk(Visit visit);
    template <typename Visit>
    static void Walk(SceneObject& object, DrawState state, LayerMask layers, Visit& visit);

    Ref<Camera> _camera;
    int _sortOrder = 0;
    uint32_t _additionalShaderChannels = 0;
    Vec2 _referenceSize{1920, 1080};

    std::unique_ptr<DrawList> _drawList;
    Stamp _laidOut;
    Stamp _batched;
    int _rebuildCount = 0;
};

} // namespace Dravik::Engine
