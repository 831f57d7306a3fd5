/*
 * Matches the blob shadow to the body on each update, reading the controller's invisibility and
 * the body renderer's own switch. `InitializeAvatar` must have found a renderer first; without one
 * the shadow is off.
 */
#include "client/view/PlayerBlobShadowComponent.h"

#include "client/rendering/FakeShadow.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"

namespace Dravik::ZQ {

void PlayerBlobShadowComponent::Describe(Engine::Schema& schema) {
    schema("Shadow", _shadow);
}

void PlayerBlobShadowComponent::InitializeAvatar(Engine::SceneObject& avatarObject) {
    // Inactive objects are searched too, so a body switched off at this moment is still found.
    _body = avatarObject.FindInChildren<Engine::Renderer>(Engine::Inactive::Include);
}

void PlayerBlobShadowComponent::UpdatePlayer(int32_t, const GameCore::GameState&) {
    FakeShadowAnchor* shadow = _shadow;
    const PlayerController* controller = Controller();
    if (!shadow || !controller)
        return;
    const Engine::Renderer* body = _body;
    shadow->SetEnabled(!controller->IsInvisible() && body && body->IsEnabled());
}

} // namespace Dravik::ZQ
