#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/shading/PropertyBlock.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Engine {

class Camera;
class Material;
class Mesh;

/// What a renderer shows at one moment.
struct Geometry {
    /// Null when there is nothing to draw.
    const Mesh* Shape = nullptr;
    Mat4 ObjectToWorld{1};

    /// Materials beyond the last sub-mesh draw that one again.
    int SubMeshFor(int materialSlot) const;
};

/// Base of the components that cameras draw, with one material per sub-mesh.
class Renderer : public Component {
public:
    /// Lower layers, then lower orders, are drawn first, within the opaque and within the transparent queues.
    int SortingLayer = 0;
    int SortingOrder = 0;
    bool CastsShadows = true;
    /// Whether it takes the shadows that others cast on it, where its shader can show them.
    bool ReceivesShadows = true;
    /// The baked lightmap that it reads, or -1 for none; see BakedLighting.
    int LightmapIndex = -1;
    /// Scale in xy and offset in zw of its lightmap coordinates.
    Vec4 LightmapScaleOffset{1, 1, 0, 0};
    /// Takes its lightmap coordinates from world X and Z instead of its mesh's second set.
    bool LightmapFromWorld = false;
    bool UsesLightProbes = true;
    bool UsesReflectionProbes = true;
    /// Values that hold over the materials' own, for this renderer alone and without copying a material.
    PropertyBlock Overrides;
    /// Raised for each camera that sees the renderer, before that camera draws anything.
    Event<Camera&> OnWillDraw;

    /// The renderers that are active and enabled, in no particular order.
    static const std::vector<Renderer*>& All();

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }
    /// Null for an empty or missing slot.
    std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    /// The slot's material, which is first replaced by a copy unless this renderer already made it. Changing it
    /// affects nobody else.
    std::shared_ptr<Material> OwnMaterial(int slot = 0);
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();

    /// Whether a camera saw it in the last frame that was drawn.
    bool IsVisible() const;

    virtual Bounds WorldBounds() const = 0;
    /// Brings the geometry up to date for an eye; it stays valid until the next call.
    virtual Geometry GeometryFor(const Mat4& eyeToWorld) = 0;
    /// Lets cameras pass over an idle renderer cheaply.
    virtual bool HasGeometry() const = 0;

    void Describe(Schema& schema) override;

protected:
    /// The execution order of renderers that follow where their object ended up in this frame.
    static constexpr int kAfterMovement = 10000;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class DrawQueue;
    friend class LodGroup;

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<std::weak_ptr<Material>> _copies;
    /// What the baked lighting gives it, renewed whenever a camera takes it in.
    PropertyBlock _bakedLighting;
    size_t _listIndex = 0;
    int64_t _lastSeenFrame = -1;
    bool _isHiddenByLod = false;
};

} // namespace Dravik::Engine
