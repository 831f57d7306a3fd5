#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/sequence/Sequence.h"
#include "engine/math/Color.h"
#include "engine/render/shading/PropertyBlock.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class ShaderElement;

namespace TrackShare {

inline constexpr float minDeltaTime = 1 / 60.0f;

/// Where a clip's values come from when its sequence starts from the beginning.
enum class DataSource { UserInput, CurrentGlobal, SourceProfile };
ZQ_ENUM_NAMES(DataSource, UserInput, CurrentGlobal, SourceProfile);

/// The slots of the global shader manager's source elements.
enum class ShaderEleId { AdjustLight, Ambinet, CamDepth, Fog, GlobalColor, Shadow, Wind, EngineFog, DitherFade };

} // namespace TrackShare

// The values that one clip of each kind carries. A kind that can take over the scene's present look says which source
// element it reads, what it reads of it and of the globals in force, and how it writes its blend.

struct AdjustEffectBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    float GlobalEffectBright = 0;
    Color GlobalEffectColor = Color::White;

    void Describe(Schema& schema);
};

struct AdjustEnvBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    float GlobalEnvBright = 0;
    Color GlobalEnvColor = Color::White;

    void Describe(Schema& schema);
};

struct AdjustModelBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    float GlobalModelBright = 0;
    Color GlobalModelColor = Color::White;

    void Describe(Schema& schema);
};

struct AmbGradientBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    Color GradientSkyColor = Color::Black;
    Color GradientEquatorColor = Color::Black;
    Color GradientGroundColor = Color::Black;

    void Describe(Schema& schema);
};

struct AmbSkyBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    float SkyboxIntensity = 1;

    void Describe(Schema& schema);
};

struct FogBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    Color FogColor{0.5f, 0.5f, 0.5f, 1};
    float FogStart = 100;
    float FogEnd = 200;

    void Describe(Schema& schema);
};

struct ShadowBehaviour {
    TrackShare::DataSource SourceType = TrackShare::DataSource::UserInput;
    Color CustShadowColor = Color::Black;
    float ReflectWeightInShadow = 1;
    float CustShadowDistance = 30;

    void Describe(Schema& schema);
};

/// One colour property of one material; the strongest clip names the material.
struct MatColorBehaviour {
    std::shared_ptr<Engine::Material> UserMaterial;
    std::string ColorName;
    /// The property that `ColorName` names, taken when the track's mixer is made.
    PropertyId ColorId;
    Color ColorValue = Color::Black;

    void Describe(Schema& schema);
};

/// One float property of one material; the strongest clip names the material.
struct MatFloatBehaviour {
    std::shared_ptr<Engine::Material> UserMaterial;
    std::string FloatName;
    /// The property that `FloatName` names, taken when the track's mixer is made.
    PropertyId FloatId;
    float FloatValue = 0;

    void Describe(Schema& schema);
};

/// A clip of a look track: the values that its playing copy starts from.
template <class Behaviour>
struct LookClip : Engine::SequenceClip {
    Behaviour Template;

    void Describe(Schema& schema);
};

using AdjustEffectClip = LookClip<AdjustEffectBehaviour>;
using AdjustEnvClip = LookClip<AdjustEnvBehaviour>;
using AdjustModelClip = LookClip<AdjustModelBehaviour>;
using AmbGradientClip = LookClip<AmbGradientBehaviour>;
using AmbSkyClip = LookClip<AmbSkyBehaviour>;
using FogClip = LookClip<FogBehaviour>;
using ShadowClip = LookClip<ShadowBehaviour>;
using MatColorClip = LookClip<MatColorBehaviour>;
using MatFloatClip = LookClip<MatFloatBehaviour>;

/// A track of look clips. Its mixer blends the clips' values by their weights, without normalising them, and writes
/// the sum; a frame in which every clip is silent writes nothing, so the last look stays.
template <class Behaviour>
class LookTrack : public Engine::TrackOf<LookClip<Behaviour>> {
public:
    std::unique_ptr<Engine::SequenceMixer> CreateMixer(SceneObject& target) const override;
    void Describe(Schema& schema) override;
};

class AdjustEffectTrack final : public LookTrack<AdjustEffectBehaviour> {};
class AdjustEnvTrack final : public LookTrack<AdjustEnvBehaviour> {};
class AdjustModelTrack final : public LookTrack<AdjustModelBehaviour> {};
class AmbGradientTrack final : public LookTrack<AmbGradientBehaviour> {};
class AmbSkyTrack final : public LookTrack<AmbSkyBehaviour> {};
class FogTrack final : public LookTrack<FogBehaviour> {};
class ShadowTrack final : public LookTrack<ShadowBehaviour> {};
class MatColorTrack final : public LookTrack<MatColorBehaviour> {};
class MatFloatTrack final : public LookTrack<MatFloatBehaviour> {};

} // namespace Dravik::ZQ
