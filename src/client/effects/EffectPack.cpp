/*
 * Holds the data of a pack and carries out the life of each effect made from it. That life has a
 * fixed order: Initialize takes the object and the sound, Play poses the object at an anchor and
 * applies scale, speed and layer, Stop ends or fades it, Restore prepares the object for its pool,
 * and Reset drops the references. Changes made during a play are remembered in _speedChange and
 * _scaleChange, where 1 means untouched, so that they can be undone. EffectFactory supplies the
 * creator and destroyer that EffectManager uses.
 */
#include "client/effects/EffectPack.h"

#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectManager.h"
#include "client/flow/utility/AlphaModifiers.h"
#include "client/flow/utility/SmallComponents.h"
#include "engine/anim/clip/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/common/ObjectPool.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace Dravik::ZQ {
namespace {

// Compares the squared distance, so two vectors count as equal when they are less than about
// 0.00001 apart.
bool Near(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 9.9999994e-11f;
}

// One slot for each effect type, plus the pair in use, which RegisterEffectDelegate picks from the
// slots.
struct Registry {
    std::array<EffectFactory::Creator, 1> Creators;
    std::array<EffectFactory::Destroyer, 1> Destroyers;
    EffectFactory::Creator ActiveCreator;
    EffectFactory::Destroyer ActiveDestroyer;
};

Registry& Factory() {
    static Registry registry;
    return registry;
}

} // namespace

void GhostEffectFXData::Describe(Schema& schema) {
    schema("GhostColor", GhostColor)("FresnelStrength", FresnelStrength)("FresnelColorStrength", FresnelColorStrength);
    schema("Alpha", Alpha)("FadeoutTime", FadeoutTime)("MainTexStrength", MainTexStrength)("DelayTime", DelayTime);
    schema("Duration", Duration)("CreateInterval", CreateInterval);
}

SceneObject* EffectPack::Attribute::EffectTemplate() const {
    return Effect.empty() ? nullptr : Engine::Resources::FindTemplate(Effect);
}

// SpeedScale takes no part, in line with Copy, which leaves it alone. Offset, Rotation and Scale
// are compared with a tolerance, the delay exactly.
bool EffectPack::Attribute::operator==(const Attribute& other) const {
    return Effect == other.Effect && Audio == other.Audio && Anchor == other.Anchor && DelayTime == other.DelayTime &&
           IsAttach == other.IsAttach && IsFixedTranslate == other.IsFixedTranslate &&
           IsFixedRotation == other.IsFixedRotation && IsFixedScale == other.IsFixedScale &&
           Near(Offset, other.Offset) && Near(Rotation, other.Rotation) && Near(Scale, other.Scale) &&
           ShaderEffectDatas == other.ShaderEffectDatas && GhostEffectData == other.GhostEffectData;
}

void EffectPack::Attribute::Copy(const Attribute& attribute) {
    if (&attribute == this)
        return;
    // Saved across the assignment, which would overwrite it: the target keeps its own speed scale.
    const float speedScale = SpeedScale;
    *this = attribute;
    SpeedScale = speedScale;
}

void EffectPack::Attribute::Describe(Schema& schema) {
    schema("Effect", Effect)("Audio", Audio)("Anchor", Anchor)("DelayTime", DelayTime)("IsAttach", IsAttach);
    schema("IsFixedTranslate", IsFixedTranslate)("IsFixedRotation", IsFixedRotation)("IsFixedScale", IsFixedScale);
    schema("Offset", Offset)("Rotation", Rotation)("Scale", Scale)("SpeedScale", SpeedScale);
    schema("ShaderEffectDatas", ShaderEffectDatas)("GhostEffectData", GhostEffectData);
}

void EffectPack::Describe(Schema& schema) {
    schema("LifeTime", LifeTime)("IsLoop", IsLoop)("IsFadeOut", IsFadeOut)("Attributes", Attributes);
}

// Stable sorting keeps the authored order among equal delays: 0.5, 0, 0.5 becomes 0, then the
// first 0.5, then the second. LoadTask pairs effects with attributes by index, and Play keeps a
// pointer to its attribute, so the order must be settled before the pack is loaded into a list.
void EffectPack::SortByDelayTime() {
    std::stable_sort(Attributes.begin(), Attributes.end(),
                     [](const Attribute& a, const Attribute& b) { return a.DelayTime < b.DelayTime; });
    for (Attribute& attribute : Attributes) {
        std::stable_sort(attribute.ShaderEffectDatas.begin(), attribute.ShaderEffectDatas.end(),
                         [](const ShaderEffectData& a, const ShaderEffectData& b) {
                             // Entries for one parameter of one receiver end up side by side, in
                             // order of time.
                             return std::tie(a.ReceiverKey, a.ParameterName, a.DelayTime) <
                                    std::tie(b.ReceiverKey, b.ParameterName, b.DelayTime);
                         });
    }
}

// Returns false without an object, yet leaves the effect usable: the dummy gives Play something to
// pose and the sound something to play on.
bool Effect::Initialize(SceneObject* effectObject, std::shared_ptr<IAudio> audio) {
    const bool hasObject = effectObject != nullptr;
    if (!hasObject) {
        FuncError("Invalid FXPack Effect is Null");
        effectObject = &SceneObject::Create("DummyEffectObj");
    }
    _effectObject = effectObject;
    // Remembered for Restore, since Play may move the object to another layer.
    _authoredLayer = effectObject->Layer();
    _audio = std::move(audio);
    return hasObject;
}

// The attribute is kept by pointer, so its pack must outlive the play. The order of the steps
// matters: the pose is set before attaching, which preserves it in world space, and particles are
// gathered before scale and speed, which work on that list.
void Effect::Play(SceneObject& refObject, const Vec3& offset, float scale, float playbackSpeed, int layer,
                  const EffectPack::Attribute& attribute, bool useOverrideRotaion, const Quat& overrideRotation) {
    _refObject = &refObject;
    _attribute = &attribute;
    if (SceneObject* object = _effectObject) {
        object->SetActive(true);
        // Anchors are looked up on the object played on; the component is added and filled at the
        // first play that finds none.
        auto* anchors = refObject.GetComponent<EffectAnchor>();
        if (!anchors) {
            anchors = &refObject.AddComponent<EffectAnchor>();
            anchors->UpdateAnchors();
        }
        SceneObject* anchor = anchors->GetAnchorByName(attribute.Anchor);
        if (!anchor)
            anchor = &refObject;
        _anchor = anchor;
        // The attribute's offset turns with the anchor, while the caller's is added in world axes.
        // With the anchor at (10, 0, 0) turned 90 degrees about y, an attribute offset of (0, 0,
        // 2) and a caller's offset of (0, 1, 0) give (12, 1, 0).
        const Vec3 position = anchor->Position() + anchor->Rotation() * attribute.Offset + offset;
        const Quat rotation =
            useOverrideRotaion ? overrideRotation : anchor->Rotation() * Quat(glm::radians(attribute.Rotation));
        object->SetPose(position, rotation);
        Attach(*anchor);

        for (Engine::ParticleSystem* particles : object->FindAllInChildren<Engine::ParticleSystem>(Inactive::Include))
            _particles.emplace_back(particles);
        for (Engine::ParticleSystem* particles : _particles) {
            if (particles)
                particles->Restart();
        }
        SetScale(scale);
        SetPlaybackSpeed(playbackSpeed);
        CollectRenderers();
        // A negative layer means that the object keeps its own.
        if (layer >= 0)
            SetLayer(layer);
    }
    if (_audio)
        _audio->Play(_effectObject);
}

// Without IsAttach the object keeps its parent and does not follow the anchor. With it, the object
// hangs directly on the anchor, unless some part of the transform is fixed: then an object with an
// Attacher goes in between, given the flags and the anchor's pose at this moment.
void Effect::Attach(SceneObject& anchor) {
    SceneObject& object = *_effectObject;
    if (!_attribute->IsAttach)
        return;
    const bool isFixed = _attribute->IsFixedTranslate || _attribute->IsFixedRotation || _attribute->IsFixedScale;
    if (!isFixed)
        return object.SetParent(&anchor, Keep::WorldPose);
    SceneObject& anchorObject = EffectManager::Instance()->CreateObject("AnchorObject");
    anchorObject.SetPose(anchor.Position(), anchor.Rotation());
    anchorObject.SetParent(&anchor, Keep::WorldPose);
    Attacher& attacher = anchorObject.AddComponent<Attacher>();
    attacher.IsFixedTranslate = _attribute->IsFixedTranslate;
    attacher.IsFixedRotation = _attribute->IsFixedRotation;
    attacher.IsFixedScale = _attribute->IsFixedScale;
    attacher.Position = anchor.Position();
    attacher.Rotation = anchor.Rotation();
    object.SetParent(&anchorObject, Keep::WorldPose);
    // Remembered so that Restore can destroy it.
    _anchorObject = &anchorObject;
}

void Effect::CollectRenderers() {
    if (_hasRenderers || !_effectObject)
        return;
    for (Engine::Renderer* renderer : _effectObject->GetComponents<Engine::Renderer>())
        _renderers.emplace_back(renderer);
    for (Engine::Renderer* renderer : _effectObject->FindAllInChildren<Engine::Renderer>(Inactive::Include)) {
        // The object's own renderers were added above; skipping them here keeps each in the list
        // once.
        if (&renderer->Owner() != _effectObject.Get())
            _renderers.emplace_back(renderer);
    }
    _hasRenderers = true;
}

// For an attribute scale of 2, a play scale of 1.5 and an anchor of world scale 2, an unattached
// effect gets a local scale of 6. An attached one gets 3, as its parent brings the anchor's scale
// in, and a fixed scale leaves the anchor's out.
void Effect::SetScale(float scale) {
    if (!_effectObject || !_attribute)
        return;
    Vec3 base = _attribute->Scale * scale;
    if (_scaleChange != Vec3(1))
        RestoreParticleSizes();
    if (!_attribute->IsAttach && !_attribute->IsFixedScale && _anchor)
        base *= _anchor->WorldScale();
    _effectObject->SetLocalScale(base);
    _scaleChange = _effectObject->WorldScale();
    if (_scaleChange != Vec3(1))
        ApplyParticleSizes();
}

// Has no effect while UseParticleTransform is set. The factors are assigned, not multiplied, so
// applying them again does not add up.
void Effect::ApplyParticleSizes() {
    if (EffectManager::UseParticleTransform)
        return;
    for (Engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->SizeFactor = _scaleChange;
            particles->SpeedFactor = _startSpeedFactor;
        }
    }
}

void Effect::RestoreParticleSizes() {
    if (EffectManager::UseParticleTransform)
        return;
    for (Engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->SizeFactor = Vec3(1);
            particles->SpeedFactor = 1;
        }
    }
}

// Multiplies, so that an animator's authored speed survives as a ratio; SetPlaybackSpeed and Reset
// undo it with the inverse factor. The animators are gathered on the first call only.
void Effect::ApplySpeed(float factor) {
    if (!_hasAnimators && _effectObject) {
        for (Engine::ClipPlayer* animator : _effectObject->FindAllInChildren<Engine::ClipPlayer>(Inactive::Include))
            _animators.emplace_back(animator);
        if (auto* own = _effectObject->GetComponent<Engine::ClipPlayer>();
            own && std::find(_animators.begin(), _animators.end(), own) == _animators.end())
            _animators.emplace_back(own);
        _hasAnimators = true;
    }
    for (Engine::ClipPlayer* animator : _animators) {
        if (animator)
            animator->Speed *= factor;
    }
}

void Effect::SetPlaybackSpeed(float playbackSpeed) {
    if (_speedChange != 1) {
        for (Engine::ParticleSystem* particles : _particles) {
            if (particles)
                particles->SimulationSpeed = 1;
        }
        ApplySpeed(1 / _speedChange);
    }
    _speedChange = playbackSpeed;
    if (playbackSpeed == 1)
        return;
    for (Engine::ParticleSystem* particles : _particles) {
        if (particles)
            particles->SimulationSpeed = playbackSpeed;
    }
    ApplySpeed(playbackSpeed);
}

void Effect::SetLayer(int layer) {
    if (!_effectObject || _effectObject->Layer() == layer)
        return;
    _effectObject->SetLayer(layer);
    for (Component* each : _effectObject->FindAllInChildren<Component>(Inactive::Include))
        each->Owner().SetLayer(layer);
}

// A fading effect keeps its object active so that the fade can be seen; DestroyTask holds the
// release back for the fade time. Without a fade the object disappears at once.
void Effect::Stop(bool isFadeOut) {
    if (_effectObject) {
        for (Engine::ParticleSystem* particles : _particles) {
            if (particles)
                particles->Stop();
        }
        if (isFadeOut)
            FadeOut();
        else
            _effectObject->SetActive(false);
    }
    if (_audio)
        _audio->Stop();
}

void Effect::FadeOut() {
    // The modifier keeps each mesh's authored alpha and fades against it; an effect without meshes loses it at once.
    auto* modifier = _effectObject->GetComponent<MeshesAlphaModifier>();
    if (!modifier)
        modifier = &_effectObject->AddComponent<MeshesAlphaModifier>();
    _alphaModifier = modifier;
    modifier->SetAlpha(0);
}

// Runs before the object returns to its pool, so that the next play does not start from this one's
// scale, layer or faded alpha. Speeds are undone later, in Reset.
void Effect::Restore() {
    SceneObject* object = _effectObject;
    if (!object)
        return;
    RestoreParticleSizes();
    if (auto* modifier = dynamic_cast<AlphaModifier*>(_alphaModifier.Get()))
        modifier->ForcedSet(1);
    // Destroyed at the end of the frame, by which time the pool has taken the effect object away from under it.
    if (SceneObject* anchorObject = _anchorObject)
        anchorObject->Destroy();
    object->SetLocalScale(Vec3(1));
    SetLayer(_authoredLayer);
    object->SetActive(false);
}

// Switches the renderers and mutes the sound but leaves the object active.
void Effect::SetHide(bool isHide) {
    CollectRenderers();
    for (Engine::Renderer* renderer : _renderers) {
        if (renderer)
            renderer->SetEnabled(!isHide);
    }
    if (_audio)
        _audio->Mute(isHide);
}

void Effect::SetModifyMaterial(const std::function<void(Engine::Material&)>& action) {
    CollectRenderers();
    for (Engine::Renderer* renderer : _renderers) {
        if (!renderer)
            continue;
        if (const auto material = renderer->OwnMaterial())
            action(*material);
    }
}

// Speeds and sizes are put back before the lists are cleared, since those lists are the way to the
// particles and animators. EffectManager::DestroyEffect has handed the object back by now, but
// gets here without a wait in between.
void Effect::Reset() {
    _refObject = nullptr;
    _anchorObject = nullptr;
    _attribute = nullptr;
    if (_speedChange != 1) {
        for (Engine::ParticleSystem* particles : _particles) {
            if (particles)
                particles->SimulationSpeed = 1;
        }
        ApplySpeed(1 / _speedChange);
        _speedChange = 1;
    }
    if (_scaleChange != Vec3(1)) {
        RestoreParticleSizes();
        _scaleChange = Vec3(1);
    }
    _animators.clear();
    _hasAnimators = false;
    for (Engine::ParticleSystem* particles : _particles) {
        if (particles)
            particles->Clear();
    }
    _particles.clear();
    for (Engine::Renderer* renderer : _renderers) {
        // Clears the old trail, which could otherwise be drawn from the last place to the next
        // one.
        if (auto* trail = dynamic_cast<Engine::TrailRenderer*>(renderer))
            trail->Clear();
    }
    _alphaModifier = nullptr;
    _renderers.clear();
    _hasRenderers = false;
    _anchor = nullptr;
    _effectObject = nullptr;
    _audio = nullptr;
}

// The destroyer owns the effect, so it is deleted after its Reset; the scene objects are what gets
// reused, not the effects.
void Effect::RegisterEffectGenerator() {
    EffectFactory::RegisterEffectDelegate(
        EffectFactory::EffectType::Default, [] { return std::make_unique<Effect>(); },
        [](std::unique_ptr<Effect> effect) {
            if (effect)
                effect->Reset();
        });
}

namespace EffectFactory {

void RegisterEffectDelegate(EffectType type, Creator creator, Destroyer destroyer) {
    Registry& registry = Factory();
    const auto index = static_cast<size_t>(type);
    if (index >= registry.Creators.size())
        return;
    registry.Creators[index] = std::move(creator);
    registry.Destroyers[index] = std::move(destroyer);
    // The last filled slot wins. Registering an empty creator or destroyer leaves the active one
    // as it was.
    for (size_t each = 0; each < registry.Creators.size(); ++each) {
        if (registry.Creators[each])
            registry.ActiveCreator = registry.Creators[each];
        if (registry.Destroyers[each])
            registry.ActiveDestroyer = registry.Destroyers[each];
    }
}

// Null until a creator is registered, which EffectManager::Awake sees to before its routines
// start.
std::unique_ptr<Effect> CreateEffect() {
    return Factory().ActiveCreator ? Factory().ActiveCreator() : nullptr;
}

// With no destroyer registered, the effect is simply deleted on return, without a Reset.
void DestroyEffect(std::unique_ptr<Effect> effect) {
    if (Factory().ActiveDestroyer)
        Factory().ActiveDestroyer(std::move(effect));
}

} // namespace EffectFactory

} // namespace Dravik::ZQ
