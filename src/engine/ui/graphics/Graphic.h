#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/mesh/UIMesh.h"

#include <memory>

namespace Dravik::Engine {

class Material;
class Texture;

/// A widget that draws a mesh. The mesh is kept until the rectangle or a property changes. Several graphics on one
/// object are drawn in the order they were added.
class Graphic : public Widget {
public:
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { Restyle(_tint, tint); }
    float Alpha() const { return _tint.A; }
    void SetAlpha(float alpha) { SetTint(_tint.WithAlpha(alpha)); }

    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }

    /// Null for the plain look. The material gets the graphic's picture as "_MainTex".
    const std::shared_ptr<Material>& CustomMaterial() const { return _material; }
    void SetCustomMaterial(const std::shared_ptr<Material>& material) { Assign(_material, material); }

    /// Has the mesh built again before it is next drawn.
    void InvalidateMesh();
    /// The mesh for the present rectangle, modifiers applied.
    const UIMesh& CurrentMesh();

    bool CatchesPointer() const override { return _blocksPointer; }
    void AddTo(DrawList& list, const DrawState& state) override;
    void Describe(Schema& schema) override;

protected:
    explicit Graphic(bool blocksPointer) : _blocksPointer(blocksPointer) {}

    /// Fills an empty mesh for `area`, and returns the texture that it is drawn with.
    virtual std::shared_ptr<Texture> BuildMesh(UIMesh& mesh, const Rect& area) = 0;
    /// Adds what modifiers are not to touch.
    virtual void FinishMesh(UIMesh&) {}
    /// Of the canvas that the mesh is being built for.
    float PixelsPerUnit() const { return _builtScale; }

    /// Assigns a field that the mesh depends on.
    template <typename T>
    bool Restyle(T& field, const T& value) {
        const bool changed = Assign(field, value);
        _isMeshStale |= changed;
        return changed;
    }

private:
    void UpdateMesh(const Rect& area, float pixelsPerUnit);

    Color _tint = Color::White;
    bool _blocksPointer;
    std::shared_ptr<Material> _material;

    UIMesh _mesh;
    Rect _meshBounds;
    std::shared_ptr<Texture> _texture;
    Rect _builtArea;
    float _builtScale = 1;
    bool _isMeshStale = true;
};

/// Rewrites the mesh of the graphics on its object whenever they build it.
class MeshModifier : public Widget {
public:
    virtual void ModifyMesh(UIMesh& mesh, const Rect& area) = 0;

protected:
    void OnEnabled() override { InvalidateMesh(); }
    void OnDisabled() override { InvalidateMesh(); }
    void InvalidateMesh();
};

} // namespace Dravik::Engine
