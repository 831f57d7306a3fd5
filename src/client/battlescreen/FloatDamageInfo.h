#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// The kind of a floating text; it selects the template pool.
enum class FloatDamageType : int32_t {
    Damage = 0,
    LootItem = 1,
    HitData = 2,
    APHint = 3,
    LevelUp = 4,
    BreakingWin = 5,
    BreakingLose = 6,
    ENLevelUp = 7,
};

/// One floating text. Shared, because the layer adds its jitter to the offset of the very info it receives.
struct UIFloatDamageInfo {
    int32_t Amount = 0;
    /// Wins over the amount when not empty.
    std::string Message;
    /// The item keeps its template colour when absent.
    std::optional<Engine::Color> MessageColor;
    Engine::Ref<Engine::SceneObject> StartTransform;
    Engine::Vec3 PositionOffset{0, 0, 0};
    bool StablePosition = false;
    bool ShowZero = false;
    bool ShowImmediately = false;
    FloatDamageType DamageType = FloatDamageType::Damage;

    /// An empty info is never shown.
    bool EmptyInfo() const { return Message.empty() && Amount == 0 && !ShowZero; }
};

namespace BattleScreenKeys {

/// A floating number or text for the battle screen's floating layer.
inline constexpr MessageKey<std::shared_ptr<UIFloatDamageInfo>> FloatDamageKey{"[UIFloatDamage]FloatDamage"};

} // namespace BattleScreenKeys

} // namespace Dravik::ZQ
