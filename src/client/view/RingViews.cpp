/*
 * Shows the battle ring to the player and guides them back into it. RingStateUpdateSystem takes
 * the ring from the active session after each client update, hands it to RingDisplayController for
 * the mesh and sound, and switches the screen effect by the spectated player's distance.
 * NavGuideController works separately before the update: it decides whether the local player needs
 * an arrow, refreshes its direction from a path search at intervals, and turns the arrow a little
 * each time. Both systems do nothing while no session is active.
 */
#include "client/view/RingViews.h"

#include "battle/data/MapData.h"
#include "bots/path/AStar.h"
#include "client/effects/EffectAnchor.h"
#include "client/host/VectorHelper.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/sound/RingSound.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

// Height is ignored, so a player high above or below the ring's centre is judged by ground
// distance alone.
float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Turns `current` toward `target` by at most `maxRadians` and changes its length by at most `maxMagnitudeDelta`.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    // A vector of almost no length has no direction to turn from or to, and normalising it would
    // divide by nearly zero.
    if (currentLength < 1e-6f || targetLength < 1e-6f)
        return target;
    const Vec3 from = current / currentLength;
    const Vec3 to = target / targetLength;
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos
    // returns NaN, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // The length moves toward the target's by a limited step: from 1 toward 5 with a limit of 1 it
    // becomes 2.
    const float length =
        currentLength + std::clamp(targetLength - currentLength, -maxMagnitudeDelta, maxMagnitudeDelta);
    if (angle <= maxRadians)
        return to * length;
    Vec3 axis = glm::cross(from, to);
    // Vectors pointing nearly opposite ways have a cross product close to zero and so no usable
    // axis. Any perpendicular axis will do: the one from world up, or from world x when the vector
    // is itself almost vertical.
    if (glm::length(axis) < 1e-6f)
        axis = std::abs(from.y) < 0.99f ? glm::cross(from, Vec3(0, 1, 0)) : glm::cross(from, Vec3(1, 0, 0));
    const Quat turn = glm::angleAxis(maxRadians, glm::normalize(axis));
    return turn * from * length;
}

AI::Math::FloatVec3 ToFloatVec(const Vec3& v) {
    return {v.x, v.y, v.z};
}

} // namespace

// ---- RingDisplayController ----

void RingDisplayController::Describe(Engine::Schema& schema) {
    schema("RingDisplayObject", _ringDisplayObject)("RingSound", _ringSound)("RingVerticalScale", _ringVerticalScale);
}

void RingDisplayController::UpdateRingState(const GameCore::RingState& ringState) {
    // An initial state equal to the zero defaults is skipped too, which is fine because Awake has
    // already applied those.
    if (ringState.Center == _currentCenter && ringState.Radius == _currentRadius)
        return;
    _currentCenter = ringState.Center;
    _currentRadius = ringState.Radius;
    Refresh();
}

void RingDisplayController::Refresh() {
    const float diameter = 2 * static_cast<float>(_currentRadius);
    if (_ringDisplayObject) {
        // The diameter is used directly as the scale, so radius 50 gives 100 on x and z. The
        // height has its own setting and does not follow the radius.
        _ringDisplayObject->SetLocalScale({diameter, _ringVerticalScale, diameter});
        _ringDisplayObject->SetPosition(VectorHelper::ToVector3(_currentCenter));
    }
    if (_ringSound)
        _ringSound->SetRingSize(diameter);
}

void RingDisplayController::ActiveRingMesh(bool value) {
    if (_ringDisplayObject)
        _ringDisplayObject->SetActive(value);
}

// ---- RingStateUpdateSystem ----

void RingStateUpdateSystem::Describe(Engine::Schema& schema) {
    schema("RingDisplayController", _ringDisplayController);
}

void RingStateUpdateSystem::PostUpdateClient() {
    const IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    const GameCore::RingState& ring = session->GameState().CurrentRingState;
    if (_ringDisplayController)
        _ringDisplayController->UpdateRingState(ring);
    // Looked up again on each update until it is found, then kept.
    if (!_playerControllerManager)
        _playerControllerManager = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* spectated = nullptr;
    // With no view for the spectated player, the effect stays as it was last set.
    if (!_playerControllerManager ||
        !_playerControllerManager->TryGetPlayerController(GetBattleManager().SpectatingPlayerIndex(), spectated) ||
        !spectated)
        return;
    // Standing exactly on the edge counts as outside, as it does in IsOutOfSafeZone.
    ShowRingEffect(HorizontalDistance(VectorHelper::ToVector3(ring.Center), spectated->Owner().Position()) >=
                   static_cast<float>(ring.Radius));
}

void RingStateUpdateSystem::ShowRingEffect(bool show) {
    // Sends a message only on a change. The stored value starts out unset, which equals neither
    // true nor false, so the first call always sends.
    if (_ringEffectShown == show)
        return;
    _ringEffectShown = show;
    UI::HidingMsgReceiver::SendHidingMsg(std::string(RingEffectKey), !show);
}

void RingStateUpdateSystem::ResetClient() {
    _ringEffectShown = false;
    // Sent directly because ShowRingEffect would skip it if the effect were already recorded as
    // off. The message says whether to hide, so true turns the effect off.
    UI::HidingMsgReceiver::SendHidingMsg(std::string(RingEffectKey), true);
    if (_ringDisplayController)
        _ringDisplayController->ActiveRingMesh(false);
}

void RingStateUpdateSystem::GameStartInitializeInternal() {
    if (_ringDisplayController)
        _ringDisplayController->ActiveRingMesh(true);
}

// ---- NavGuideController ----

NavGuideController::NavGuideController() : _path(std::make_unique<AI::Math::AStar>([this] { return _pathState; })) {}

// Defined here, where AStar is a complete type, because the unique_ptr has to delete it and the
// header only declares it.
NavGuideController::~NavGuideController() = default;

void NavGuideController::Describe(Engine::Schema& schema) {
    schema("ArrowObject", _arrowObject)("RepathTime", _repathTime)("ArrowRotateSpeed", _arrowRotateSpeed);
    schema("PlayerSampleDistance", _playerSampleDistance)("TargetSampleDistance", _targetSampleDistance);
}

bool NavGuideController::IsOutOfSafeZone(const FixVec3& ringCenter, Fix16 ringRadius, const Vec3& playerPos) {
    return static_cast<float>(ringRadius) <= HorizontalDistance(VectorHelper::ToVector3(ringCenter), playerPos);
}

std::pair<FixVec3, Fix16> NavGuideController::SafeZone(const GameCore::GameState& state) {
    const GameCore::RingState& ring = state.CurrentRingState;
    const auto& rings = state.Map->RingDatas;
    // Outside a shrink, or when the map lists no rings, the current ring is itself the safe zone.
    if (ring.Phase != GameCore::RingPhase::Shrink || rings.Length() == 0)
        return {ring.Center, ring.Radius};
    const int32_t k = std::clamp(ring.RingIndex, 0, rings.Length() - 1);
    // The sequence maps a ring's number to an entry in the map's centres. For ring 2 and the
    // sequence 4, 1, 3, the zone is centre 3 with the radius of ring 2. A ring past the end of the
    // sequence uses centre 0, and an index outside the centres falls back to the ring's current
    // centre.
    const int32_t centre = k < state.RingSequence.Length() ? state.RingSequence[k] : 0;
    const FixVec3 center =
        centre >= 0 && centre < state.Map->RingCenters.Length() ? state.Map->RingCenters[centre] : ring.Center;
    return {center, rings[k].Radius};
}

bool NavGuideController::IsArrowShown() const {
    return _arrowObject && _arrowObject->IsActiveSelf();
}

void NavGuideController::HideArrow() {
    if (_arrowObject)
        _arrowObject->SetActive(false);
}

void NavGuideController::UpdateArrow(const GameCore::GameState& state) {
    BattleManager& battle = GetBattleManager();
    const int32_t local = battle.LocalPlayerIndex();
    auto* players = battle.TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* view = nullptr;
    // The arrow is for the local player only, so it is hidden while someone else is being watched
    // or the player has no view.
    if (local != battle.SpectatingPlayerIndex() || !players || !players->TryGetPlayerController(local, view) || !view) {
        HideArrow();
        return;
    }
    const Vec3 playerPosition = view->Owner().Position();
    ZQEffectAnchor* anchors = view->AvatarAvailable() ? view->Anchor() : nullptr;
    SceneObject* anchor = anchors ? anchors->GetAnchor(ZQEffectAnchor::AHUDKey) : nullptr;
    // The position is refreshed on every call, even when the path is not, so the arrow keeps up
    // with the player. Without an avatar or its anchor it sits at the player's own position.
    if (_arrowObject)
        _arrowObject->SetPosition(anchor ? anchor->Position() : playerPosition);

    const auto [center, radius] = SafeZone(state);
    if (!IsOutOfSafeZone(center, radius, playerPosition)) {
        HideArrow();
        return;
    }
    if (_arrowObject)
        _arrowObject->SetActive(true);
    // Path searches are spaced out by the timer, and the last direction is kept in between. With a
    // repath time of 0.1 and frames of 0.04 seconds, a search runs on every third frame.
    if (_repathTimer > 0)
        return;

    Vec3 aim = VectorHelper::ToVector3(center);
    // Must be set before the search, because the path finder reads the state through the callback
    // given to it in the constructor.
    _pathState = &state;
    std::vector<AI::Math::FloatVec3> corners;
    // Aims at the second corner, the next point to walk to, so the arrow leads around obstacles.
    // If the search fails or returns fewer than two corners, it points straight at the zone's
    // centre.
    if (_path->TryGetPath(ToFloatVec(playerPosition), ToFloatVec(aim), corners) && corners.size() >= 2)
        aim = {corners[1].X, corners[1].Y, corners[1].Z};
    _arrowDirection = aim - playerPosition;
    _repathTimer = _repathTime;
}

void NavGuideController::PreUpdateClient() {
    const IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    UpdateArrow(session->GameState());
    // Counts down even while the arrow is hidden, so once the wait has run out, a reappearing
    // arrow gets a new direction at once.
    if (_repathTimer > 0)
        _repathTimer -= Engine::Time::Delta();
    if (!_arrowObject)
        return;
    // The turn limit is in radians per update: at 0.1, a half turn takes 32 updates.
    const Vec3 forward = RotateTowards(_arrowObject->Forward(), _arrowDirection, _arrowRotateSpeed, 1);
    // The direction is zero until the first path search, and RotateTowards then returns zero as
    // well. The check leaves the arrow's rotation alone in that case.
    if (glm::length(forward) > 1e-6f)
        _arrowObject->SetRotation(LookRotation(forward));
}

} // namespace Dravik::ZQ
