/*
 * Picks a lock target among the players of other teams, decides whether a held lock lasts, and
 * computes the yaw and pitch toward the target. PreUpdateClient runs UpdateLock, which fills
 * _lockDatas by player index, and then UpdateHUD; PostUpdateClient broadcasts the object to mark.
 * The rotation getters read _lockDatas, so they have nothing to aim at until UpdateLock has run.
 * IsLocking and _lockTargetIndex are separate: the index follows the best candidate while no lock
 * is held and is left alone by UpdateLock while one is. The buff handlers maintain
 * _invisiblePlayerIndex, which takes players out of the choice.
 */
#include "client/view/LockController.h"

#include "battle/data/BuffInstructionType.h"
#include "client/battlescreen/HudKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/flow/utility/EngineMathUtility.h"
#include "client/gamedata/DataTable.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/BuffEventHandler.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dravik::ZQ {

namespace {

constexpr float kRadToDeg = 57.29578f;

// Brings an angle into the range from 0 to 360. fmod keeps the sign of its input, so -30 stays -30
// and needs the added turn to become 330, while 370 becomes 10.
float WrapDegrees(float angle) {
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

Vec3 ToNDC(const Mat4& viewProjection, const Vec3& point) {
    const Vec4 clip = viewProjection * Vec4(point, 1);
    // Dividing by a w near zero would blow up, so such a point is put at (2, 2, 2), outside the -1
    // to 1 range that ComputePriority counts as on screen.
    return std::abs(clip.w) < 1e-8f ? Vec3(2) : Vec3(clip) / clip.w;
}

} // namespace

void LockController::Describe(Engine::Schema& schema) {
    schema("Camera", _camera)("LockDistance", _lockDistance)("DistanceUnlockDelayTime", _distanceUnlockDelayTime);
    schema("BlockingLayer", _blockingLayer)("BlockingUnlockDelayTime", _blockingUnlockDelayTime);
    schema("LockDeadZoneX", _lockDeadZoneX)("HorizontalDamping", _horizontalDamping);
    schema("HorizontalDampingAdjustment", _horizontalDampingAdjustment)("VerticalDamping", _verticalDamping);
}

void LockController::Start() {
    _invisiblePlayerIndex.clear();
    BuffEventHandler::OnNotifyAttachBuff.Add({this, &LockController::OnBuffAttach});
    BuffEventHandler::OnNotifyDetachBuff.Add({this, &LockController::OnBuffDeatach});
    _registerOnLockTargetIndexChangeEventMsgSubscription.Listen(
        RegisterOnLockTargetIndexChangeEventKey, this, &LockController::RegisterOnLockTargetIndexChangeEventMsg);
    _unregisterOnLockTargetIndexChangeEventMsgSubscription.Listen(
        UnregisterOnLockTargetIndexChangeEventKey, this, &LockController::UnregisterOnLockTargetIndexChangeEventMsg);
    // Tells OnDestroyed that Start has run and that there are handlers to take back.
    _listening = true;
}

void LockController::OnDestroyed() {
    if (!_listening)
        return;
    BuffEventHandler::OnNotifyAttachBuff.Remove({this, &LockController::OnBuffAttach});
    BuffEventHandler::OnNotifyDetachBuff.Remove({this, &LockController::OnBuffDeatach});
    _registerOnLockTargetIndexChangeEventMsgSubscription.Reset();
    _unregisterOnLockTargetIndexChangeEventMsgSubscription.Reset();
}

bool LockController::IsInvisibleBuff(const Gameplay::ZQ::GameData::ScriptableBuffData* buff) {
    if (!buff)
        return false;
    return std::any_of(buff->EditorData.Instructions.begin(), buff->EditorData.Instructions.end(),
                       [](const auto& instruction) {
                           return instruction.InstructionType == GameCore::BuffInstructionType::Invisible;
                       });
}

void LockController::OnBuffAttach(PlayerController* const&, const GameCore::BuffEvent& buffEvent,
                                  Gameplay::ZQ::GameData::ScriptableBuffData* const& buff, const BuffStore* const&) {
    // A player is added once per buff, duplicates included. With two invisibility buffs there are
    // two entries, and the player stays out of the choice until both are gone.
    if (IsInvisibleBuff(buff))
        _invisiblePlayerIndex.push_back(buffEvent.Target);
}

void LockController::OnBuffDeatach(PlayerController* const&, const GameCore::BuffEvent& buffEvent,
                                   Gameplay::ZQ::GameData::ScriptableBuffData* const& buff, const BuffStore* const&) {
    if (!IsInvisibleBuff(buff))
        return;
    // Erases one entry only, the counterpart of the one that this buff added.
    const auto found = std::find(_invisiblePlayerIndex.begin(), _invisiblePlayerIndex.end(), buffEvent.Target);
    if (found != _invisiblePlayerIndex.end())
        _invisiblePlayerIndex.erase(found);
}

void LockController::SetLockTargetIndex(int32_t index) {
    _lockTargetIndex = index;
    OnLockTargetIndexChangeEvent(index);
}

void LockController::ResetClient() {
    // Cleared before the index, so that handlers of the index event raised by the next line
    // already see no lock.
    IsLocking = false;
    SetLockTargetIndex(-1);
}

void LockController::ToggleLock() {
    // Releasing keeps the index, and the next UpdateLock chooses it anew. A lock can begin only
    // when there is a candidate.
    if (IsLocking)
        IsLocking = false;
    else if (_lockTargetIndex >= 0)
        IsLocking = true;
}

void LockController::PreUpdateClient() {
    const IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    // The lock goes first, so that the HUD marks the index chosen in this same update.
    UpdateLock(session->GameState());
    UpdateHUD();
}

void LockController::UpdateHUD() {
    // Unmarks the old plate before the new one is marked: a change from 3 to 5 sends 3 with false,
    // then 5 with true.
    if (_lastHUDLockIndex >= 0 && _lastHUDLockIndex != _lockTargetIndex)
        MessageManager::Broadcast(HudKeys::UpdateHUDLockStateKey, _lastHUDLockIndex, false);
    _lastHUDLockIndex = _lockTargetIndex;
    auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* view = nullptr;
    if (players && players->TryGetPlayerController(_lockTargetIndex, view) && view)
        MessageManager::Broadcast(HudKeys::UpdateHUDLockStateKey, _lockTargetIndex, true);
}

void LockController::PostUpdateClient() {
    auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* view = nullptr;
    SceneObject* target = nullptr;
    if (players && players->TryGetPlayerController(_lockTargetIndex, view) && view) {
        target = &view->Owner();
        if (ZQEffectAnchor* anchors = view->AvatarAvailable() ? view->Anchor() : nullptr)
            if (SceneObject* camera = anchors->GetAnchor(ZQEffectAnchor::ACameraKey))
                target = camera;
    }
    // Sent on every call, with a null target when the index has no view, so that listeners also
    // learn that there is nothing to mark.
    MessageManager::Broadcast(HudKeys::SetLockKey, target, IsLocking);
}

float LockController::ComputePriority(const Vec3& ndc, float distanceToLocalPlayer) {
    // Falls from 1 at no distance toward 0 far away, so among players on screen it adds at most 1
    // to a centre score of up to 2.
    const float nearness = 1 / (distanceToLocalPlayer + 1);
    if (std::abs(ndc.x) < 1 && std::abs(ndc.y) < 1 && std::abs(ndc.z) < 1)
        return nearness + (1 - ndc.x * ndc.x) + (1 - ndc.y * ndc.y);
    // Off screen the result is at most 1 - 2 = -1, below the 0 that UpdateLock starts from, so
    // such a player is never chosen. On screen, NDC (0.5, 0, 0) at distance 3 gives 0.25 + 0.75 +
    // 1 = 2.
    return nearness - 2;
}

Vec3 LockController::AimPoint(int32_t playerIndex, bool& hasView) {
    auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* view = nullptr;
    // Lets the caller tell a real position from the zero vector returned when there is no view.
    hasView = players && players->TryGetPlayerController(playerIndex, view) && view;
    if (!hasView)
        return Vec3(0);
    if (ZQEffectAnchor* anchors = view->AvatarAvailable() ? view->Anchor() : nullptr)
        if (SceneObject* camera = anchors->GetAnchor(ZQEffectAnchor::ACameraKey))
            return camera->Position();
    return view->Owner().Position();
}

void LockController::UpdateLock(const GameCore::GameState& gameState) {
    const Mat4 viewProjection = _camera ? _camera->ProjectionMatrix() * _camera->ViewMatrix() : Mat4(1);
    const int32_t s = GetBattleManager().SpectatingPlayerIndex();
    bool spectatedHasView = false;
    const Vec3 eye = AimPoint(s, spectatedHasView);
    // Without the spectated player's view there is no eye to measure from, so the lock is dropped;
    // the index and the table stay as they were.
    if (!spectatedHasView) {
        IsLocking = false;
        return;
    }
    const int32_t n = gameState.Players.Length();
    // The table grows but does not shrink. Growing resets the old entries too, and the loop below
    // refills the first n.
    if (static_cast<int32_t>(_lockDatas.size()) < n)
        _lockDatas.assign(static_cast<size_t>(n), {});
    const Vec3 eyeNDC = ToNDC(viewProjection, eye);
    // Starting at 0 with a strict comparison keeps off-screen players out and gives a tie to the
    // lower index. With no candidate, best stays -1.
    float bestPriority = 0;
    int32_t best = -1;
    for (int32_t i = 0; i < n; ++i) {
        LockData& data = _lockDatas[static_cast<size_t>(i)];
        bool hasView = false;
        data.WorldPosition = AimPoint(i, hasView);
        data.NDCPosition = ToNDC(viewProjection, data.WorldPosition);
        const GameCore::CharacterState& character = gameState.PlayerCharacterStates[i];
        // The range test on s has to come before the team comparison, which indexes the players
        // with it.
        data.Lockable =
            character.LifePhase == GameCore::LifePhase::Alive && i != s && character.CanBeTarget && s >= 0 && s < n &&
            gameState.Players[i].TeamID != gameState.Players[s].TeamID &&
            std::find(_invisiblePlayerIndex.begin(), _invisiblePlayerIndex.end(), i) == _invisiblePlayerIndex.end();
        data.Visible = !Engine::Physics::Linecast(eye, data.WorldPosition, _blockingLayer);
        const float distance = glm::distance(eye, data.WorldPosition);
        data.InDistance = distance < _lockDistance;
        data.Priority = ComputePriority(data.NDCPosition, distance);
        // Compares depth with the spectated player's eye, not with the camera; equal depth counts
        // as in front.
        data.InFrontOfLocalPlayer = data.NDCPosition.z >= eyeNDC.z;
        if (data.CanLock() && data.Priority > bestPriority) {
            bestPriority = data.Priority;
            best = i;
        }
    }

    // Without a lock the index takes the best candidate, even -1, and both clocks are zeroed so
    // that the next lock starts with its full grace times.
    if (!IsLocking) {
        SetLockTargetIndex(best);
        _distanceUnlockTime = 0;
        _blockingUnlockTime = 0;
        return;
    }
    if (_lockTargetIndex < 0 || _lockTargetIndex >= n) {
        IsLocking = false;
        return;
    }
    const LockData& target = _lockDatas[static_cast<size_t>(_lockTargetIndex)];
    if (target.CanLock())
        return;
    const float delta = Engine::Time::Delta();
    _distanceUnlockTime = target.InDistance ? 0 : _distanceUnlockTime + delta;
    _blockingUnlockTime = target.Visible ? 0 : _blockingUnlockTime + delta;
    // A target that is no longer lockable, for instance dead or invisible, loses the lock at once,
    // while distance and sight have their grace times. With a delay of 0.5 and steps of 0.25, the
    // lock holds at 0.25 and 0.5 and drops at 0.75.
    IsLocking = target.Lockable && _distanceUnlockTime <= _distanceUnlockDelayTime &&
                _blockingUnlockTime <= _blockingUnlockDelayTime;
}

std::pair<float, float> LockController::GetLockCameraRotation() {
    const int32_t local = GetBattleManager().LocalPlayerIndex();
    const auto count = static_cast<int32_t>(_lockDatas.size());
    if (!IsLocking || _lockTargetIndex < 0 || _lockTargetIndex >= count || local < 0 || local >= count)
        return {0, 1};
    const Vec3 d = _lockDatas[static_cast<size_t>(_lockTargetIndex)].WorldPosition -
                   _lockDatas[static_cast<size_t>(local)].WorldPosition;
    // Two points in the same place have no direction, and normalizing would divide by zero.
    if (glm::length(d) < 1e-6f)
        return {0, 0};
    const Vec3 n = glm::normalize(d);
    // Yaw is measured from +z toward +x: a target along +x gives 90, one along -x gives -90 and so
    // 270.
    const float yaw = WrapDegrees(std::atan2(n.x, n.z) * kRadToDeg);
    const Vec3 flat(d.x, 0, d.z);
    const float flatLength = glm::length(flat);
    // Pitch is the angle between the direction and its flat part, so an offset of (0, 3, 3) gives
    // 45. Straight up or down there is no flat part, hence the fixed 90. The clamp keeps a dot
    // product rounded past 1 from making acos return NaN.
    const float pitch =
        flatLength < 1e-6f ? 90.0f : std::acos(std::clamp(glm::dot(flat / flatLength, n), -1.0f, 1.0f)) * kRadToDeg;
    return {yaw, std::clamp(pitch, -90.0f, 90.0f)};
}

std::pair<float, float> LockController::GetLockCameraRotationForClient() {
    if (_lockTargetIndex < 0 || _lockTargetIndex >= static_cast<int32_t>(_lockDatas.size()))
        return {0, 1};
    const auto [yaw, pitch] = GetLockCameraRotation();
    const LockData& target = _lockDatas[static_cast<size_t>(_lockTargetIndex)];
    const float x = std::abs(target.NDCPosition.x);
    const bool inFront = target.InFrontOfLocalPlayer;
    const float delta = Engine::Time::Delta();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Yaw is steered only while the target is outside the dead zone or behind the spectated
    // player; otherwise just the leftover turning speed runs out.
    if (x > _lockDeadZoneX || !inFront) {
        float t = yaw;
        // Takes the short way round. From 350 to 10 the plain difference is 340, so the target
        // becomes 370 and the turn is 20 forward.
        if (std::abs(_currentYaw - t) > 360 - std::abs(_currentYaw - t))
            t = t < _currentYaw ? t + 360 : t - 360;
        // Grows from 0 at the edge of the dead zone to 1 at the edge of the screen: a dead zone of
        // 0.2 and x of 0.6 give 0.5. A target behind but inside the zone would come out at 0 or
        // less, so it gets 1. The dead zone has to stay below 1 for the division.
        float k = !inFront && x <= _lockDeadZoneX ? 1 : (x - _lockDeadZoneX) / (1 - _lockDeadZoneX);
        k = std::clamp(k, 0.0f, 1.0f);
        const float adjustment = _horizontalDampingAdjustment.IsEmpty() ? k : _horizontalDampingAdjustment.Evaluate(k);
        _currentYaw = WrapDegrees(EngineMathUtility::SmoothDamp(
            _currentYaw, t, _currentYawVelocity, adjustment * _horizontalDamping, delta, 0.001f, kInfinity));
    } else if (_currentYawVelocity != 0) {
        // Each call keeps three tenths of the speed, 100 becoming 30 and then 9, until it is small
        // enough to be set to zero and this branch ends.
        _currentYawVelocity *= 0.3f;
        _currentYaw = WrapDegrees(_currentYaw + delta * _currentYawVelocity);
        if (std::abs(_currentYawVelocity) < 1e-5f)
            _currentYawVelocity = 0;
    }
    // Pitch is smoothed on every call, dead zone or not, and needs no wrapping because its target
    // lies within -90 to 90.
    _currentPitch = EngineMathUtility::SmoothDamp(_currentPitch, pitch, _currentPitchVelocity, _verticalDamping, delta,
                                                  0.001f, kInfinity);
    return {_currentYaw, _currentPitch};
}

void LockController::OnLockSetCameraRotation() {
    OnLockSetCameraRotation(GetLockCameraRotation());
}

void LockController::OnLockSetCameraRotation(std::pair<float, float> value) {
    // The next smoothing starts from these angles; the two velocities are left as they are.
    _currentYaw = value.first;
    _currentPitch = value.second;
}

} // namespace Dravik::ZQ
