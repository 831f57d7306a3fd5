#pragma once

#include "client/view/PlayerComponentBase.h"

#include <functional>
#include <map>
#include <vector>

namespace Dravik::ZQ {

class PlayerColliderTrigger;
class PlayerEffectAlphaController;
class PlayerRendererAlphaController;

/// A fade of one reason, stepped every `_refreshInterval` seconds toward its target: even a fade of no length shows
/// after one interval, and a one-second fade takes ten steps. Starting a fade stops the running one and goes on from
/// the alpha reached.
class PlayerFadeBase : public PlayerComponentBase {
public:
    float CurrentAlpha() const { return _currentAlpha; }
    bool IsFading() const { return _task.IsRunning(); }
    void ClearTask();

protected:
    /// Sets the alpha under `key` on `_effect` after each step.
    void StartFade(float duration, float delay, float targetAlpha, std::string_view key);

    float _refreshInterval = 0.1f;
    Engine::Ref<PlayerRendererAlphaController> _effect;
    float _currentAlpha = 1;

private:
    Engine::Routine Fade(float step, float delay, float targetAlpha, std::string key);

    Engine::RoutineHandle _task;
};

/// Fades a player out when it goes far away or leaves the camera's view, and in again when it comes back. Effects the
/// player carries show only while it is near.
class PlayerLodFadeEffectComponent final : public PlayerFadeBase {
public:
    struct VisableStatus {
        bool LODVisable = true;
        bool CameraVisable = true;

        bool IsSame(const VisableStatus& status) const {
            return LODVisable == status.LODVisable && CameraVisable == status.CameraVisable;
        }
    };

    void AddTreasureEffect(PlayerEffectAlphaController& effect);
    void RemoveTreasureEffect(PlayerEffectAlphaController& effect);
    /// Whether the carried effects show: the player was near at the last check.
    bool ShowsTreasureEffects() const { return _status.LODVisable; }
    /// Nearer than `_visableLODDistanceBand`.
    bool LODVisable();
    bool CameraVisable();
    void CheckVisableChange();
    void DoFade(float duration, float targetAlpha);
    void SetEffect(PlayerRendererAlphaController* effect);

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t, const GameCore::GameState&) override { CheckVisableChange(); }
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    void Describe(Engine::Schema& schema) override;

private:
    struct VisableStatusChangeHandler {
        VisableStatus To;
        std::function<void()> Action;
    };

    static int32_t KeyOf(const VisableStatus& status) { return status.LODVisable * 2 + status.CameraVisable; }
    void AddHandler(VisableStatus from, VisableStatus to, float duration, float targetAlpha);

    float _fadeInDuring = 1;
    float _fadeOutDuring = 1;
    int32_t _visableLODDistanceBand = 2;
    std::vector<Engine::Ref<PlayerEffectAlphaController>> _treasureEffect;
    std::map<int32_t, std::vector<VisableStatusChangeHandler>> _handlers;
    VisableStatus _status;
};

/// Fades a player out when it dies, after a delay, and in when it is revived. Its collider trigger goes with it.
class PlayerDeathFadeEffectController final : public PlayerFadeBase {
public:
    void HideAvatar(bool useDelay);
    void ShowAvatar();
    void DoFadeOut(float duration, float delay) { DoFade(duration, delay, 0); }
    void DoFadeIn(float duration, float delay) { DoFade(duration, delay, 1); }
    void DoFade(float duration, float delay, float targetAlpha);
    void SetEffect(PlayerRendererAlphaController* effect);

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t, const GameCore::GameState&) override {}
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    void Describe(Engine::Schema& schema) override;

private:
    float _fadeInDuring = 1;
    float _fadeOutDuring = 1;
    float _fadeOutDelay = 3;
    Engine::Ref<PlayerColliderTrigger> _playerColliderTrigger;
};

/// An effect carried by a player that shows only while the player is near. Effect objects are pooled and carried by
/// one player after another: each time it is shown it answers, from its next frame on, to the player it is on then.
class PlayerEffectAlphaController final : public Engine::Component {
public:
    /// Only while it is still on the player whose fade it answers to.
    void SetActive(bool ifActive);

protected:
    void Start() override { FindCarrier(); }
    void OnEnabled() override { _isCarrierKnown = false; }
    void Update() override;
    void OnDestroyed() override;

private:
    void FindCarrier();

    Engine::Ref<PlayerLodFadeEffectComponent> _fade;
    bool _isCarrierKnown = false;
};

} // namespace Dravik::ZQ
