#pragma once

#include "client/view/PlayerComponentBase.h"

#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
}

namespace Dravik::ZQ {

class EffectPlayer;

/// Effects that stay on a player all battle and are only switched on and off: each kind says when they show. They
/// show only while the player is near, and, where authored, not while it is invisible.
class PersistentEffectComponentBase : public PlayerComponentBase {
public:
    /// The kind's condition.
    virtual bool EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) = 0;

    /// The effect players made so far, in the order their packs loaded.
    const std::vector<Engine::Ref<EffectPlayer>>& EffectPlayers() const { return _effectPlayers; }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;
    virtual void OnEffectStartHandler(EffectPlayer&) {}
    virtual void OnEffectStopHandler(EffectPlayer&) {}
    virtual void OnInvisibleChangeHandler(const bool& value) { _onInvisibleState = value; }

private:
    void OnEffectMade(int32_t uid);

    bool _hideOnInvisible = false;
    bool _onInvisibleState = false;
    int32_t _playerIndex = -1;
    std::vector<Engine::Ref<EffectPlayer>> _effectPlayers;
    std::vector<std::string> _targetEffects;
    int32_t _maxDisplayDistanceBand = 2;
};

/// While the player runs or grinds.
class RunEffectComponent final : public PersistentEffectComponentBase {
public:
    bool EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) override;
};

/// While the player grinds along a rail.
class GrindEffectComponent final : public PersistentEffectComponentBase {
public:
    bool EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) override;
};

/// While the player guards; the effect grows weaker with the guard gauge.
class GuardEffectComponent final : public PersistentEffectComponentBase {
public:
    bool EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;

    /// -0.15 with an empty gauge to 0.15 with a full one.
    float GuardStrength(float guardValue) const;
    static void UpdateGuardEffectShader(Engine::Material* material, float guardValue);

private:
    float _maxInAlpha = 0.15f;
    float _minInAlpha = -0.15f;
};

/// The circle under the watched player while it lives.
class PlayerGroundCircleEffectComponent final : public PersistentEffectComponentBase {
public:
    bool EnableEffect(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                      const GameCore::GameState&) override {
        _isBeingSpectating = playerIndex == spectatingPlayerIndex;
    }

private:
    bool _isBeingSpectating = false;
};

} // namespace Dravik::ZQ
