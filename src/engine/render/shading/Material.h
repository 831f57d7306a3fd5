#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/shading/PropertyBlock.h"
#include "foundation/text/EnumNames.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Dravik::Engine {

class Shader;

enum class BlendMode { Opaque, Alpha, Additive, Multiply };
ZQ_ENUM_NAMES(BlendMode, Opaque, Alpha, Additive, Multiply);

/// A shader with values for its properties, which start at the shader's defaults. Copying one makes an independent
/// material. In content:
///
///     {"Shader": "shaders/Lit", "Blend": "Alpha", "Keywords": ["TEXTURE"], "Properties": {"_Color": "#ff8040"}}
class Material : public Asset, public PropertyBlock {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

    KeywordSet Keywords;
    /// Free-form labels such as "RenderType".
    std::map<std::string, std::string> Tags;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    /// Keeps the values already set and adds the new shader's defaults for the rest.
    void SetShader(std::shared_ptr<Shader> shader);

    int Queue() const;
    /// Without a value the shader's queue applies again.
    void SetQueue(std::optional<int> queue) { _queue = queue; }

    /// Sets "_SrcColorBlend", "_DstColorBlend" and "_ZWrite", for the shaders that take their state from them, and the
    /// queue unless SetQueue gave one.
    void SetBlendMode(BlendMode mode);

    void Describe(Schema& schema) override;
    /// Rejects a material without a shader, or with a property or keyword that its shader does not know.
    void OnLoaded() override;

private:
    std::shared_ptr<Shader> _shader;
    std::optional<int> _queue;
    std::optional<BlendMode> _blendMode;
};

} // namespace Dravik::Engine
