#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/tween/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Dravik::Engine {
class Renderer;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

enum class ShaderEffectType {
    None,
    Color,
    HDRColor,
    Float,
    Int,
    Texture,
    TextureOffset,
    TextureScale,
    Vector,
    TweenColor,
    TweenHDRColor
};
ZQ_ENUM_NAMES(ShaderEffectType, None, Color, HDRColor, Float, Int, Texture, TextureOffset, TextureScale, Vector,
              TweenColor, TweenHDRColor);

/// Takes timed changes of its renderer's material from effects and undoes each when it ends. Every property keeps a
/// stack per kind of value: the value from before the first change at the bottom, the changes above it in order.
class ShaderEffectReceiver final : public Component {
public:
    /// One timed change of a material property.
    struct ShaderEffectData {
        bool IsLoop = false;
        /// Seconds; a change of 0 or less is never applied.
        float Duration = 0;
        float DelayTime = 0;
        std::string ReceiverKey = "DefaultKey";
        std::string ParameterName;
        ShaderEffectType ParameterType = ShaderEffectType::None;
        Color ColorParameter = Color::White;
        /// Where the tween kinds end.
        Color ColorParameter2 = Color::White;
        float FloatParameter = 0;
        int IntParameter = 0;
        std::shared_ptr<Engine::Texture> TextureParameter;
        Vec2 TextureOffsetParameter{0};
        Vec2 TextureScaleParameter{0};
        Vec4 VectorParameter{0};

        bool operator==(const ShaderEffectData& other) const;
        void ClearParameter();
        void Describe(Schema& schema);
    };

    using Value = std::variant<std::monostate, float, int, std::shared_ptr<Engine::Texture>, Vec2, Vec4, Color>;

    struct ExecutorData {
        /// Zero marks the value from before the first change.
        int ExecutorUID = 0;
        Value Data;
    };

    void ApplyShaderEffect(int playerUID, const ShaderEffectData& data);
    void RecoveryShaderEffect(int playerUID, const ShaderEffectData& data);
    void RecoveryEffect(int playerUID, ShaderEffectType effectType, const std::string& parameterName);

    /// The entries of a property's stack for a kind, bottom first; for tests and tools.
    const std::vector<ExecutorData>* Stack(const std::string& parameterName, ShaderEffectType type) const;

    void Describe(Schema& schema) override;

private:
    /// Colours share one stack; each texture kind and every other kind has its own, so that a recovery never writes
    /// back a value of another kind.
    enum class StackKind { Color, Float, Int, Texture, TextureOffset, TextureScale, Vector };

    void Awake() override;
    void OnDestroyed() override { _target = nullptr; }
    void ExecuteEffect(int playerUID, const ShaderEffectData& data);
    bool Accepts(const ShaderEffectData& data) const;
    static std::optional<StackKind> KindOf(ShaderEffectType type);

    std::string _receiverKey;
    Ref<Engine::Renderer> _target;
    std::map<std::string, Tween> _colorTweener;
    std::map<std::pair<std::string, StackKind>, std::vector<ExecutorData>> _effectQueue;
};

using ShaderEffectData = ShaderEffectReceiver::ShaderEffectData;

/// Forwards changes to every receiver below an object, found once, inactive ones included.
namespace ShaderEffectReceiverCache {

void ApplyShaderEffect(SceneObject& sceneObject, int playerUID, const ShaderEffectData& data);
void RecoveryEffect(SceneObject& sceneObject, int playerUID, const ShaderEffectData& data);

} // namespace ShaderEffectReceiverCache

} // namespace Dravik::ZQ
