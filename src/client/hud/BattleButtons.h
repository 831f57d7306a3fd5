#pragma once

#include "client/host/ClientNames.h"
#include "client/input/BattleInputManager.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/layout/SafeArea.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Dravik::ZQ {

/// Moves a HUD panel elsewhere on a handheld, whose touch controls take the bottom of the screen that a desktop's
/// panels share out among themselves.
class HandheldPlacement final : public Engine::Component {
public:
    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;

private:
    Vec2 _handheldOffset{};
};

/// Fits a HUD panel into the device's safe area, with the insets scaled by the player's safe-area setting: 1 keeps
/// them whole, 0 spreads the panel over the whole screen.
class ZQSafeArea final : public Engine::SafeArea {
public:
    void SetSafeAreaRate(float value);
    /// Fits the panel into an area of the screen in pixels, with the insets scaled by the setting.
    void ApplySafeArea(const Engine::Rect& r);
    float SafeAreaRate() const { return _safeAreaScale; }

    /// The panel's anchors for an area of a screen, or none when the insets make no sense.
    static std::optional<std::pair<Vec2, Vec2>> Anchors(Engine::Rect area, Vec2 screen, float scale, bool conformX,
                                                        bool conformY);

protected:
    void Awake() override;
    void OnDestroyed() override;
    void Apply(const Engine::Rect& area) override { ApplySafeArea(area); }

private:
    void OnSafeAreaRate(float value) { SetSafeAreaRate(value); }

    float _safeAreaScale = 1;
    std::optional<Engine::Rect> _lastSafeArea;
    bool _subscribed = false;
};

/// The lock button's hint: its effect shows while nothing is locked.
class LockBtn final : public Component {
public:
    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnLockTargetIndexChange(int32_t index);

    Ref<SceneObject> _target;
    Event<int32_t>::Handler _handler;
};

/// Asks the battle input to watch the next player, or with a shift of -1 and the previous player's key, the previous.
class NextSpectatorButton final : public Component {
public:
    void OnClick();
    void Describe(Schema& schema) override;

private:
    std::string _messageKey{BattleInputManager::MessageKeySpectatorNextPlayer.Name};
    int32_t _shift = 1;
};

/// Switches the battle's touch and click effects on or off.
class UIClickEffectInBattle final : public Component {
public:
    void SwitchTouchEffectInput(bool isOn);
    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _pcTouchEffectInput;
    Ref<SceneObject> _mobileEffectInput;
};

} // namespace Dravik::ZQ
