#pragma once

#include "battle/game/Game.h"
#include "client/assets/pools/ReusePools.h"
#include "client/view/GameEventHandlerBase.h"
#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ {

class ActionEffectComponent;

/// One effect of an action's list, due at the frame unit that produced it. The record is its own key: the same unit
/// simulated again after a rollback gives an equal record, and an action that now started elsewhere a new one.
struct CustomEffectEvent {
    int64_t Frame = 0;
    int32_t PlayerIndex = 0;
    int32_t ActionID = 0;
    int64_t ActionStartFrame = 0;
    int32_t FrameInAction = 0;
    int32_t EffectIndex = 0;
    ZQ_FIELDS(Frame, PlayerIndex, ActionID, ActionStartFrame, FrameInAction, EffectIndex);

    using LookupKey = CustomEffectEvent;
    friend bool operator==(const CustomEffectEvent&, const CustomEffectEvent&) = default;
    int32_t GetHashCode() const { return HashFields397(*this); }
    CustomEffectEvent Key() const { return *this; }
};

/// One sound of an action's list; as the effect's record, with the index into the sounds.
struct CustomAudioEvent {
    int64_t Frame = 0;
    int32_t PlayerIndex = 0;
    int32_t ActionID = 0;
    int64_t ActionStartFrame = 0;
    int32_t FrameInAction = 0;
    int32_t AudioIndex = 0;
    ZQ_FIELDS(Frame, PlayerIndex, ActionID, ActionStartFrame, FrameInAction, AudioIndex);

    using LookupKey = CustomAudioEvent;
    friend bool operator==(const CustomAudioEvent&, const CustomAudioEvent&) = default;
    int32_t GetHashCode() const { return HashFields397(*this); }
    CustomAudioEvent Key() const { return *this; }
};

/// One camera shake of the watched player's action, due at the frame unit that produced it.
struct ActionCameraShakeEvent {
    int64_t Frame = 0;
    int32_t PlayerIndex = 0;
    int32_t ActionID = 0;
    int64_t ActionStartFrame = 0;
    int32_t FrameInAction = 0;
    int32_t ShakeIndex = 0;
    ZQ_FIELDS(Frame, PlayerIndex, ActionID, ActionStartFrame, FrameInAction, ShakeIndex);

    using LookupKey = ActionCameraShakeEvent;
    friend bool operator==(const ActionCameraShakeEvent&, const ActionCameraShakeEvent&) = default;
    int32_t GetHashCode() const { return HashFields397(*this); }
    ActionCameraShakeEvent Key() const { return *this; }
};

/// Shakes the camera at the points that the watched player's actions list.
class ActionCameraShakeSubsystem final : public GameEventHandlerBase<ActionCameraShakeEvent>,
                                         public GameCore::ICustomGameSubsystem {
public:
    void UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) override;

protected:
    void Process(const ActionCameraShakeEvent& gameEvent) override;
};

/// Plays the effects that the players' actions list at their frame units, on the player and on each of its shadow
/// clones.
/// It watches every unit that the shown battle steps and plays what came due after the session's update.
class CustomEffectSubsystem final : public GameEventHandlerBase<CustomEffectEvent>,
                                    public GameCore::ICustomGameSubsystem {
public:
    /// Hands a started effect's handle to the player's action effects, which stop it when the action that played it
    /// gives way. Pooled: it goes back to its pool once the handle has come.
    struct ProcessEffectCallbackData final : IStaticReusePoolData {
        Engine::Ref<ActionEffectComponent> Component;
        int64_t ActionStartFrame = 0;

        void Clear() override {
            Component = nullptr;
            ActionStartFrame = 0;
        }
        /// Takes the callback object back to its pool whatever the handle.
        static void OnUIDCallback(std::unique_ptr<ProcessEffectCallbackData> data, int uid);
    };

    void UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) override;
    void Describe(Engine::Schema& schema) override;

protected:
    void Process(const CustomEffectEvent& gameEvent) override;

private:
    int32_t _maxDisplayDistanceBand = 2;
};

/// Starts the player's body sound with the parameters that the actions list at their frame units, and holds it while
/// an action that asks for it is frozen.
class CustomAudioSubsystem final : public GameEventHandlerBase<CustomAudioEvent>,
                                   public GameCore::ICustomGameSubsystem {
public:
    void UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) override;
    void PostUpdateClient() override;

protected:
    void Process(const CustomAudioEvent& gameEvent) override;
};

} // namespace Dravik::ZQ
