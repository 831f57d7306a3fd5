#pragma once

#include "client/view/PlayerComponentBase.h"
#include "engine/core/Ref.h"

namespace Dravik::Engine {
class Renderer;
}

namespace Dravik::ZQ {

class FakeShadowAnchor;

/// Keeps the player's blob shadow on the ground only while its body is drawn: an invisible player casts none that
/// would give it away, and a player whose fade took its body off the screen leaves none behind.
class PlayerBlobShadowComponent final : public PlayerComponentBase {
public:
    void InitializeAvatar(Engine::SceneObject& avatarObject) override;
    void Initialize(int32_t, const GameCore::GameState&) override {}
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<FakeShadowAnchor> _shadow;
    Engine::Ref<Engine::Renderer> _body;
};

} // namespace Dravik::ZQ
