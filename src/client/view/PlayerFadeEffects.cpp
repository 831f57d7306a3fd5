/*
 * Moves a player's alpha over time for two reasons, distance or view and death, and hides carried
 * effects on players that are far away. Both fades run the same routine in PlayerFadeBase and
 * report under their own key to a PlayerRendererAlphaController, which combines the keys. The
 * distance fade compares the present visibility with the last one at each player update and starts
 * a fade only on a change. Carried effects register themselves with the distance fade of the
 * player they hang on and are switched by it.
 */
#include "client/view/PlayerFadeEffects.h"

#include "client/effects/PlayerMarkers.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void PlayerFadeBase::ClearTask() {
    _task.Stop();
    _task = {};
}

void PlayerFadeBase::StartFade(float duration, float delay, float targetAlpha, std::string_view key) {
    ClearTask();
    const float step = duration > 0 ? _refreshInterval / duration : 1;
    _task = StartRoutine(Fade(step, delay, targetAlpha, std::string(key)));
}

Engine::Routine PlayerFadeBase::Fade(float step, float delay, float targetAlpha, std::string key) {
    if (delay > 0)
        co_yield Engine::Wait::Seconds(delay);
    // The min and max make the last step land exactly on the target, which the comparison needs in
    // order to end. The target has to lie within 0 to 1, since the clamp keeps the alpha in that
    // range.
    while (_currentAlpha != targetAlpha) {
        const float moved = _currentAlpha < targetAlpha ? std::min(_currentAlpha + step, targetAlpha)
                                                        : std::max(_currentAlpha - step, targetAlpha);
        _currentAlpha = std::clamp(moved, 0.0f, 1.0f);
        co_yield Engine::Wait::Seconds(_refreshInterval);
        if (_effect)
            _effect->SetAlpha(key, _currentAlpha);
    }
}

// Distance and view.

void PlayerLodFadeEffectComponent::Describe(Engine::Schema& schema) {
    schema("FadeInDuring", _fadeInDuring)("FadeOutDuring", _fadeOutDuring)("RefreshInterval", _refreshInterval)(
        "VisableLODDistanceBand", _visableLODDistanceBand)("Effect", _effect);
}

void PlayerLodFadeEffectComponent::SetEffect(PlayerRendererAlphaController* effect) {
    _effect = effect;
}

void PlayerLodFadeEffectComponent::AddTreasureEffect(PlayerEffectAlphaController& effect) {
    if (std::ranges::find(_treasureEffect, Engine::Ref(&effect)) == _treasureEffect.end())
        _treasureEffect.emplace_back(&effect);
}

void PlayerLodFadeEffectComponent::RemoveTreasureEffect(PlayerEffectAlphaController& effect) {
    std::erase(_treasureEffect, Engine::Ref(&effect));
}

bool PlayerLodFadeEffectComponent::LODVisable() {
    PlayerController* controller = Controller();
    return controller && controller->LODDistanceBand() < _visableLODDistanceBand;
}

bool PlayerLodFadeEffectComponent::CameraVisable() {
    PlayerController* controller = Controller();
    return controller && controller->LODVisible();
}

void PlayerLodFadeEffectComponent::AddHandler(VisableStatus from, VisableStatus to, float duration, float targetAlpha) {
    _handlers[KeyOf(from)].push_back({to, [this, duration, targetAlpha] { DoFade(duration, targetAlpha); }});
}

// The handlers cover changes from or to fully visible. Between two hidden states, such as far in
// view to far out of view, none is registered, so a fade already running to 0 goes on undisturbed.
// Clearing the map first keeps a repeated call from adding each handler twice.
void PlayerLodFadeEffectComponent::Initialize(int32_t, const GameCore::GameState&) {
    _status = {true, true};
    _handlers.clear();
    // Leaving the view hides at once; walking out of range fades slowly.
    AddHandler({true, true}, {true, false}, 0, 0);
    AddHandler({true, true}, {false, true}, _fadeOutDuring, 0);
    AddHandler({true, true}, {false, false}, 0, 0);
    AddHandler({true, false}, {true, true}, 0, 1);
    AddHandler({false, true}, {true, true}, _fadeInDuring, 1);
    AddHandler({false, false}, {true, true}, 0, 1);
    _currentAlpha = 1;
    if (_effect)
        _effect->Initialize();
    // Runs last because it needs the handlers and an initialized effect, which ignores alphas
    // before that. The status was set to fully visible, so a player who starts far away but in
    // view fades out from here.
    CheckVisableChange();
}

void PlayerLodFadeEffectComponent::CheckVisableChange() {
    const VisableStatus now{LODVisable(), CameraVisable()};
    if (now.IsSame(_status))
        return;
    // KeyOf gives 3 for near and in view and 1 for far but in view. Walking out of range therefore
    // looks up key 3 and picks the handler whose target is far and in view.
    if (const auto found = _handlers.find(KeyOf(_status)); found != _handlers.end()) {
        for (const VisableStatusChangeHandler& handler : found->second) {
            if (handler.To.IsSame(now)) {
                handler.Action();
                break;
            }
        }
    }
    // Only nearness counts here: a near player who leaves the camera's view keeps its carried
    // effects active.
    for (const auto& effect : _treasureEffect) {
        if (effect)
            effect->SetActive(now.LODVisable);
    }
    _status = now;
}

void PlayerLodFadeEffectComponent::DoFade(float duration, float targetAlpha) {
    StartFade(duration, 0, targetAlpha, PlayerRendererAlphaController::LodKey);
}

// Death.

void PlayerDeathFadeEffectController::Describe(Engine::Schema& schema) {
    schema("FadeInDuring", _fadeInDuring)("FadeOutDuring", _fadeOutDuring)("FadeOutDelay", _fadeOutDelay)(
        "RefreshInterval", _refreshInterval)("Effect", _effect)("PlayerColliderTrigger", _playerColliderTrigger);
}

void PlayerDeathFadeEffectController::SetEffect(PlayerRendererAlphaController* effect) {
    _effect = effect;
}

void PlayerDeathFadeEffectController::Initialize(int32_t, const GameCore::GameState&) {
    _currentAlpha = 1;
    if (_effect)
        _effect->Initialize();
}

// The trigger goes off at once, even when the fade waits. With a delay of 3, a duration of 1 and
// an interval of 0.1, the avatar is gone after about 4 seconds, but its trigger from the first
// moment.
void PlayerDeathFadeEffectController::HideAvatar(bool useDelay) {
    DoFade(_fadeOutDuring, useDelay ? _fadeOutDelay : 0, 0);
    if (_playerColliderTrigger)
        _playerColliderTrigger->SetIsActive(false);
}

void PlayerDeathFadeEffectController::ShowAvatar() {
    DoFade(_fadeInDuring, 0, 1);
    if (_playerColliderTrigger)
        _playerColliderTrigger->SetIsActive(true);
}

void PlayerDeathFadeEffectController::DoFade(float duration, float delay, float targetAlpha) {
    StartFade(duration, delay, targetAlpha, PlayerRendererAlphaController::DeathKey);
}

// Carried effects.

void PlayerEffectAlphaController::SetActive(bool ifActive) {
    // A pooled effect may already hang on another player while its former carrier still lists it.
    // Looking up the parents again keeps the former carrier from switching it.
    if (_fade && Owner().FindInParents<PlayerLodFadeEffectComponent>() == _fade.Get())
        Owner().SetActive(ifActive);
}

void PlayerEffectAlphaController::Update() {
    // The effect is placed on its player after it was switched on.
    if (!_isCarrierKnown)
        FindCarrier();
}

void PlayerEffectAlphaController::FindCarrier() {
    _isCarrierKnown = true;
    PlayerLodFadeEffectComponent* fade = Owner().FindInParents<PlayerLodFadeEffectComponent>();
    // The effect leaves the old carrier's list before joining the new one, so it is listed with
    // one player at most. If no carrier is found, it ends up in no list.
    if (fade != _fade.Get()) {
        if (_fade)
            _fade->RemoveTreasureEffect(*this);
        _fade = fade;
        if (fade)
            fade->AddTreasureEffect(*this);
    }
    // Taken up by a player who is far already: hidden until the player comes near.
    if (fade && !fade->ShowsTreasureEffects())
        SetActive(false);
}

void PlayerEffectAlphaController::OnDestroyed() {
    if (_fade)
        _fade->RemoveTreasureEffect(*this);
}

} // namespace Dravik::ZQ
