#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/shading/PropertyBlock.h"
#include "engine/ui/mesh/UIMesh.h"

#include <functional>
#include <memory>
#include <vector>

namespace Dravik::Engine {

class Material;
class Painter;
class Texture;

/// Gathers meshes, in screen pixels and back to front, into as few draws as look the same: a mesh joins an earlier
/// draw with its texture and material unless it overlaps something in between.
class DrawList {
public:
    void Clear();
    /// Without a material the mesh is drawn as a sprite.
    void Add(const UIMesh& mesh, const std::shared_ptr<Texture>& texture,
             const std::shared_ptr<Material>& material = nullptr);
    /// A step that draws by itself, within `area`.
    void AddCustom(const Rect& area, std::function<void(Painter&)> draw);

    size_t DrawCount() const { return _batches.size(); }
    void Draw(Painter& painter);

private:
    struct Batch {
        std::shared_ptr<Texture> Picture;
        std::shared_ptr<Material> Look;
        std::function<void(Painter&)> Custom;
        std::vector<uint32_t> Indices;
        std::vector<Rect> Covered;
    };

    Batch& BatchFor(const Rect& area, const std::shared_ptr<Texture>& texture,
                    const std::shared_ptr<Material>& material);
    void JoinIndices();

    std::vector<Batch> _batches;
    Mesh _mesh;
    bool _isJoined = false;
    std::shared_ptr<Material> _spriteMaterial;
    PropertyBlock _properties;
};

} // namespace Dravik::Engine
