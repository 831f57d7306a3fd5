#pragma once

#include "engine/assets/Template.h"
#include "engine/render/model/ModelAnimation.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

struct AssetFile;
class AnimClip;
class Mesh;

/// A glTF file (.gltf or .glb) as a template: its nodes are the root's descendants, with a MeshRenderer or a
/// SkinnedMeshRenderer where they have a mesh. "models/crate#Lid" is the mesh of that name.
///
/// A material named N is the asset "materials/N" if there is one, and otherwise a lit one with the file's base colour
/// and texture. The file is right-handed, so X is mirrored on the way in; a figure keeps facing +Z. Colours are taken
/// as they are to be displayed.
///
/// "models/hero#Run" is also the clip of the animation of that name, made once. It loops when every channel ends where
/// it starts, as a gait or a breathing stance does; otherwise it holds its last pose.
class Model : public Template {
public:
    using Template::Template;

    /// Throws an error that names the place in the file.
    static std::shared_ptr<Model> Load(const AssetFile& file);

    std::vector<std::shared_ptr<Mesh>> Meshes;
    std::vector<ModelAnimation> Animations;

    const ModelAnimation* FindAnimation(std::string_view name) const;
    std::shared_ptr<Asset> FindPart(std::string_view name) override;

private:
    std::shared_ptr<AnimClip> ClipOf(const ModelAnimation& animation);

    std::vector<std::shared_ptr<AnimClip>> _clips;
};

} // namespace Dravik::Engine
