/*
 * Applies timed changes to material properties and puts the right value back when they end, even
 * if several effects change one property at once. A request on an object is forwarded to the
 * receivers found below it, and a receiver acts only if the key matches its own. ExecuteEffect
 * writes the value, records it on the property's stack and schedules its own recovery.
 * RecoveryEffect removes the player's entry and writes to the material only if that entry was on
 * top.
 */
#include "client/effects/ShaderEffectReceiver.h"

#include "client/host/DelayDoHelper.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <limits>

namespace Dravik::ZQ {
namespace {

// This is compared with a squared length, so it allows a distance of about 0.00001. A difference
// of 0.000005 in one component squares to 2.5e-11 and counts as equal.
constexpr float kVectorTolerance = 9.9999994e-11f;

template <class T>
bool Near(const T& a, const T& b) {
    const auto d = a - b;
    return glm::dot(d, d) < kVectorTolerance;
}

// All four channels go into the comparison, so colours that differ only in alpha are different.
bool Near(const Color& a, const Color& b) {
    return Near(Vec4(a.R, a.G, a.B, a.A), Vec4(b.R, b.G, b.B, b.A));
}

bool IsTween(ShaderEffectType type) {
    return type == ShaderEffectType::TweenColor || type == ShaderEffectType::TweenHDRColor;
}

/// The receivers below each object, found at the first request.
class ShaderEffectReceiverCacheComponent final : public Component {
public:
    std::vector<Ref<ShaderEffectReceiver>> Receivers;
};

// Builds the list at the first request and keeps it in a component on the object itself. Receivers
// added below the object later are not picked up, while those destroyed since are skipped by the
// callers' null test.
const std::vector<Ref<ShaderEffectReceiver>>& ReceiversOf(SceneObject& object) {
    auto* cache = object.GetComponent<ShaderEffectReceiverCacheComponent>();
    if (!cache) {
        cache = &object.AddComponent<ShaderEffectReceiverCacheComponent>();
        for (ShaderEffectReceiver* receiver : object.GetComponents<ShaderEffectReceiver>())
            cache->Receivers.emplace_back(receiver);
        for (ShaderEffectReceiver* receiver : object.FindAllInChildren<ShaderEffectReceiver>(Inactive::Include)) {
            // The object's own receivers were added by the loop above. Taking them again here
            // would apply each change to them twice and push two entries.
            if (&receiver->Owner() != &object)
                cache->Receivers.emplace_back(receiver);
        }
    }
    return cache->Receivers;
}

} // namespace

// Plain numbers, strings and the texture pointer must match exactly, while colours and vectors may
// differ by the small tolerance of Near.
bool ShaderEffectData::operator==(const ShaderEffectData& other) const {
    return Duration == other.Duration && DelayTime == other.DelayTime && ReceiverKey == other.ReceiverKey &&
           ParameterName == other.ParameterName && ParameterType == other.ParameterType &&
           FloatParameter == other.FloatParameter && IntParameter == other.IntParameter &&
           TextureParameter == other.TextureParameter && Near(ColorParameter, other.ColorParameter) &&
           Near(ColorParameter2, other.ColorParameter2) && Near(TextureOffsetParameter, other.TextureOffsetParameter) &&
           Near(TextureScaleParameter, other.TextureScaleParameter) && Near(VectorParameter, other.VectorParameter);
}

// Resets only the values to apply. The key, the property name, the type and the times stay as they
// are.
void ShaderEffectData::ClearParameter() {
    ColorParameter = ColorParameter2 = Color::White;
    TextureParameter = nullptr;
    FloatParameter = 0;
    IntParameter = 0;
    TextureOffsetParameter = TextureScaleParameter = Vec2(0);
    VectorParameter = Vec4(0);
}

void ShaderEffectData::Describe(Schema& schema) {
    schema("IsLoop", IsLoop)("Duration", Duration)("DelayTime", DelayTime)("ReceiverKey", ReceiverKey);
    schema("ParameterName", ParameterName)("ParameterType", ParameterType)("ColorParameter", ColorParameter);
    schema("ColorParameter2", ColorParameter2)("FloatParameter", FloatParameter)("IntParameter", IntParameter);
    schema("TextureParameter", TextureParameter)("TextureOffsetParameter", TextureOffsetParameter);
    schema("TextureScaleParameter", TextureScaleParameter)("VectorParameter", VectorParameter);
}

void ShaderEffectReceiver::Describe(Schema& schema) {
    schema("ReceiverKey", _receiverKey)("Target", _target);
}

void ShaderEffectReceiver::Awake() {
    if (!_target)
        _target = Owner().GetComponent<Engine::Renderer>();
}

// Plain, HDR and tweened colours map to one kind, because they all write the same material colour
// and must be undone in one common order. None has no kind, which makes the callers refuse it.
std::optional<ShaderEffectReceiver::StackKind> ShaderEffectReceiver::KindOf(ShaderEffectType type) {
    switch (type) {
    case ShaderEffectType::Color:
    case ShaderEffectType::HDRColor:
    case ShaderEffectType::TweenColor:
    case ShaderEffectType::TweenHDRColor: return StackKind::Color;
    case ShaderEffectType::Float: return StackKind::Float;
    case ShaderEffectType::Int: return StackKind::Int;
    case ShaderEffectType::Texture: return StackKind::Texture;
    case ShaderEffectType::TextureOffset: return StackKind::TextureOffset;
    case ShaderEffectType::TextureScale: return StackKind::TextureScale;
    case ShaderEffectType::Vector: return StackKind::Vector;
    case ShaderEffectType::None: break;
    }
    return std::nullopt;
}

// Returns null for a property that was never changed or a type without a kind. After all changes
// have ended, the stack still exists and holds just its bottom entry.
const std::vector<ShaderEffectReceiver::ExecutorData>* ShaderEffectReceiver::Stack(const std::string& parameterName,
                                                                                   ShaderEffectType type) const {
    const auto kind = KindOf(type);
    const auto found = kind ? _effectQueue.find({parameterName, *kind}) : _effectQueue.end();
    return found == _effectQueue.end() ? nullptr : &found->second;
}

// The target is tested first, since it may be gone or have no material.
bool ShaderEffectReceiver::Accepts(const ShaderEffectData& data) const {
    return _target && _target->SharedMaterial() && data.ReceiverKey == _receiverKey;
}

void ShaderEffectReceiver::ApplyShaderEffect(int playerUID, const ShaderEffectData& data) {
    if (Accepts(data))
        ExecuteEffect(playerUID, data);
}

void ShaderEffectReceiver::RecoveryShaderEffect(int playerUID, const ShaderEffectData& data) {
    if (Accepts(data))
        RecoveryEffect(playerUID, data.ParameterType, data.ParameterName);
}

void ShaderEffectReceiver::ExecuteEffect(int playerUID, const ShaderEffectData& data) {
    // The limit is the smallest positive float, so zero and negative durations are refused and
    // every normal positive one passes.
    if (!_target || data.Duration < std::numeric_limits<float>::denorm_min())
        return;
    const std::shared_ptr<Engine::Material> material = _target->OwnMaterial();
    const auto kind = KindOf(data.ParameterType);
    // The property is checked before anything is read or written, so that a material without it
    // gets neither a change nor a stack.
    if (!material || !kind || !material->HasProperty(data.ParameterName))
        return;
    const std::string& name = data.ParameterName;
    // The old value is read before the new one is written. Both take the variant type that belongs
    // to the kind, and RecoveryEffect later relies on that type to choose the setter.
    Value previous;
    Value applied;
    switch (data.ParameterType) {
    case ShaderEffectType::Float:
        previous = material->GetFloat(name);
        material->SetFloat(name, data.FloatParameter);
        applied = data.FloatParameter;
        break;
    case ShaderEffectType::Int:
        previous = material->GetInt(name);
        material->SetInt(name, data.IntParameter);
        applied = data.IntParameter;
        break;
    case ShaderEffectType::Texture:
        previous = material->GetTexture(name);
        material->SetTexture(name, data.TextureParameter);
        applied = data.TextureParameter;
        break;
    case ShaderEffectType::TextureOffset:
        previous = material->GetTextureOffset(name);
        material->SetTextureOffset(name, data.TextureOffsetParameter);
        applied = data.TextureOffsetParameter;
        break;
    case ShaderEffectType::TextureScale:
        previous = material->GetTextureScale(name);
        material->SetTextureScale(name, data.TextureScaleParameter);
        applied = data.TextureScaleParameter;
        break;
    case ShaderEffectType::Vector:
        previous = material->GetVector(name);
        material->SetVector(name, data.VectorParameter);
        applied = data.VectorParameter;
        break;
    // Only the four colour types arrive here, because None was already turned away for having no
    // kind.
    default:
        previous = material->GetColor(name);
        material->SetColor(name, data.ColorParameter);
        applied = data.ColorParameter;
        if (IsTween(data.ParameterType)) {
            // Two tweens on one property would keep overwriting each other, so the one in progress
            // is ended and dropped before the new one starts.
            if (auto running = _colorTweener.find(name); running != _colorTweener.end()) {
                running->second.Complete();
                running->second.Kill();
                _colorTweener.erase(running);
            }
            // The callback holds the material by shared pointer and has its own copy of the name,
            // since the name is a reference into the caller's data.
            _colorTweener[name] =
                Tweens::Value(this, data.ColorParameter, data.ColorParameter2, data.Duration,
                              [material, name](const Color& color) { material->SetColor(name, color); });
        }
        break;
    }
    // The value from before is stored only when the stack is new. If a float starts at 1, player 7
    // sets 3 and player 9 sets 5, the stack reads (0, 1), (7, 3), (9, 5). Later changes reuse that
    // bottom entry and do not read a new one.
    auto& stack = _effectQueue[{name, *kind}];
    if (stack.empty())
        stack.push_back({0, previous});
    stack.push_back({playerUID, applied});
    const ShaderEffectType type = data.ParameterType;
    // The change ends by itself after its duration, counted from now; any start delay has already
    // passed by the time this runs. Type and name are captured as copies because the data may be
    // gone by then.
    DelayDoHelper::DelayDoAction({this, [this, playerUID, type, name] { RecoveryEffect(playerUID, type, name); }},
                                 data.Duration);
}

// With the stack (0, 1), (7, 3), (9, 5), ending player 9 writes 3 back. If player 7 ends first,
// its entry just disappears and the material keeps 5; the end of player 9 then writes 1. The order
// in which effects end therefore does not matter for the final value.
void ShaderEffectReceiver::RecoveryEffect(int playerUID, ShaderEffectType effectType,
                                          const std::string& parameterName) {
    const auto kind = KindOf(effectType);
    if (!_target || !kind)
        return;
    const std::shared_ptr<Engine::Material> material = _target->OwnMaterial();
    const auto found = _effectQueue.find({parameterName, *kind});
    if (!material || found == _effectQueue.end())
        return;
    auto& stack = found->second;
    // The search starts above the bottom entry, which must never be removed. Stepping past it is
    // valid because a stack gets that entry on creation and never loses it. If a player has
    // several entries, the oldest is taken.
    const auto entry = std::find_if(stack.begin() + 1, stack.end(),
                                    [playerUID](const auto& each) { return each.ExecutorUID == playerUID; });
    if (entry == stack.end())
        return;
    // There is always an entry below, as the match is never the bottom one. Both this value and
    // the position must be taken before the erase.
    const Value below = std::prev(entry)->Data;
    const bool wasTop = std::next(entry) == stack.end();
    stack.erase(entry);
    // A later change still lies above and decides what the material shows, so nothing is written.
    if (!wasTop)
        return;
    // The tween is stopped before the value is written back, or its next step would overwrite the
    // restored colour.
    if (IsTween(effectType)) {
        if (auto running = _colorTweener.find(parameterName); running != _colorTweener.end()) {
            running->second.Kill();
            _colorTweener.erase(running);
        }
    }
    // The stored type picks the setter. Offset and scale are both Vec2, so only there does the
    // effect type decide. An empty value matches no branch and writes nothing.
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, float>)
                material->SetFloat(parameterName, value);
            else if constexpr (std::is_same_v<T, int>)
                material->SetInt(parameterName, value);
            else if constexpr (std::is_same_v<T, std::shared_ptr<Engine::Texture>>)
                material->SetTexture(parameterName, value);
            else if constexpr (std::is_same_v<T, Vec2>)
                effectType == ShaderEffectType::TextureOffset ? material->SetTextureOffset(parameterName, value)
                                                              : material->SetTextureScale(parameterName, value);
            else if constexpr (std::is_same_v<T, Vec4>)
                material->SetVector(parameterName, value);
            else if constexpr (std::is_same_v<T, Color>)
                material->SetColor(parameterName, value);
        },
        below);
}

namespace ShaderEffectReceiverCache {

// Every receiver in the list is offered the change, and several with the same key all take it. The
// UID only labels the entries, so that the matching recovery can find them.
void ApplyShaderEffect(SceneObject& sceneObject, int playerUID, const ShaderEffectData& data) {
    for (ShaderEffectReceiver* receiver : ReceiversOf(sceneObject)) {
        if (receiver)
            receiver->ApplyShaderEffect(playerUID, data);
    }
}

// The same UID, property name and type must be passed as for the change. A receiver without a
// matching entry does nothing, so calling this for a change that has already ended is harmless.
void RecoveryEffect(SceneObject& sceneObject, int playerUID, const ShaderEffectData& data) {
    for (ShaderEffectReceiver* receiver : ReceiversOf(sceneObject)) {
        if (receiver)
            receiver->RecoveryShaderEffect(playerUID, data);
    }
}

} // namespace ShaderEffectReceiverCache

} // namespace Dravik::ZQ
