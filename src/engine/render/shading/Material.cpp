/*
 * Joins a shader with property values, a blend mode and a draw queue. SetShader fills in defaults
 * only where no value is set. Queue decides when asked: the material's own number comes first,
 * then its blend mode, then its shader. OnLoaded checks the names of properties and keywords
 * against the shader's source.
 */
#include "engine/render/shading/Material.h"

#include "engine/assets/Schema.h"
#include "engine/render/shading/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Dravik::Engine {
namespace {

// The new colour is multiplied by the first factor, the old by the second, and the two are added.
// With Alpha and an alpha of 0.25, a quarter of the new joins three quarters of the old.
std::pair<BlendFactor, BlendFactor> FactorsOf(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha: return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    case BlendMode::Additive: return {BlendFactor::SrcAlpha, BlendFactor::One};
    case BlendMode::Multiply: return {BlendFactor::DstColor, BlendFactor::Zero};
    case BlendMode::Opaque: break;
    }
    return {BlendFactor::One, BlendFactor::Zero};
}

} // namespace

void Material::SetShader(std::shared_ptr<Shader> shader) {
    _shader = std::move(shader);
    if (!_shader)
        return;
    // Nothing marks a value as a default, so one that came from an earlier shader stays as well.
    for (const auto& [id, value] : _shader->Source().Defaults.Entries()) {
        if (!HasProperty(id))
            Set(id, value);
    }
}

int Material::Queue() const {
    if (_queue)
        return *_queue;
    if (_blendMode)
        return _blendMode == BlendMode::Opaque ? RenderQueue::kOpaque : RenderQueue::kTransparent;
    return _shader ? _shader->Source().Queue : RenderQueue::kOpaque;
}

void Material::SetBlendMode(BlendMode mode) {
    _blendMode = mode;
    const auto [source, destination] = FactorsOf(mode);
    SetInt("_SrcColorBlend", static_cast<int>(source));
    SetInt("_DstColorBlend", static_cast<int>(destination));
    // Only opaque materials write depth, so a blended one does not hide what is drawn behind it
    // later.
    SetInt("_ZWrite", mode == BlendMode::Opaque);
}

void Material::Describe(Schema& schema) {
    schema.Property("Shader", this, &Material::GetShader, &Material::SetShader);
    schema.Property<std::optional<BlendMode>>(
        "Blend", [this] { return _blendMode; },
        [this](std::optional<BlendMode> mode) {
            // An absent mode is passed over and does not clear one set before.
            if (mode)
                SetBlendMode(*mode);
        });
    schema("Queue", _queue)("Keywords", Keywords)("Tags", Tags)("Properties", static_cast<PropertyBlock&>(*this));
}

void Material::OnLoaded() {
    const auto fail = [this](const std::string& problem) {
        throw ContentError(fmt::format("{}: {}", AssetPath().empty() ? "inline material" : AssetPath(), problem));
    };
    if (!_shader)
        fail("a material needs a \"Shader\"");

    const ShaderSource& source = _shader->Source();
    for (const auto& [id, value] : Entries()) {
        // A property without a default still passes if its name occurs anywhere in the shader's
        // code.
        if (!source.Defaults.HasProperty(id) && source.Code.find(id.Name()) == std::string::npos)
            fail(fmt::format("{} has no property \"{}\"", source.Path, id.Name()));
    }
    for (const std::string& keyword : Keywords.Names()) {
        if (std::ranges::find(source.Keywords, keyword) == source.Keywords.end())
            fail(fmt::format("{} has no keyword \"{}\"", source.Path, keyword));
    }
}

} // namespace Dravik::Engine
