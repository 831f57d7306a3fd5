#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "foundation/text/EnumNames.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

class PropertyBlock;
class Renderer;
class SceneObject;
class Texture;

/// The baked pictures of one lightmap. Colour holds light twice over, so that mid grey leaves a surface as it is and
/// white doubles it; the directional map holds the light's main direction in rgb and how much of it comes from there
/// in alpha; the shadow mask holds, in red, how much the sun reaches. The shaders read the mask in the colour's alpha.
struct LightmapData {
    std::shared_ptr<Texture> Color;
    std::shared_ptr<Texture> Directional;
    std::shared_ptr<Texture> ShadowMask;

    void Describe(Schema& schema);
};

/// A NonDirectional mode ignores the directional maps.
enum class LightmapsMode { NonDirectional, CombinedDirectional };
ZQ_ENUM_NAMES(LightmapsMode, NonDirectional, CombinedDirectional);

/// Light baked at a point: a colour for every facing, as an ambient part and one change per world axis.
struct LightProbe {
    Vec3 Position{0};
    Color Ambient = Color::Black;
    Color AlongX = Color::Black;
    Color AlongY = Color::Black;
    Color AlongZ = Color::Black;

    void Describe(Schema& schema);
};

/// A set of light probes, which lights moving things by where they stand.
class LightProbes : public Asset {
public:
    std::vector<LightProbe> Probes;

    /// The probes nearest to `position`, blended by inverse squared distance; black without probes.
    LightProbe Sample(const Vec3& position) const;

    void Describe(Schema& schema) override;
};

/// A picture of the surroundings, as a latitude-longitude map, reflected by the surfaces inside its box.
class ReflectionProbe : public Component {
public:
    std::shared_ptr<Texture> Surroundings;
    float Intensity = 1;
    /// The box around the object that the probe serves.
    Vec3 Size{10};
    /// Of two probes around a renderer the more important one serves it, and of equals the smaller one.
    int Importance = 0;

    Bounds Volume() const;
    /// Null when no enabled probe's box holds the point.
    static ReflectionProbe* For(const Vec3& point);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The lightmaps and light probes in force, which renderers pick up in every drawn frame.
namespace BakedLighting {

const std::vector<LightmapData>& Lightmaps();
void SetLightmaps(std::vector<LightmapData> lightmaps);
LightmapsMode Mode();
void SetMode(LightmapsMode mode);
const std::shared_ptr<LightProbes>& Probes();
void SetProbes(std::shared_ptr<LightProbes> probes);
void Reset();

/// Puts what reaches the renderer into `values`, which the renderer's shaders read: "_Lightmap" (with the shadow mask
/// in alpha), "_LightmapDir", "_Lightmap_ST" and "_LightmapParams" (lightmapped, planar, directional, masked),
/// "_ProbeAmbient" with "_ProbeX", "_ProbeY" and "_ProbeZ" (alpha 1 when probes light it), "_ReflectionTex" and
/// "_ReflectionIntensity".
void Fill(const Renderer& renderer, PropertyBlock& values);

/// Enabled for the draws whose values hold a lightmap, and a reflection probe's picture: shaders that declare them
/// leave the code for either out of the other draws, where it would cost every pixel for nothing.
inline constexpr std::string_view kLightmapKeyword = "LIGHTMAP";
inline constexpr std::string_view kReflectionKeyword = "REFLECTION_PROBE";
/// Those of the two keywords that a draw with `values` from Fill has, the others empty.
std::array<std::string_view, 2> KeywordsOf(const PropertyBlock& values);

} // namespace BakedLighting

/// Which renderers read which lightmap, and how.
struct LightmapReceiver {
    /// Every renderer below it.
    Ref<SceneObject> Root;
    int LightmapIndex = 0;
    Vec4 ScaleOffset{1, 1, 0, 0};
    /// Maps world X and Z onto the lightmap instead of the meshes' second texture coordinates.
    bool FromWorld = false;

    void Describe(Schema& schema);
};

/// A scene's baked lighting, put in force while it is enabled. It is in force from its awakening, as the scene's own
/// data, so that what wakes after it in the scene finds it.
class SceneLighting : public Component {
public:
    std::vector<LightmapData> Lightmaps;
    LightmapsMode Mode = LightmapsMode::NonDirectional;
    std::shared_ptr<LightProbes> Probes;
    std::vector<LightmapReceiver> Receivers;

    void Describe(Schema& schema) override;

protected:
    void Awake() override { PutInForce(); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void PutInForce();
};

} // namespace Dravik::Engine
