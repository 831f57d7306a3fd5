/*
 * Sorts meshes into batches as they arrive and hands the batches to the painter in order. The
 * vertices go straight into one shared mesh, while each batch keeps its own indices into it; these
 * are joined into submeshes at the first draw after a change. The list can then be drawn
 * repeatedly until it is cleared or added to.
 */
#include "engine/ui/canvas/DrawList.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::Engine {

void DrawList::Clear() {
    _batches.clear();
    _mesh.Clear();
    _isJoined = false;
}

void DrawList::Add(const UIMesh& mesh, const std::shared_ptr<Texture>& texture,
                   const std::shared_ptr<Material>& material) {
    if (mesh.Indices.empty())
        return;
    const Rect area = mesh.Bounds();
    Batch& batch = BatchFor(area, texture, material);
    batch.Covered.push_back(area);

    // Read before the vertices are appended, since a mesh's indices count from its own first
    // vertex. With 100 vertices stored, its index 2 becomes 102.
    const auto first = static_cast<uint32_t>(_mesh.VertexCount());
    for (const uint32_t index : mesh.Indices)
        batch.Indices.push_back(first + index);

    auto& positions = _mesh.EditPositions();
    auto& uvs = _mesh.EditUvs();
    auto& colors = _mesh.EditColors();
    auto& secondUvs = _mesh.EditExtraUvs(1);
    for (const UIVertex& vertex : mesh.Vertices) {
        positions.emplace_back(vertex.Position, 0);
        uvs.push_back(vertex.UV);
        colors.push_back(vertex.Tint);
        secondUvs.push_back(vertex.UV1);
    }
    _isJoined = false;
}

void DrawList::AddCustom(const Rect& area, std::function<void(Painter&)> draw) {
    Batch& batch = _batches.emplace_back();
    batch.Custom = std::move(draw);
    // Recorded so that a later mesh overlapping this area cannot join a batch further back and end
    // up underneath.
    batch.Covered.push_back(area);
    _isJoined = false;
}

void DrawList::Draw(Painter& painter) {
    static const PropertyId mainTexture = "_MainTex";
    if (!_spriteMaterial)
        _spriteMaterial = std::make_shared<Material>(BuiltinShader("Sprite"));
    if (!_isJoined)
        JoinIndices();

    // The index counts custom batches too, because JoinIndices gives them an empty submesh;
    // skipping them here would shift the later ones.
    for (int index = 0; const Batch& batch : _batches) {
        if (batch.Custom) {
            batch.Custom(painter);
        } else {
            _properties.SetTexture(mainTexture, batch.Picture);
            painter.Draw(_mesh, index, Mat4(1), batch.Look ? *batch.Look : *_spriteMaterial, &_properties);
        }
        ++index;
    }
}

DrawList::Batch& DrawList::BatchFor(const Rect& area, const std::shared_ptr<Texture>& texture,
                                    const std::shared_ptr<Material>& material) {
    const auto overlaps = [&](const Rect& covered) { return covered.Overlaps(area); };
    Batch* earliest = nullptr;
    // A batch is noted before its own overlap test, as a mesh may join one it overlaps and is
    // drawn last there. With A behind B and different textures, a mesh with A's texture joins A if
    // it misses B; if it overlaps B, the walk ends there and it gets a new batch in front.
    for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
        if (!batch->Custom && batch->Picture == texture && batch->Look == material)
            earliest = &*batch;
        // The newest neighbours are the likeliest to overlap.
        if (std::any_of(batch->Covered.rbegin(), batch->Covered.rend(), overlaps))
            break;
    }
    if (earliest)
        return *earliest;

    Batch& batch = _batches.emplace_back();
    batch.Picture = texture;
    batch.Look = material;
    return batch;
}

void DrawList::JoinIndices() {
    auto& indices = _mesh.EditIndices();
    indices.clear();
    _mesh.SubMeshes.clear();
    for (const Batch& batch : _batches) {
        _mesh.SubMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(batch.Indices.size())});
        indices.insert(indices.end(), batch.Indices.begin(), batch.Indices.end());
    }
    _isJoined = true;
}

} // namespace Dravik::Engine
