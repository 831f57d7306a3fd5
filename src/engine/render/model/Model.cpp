/*
 * Builds a Model from a glTF file: a tree of scene objects with renderers and materials, plus its
 * meshes and animations. Load parses the file and runs a ModelBuilder over it, which works in
 * passes, since renderers need the meshes and all the bones, and animations need the nodes' paths.
 * The builder and the parsed file are gone when Load returns; the model keeps the results.
 * Animations become clips only later, when FindPart is asked for one by name, and are then kept
 * for the next request.
 */
#include "engine/render/model/Model.h"

#include "engine/anim/clip/AnimClip.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/model/GltfFile.h"
#include "engine/render/model/GltfMesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/RenderState.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

namespace Dravik::Engine {
namespace {

// Bounds the recursion of AddNode, so that a deeply nested file ends in an error and not in a
// stack overflow.
constexpr int kMaxNodeDepth = 256;

/// Runs `read` for each index of a list, and adds the place to whatever goes wrong.
template <class Read>
void ForEachIndex(std::string_view listName, size_t count, Read read) {
    for (int index = 0; index < static_cast<int>(count); ++index) {
        try {
            read(index);
        } catch (const std::runtime_error& error) {
            // Puts the place in front of the message, as in "nodes[4]: there is no meshes[9]".
            // Errors of other types pass through unchanged.
            throw std::runtime_error(fmt::format("{}[{}]: {}", listName, index, error.what()));
        }
    }
}

// glTF stores w last, while the constructor of Quat takes it first.
Quat ToQuat(const Vec4& xyzw) {
    return {xyzw.w, xyzw.x, xyzw.y, xyzw.z};
}

// A node has either a matrix or separate parts. The parser leaves absent ones empty, so the sizes
// tell which are there, and a part that is absent leaves the object's own value alone.
void ApplyPose(const tinygltf::Node& node, SceneObject& object) {
    if (node.matrix.size() == 16) {
        const Mat4 matrix = MirrorX(Mat4(glm::make_mat4(node.matrix.data())));
        object.SetLocalPosition(PositionOf(matrix));
        object.SetLocalRotation(RotationOf(matrix));
        object.SetLocalScale(ScaleOf(matrix));
    }
    if (node.translation.size() == 3)
        object.SetLocalPosition(MirrorX(Vec3(glm::make_vec3(node.translation.data()))));
    if (node.rotation.size() == 4)
        object.SetLocalRotation(MirrorX(ToQuat(Vec4(glm::make_vec4(node.rotation.data())))));
    // Scale needs no mirroring: negating X before and after a scale along the axes cancels out.
    if (node.scale.size() == 3)
        object.SetLocalScale(Vec3(glm::make_vec3(node.scale.data())));
}

// Must convert in the same way as ApplyPose, or an animated node would jump away from its rest
// pose.
Vec4 ConvertKey(ModelChannel::Property property, const Vec4& value) {
    if (property == ModelChannel::Property::Position)
        return {MirrorX(Vec3(value)), 0};
    if (property == ModelChannel::Property::Scale)
        return value;
    const Quat rotation = MirrorX(ToQuat(value));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Holds what the passes of one load share. It keeps references to the file and the model, so both
// must outlive it, and it is meant for a single call of Build.
class ModelBuilder {
public:
    ModelBuilder(const GltfFile& file, Model& model) : _file(file), _model(model), _nodes(file.nodes.size()) {}

    // The order matters. Meshes go first because renderers look them up by file index. The whole
    // tree is placed before any renderer, since a skin may name joints that come later than the
    // node using it.
    void Build() {
        ForEachIndex("meshes", _file.meshes.size(), [&](int i) { _model.Meshes.push_back(ReadGltfMesh(_file, i)); });
        if (!_file.scenes.empty()) {
            // The parser gives -1 if the file names no default scene; the first one is used then.
            for (const int node : GltfFile::At(_file.scenes, std::max(_file.defaultScene, 0), "scenes").nodes)
                AddNode(node, _model.Root(), "", 0);
        }
        ForEachIndex("nodes", _file.nodes.size(), [&](int i) { AddRenderer(i); });
        ForEachIndex("animations", _file.animations.size(), [&](int i) { AddAnimation(i); });
    }

private:
    // One per node of the file, at the same index. Object stays null for a node that the scene
    // does not reach, and later passes test for that.
    struct PlacedNode {
        SceneObject* Object = nullptr;
        std::string Path;
    };

    void AddNode(int index, SceneObject& parent, const std::string& pathPrefix, int depth) {
        const tinygltf::Node& node = GltfFile::At(_file.nodes, index, "nodes");
        // This reference stays valid through the recursion, because _nodes gets its full size in
        // the constructor and does not grow.
        PlacedNode& placed = _nodes[static_cast<size_t>(index)];
        // An object that is already set means the node was reached before, through a second parent
        // or a cycle. Either would otherwise create it twice or recurse on and on.
        if (placed.Object || depth > kMaxNodeDepth)
            throw std::runtime_error(fmt::format("nodes[{}] has two parents or is nested too deeply", index));

        placed.Object = &SceneObject::Create(node.name.empty() ? fmt::format("Node{}", index) : node.name, &parent);
        // Built from the object's name and not the node's, so an unnamed node 7 below "Body" gets
        // "Body/Node7". The root's own name is left out, as animation channels expect.
        placed.Path = pathPrefix + placed.Object->Name();
        ApplyPose(node, *placed.Object);
        for (const int child : node.children)
            AddNode(child, *placed.Object, placed.Path + '/', depth + 1);
    }

    void AddRenderer(int index) {
        const tinygltf::Node& node = GltfFile::At(_file.nodes, index, "nodes");
        SceneObject* object = GltfFile::At(_nodes, index, "nodes").Object;
        if (!object || node.mesh < 0)
            return;

        const std::shared_ptr<Mesh>& mesh = GltfFile::At(_model.Meshes, node.mesh, "meshes");
        std::vector<std::shared_ptr<Material>> materials;
        // One material per primitive, in order, to line up with the sub-meshes of ReadGltfMesh.
        for (const tinygltf::Primitive& primitive : GltfFile::At(_file.meshes, node.mesh, "meshes").primitives)
            materials.push_back(MaterialAt(primitive.material));

        if (node.skin >= 0) {
            AddSkinnedRenderer(*object, mesh, node.skin).SetSharedMaterials(std::move(materials));
            return;
        }
        auto& renderer = object->AddComponent<MeshRenderer>();
        renderer.SharedMesh = mesh;
        renderer.SetSharedMaterials(std::move(materials));
    }

    // The pointer is passed by value, so replacing it below leaves the model's own list alone. The
    // first skinned use fills the bind poses of the listed mesh itself; any later use, even with
    // the same skin, works on a copy.
    Renderer& AddSkinnedRenderer(SceneObject& object, std::shared_ptr<Mesh> mesh, int skin) {
        // Bind poses belong to the mesh here, so one that serves a second skin is copied.
        if (!mesh->BindPoses.empty())
            mesh = std::make_shared<Mesh>(*mesh);
        mesh->BindPoses = ReadGltfBindPoses(_file, skin);
        for (const BoneWeights& weights : mesh->Skin) {
            // Bones are indices into the bind poses, so with 20 joints the highest allowed is 19.
            // Slots without weight cannot trip this, as ToBoneWeights does not give them the
            // file's joint.
            if (std::ranges::max(weights.Bones) >= mesh->BindPoses.size())
                throw std::runtime_error(fmt::format("its mesh uses a joint that skins[{}] lacks", skin));
        }

        // Must stay parallel to the bind poses. A joint outside the scene therefore adds a null
        // entry instead of being skipped, which would shift the ones after it.
        std::vector<Ref<SceneObject>> bones;
        for (const int joint : GltfFile::At(_file.skins, skin, "skins").joints)
            bones.emplace_back(GltfFile::At(_nodes, joint, "nodes").Object);
        auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
        renderer.SetSharedMesh(std::move(mesh));
        renderer.SetBones(std::move(bones));
        return renderer;
    }

    // Makes each material once, so primitives with the same index share it. Those without a
    // material have index -1 and share one default under that key. The lookup adds a null entry,
    // which is filled through the reference.
    std::shared_ptr<Material> MaterialAt(int index) {
        std::shared_ptr<Material>& material = _materials[index];
        if (!material && index < 0)
            material = std::make_shared<Material>(BuiltinShader("Lit"));
        if (!material)
            material = FindOrMakeMaterial(GltfFile::At(_file.materials, index, "materials"));
        return material;
    }

    // An authored material is returned as it is, and nothing from the file is applied to it. An
    // unnamed one is not looked up.
    std::shared_ptr<Material> FindOrMakeMaterial(const tinygltf::Material& source) const {
        if (auto authored = source.name.empty() ? nullptr : Resources::Find<Material>("materials/" + source.name))
            return authored;

        auto material = std::make_shared<Material>(BuiltinShader("Lit"));
        material->SetAssetName(source.name);
        const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
        if (surface.baseColorFactor.size() == 4)
            material->SetVector("_Color", Vec4(glm::make_vec4(surface.baseColorFactor.data())));
        if (surface.baseColorTexture.index >= 0) {
            // Two steps: the material names a texture, and the texture names an image. The image
            // still holds its encoded bytes, thanks to KeepImageFile, so images that no material
            // uses are not decoded.
            const int image = GltfFile::At(_file.textures, surface.baseColorTexture.index, "textures").source;
            auto texture =
                Texture::Decode(GltfFile::At(_file.images, image, "images").image, fmt::format("images[{}]", image));
            texture->SetSampling(TextureFilter::Bilinear, TextureWrap::Repeat);
            material->SetTexture("_MainTex", std::move(texture));
            material->Keywords.Enable("TEXTURE");
        }
        if (source.doubleSided)
            material->SetInt("_Cull", static_cast<int>(FaceCulling::Off));
        if (source.alphaMode == "BLEND")
            material->SetBlendMode(BlendMode::Alpha);
        // "BLEND" and "MASK" exclude each other, and an opaque material gets neither setting.
        material->Keywords.Set("CUTOUT", source.alphaMode == "MASK");
        return material;
    }

    // The duration is the time of the latest key of any channel: channels that end at 0.8 and 1.2
    // give 1.2.
    void AddAnimation(int index) {
        static const std::map<std::string, ModelChannel::Property> kProperties{
            {"translation", ModelChannel::Property::Position},
            {"rotation", ModelChannel::Property::Rotation},
            {"scale", ModelChannel::Property::Scale}};

        const tinygltf::Animation& source = GltfFile::At(_file.animations, index, "animations");
        ModelAnimation animation{source.name};
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            const auto property = kProperties.find(channel.target_path);
            const PlacedNode& node = GltfFile::At(_nodes, channel.target_node, "nodes");
            // Skips targets without a counterpart here, such as morph weights, and nodes that were
            // not placed and so have no path.
            if (property == kProperties.end() || !node.Object)
                continue;
            const auto& sampler = GltfFile::At(source.samplers, channel.sampler, "samplers");
            animation.Channels.push_back(ReadChannel(sampler, node.Path, property->second));
            // Reading the last time is valid because ReadChannel throws when there are no keys.
            animation.Duration = std::max(animation.Duration, animation.Channels.back().Times.back());
        }
        _model.Animations.push_back(std::move(animation));
    }

    // Ensures what ModelChannel promises: at least one key, times in ascending order, and one
    // value per time. Equal neighbouring times are accepted.
    ModelChannel ReadChannel(const tinygltf::AnimationSampler& sampler, const std::string& path,
                             ModelChannel::Property property) const {
        ModelChannel channel{path, property, sampler.interpolation == "STEP"};
        for (const double time : _file.ReadNumbers(sampler.input))
            channel.Times.push_back(static_cast<float>(time));

        // A spline stores each value between its two tangents; only the values are kept.
        const size_t perKey = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        const std::vector<Vec4> values = _file.ReadVectors(sampler.output);
        if (channel.Times.empty() || !std::ranges::is_sorted(channel.Times) ||
            values.size() != channel.Times.size() * perKey)
            throw std::runtime_error(fmt::format("the keys of {} are out of order or incomplete", path));
        // Starts at the middle of each group: for a spline 3 / 2 = 1, so values 1, 4, 7 and so on
        // are taken; otherwise 1 / 2 = 0 takes each one.
        for (size_t i = perKey / 2; i < values.size(); i += perKey)
            channel.Values.push_back(ConvertKey(property, values[i]));
        return channel;
    }

    // Used during the load only; what the model keeps is copied or decoded out of it.
    const GltfFile& _file;
    Model& _model;
    std::vector<PlacedNode> _nodes;
    // Keyed by the file's material index, with -1 for the default.
    std::map<int, std::shared_ptr<Material>> _materials;
};

} // namespace

// The model is named after the file without folder and extension: "models/hero.glb" gives "hero".
std::shared_ptr<Model> Model::Load(const AssetFile& file) {
    auto model = std::make_shared<Model>(std::filesystem::path(file.Path).stem().string());
    const GltfFile gltf(file);
    ModelBuilder(gltf, *model).Build();
    return model;
}

// Returns the first match, or null. The pointer leads into Animations and is invalid once that
// list is changed.
const ModelAnimation* Model::FindAnimation(std::string_view name) const {
    const auto animation = std::ranges::find(Animations, name, &ModelAnimation::Name);
    return animation != Animations.end() ? &*animation : nullptr;
}

// Meshes are searched first, so a mesh hides an animation of the same name. A name that fits
// neither gives null.
std::shared_ptr<Asset> Model::FindPart(std::string_view name) {
    const auto mesh = std::ranges::find_if(Meshes, [name](const auto& m) { return m->AssetName() == name; });
    if (mesh != Meshes.end())
        return *mesh;
    const ModelAnimation* animation = FindAnimation(name);
    return animation ? ClipOf(*animation) : nullptr;
}

// Clips are told apart by name alone, which suits FindPart, as it finds only the first animation
// of a name. Each channel must have at least one key, since the first and last are read without a
// check.
std::shared_ptr<AnimClip> Model::ClipOf(const ModelAnimation& animation) {
    const auto made =
        std::ranges::find_if(_clips, [&](const auto& clip) { return clip->AssetName() == animation.Name; });
    if (made != _clips.end())
        return *made;
    auto clip = std::make_shared<AnimClip>();
    clip->SetAssetName(animation.Name);
    clip->Channels = animation.Channels;
    clip->Duration = animation.Duration;
    for (const ModelChannel& channel : animation.Channels)
        clip->Duration = std::max(clip->Duration, channel.Times.back());
    constexpr float kSameKey = 1e-4f;
    // A channel has to last until the end of the clip, to within kSameKey, and end on the value it
    // began with. One that stops at 0.5 in a clip of 1 second rules out looping, even if its value
    // never changes.
    clip->Loops = clip->Duration > 0 && std::ranges::all_of(animation.Channels, [&](const ModelChannel& channel) {
                      const Vec4 difference = channel.Values.back() - channel.Values.front();
                      // A quaternion and its negation are one rotation.
                      const Vec4 flipped = channel.Values.back() + channel.Values.front();
                      // For the quaternions (0, 0, 0, 1) and (0, 0, 0, -1) the difference has
                      // length 2 but the sum has length 0, so they count as equal. The sum must
                      // not be used for positions, where opposite values are different places.
                      // Squared lengths are compared with the squared tolerance to avoid a root.
                      const bool isRotation = channel.Target == ModelChannel::Property::Rotation;
                      return channel.Times.back() >= clip->Duration - kSameKey &&
                             (glm::dot(difference, difference) < kSameKey * kSameKey ||
                              (isRotation && glm::dot(flipped, flipped) < kSameKey * kSameKey));
                  });
    _clips.push_back(clip);
    return clip;
}

} // namespace Dravik::Engine
