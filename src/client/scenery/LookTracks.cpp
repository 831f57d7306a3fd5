/*
 * Blends the clips of a timeline track into one look value and writes it to the shader globals,
 * the atmosphere, the quality settings or a material. A track creates a mixer, which copies the
 * clips' values. On start, the copies of the global kinds may be refilled from the values in force
 * or from a source element. Each mix then clears a sum, adds the clips by weight and writes the
 * result once. What differs between kinds sits in small overloaded functions, which the mixer
 * picks by the type of its clips. Since the targets are global, two tracks of one kind playing
 * together overwrite each other.
 */
#include "client/scenery/LookTracks.h"

#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/ShaderElements.h"
#include "engine/assets/Schema.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <type_traits>

namespace Dravik::ZQ {

void AdjustEffectBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("GlobalEffectBright", GlobalEffectBright)("GlobalEffectColor", GlobalEffectColor);
}

void AdjustEnvBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("GlobalEnvBright", GlobalEnvBright)("GlobalEnvColor", GlobalEnvColor);
}

void AdjustModelBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("GlobalModelBright", GlobalModelBright)("GlobalModelColor", GlobalModelColor);
}

void AmbGradientBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("GradientSkyColor", GradientSkyColor);
    schema("GradientEquatorColor", GradientEquatorColor)("GradientGroundColor", GradientGroundColor);
}

void AmbSkyBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("SkyboxIntensity", SkyboxIntensity);
}

void FogBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("FogColor", FogColor)("FogStart", FogStart)("FogEnd", FogEnd);
}

void ShadowBehaviour::Describe(Schema& schema) {
    schema("SourceType", SourceType)("CustShadowColor", CustShadowColor);
    schema("ReflectWeightInShadow", ReflectWeightInShadow)("CustShadowDistance", CustShadowDistance);
}

// Material kinds name their material and property directly and have no source type. The property
// id is not described; the mixer makes it from the name.
void MatColorBehaviour::Describe(Schema& schema) {
    schema("UserMaterial", UserMaterial)("ColorName", ColorName)("ColorValue", ColorValue);
}

void MatFloatBehaviour::Describe(Schema& schema) {
    schema("UserMaterial", UserMaterial)("FloatName", FloatName)("FloatValue", FloatValue);
}

namespace {

using Engine::Shader;
using TrackShare::DataSource;
using TrackShare::ShaderEleId;

// Reading the values in force and writing the blend go through the same ids, so a track that
// starts later can take over what an earlier one left.
const PropertyId kEffectColor("_GlobalEffectColor"), kEffectBright("_GlobalEffectBright");
const PropertyId kEnvColor("_GlobalEnvColor"), kEnvBright("_GlobalEnvBright");
const PropertyId kModelColor("_GlobalModelColor"), kModelBright("_GlobalModelBright");
const PropertyId kFogColor("_CustFogColor"), kFogParam("_CustFogParam");
const PropertyId kShadowColor("_CustShadowColor"), kReflectInShadow("_ReflectWeightInShadow");

// The colour channels start at zero, so the red, green and blue of a sum come from the weighted
// clips alone.
constexpr Color kSumStart{0, 0, 0, 1};
// A clip below this weight adds nothing, and a mix in which all clips are below it writes nothing.
constexpr float kSilentWeight = 0.0001f;

PropertyBlock& Globals() {
    return Shader::Globals();
}

template <class Element>
const Element* SourceElement(ShaderEleId slot) {
    // The result is null both for an empty slot and for an element of another type, so callers
    // have one case to test. The pointer does not own the element; use it at once and do not keep
    // it.
    return dynamic_cast<const Element*>(GlobalShaderManager::arSource[static_cast<size_t>(slot)].get());
}

// Per kind: clear the sum, add a weighted clip, take the values in force or of the source element, and write.

// The three global tints share one form: a brightness and a colour, with their shader keys and their fields on the
// source element.
template <class Kind>
struct Tint;

template <>
struct Tint<AdjustEffectBehaviour> {
    // These are pointers to members, so one template can reach the matching field of any tint
    // kind. A new tint needs only another specialisation like this one, with its two keys.
    static constexpr auto Bright = &AdjustEffectBehaviour::GlobalEffectBright;
    static constexpr auto Tone = &AdjustEffectBehaviour::GlobalEffectColor;
    static constexpr auto SourceBright = &ShaderGlobalColor::GlobalEffectBright;
    static constexpr auto SourceTone = &ShaderGlobalColor::GlobalEffectColor;
    static const PropertyId& BrightKey() { return kEffectBright; }
    static const PropertyId& ToneKey() { return kEffectColor; }
};

template <>
struct Tint<AdjustEnvBehaviour> {
    static constexpr auto Bright = &AdjustEnvBehaviour::GlobalEnvBright;
    static constexpr auto Tone = &AdjustEnvBehaviour::GlobalEnvColor;
    static constexpr auto SourceBright = &ShaderGlobalColor::GlobalEnvBright;
    static constexpr auto SourceTone = &ShaderGlobalColor::GlobalEnvColor;
    static const PropertyId& BrightKey() { return kEnvBright; }
    static const PropertyId& ToneKey() { return kEnvColor; }
};

template <>
struct Tint<AdjustModelBehaviour> {
    static constexpr auto Bright = &AdjustModelBehaviour::GlobalModelBright;
    static constexpr auto Tone = &AdjustModelBehaviour::GlobalModelColor;
    static constexpr auto SourceBright = &ShaderGlobalColor::GlobalModelBright;
    static constexpr auto SourceTone = &ShaderGlobalColor::GlobalModelColor;
    static const PropertyId& BrightKey() { return kModelBright; }
    static const PropertyId& ToneKey() { return kModelColor; }
};

// The primary Tint template is declared but not defined, so this holds only for specialised kinds.
// The others fall through to their own overloads of Clear, Add, TakeCurrent, TakeSource and Write.
template <class Kind>
concept TintKind = requires {
    Tint<Kind>::Bright;
};

template <TintKind Kind>
void Clear(Kind& sum) {
    sum.*Tint<Kind>::Bright = 0;
    sum.*Tint<Kind>::Tone = kSumStart;
}
template <TintKind Kind>
void Add(Kind& sum, const Kind& clip, float weight) {
    // The member access binds tighter than the product, so the clip's field is read first and then
    // weighted. Brightness 1 at weight 0.25 and 2 at weight 0.75 add up to 0.25 + 1.5 = 1.75.
    sum.*Tint<Kind>::Bright += clip.*Tint<Kind>::Bright * weight;
    sum.*Tint<Kind>::Tone = sum.*Tint<Kind>::Tone + clip.*Tint<Kind>::Tone * weight;
}
template <TintKind Kind>
void TakeCurrent(Kind& clip) {
    // Reads the globals that Write sets, so a clip filled here and played at full weight
    // reproduces the brightness in force.
    clip.*Tint<Kind>::Bright = Globals().GetFloat(Tint<Kind>::BrightKey());
    clip.*Tint<Kind>::Tone = Globals().GetColor(Tint<Kind>::ToneKey());
}
template <TintKind Kind>
bool TakeSource(Kind& clip) {
    // All three tints read the same element, each its own pair of fields. Without an element the
    // clip keeps its authored values and the result is false.
    const auto* element = SourceElement<ShaderGlobalColor>(ShaderEleId::GlobalColor);
    if (element) {
        clip.*Tint<Kind>::Bright = element->*Tint<Kind>::SourceBright;
        clip.*Tint<Kind>::Tone = element->*Tint<Kind>::SourceTone;
    }
    return element != nullptr;
}
template <TintKind Kind>
void Write(const Kind& sum) {
    Globals().SetColor(Tint<Kind>::ToneKey(), sum.*Tint<Kind>::Tone);
    Globals().SetFloat(Tint<Kind>::BrightKey(), sum.*Tint<Kind>::Bright);
}

void Clear(AmbGradientBehaviour& sum) {
    sum.GradientSkyColor = sum.GradientEquatorColor = sum.GradientGroundColor = kSumStart;
}
void Add(AmbGradientBehaviour& sum, const AmbGradientBehaviour& clip, float weight) {
    sum.GradientSkyColor = sum.GradientSkyColor + clip.GradientSkyColor * weight;
    sum.GradientEquatorColor = sum.GradientEquatorColor + clip.GradientEquatorColor * weight;
    sum.GradientGroundColor = sum.GradientGroundColor + clip.GradientGroundColor * weight;
}
void TakeCurrent(AmbGradientBehaviour& clip) {
    // The gradient colours live in the atmosphere and not in the shader globals, so reading and
    // writing both go there.
    const auto& atmosphere = Engine::Atmosphere::Current();
    clip.GradientSkyColor = atmosphere.SkyColor;
    clip.GradientEquatorColor = atmosphere.EquatorColor;
    clip.GradientGroundColor = atmosphere.GroundColor;
}
bool TakeSource(AmbGradientBehaviour& clip) {
    // The gradient and the sky intensity come from the same ambient element but use different
    // fields of it. They also write different atmosphere fields, so tracks of both kinds can play
    // together.
    const auto* element = SourceElement<ShaderAmbient>(ShaderEleId::Ambinet);
    if (element) {
        clip.GradientSkyColor = element->SkyColor;
        clip.GradientEquatorColor = element->EquatorColor;
        clip.GradientGroundColor = element->GroundColor;
    }
    return element != nullptr;
}
void Write(const AmbGradientBehaviour& sum) {
    auto& atmosphere = Engine::Atmosphere::Current();
    atmosphere.SkyColor = sum.GradientSkyColor;
    atmosphere.EquatorColor = sum.GradientEquatorColor;
    atmosphere.GroundColor = sum.GradientGroundColor;
}

void Clear(AmbSkyBehaviour& sum) {
    sum.SkyboxIntensity = 0;
}
void Add(AmbSkyBehaviour& sum, const AmbSkyBehaviour& clip, float weight) {
    sum.SkyboxIntensity += clip.SkyboxIntensity * weight;
}
void TakeCurrent(AmbSkyBehaviour& clip) {
    clip.SkyboxIntensity = Engine::Atmosphere::Current().AmbientIntensity;
}
bool TakeSource(AmbSkyBehaviour& clip) {
    const auto* element = SourceElement<ShaderAmbient>(ShaderEleId::Ambinet);
    if (element)
        clip.SkyboxIntensity = element->Intensity;
    return element != nullptr;
}
void Write(const AmbSkyBehaviour& sum) {
    Engine::Atmosphere::Current().AmbientIntensity = sum.SkyboxIntensity;
}

void Clear(FogBehaviour& sum) {
    sum.FogColor = kSumStart;
    sum.FogStart = sum.FogEnd = 0;
}
void Add(FogBehaviour& sum, const FogBehaviour& clip, float weight) {
    sum.FogColor = sum.FogColor + clip.FogColor * weight;
    sum.FogStart += clip.FogStart * weight;
    sum.FogEnd += clip.FogEnd * weight;
}
void TakeCurrent(FogBehaviour& clip) {
    clip.FogColor = Globals().GetColor(kFogColor);
    // Undoes the packing of WriteFog, where x is the end and y the distance from start to end. Fog
    // from 20 to 100 is stored as 100 and 80, and 100 - 80 gives the start of 20 again.
    const Vec4 param = Globals().GetVector(kFogParam);
    clip.FogEnd = param.x;
    clip.FogStart = param.x - param.y;
}
bool TakeSource(FogBehaviour& clip) {
    const auto* element = SourceElement<ShaderFog>(ShaderEleId::Fog);
    if (element) {
        clip.FogColor = element->FogColor;
        clip.FogEnd = element->FogEndDistance;
        clip.FogStart = element->FogStartDistance;
    }
    return element != nullptr;
}

void Clear(ShadowBehaviour& sum) {
    sum.CustShadowColor = kSumStart;
    sum.ReflectWeightInShadow = sum.CustShadowDistance = 0;
}
void Add(ShadowBehaviour& sum, const ShadowBehaviour& clip, float weight) {
    sum.CustShadowColor = sum.CustShadowColor + clip.CustShadowColor * weight;
    sum.ReflectWeightInShadow += clip.ReflectWeightInShadow * weight;
    sum.CustShadowDistance += clip.CustShadowDistance * weight;
}
void TakeCurrent(ShadowBehaviour& clip) {
    clip.CustShadowColor = Globals().GetColor(kShadowColor);
    clip.ReflectWeightInShadow = Globals().GetFloat(kReflectInShadow);
    // The distance belongs to the quality settings, while the other two shadow values are shader
    // globals; Write divides them in the same way.
    clip.CustShadowDistance = Engine::Quality::Current().ShadowDistance;
}
bool TakeSource(ShadowBehaviour& clip) {
    const auto* element = SourceElement<ShaderShadow>(ShaderEleId::Shadow);
    if (element) {
        clip.CustShadowColor = element->CustShadowColor;
        clip.CustShadowDistance = element->CustShadowDistance;
        clip.ReflectWeightInShadow = element->ReflectWeightInShadow;
    }
    return element != nullptr;
}
void Write(const ShadowBehaviour& sum) {
    Globals().SetColor(kShadowColor, sum.CustShadowColor);
    Globals().SetFloat(kReflectInShadow, sum.ReflectWeightInShadow);
    Engine::Quality::Current().ShadowDistance = sum.CustShadowDistance;
}

// Selects the kinds that write to a material of their own. They skip the start step, and their
// target is chosen anew in each mix.
template <class Behaviour>
constexpr bool kIsMaterialKind =
    std::is_same_v<Behaviour, MatColorBehaviour> || std::is_same_v<Behaviour, MatFloatBehaviour>;

/// Blends one track's clips, each from a copy of its clip's values made for this playback.
template <class Behaviour>
class LookMixer final : public Engine::SequenceMixer {
public:
    explicit LookMixer(const std::vector<LookClip<Behaviour>>& clips) {
        for (const auto& clip : clips) {
            // OnStart may overwrite this copy. The track's own template stays as authored, so the
            // next mixer begins from the authored values again.
            _clips.push_back(clip.Template);
            // The id is made from the name once here, so that mixing does not have to look at the
            // string.
            if constexpr (std::is_same_v<Behaviour, MatColorBehaviour>)
                _clips.back().ColorId = PropertyId(clip.Template.ColorName);
            else if constexpr (std::is_same_v<Behaviour, MatFloatBehaviour>)
                _clips.back().FloatId = PropertyId(clip.Template.FloatName);
        }
    }

    // For a start further in, the clips keep the values they already hold. Material kinds have
    // nothing to take, so the body is empty for them.
    void OnStart(float time) override {
        if constexpr (!kIsMaterialKind<Behaviour>) {
            // Only a playback from the beginning takes over the look in force.
            if (time > TrackShare::minDeltaTime)
                return;
            // This has to come before the first mix: once the mixer has written, the values in
            // force are its own output. A clip with any other source type keeps its authored
            // values, as does one whose source element is missing.
            for (Behaviour& clip : _clips) {
                if (clip.SourceType == DataSource::CurrentGlobal)
                    TakeCurrent(clip);
                else if (clip.SourceType == DataSource::SourceProfile)
                    TakeSource(clip);
            }
        }
    }

    void Mix(float, std::span<const float> weights) override {
        // Only pairs of clip and weight count, so surplus entries on either side are ignored.
        _count = static_cast<int>(std::min(weights.size(), _clips.size()));
        _countZeroWt = 0;
        _maxWeight = 0;
        // Cleared for each mix, so that a material chosen in an earlier one is not written again
        // when no clip claims the place.
        _workMat = nullptr;
        Clear(_sum);
        for (int i = 0; i < _count; ++i) {
            _weight = weights[static_cast<size_t>(i)];
            // Negative weights end here as well and count as silent.
            if (_weight < kSilentWeight) {
                ++_countZeroWt;
                continue;
            }
            const Behaviour& clip = _clips[static_cast<size_t>(i)];
            // The sum is not divided by the total weight: a lone fog clip with its end at 100 and
            // a weight of 0.5 gives an end of 50.
            Add(_sum, clip, _weight);
            if constexpr (kIsMaterialKind<Behaviour>) {
                // The heaviest clip decides which material and property receive the whole sum.
                // With weights 0.3 and 0.7, both values are added, but only the second clip's
                // material is written. On a tie the earlier clip keeps the place, because the
                // comparison is strict.
                if (_weight > _maxWeight) {
                    _maxWeight = _weight;
                    _workMat = clip.UserMaterial;
                    TakeProperty(clip);
                }
            }
        }
        // With every clip silent the cleared sum must not be written, or the look would turn black
        // or zero between clips. A track without clips also leaves here, as both counts are 0.
        if (_countZeroWt == _count)
            return;
        if constexpr (kIsMaterialKind<Behaviour>)
            WriteMaterial();
        else if constexpr (std::is_same_v<Behaviour, FogBehaviour>)
            WriteFog();
        else
            Write(_sum);
    }

private:
    // For the material kinds these plain overloads win over the templates of the same name below.
    static void Clear(MatColorBehaviour& sum) { sum.ColorValue = kSumStart; }
    static void Add(MatColorBehaviour& sum, const MatColorBehaviour& clip, float weight) {
        sum.ColorValue = sum.ColorValue + clip.ColorValue * weight;
    }
    static void Clear(MatFloatBehaviour& sum) { sum.FloatValue = 0; }
    static void Add(MatFloatBehaviour& sum, const MatFloatBehaviour& clip, float weight) {
        sum.FloatValue += clip.FloatValue * weight;
    }
    template <class Kind>
    static void Clear(Kind& sum) {
        // The member functions named Clear hide those of the namespace inside this class, so the
        // call must be qualified; Add needs the same.
        ZQ::Clear(sum);
    }
    template <class Kind>
    static void Add(Kind& sum, const Kind& clip, float weight) {
        ZQ::Add(sum, clip, weight);
    }
    // Taken together with the material of the same clip, so that property and material belong to
    // each other.
    void TakeProperty(const MatColorBehaviour& clip) { _id_Color = clip.ColorId; }
    void TakeProperty(const MatFloatBehaviour& clip) { _id_Float = clip.FloatId; }
    template <class Kind>
    void TakeProperty(const Kind&) {}

    void WriteMaterial() {
        // The heaviest clip may have no material set; the blend is then dropped and not passed to
        // another clip's material.
        if (!_workMat)
            return;
        if constexpr (std::is_same_v<Behaviour, MatColorBehaviour>)
            _workMat->SetColor(_id_Color, _sum.ColorValue);
        else if constexpr (std::is_same_v<Behaviour, MatFloatBehaviour>)
            _workMat->SetFloat(_id_Float, _sum.FloatValue);
    }

    void WriteFog() {
        if constexpr (std::is_same_v<Behaviour, FogBehaviour>) {
            _fogParam.x = _sum.FogEnd;
            // The shader gets the length of the fog range and not its start; TakeCurrent relies on
            // this form. The atmosphere below gets the plain start and end, so both descriptions
            // of the fog change together.
            _fogParam.y = _sum.FogEnd - _sum.FogStart;
            auto& atmosphere = Engine::Atmosphere::Current();
            atmosphere.FogColor = _sum.FogColor;
            atmosphere.FogStart = _sum.FogStart;
            atmosphere.FogEnd = _sum.FogEnd;
            // The atmosphere keeps the blended colour itself, while the shader global gets it
            // through ForRenderer.
            Globals().SetColor(kFogColor, ShaderGlobals::ForRenderer(_sum.FogColor));
            Globals().SetVector(kFogParam, _fogParam);
        }
    }

    std::vector<Behaviour> _clips;
    // Holds the running total of one mix; it is cleared at the start of each, so nothing
    // accumulates from frame to frame.
    Behaviour _sum;
    int _count = 0;
    int _countZeroWt = 0;
    float _weight = 0;
    float _maxWeight = 0;
    std::shared_ptr<Engine::Material> _workMat;
    PropertyId _id_Color;
    PropertyId _id_Float;
    // WriteFog replaces x and y before each use, while z and w go to the shader as set here.
    Vec4 _fogParam{1000, 100, -100, 10};
};

} // namespace

template <class Behaviour>
void LookClip<Behaviour>::Describe(Schema& schema) {
    SequenceClip::Describe(schema);
    schema("Template", Template);
}

template <class Behaviour>
void LookTrack<Behaviour>::Describe(Schema& schema) {
    Engine::SequenceTrack::Describe(schema);
    schema("Clips", this->Clips);
}

template <class Behaviour>
std::unique_ptr<Engine::SequenceMixer> LookTrack<Behaviour>::CreateMixer(SceneObject&) const {
    // The mixer copies what it needs from the clips and keeps no reference to the track. The scene
    // object is not used, since the targets are global or named by the clip.
    return std::make_unique<LookMixer<Behaviour>>(this->Clips);
}

// The member templates are defined in this source file, so each kind of track used elsewhere has
// to be instantiated here; a new kind without its line would fail to link.
template class LookTrack<AdjustEffectBehaviour>;
template class LookTrack<AdjustEnvBehaviour>;
template class LookTrack<AdjustModelBehaviour>;
template class LookTrack<AmbGradientBehaviour>;
template class LookTrack<AmbSkyBehaviour>;
template class LookTrack<FogBehaviour>;
template class LookTrack<ShadowBehaviour>;
template class LookTrack<MatColorBehaviour>;
template class LookTrack<MatFloatBehaviour>;

} // namespace Dravik::ZQ
