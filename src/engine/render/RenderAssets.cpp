/*
 * Connects the asset system to the renderer: it enters the render types in the registry and ties
 * file extensions to functions that turn a file's bytes into an asset. The loaders work on files
 * already read into memory, though a shader may draw further files in through Resources. Built-in
 * shaders come by the same road, as a load by path.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/compute/ComputeShader.h"
#include "engine/render/culling/LodGroup.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Projector.h"
#include "engine/render/model/Model.h"
#include "engine/render/model/Shape.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

namespace Dravik::Engine {
namespace {

std::shared_ptr<Asset> LoadTexture(const AssetFile& file) {
    return Texture::Decode({reinterpret_cast<const uint8_t*>(file.Bytes.data()), file.Bytes.size()}, "image");
}

template <class T>
std::shared_ptr<Asset> LoadShader(const AssetFile& file) {
    // The parser asks for sources by path. The root file is answered from the bytes at hand and
    // other paths are read through Resources. The lambda refers to `file`, so it must not outlive
    // this call.
    const auto read = [&](const std::string& path) {
        return path == file.Path ? file.Bytes : Resources::ReadFile(path);
    };
    return std::make_shared<T>(ShaderSource::Parse(file.Path, read));
}

} // namespace

void RegisterRender(TypeRegistry& types) {
    types.Add<Camera, Light, Atmosphere, LodGroup, Material, Shape>();
    types.Add<MeshRenderer, SkinnedMeshRenderer, LineRenderer, TrailRenderer, ParticleSystem>();
    types.Add<PostVolume, Bloom, Vignette, ColorGrading>();
    types.Add<Projector, ReflectionProbe, SceneLighting, LightProbes>();

    // Both extensions can share one loader because the decoder recognises the format from the
    // bytes.
    types.AddLoader<Texture>(".png", LoadTexture);
    types.AddLoader<Texture>(".jpg", LoadTexture);
    types.AddLoader<Shader>(".glsl", LoadShader<Shader>);
    types.AddLoader<ComputeShader>(".comp", LoadShader<ComputeShader>);
    types.AddLoader<Model>(".gltf", Model::Load);
    types.AddLoader<Model>(".glb", Model::Load);
}

std::shared_ptr<Shader> BuiltinShader(std::string_view name) {
    // No extension is added here: "Lit" asks for "shaders/Lit".
    return Resources::Load<Shader>("shaders/" + std::string(name));
}

} // namespace Dravik::Engine
