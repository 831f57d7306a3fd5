/*
 * Steers the battle's free-look and lock-on cameras as a pair. A change of spectated player picks
 * the target, and once the avatar is available both cameras take the orbits of that player's
 * character. After that, PostUpdateClient turns the free-look camera each frame from either the
 * lock controller or the player's input, and hands the view across when the lock state flips.
 * Settings and developer messages reach the same cameras through subscriptions made in Awake and
 * undone in OnDestroyed. Most steps tolerate a missing camera, rig or manager by skipping it.
 */
#include "client/view/VirtualCameraController.h"

#include "client/effects/EffectAnchor.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/BattleInputManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/settings/SystemSettingConfig.h"
#include "client/settings/SystemSettingManager.h"
#include "client/view/CameraPositionBoundary.h"
#include "client/view/CameraShaker.h"
#include "client/view/CameraSmoothRotator.h"
#include "client/view/LockController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

#include <array>

namespace Dravik::ZQ {

namespace {

// Finds a component on the camera's object at first use and remembers it. A lookup that finds
// nothing leaves the cache empty, so the next call tries again; with no camera and an empty cache
// the result is null.
template <typename T>
T* Cached(Engine::Ref<T>& cache, Engine::FreeLookCamera* camera) {
    if (!cache && camera)
        cache = camera->Owner().GetComponent<T>();
    return cache.Get();
}

} // namespace

void VirtualCameraController::Describe(Engine::Schema& schema) {
    schema("RigBrain", _rigBrain)("FreeLookCamera", _freeLookCamera)("LockCamera", _lockCamera);
}

Engine::FreeLookCamera* VirtualCameraController::FreeLookCamera() const {
    return _freeLookCamera.Get();
}
Engine::FreeLookCamera* VirtualCameraController::LockCamera() const {
    return _lockCamera.Get();
}

void VirtualCameraController::SetCameras(Engine::CameraRig* rig, Engine::FreeLookCamera* freeLook,
                                         Engine::FreeLookCamera* lock) {
    _rigBrain = rig;
    _freeLookCamera = freeLook;
    _lockCamera = lock;
}

CameraSmoothRotator* VirtualCameraController::FreeLookCameraRotator() {
    return Cached(_freeLookCameraRotator, _freeLookCamera.Get());
}

CameraSmoothRotator* VirtualCameraController::LockCameraRotator() {
    return Cached(_lockCameraRotator, _lockCamera.Get());
}

// The choice follows the lock state last seen by PostUpdateClient, and each camera has its own
// cache so the two shakers never mix.
CameraShaker* VirtualCameraController::Shaker() {
    return _isLocking ? Cached(_lockShaker, _lockCamera.Get()) : Cached(_freeLookShaker, _freeLookCamera.Get());
}

// Writes to the cameras present at the time of the call; one assigned later through SetCameras
// gets the distance only at the next call.
void VirtualCameraController::SetCameraDistance(float length) {
    for (Engine::FreeLookCamera* camera : {_freeLookCamera.Get(), _lockCamera.Get()}) {
        if (camera)
            camera->Lens.FarClip = length;
    }
}

// The settings manager may not exist yet. The distance subscription is then skipped, but
// GameStartInitializeInternal looks the manager up again and still applies the starting value.
void VirtualCameraController::Awake() {
    if (const auto settings = SystemSettingManager::Existing())
        settings->OnChangeCameraDistance.Add(this, &VirtualCameraController::SetCameraDistance);
    using namespace DebugSettingKeys;
    _getRigSettingsSubscription.Listen(GetCameraRigSettings, this, &VirtualCameraController::OnGetRigSettings);
    _changeTopRigSubscription.Listen(ChangeCameraTopRig, this, &VirtualCameraController::OnChangeTopRig);
    _changeMiddleRigSubscription.Listen(ChangeCameraMiddleRig, this, &VirtualCameraController::OnChangeMiddleRig);
    _changeBottomRigSubscription.Listen(ChangeCameraBottomRig, this, &VirtualCameraController::OnChangeBottomRig);
    _resetTopRigSubscription.Listen(ResetCameraTopRig, this, &VirtualCameraController::OnResetTopRig);
    _resetMiddleRigSubscription.Listen(ResetCameraMiddleRig, this, &VirtualCameraController::OnResetMiddleRig);
    _resetBottomRigSubscription.Listen(ResetCameraBottomRig, this, &VirtualCameraController::OnResetBottomRig);
}

// Mirrors Awake: the handlers were registered with a plain pointer to this object, so they must be
// gone before it is. The settings manager may already have been destroyed, hence the check.
void VirtualCameraController::OnDestroyed() {
    if (const auto settings = SystemSettingManager::Existing())
        settings->OnChangeCameraDistance.Remove(this, &VirtualCameraController::SetCameraDistance);
    using namespace DebugSettingKeys;
    _getRigSettingsSubscription.Reset();
    _changeTopRigSubscription.Reset();
    _changeMiddleRigSubscription.Reset();
    _changeBottomRigSubscription.Reset();
    _resetTopRigSubscription.Reset();
    _resetMiddleRigSubscription.Reset();
    _resetBottomRigSubscription.Reset();
}

// Reading the free-look camera is enough, because SetRig and Follow write the same orbits to both
// cameras. Index 0 is top, 1 middle and 2 bottom, the numbering SetRig and ResetRig use. An empty
// callback is skipped.
void VirtualCameraController::OnGetRigSettings(const CameraRigCallback& top, const CameraRigCallback& middle,
                                               const CameraRigCallback& bottom) {
    if (!_freeLookCamera)
        return;
    const std::array<const CameraRigCallback*, 3> callbacks{&top, &middle, &bottom};
    for (size_t orbit = 0; orbit < callbacks.size(); ++orbit) {
        const Engine::CameraOrbit& rig = _freeLookCamera->Orbits[orbit];
        if (*callbacks[orbit])
            (*callbacks[orbit])(rig.Height, rig.Radius, rig.AimHeight);
    }
}

// The orbit indexes the array without a range check, so it must be 0, 1 or 2. The offset is what
// the orbit holds as its aim height.
void VirtualCameraController::SetRig(int orbit, float height, float radius, float offset) {
    for (Engine::FreeLookCamera* camera : {_freeLookCamera.Get(), _lockCamera.Get()}) {
        if (camera)
            camera->Orbits[static_cast<size_t>(orbit)] = {height, radius, offset};
    }
}

void VirtualCameraController::ResetRig(int orbit, const CameraRigCallback& callback) {
    Gameplay::ZQ::GameData::ScriptableCharacterData* character = nullptr;
    // Before a character is followed, or when its data cannot be found, the orbits stay as they
    // are and the callback is not called.
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(_characterID, character) || !character)
        return;
    const auto& data = character->EditorData;
    const std::array<Engine::CameraOrbit, 3> rigs{{
        {data.CameraTopRigHeight, data.CameraTopRigRadius, data.CameraTopRigOffset},
        {data.CameraMiddleRigHeight, data.CameraMiddleRigRadius, data.CameraMiddleRigOffset},
        {data.CameraBottomRigHeight, data.CameraBottomRigRadius, data.CameraBottomRigOffset},
    }};
    const Engine::CameraOrbit& rig = rigs[static_cast<size_t>(orbit)];
    SetRig(orbit, rig.Height, rig.Radius, rig.AimHeight);
    // The restored values are reported back so the asker can show them in place of the ones it had
    // set.
    if (callback)
        callback(rig.Height, rig.Radius, rig.AimHeight);
}

// The change event only tells of later changes, so the distance for the present quality level is
// fetched once at each start.
void VirtualCameraController::GameStartInitializeInternal() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    const auto settings = SystemSettingManager::Existing();
    if (config && settings)
        SetCameraDistance(config->GetQualitySettingSet(settings->QualityLevel()).CameraDistance);
}

// The rotator, where there is one, takes the rotation and the axes are not written here. Otherwise
// yaw goes straight to the horizontal axis, while pitch is converted first; PostUpdateClient
// converts it back with PitchOf when it reads the axis.
void VirtualCameraController::SetRotation(Engine::FreeLookCamera* camera, CameraSmoothRotator* rotator,
                                          const Vec2& value) {
    if (rotator) {
        rotator->SetRotation(value, false);
    } else if (camera) {
        camera->HorizontalAxis = value.x;
        camera->VerticalAxis = CameraSmoothRotator::VerticalAxisOf(value.y);
    }
}

void VirtualCameraController::SetFreeLookRotation(const Vec2& value) {
    SetRotation(_freeLookCamera.Get(), FreeLookCameraRotator(), value);
}

void VirtualCameraController::SetLockRotation(const Vec2& value) {
    SetRotation(_lockCamera.Get(), LockCameraRotator(), value);
}

// Only the lock camera's priority moves, relative to the free-look one: with free-look at 10, the
// lock camera gets 15 when locking and 5 when not. Both cameras are needed for this.
void VirtualCameraController::UpdateVirtualCameraPriority(bool isLock) {
    if (_freeLookCamera && _lockCamera)
        _lockCamera->Priority = _freeLookCamera->Priority + (isLock ? 5 : -5);
}

void VirtualCameraController::UpdateBrain() {
    if (_rigBrain)
        _rigBrain->UpdateNow();
}

void VirtualCameraController::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex,
                                                           const GameCore::GameState& /*state*/) {
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    IGameSession* session = GetBattleManager().ActiveGameSession();
    // Stored before the checks, so that even a change which cannot be carried out stops a pending
    // avatar of the previous player from taking the cameras. After going from player 1 to player
    // 3, an avatar for 1 arriving late no longer matches.
    _spectatingPlayerIndex = spectatingPlayerIndex;
    PlayerController* controller = nullptr;
    if (!players || !session || !players->TryGetPlayerController(spectatingPlayerIndex, controller))
        return;
    const auto& records = session->PlayerCustomDatas();
    // An index past the end of the records gives -1: with four records, index 5 has no character.
    // The cameras can still be aimed then.
    const int32_t characterID =
        spectatingPlayerIndex < static_cast<int32_t>(records.size()) ? records[spectatingPlayerIndex].CharacterID : -1;
    // While the model still loads, the cameras look at the player's place: the start must not show another spot.
    if (!controller->AvatarAvailable())
        LookAt(controller->Owner());
    // A model that comes after watching has moved on to another player leaves the cameras where they are.
    controller->GetPlayerControllerOnAvatarAvailable([self = Engine::Ref<VirtualCameraController>(this),
                                                      spectatingPlayerIndex, characterID](PlayerController& available) {
        // The reference is checked as well because this object may be destroyed before the avatar
        // arrives.
        if (self && self->_spectatingPlayerIndex == spectatingPlayerIndex)
            self->Follow(available, characterID);
    });
}

void VirtualCameraController::LookAt(Engine::SceneObject& target) {
    for (Engine::FreeLookCamera* camera : {_freeLookCamera.Get(), _lockCamera.Get()}) {
        if (!camera)
            continue;
        camera->Follow = &target;
        camera->LookAt = &target;
        // Snapping comes after both targets are set, so the camera jumps to the new object and
        // does not glide over from the old one.
        camera->Snap();
    }
}

void VirtualCameraController::Follow(PlayerController& controller, int32_t characterID) {
    // Remembered even if the lookup below fails; ResetRig makes its own lookup and checks it
    // again.
    _characterID = characterID;
    ZQEffectAnchor* anchor = controller.Anchor();
    // The avatar's camera anchor is preferred; without an anchor, or with that point unset, the
    // player's own object is the target.
    Engine::SceneObject* target = anchor && anchor->A_Camera() ? anchor->A_Camera() : &controller.Owner();
    Gameplay::ZQ::GameData::ScriptableCharacterData* character = nullptr;
    const bool hasCharacter = Gameplay::ZQ::GameData::DataTable::TryGetData(characterID, character);
    LookAt(*target);
    for (Engine::FreeLookCamera* camera : {_freeLookCamera.Get(), _lockCamera.Get()}) {
        // Without character data the cameras still move to the new target but keep the orbits they
        // had.
        if (!camera || !hasCharacter)
            continue;
        // Both cameras take the character's rig: the free-look one is the one the battle is seen through.
        const auto& data = character->EditorData;
        camera->SplineCurvature = data.CameraSplineCurvature;
        // These are the same nine values ResetRig restores, so a new rig field has to be added in
        // both places. The curvature above is set only here.
        camera->Orbits[Engine::FreeLookCamera::Top] = {data.CameraTopRigHeight, data.CameraTopRigRadius,
                                                       data.CameraTopRigOffset};
        camera->Orbits[Engine::FreeLookCamera::Middle] = {data.CameraMiddleRigHeight, data.CameraMiddleRigRadius,
                                                          data.CameraMiddleRigOffset};
        camera->Orbits[Engine::FreeLookCamera::Bottom] = {data.CameraBottomRigHeight, data.CameraBottomRigRadius,
                                                          data.CameraBottomRigOffset};
    }
    // The scenery that comes between the picture's camera and the watched player is hidden while it does.
    if (CameraBlockingDetect* blocking = _rigBrain ? _rigBrain->Owner().GetComponent<CameraBlockingDetect>() : nullptr)
        blocking->Init(controller.PlayerIndex(), &controller);
    // Loudness falls off with distance from the player's head, or from the player's object when
    // there is no head point, and not from the camera.
    if (auto* listener = Engine::Scenes::FindComponent<Engine::AudioListener>())
        listener->AttenuationTarget = anchor && anchor->B_Head() ? anchor->B_Head() : &controller.Owner();
}

void VirtualCameraController::PostUpdateClient() {
    auto* lock = Owner().GetComponent<LockController>();
    // Without a lock controller the free-look camera is not turned at all, not even from input.
    if (!lock)
        return;
    BattleInputManager* input = GetBattleManager().InputManager();
    // Runs only on the frame the lock state flips. The new state is stored before the handover, so
    // a handover skipped for want of a camera or input is not tried again later.
    if (lock->IsLocking != _isLocking) {
        _isLocking = lock->IsLocking;
        if (_isLocking && _freeLookCamera) {
            // Entering lock-on starts from where the free-look camera points now, with the
            // vertical axis turned back into a pitch.
            lock->OnLockSetCameraRotation(
                {_freeLookCamera->HorizontalAxis, CameraSmoothRotator::PitchOf(_freeLookCamera->VerticalAxis)});
        } else if (!_isLocking && input) {
            // Leaving lock-on writes the lock view into the input before the input is read below.
            // Released at yaw 90 and pitch 10, the free-look camera is given exactly that in the
            // same frame, not the rotation the input held before.
            const auto [yaw, pitch] = lock->GetLockCameraRotationForClient();
            input->SetRotationValue({yaw, pitch});
        }
    }
    // While locked, the free-look camera keeps following the lock view, so it already points the
    // right way when the lock ends.
    if (_isLocking) {
        const auto [yaw, pitch] = lock->GetLockCameraRotationForClient();
        SetFreeLookRotation({yaw, pitch});
    } else if (input) {
        SetFreeLookRotation(input->RotationValue());
    }
}

// The shake goes to the camera that is live at this moment and stays on its shaker if the lock
// state changes afterwards. With no shaker the noise is ignored and the owner is released on
// return.
void VirtualCameraController::AddNoise(CameraNoiseBase* noise, std::shared_ptr<const void> owner) {
    if (CameraShaker* shaker = Shaker())
        shaker->AddNoise(noise, std::move(owner));
}

} // namespace Dravik::ZQ
