#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// One group of global shader values or render settings that a look sets. An element remembers where a blend started
/// in itself, so one element shared by two profiles shares that state too.
class ShaderElement : public Asset {
public:
    /// The kind's slot in the manager's source table, 0 to 11.
    virtual int GetTypeId() const = 0;
    /// Applies the authored values at once.
    virtual void Render() = 0;
    /// Takes the values in force as the start of a blend.
    virtual void SetupAnime() = 0;
    /// Copies the values in force into the authored fields.
    virtual void Backup() = 0;
    /// Start + (authored - start) * ratio, unclamped unless a kind says otherwise.
    virtual void Lerp(float myMixRatio) = 0;
    virtual std::shared_ptr<ShaderElement> Clone() const = 0;
};

inline constexpr int kShaderElementKinds = 12;

/// A look of the scene: its elements are rendered, set up and mixed in list order.
class ShaderProfile : public Asset {
public:
    std::vector<std::shared_ptr<ShaderElement>> Elements;

    void Describe(Schema& schema) override;
};

/// Global shader values as the shaders see them; what no one has set reads zero.
namespace ShaderGlobals {

Vec4 GetVector(PropertyId id);
Color GetColor(PropertyId id);
float GetFloat(PropertyId id);
void SetVector(PropertyId id, const Vec4& value);
void SetColor(PropertyId id, const Color& value);
void SetFloat(PropertyId id, float value);

Color GammaToLinear(const Color& color);
Color LinearToGamma(const Color& color);
/// As the shaders want a colour that was authored in gamma space: converted only when the renderer works in linear.
Color ForRenderer(const Color& color);

} // namespace ShaderGlobals

void RegisterShaderElements(TypeRegistry& types);

} // namespace Dravik::ZQ
