#pragma once

#include "client/effects/ShaderEffectReceiver.h"
#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
class ParticleSystem;
class Renderer;
class ClipPlayer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Afterimages of the object an effect is played on; plain data that packs carry.
struct GhostEffectFXData {
    Color GhostColor{1, 0, 1, 1};
    float FresnelStrength = 0;
    float FresnelColorStrength = 0;
    float Alpha = 0.5f;
    float FadeoutTime = 0.5f;
    float MainTexStrength = 1;
    float DelayTime = 0;
    /// Seconds; afterimages are made only when this is above 0.
    float Duration = 0;
    float CreateInterval = 0.2f;

    void Describe(Schema& schema);
};

/// What answers a pack's afterimage data on the object it plays on.
class IGhostEffectReceiver {
public:
    virtual ~IGhostEffectReceiver() = default;
    virtual void ApplyGhostEffectData(const GhostEffectFXData& data) = 0;
};

/// One visual-and-sound effect: timed parts, each an object to show at an anchor, a sound, and changes of the
/// materials of the object it is played on. The parts are kept in ascending order of delay.
class EffectPack : public Asset {
public:
    struct Attribute {
        std::string Effect;
        /// Event path; empty for silence.
        std::string Audio;
        std::string Anchor = "Root";
        float DelayTime = 0;
        bool IsAttach = true;
        bool IsFixedTranslate = false;
        bool IsFixedRotation = false;
        bool IsFixedScale = false;
        /// In the anchor's rotated frame.
        Vec3 Offset{0};
        /// Euler degrees, relative to the anchor.
        Vec3 Rotation{0};
        Vec3 Scale{1};
        /// Kept with the pack; nothing reads it.
        float SpeedScale = 1;
        std::vector<ShaderEffectData> ShaderEffectDatas;
        std::shared_ptr<GhostEffectFXData> GhostEffectData = std::make_shared<GhostEffectFXData>();

        /// The template of the part's object, or null for a part that only sounds or changes materials.
        SceneObject* EffectTemplate() const;
        bool operator==(const Attribute& other) const;
        void Copy(const Attribute& attribute);
        void Describe(Schema& schema);
    };

    /// Seconds after which a play that does not loop ends.
    float LifeTime = 1;
    bool IsLoop = false;
    /// On stop, meshes fade out and their release waits half a second.
    bool IsFadeOut = false;
    std::vector<Attribute> Attributes;

    void SortByDelayTime();

    void Describe(Schema& schema) override;
    void OnLoaded() override { SortByDelayTime(); }
};

/// The sound of one effect part.
class IAudio {
public:
    virtual ~IAudio() = default;
    virtual void Play(SceneObject* refObject) = 0;
    virtual void Stop() = 0;
    virtual void Pause(bool isPause) = 0;
    virtual void Mute(bool isMute) = 0;
};

/// One part of a play, as made from its attribute. Records are pooled by the factory.
class Effect {
public:
    virtual ~Effect() = default;

    SceneObject* EffectObject() const { return _effectObject; }
    IAudio* Audio() const { return _audio.get(); }
    std::shared_ptr<IAudio> TakeAudio() { return std::move(_audio); }

    /// False when there was no object, in which case a placeholder stands in.
    bool Initialize(SceneObject* effectObject, std::shared_ptr<IAudio> audio);
    void Play(SceneObject& refObject, const Vec3& offset, float scale, float playbackSpeed, int layer,
              const EffectPack::Attribute& attribute, bool useOverrideRotaion, const Quat& overrideRotation);
    void Stop(bool isFadeOut);
    virtual void Restore();
    void SetHide(bool isHide);
    void SetModifyMaterial(const std::function<void(Engine::Material&)>& action);
    virtual void SetScale(float scale);
    void SetLayer(int layer);
    void SetPlaybackSpeed(float playbackSpeed);
    virtual void FadeOut();
    virtual void Reset();

    /// Installs the pooled record as the factory's default.
    static void RegisterEffectGenerator();

private:
    void Attach(SceneObject& anchor);
    void CollectRenderers();
    void ApplyParticleSizes();
    void RestoreParticleSizes();
    void ApplySpeed(float factor);

    Ref<SceneObject> _refObject;
    Ref<SceneObject> _anchorObject;
    const EffectPack::Attribute* _attribute = nullptr;
    std::vector<Ref<Engine::ClipPlayer>> _animators;
    bool _hasAnimators = false;
    std::vector<Ref<Engine::ParticleSystem>> _particles;
    std::vector<Ref<Engine::Renderer>> _renderers;
    bool _hasRenderers = false;
    Ref<Component> _alphaModifier;
    float _speedChange = 1;
    Vec3 _scaleChange{1};
    float _startSpeedFactor = 1;
    Ref<SceneObject> _anchor;
    int _authoredLayer = 0;
    Ref<SceneObject> _effectObject;
    std::shared_ptr<IAudio> _audio;
};

/// The parts of one play of a pack, entry i belonging to attribute i.
struct EffectList {
    std::shared_ptr<EffectPack> FXPack;
    std::vector<std::unique_ptr<Effect>> Effects;
    bool IsLoading = true;
    /// Engine time at which it was handed over for release.
    float DestroyTime = 0;
};

/// Makes and takes back effect records; the last type registered is the one in use.
namespace EffectFactory {

enum class EffectType : uint8_t { Default = 0, Count = 1 };

using Creator = std::function<std::unique_ptr<Effect>()>;
using Destroyer = std::function<void(std::unique_ptr<Effect>)>;

void RegisterEffectDelegate(EffectType type, Creator creator, Destroyer destroyer);
std::unique_ptr<Effect> CreateEffect();
void DestroyEffect(std::unique_ptr<Effect> effect);

} // namespace EffectFactory

} // namespace Dravik::ZQ
