/*
 * Caches a graphic's mesh in its own space and turns a copy of it into screen space for each draw.
 * UpdateMesh builds only when the mesh is stale or the area or scale differs. AddTo then moves,
 * tints and clips the copy and hands it to the draw list.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/assets/Schema.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/DrawList.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {

void Graphic::Describe(Schema& schema) {
    schema("Color", _tint)("BlocksPointer", _blocksPointer)("Material", _material);
    schema.Operation("SetAlpha", this, &Graphic::SetAlpha).Operation("SetColor", this, &Graphic::SetTint);
}

void Graphic::InvalidateMesh() {
    _isMeshStale = true;
    MarkChanged();
}

const UIMesh& Graphic::CurrentMesh() {
    const Canvas* canvas = RootCanvas();
    UpdateMesh(LayoutRect().Area(), canvas ? canvas->ScaleFactor() : 1);
    return _mesh;
}

void Graphic::UpdateMesh(const Rect& area, float pixelsPerUnit) {
    if (!_isMeshStale && area == _builtArea && pixelsPerUnit == _builtScale)
        return;
    // These are set before building, as BuildMesh may read the scale through PixelsPerUnit, and an
    // InvalidateMesh during the build then still counts for the next draw.
    _isMeshStale = false;
    _builtArea = area;
    _builtScale = pixelsPerUnit;

    _mesh.Clear();
    _texture = BuildMesh(_mesh, area);
    for (MeshModifier* modifier : Owner().GetComponents<MeshModifier>()) {
        if (modifier->IsEnabled())
            modifier->ModifyMesh(_mesh, area);
    }
    FinishMesh(_mesh);
    // Measured last, so that the test against the clip in AddTo counts what modifiers and
    // FinishMesh put outside the area.
    _meshBounds = _mesh.Bounds();
}

void Graphic::AddTo(DrawList& list, const DrawState& state) {
    UpdateMesh(state.Area, state.PixelsPerUnit);
    if (!TransformedBounds(_meshBounds, state.ToScreen).Overlaps(state.Clip))
        return;

    Mat4 toScreen = state.ToScreen;
    // Text is built in whole pixels around the origin, and stays sharp only if that falls on a pixel too.
    if (IsUpright(toScreen))
        toScreen[3] = glm::round(toScreen[3]);

    static UIMesh onScreen;
    // The cached mesh stays as built, so a new position, tint or clip needs no rebuild.
    onScreen = _mesh;
    for (UIVertex& vertex : onScreen.Vertices) {
        vertex.Position = TransformFlat(vertex.Position, toScreen);
        vertex.Tint = vertex.Tint * state.Tint;
    }
    onScreen.KeepInside(state.Clip);
    for (const std::vector<Vec2>& outline : state.ClipOutlines)
        onScreen.KeepInside(outline);
    list.Add(onScreen, _texture, _material);
}

void MeshModifier::InvalidateMesh() {
    for (Graphic* graphic : Owner().GetComponents<Graphic>())
        graphic->InvalidateMesh();
}

} // namespace Dravik::Engine
