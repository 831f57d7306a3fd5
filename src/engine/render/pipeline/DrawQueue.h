#pragma once

#include "engine/core/Layers.h"
#include "engine/render/Painter.h"
#include "engine/render/culling/Frustum.h"
#include "engine/render/renderers/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Dravik::Engine {

/// A mesh that is drawn for one frame without a renderer.
struct LooseMesh {
    std::shared_ptr<const Mesh> Shape;
    Mat4 ObjectToWorld{1};
    std::shared_ptr<Material> Surface;
    int Layer = 0;
    PropertyBlock Overrides;
    int SubMeshIndex = 0;
    bool ReceivesShadows = true;
    /// Seen by every camera when null.
    const Camera* OnlyFor = nullptr;
};

/// What one camera sees, in the order it is drawn: opaque things grouped by shader and from front to back, which spares
/// both state changes and hidden pixels, then transparent ones from back to front.
class DrawQueue {
public:
    /// Culls the scene and raises OnWillDraw for what is left.
    DrawQueue(Camera& camera, const Viewpoint& viewpoint, DrawStatistics& statistics);

    /// Takes the geometry of the visible renderers and sorts it, together with the loose meshes.
    void Build(std::span<const LooseMesh> looseMeshes);
    void DrawOpaque(Painter& painter) const;
    void DrawTransparent(Painter& painter) const;
    /// Draws `surface` once more over each opaque renderer in the queue that lies in `volume`, on a layer of `layers`,
    /// with `values` in place of the renderer's own overrides.
    void DrawOver(Painter& painter, const Material& surface, const PropertyBlock& values, const Frustum& volume,
                  LayerMask layers) const;

    /// Whether a camera that sees the renderer's layer may draw it at all.
    static bool IsDrawable(const Renderer& renderer) { return !renderer._isHiddenByLod && renderer.HasGeometry(); }

private:
    struct Item {
        Geometry Shape;
        int SubMeshIndex = 0;
        const Material* Surface = nullptr;
        const PropertyBlock* Overrides = nullptr;
        const Object* Owner = nullptr;
        /// The renderer that gave it, if any.
        Renderer* Source = nullptr;
        const PropertyBlock* Baked = nullptr;
        bool ReceivesShadows = true;
        bool IsNearEye = false;
        int SortingLayer = 0;
        int SortingOrder = 0;
        int Queue = 0;
        float Distance = 0;
        /// Settles ties, the same way in every frame.
        uint64_t Age = 0;

        bool IsTransparent() const;
    };

    struct Seen {
        Ref<Renderer> Target;
        float Distance = 0;
    };

    static bool ComesBefore(const Item& a, const Item& b);
    /// The distance to something in view, or nothing.
    std::optional<float> DistanceIfSeen(const Bounds& bounds, int layer) const;
    bool IsNearEye(const Bounds& bounds) const;
    void AddRenderer(Renderer& renderer, float distance);
    void Draw(Painter& painter, bool transparent) const;

    const Camera& _camera;
    Mat4 _eyeToWorld;
    Frustum _frustum;
    std::vector<Seen> _seen;
    std::vector<Item> _items;
};

} // namespace Dravik::Engine
