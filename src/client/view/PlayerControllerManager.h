#pragma once

#include "client/battlescreen/IPlayerViews.h"
#include "client/session/ClientUpdateSystem.h"
#include "client/view/PlayerController.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Engine {
class Template;
}

namespace Dravik::ZQ {

/// Makes one player controller per player when a battle starts, drives them after every simulation update, passes
/// rollbacks, resyncs and spectating changes on, and destroys them when the client is reset.
class PlayerControllerManager final : public ClientUpdateSystem, public IPlayerViews {
public:
    /// After every controller was updated, with the state just shown.
    Event<const GameCore::GameState&> OnUpdateEvent;

    /// False for a negative index, before the battle starts and past the players. The controller may still be loading.
    bool TryGetPlayerController(int32_t playerIndex, PlayerController*& controller) const;
    Engine::SceneObject* PlayerView(int32_t playerIndex) const override;
    void DressWinPose(Engine::SceneObject& model, int32_t outfitID, std::span<const int32_t> attrIDs,
                      std::function<void()> done) override;
    /// Only after the battle started.
    int32_t PlayerCount() const { return _playerControllers ? static_cast<int32_t>(_playerControllers->size()) : 0; }

    void UpdatePlayerControllers(const GameCore::GameState& gameState);
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, const GameCore::GameState& gameState) override;
    void Clear();
    /// The quality level's outline switch, for every player that has an outline.
    void UpdateQualityOutLineCtrlEnable(bool isEnable);
    /// Scales every player's afterimage intervals by the quality level's multiple.
    void UpdateGhostEffectCreateDelayTimeMultiple(float multiple);
    static void UpdateGhostEffectCreateDelayTime(PlayerController& playerController, float multiple);

    /// The template of a controller, which the battle scene sets.
    void SetPlayerControllerBase(Engine::SceneObject* original) { _playerControllerBase = original; }

    void PostUpdateClient() override;
    void ResetClient() override { Clear(); }
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;

private:
    /// The outline follows the quality level: the current one at every start, and each change.
    void Awake() override;
    void OnDestroyed() override;
    void ApplyQualityOutline();
    /// The present quality level's afterimage multiple; 1 without settings.
    static float QualityGhostMultiple();
    /// The battle's spawn and despawn looks, on every player once its components are in.
    void OnResurrectLookStart(const int64_t& startFrame, const int64_t& endFrame, const bool& progressUp);
    void OnResurrectLookEnd(const int64_t& endFrame);

    template <typename Action>
    void ForEach(Action&& action) const {
        if (!_playerControllers)
            return;
        for (const auto& controller : *_playerControllers) {
            if (controller)
                action(*controller);
        }
    }

    Engine::Ref<Engine::SceneObject> _playerControllerBase;
    /// Authored: the template that the controllers are made from.
    std::shared_ptr<Engine::Template> _playerControllerTemplate;
    std::optional<std::vector<Engine::Ref<PlayerController>>> _playerControllers;

    Subscription _resurrectLookEndSubscription;
    Subscription _resurrectLookStartSubscription;
};

} // namespace Dravik::ZQ
