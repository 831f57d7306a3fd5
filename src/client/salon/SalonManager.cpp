/*
 * Runs the local player's side of the salon: spawning and moving the avatar, aiming camera and
 * listener at it, and exchanging member updates with the salon system. Initialize builds the
 * helpers and subscribes, but creates no avatar; that follows from LoadOutfit or a
 * change-character message and arrives later through a callback. Each Update then moves the avatar
 * first and feeds its new position to the visibility and movement managers. Updates from other
 * members go to the visibility manager. OnDestroyed stores the position, so that the next
 * Initialize can spawn there.
 */
#include "client/salon/SalonManager.h"

#include "client/effects/EffectAnchor.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/AttrToScriptableDataHelper.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/LobbyInputManager.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/salon/SalonSystem.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/salon/MovementDataManager.h"
#include "client/salon/SalonCameraManager.h"
#include "client/salon/SalonPlayerController.h"
#include "client/salon/VisableManager.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/post/PostVolume.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

// The avatar's yaw is in degrees while SalonPlayer::Rotation and the packed movement data use
// radians, so both directions are needed.
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

int32_t CurrentCharacterID() {
    const auto lobby = ZQLobbySystem::Instance();
    // 0 stands for no lobby system.
    return lobby ? lobby->CurrentCharacterID() : 0;
}

ScriptableCharacterData* CharacterDataOf(int32_t characterID) {
    ScriptableCharacterData* data = nullptr;
    // Null covers both a data table that is not there yet and an id it does not know, so callers
    // need one test only.
    if (!DataTable::Instance() || !DataTable::TryGetData(characterID, data))
        return nullptr;
    return data;
}

} // namespace

// The input source is borrowed and has to outlive its use in Update. No avatar exists until one of
// the create calls has finished loading.
SalonPlayer::SalonPlayer(IInputSource* inputSource, int32_t characterID, const Vec3& position)
    : Position(position), CharacterID(characterID), _inputSource(inputSource) {}

SalonPlayer::~SalonPlayer() = default;

SalonPlayerController* SalonPlayer::PlayerController() const {
    return _playerController.Get();
}

CharacterDye* SalonPlayer::Dye() const {
    return _characterDye.Get();
}

float SalonPlayer::Rotation() const {
    const auto* avatar = _playerController.Get();
    // A yaw of 90 degrees gives about 1.5708; without an avatar the heading is 0.
    return avatar ? avatar->Yaw() * kDegreesToRadians : 0.0f;
}

SceneObject* SalonPlayer::AudioTransform() const {
    auto* avatar = _playerController.Get();
    auto* anchor = avatar ? avatar->Anchor() : nullptr;
    // Null when the avatar, its anchor or the head point is missing; CameraTransform works the
    // same way.
    return anchor ? anchor->B_Head() : nullptr;
}

SceneObject* SalonPlayer::CameraTransform() const {
    auto* avatar = _playerController.Get();
    auto* anchor = avatar ? avatar->Anchor() : nullptr;
    return anchor ? anchor->A_Camera() : nullptr;
}

void SalonPlayer::ChangeSalonCharacter(int32_t characterID, OnCreated onCreated) {
    // Changed at once, before the avatar has loaded, so the member data sent in the meantime
    // already names the new character.
    CharacterID = characterID;
    Net::PlayerCustomData data;
    data.CharacterID = characterID;
    const std::vector<int32_t> outfits = OutfitDataHelper::GetInUseOutfitAttrIDs(characterID);
    data.OutfitIDs = outfits;
    data.DyeID = InUseDyeIDs(characterID, outfits);
    CreatePlayer(characterID, Position, std::move(data), std::move(onCreated));
}

void SalonPlayer::CreatePlayer(int32_t characterID, const Vec3& pos, Net::PlayerCustomData data, OnCreated onCreated) {
    // The parameter wins over whatever id the data carried in.
    data.CharacterID = characterID;
    // Numbers the requests. With 1 and 2 both pending, only the avatar for 2 is kept, in whichever
    // order they arrive.
    const int32_t load = ++_load;
    SalonPlayerController::CreatePlayer(
        data, [self = weak_from_this(), pos, load, onCreated = std::move(onCreated)](SalonPlayerController* avatar) {
            const auto player = self.lock();
            // The salon is gone, or a later character's avatar was asked for: templates load in any order, and only
            // the last one asked for may stand in the square.
            if (!player || player->_load != load) {
                if (avatar)
                    avatar->Owner().Destroy();
                return;
            }
            player->OnAvatarCreated(avatar, pos);
            // Runs after a failed load too, when avatar is null and any earlier avatar is still in
            // place, so a receiver has to check PlayerController itself.
            if (onCreated)
                onCreated(*player);
        });
}

void SalonPlayer::OnAvatarCreated(SalonPlayerController* avatar, const Vec3& pos) {
    if (!avatar)
        return;
    // The earlier avatar stays up until its successor has really loaded.
    if (auto* previous = _playerController.Get())
        previous->Owner().Destroy();
    avatar->Initialize(pos);
    avatar->SetNavAgent(true);
    _playerController = avatar;
    _characterDye = avatar->Dye();
    Position = pos;
}

void SalonPlayer::Update() {
    auto* avatar = _playerController.Get();
    if (!avatar)
        return;
    avatar->Move(_inputSource ? _inputSource->MoveJoystickValue() : Vec2(0));
    // Read back after the move instead of being computed, so Position is where the avatar actually
    // ended up. Without an avatar it keeps its last value, at first the spawn point.
    Position = avatar->Owner().Position();
}

SalonManager::SalonManager() = default;
SalonManager::~SalonManager() = default;

void SalonManager::Describe(Schema& schema) {
    schema("AudioListener", _audioListener)("SalonCameraManager", _salonCameraManager);
    schema("VisibleRanges", _visibleRanges)("VisibleMax", _visibleMax);
}

void SalonManager::Initialize(int64_t playerID, const Vec3& entrancePoint, Engine::Scene* salonMapScene,
                              GlobalShaderCtrl* salonGlobalShaderCtrl, Engine::PostVolume* postProcessVolume) {
    // A second call changes nothing, which keeps the handlers below from being registered twice.
    if (_initialized)
        return;
    _playerID = playerID;
    _movementDataManager = std::make_unique<MovementDataManager>(1.0f);
    _visibleManager = std::make_unique<VisableManager>(_visibleMax, _visibleRanges);
    _inputSource = std::make_unique<InputSource>();
    _salonMapScene = salonMapScene;
    _salonGlobalShaderCtrl = salonGlobalShaderCtrl;
    _postProcessVolume = postProcessVolume;
    // A position stored by an earlier OnDestroyed takes precedence over the entrance point.
    const Vec3 spawn = ZQPrefs::HasVector3(_positionPrefsKey) ? ZQPrefs::GetVector3(_positionPrefsKey) : entrancePoint;
    // The input source has to exist by now, because the player keeps a plain pointer to it.
    _player = std::make_shared<SalonPlayer>(_inputSource.get(), CurrentCharacterID(), spawn);
    _changeSalonCharacterSubscription.Listen(LobbyMessageKey::ChangeSalonCharacter, this,
                                             &SalonManager::OnChangeSalonCharacter);
    _setSalonAsActiveSceneSubscription.Listen(LobbyMessageKey::SetSalonAsActiveScene, this,
                                              &SalonManager::SetSalonAsActiveScene);
    if (const auto salon = SalonSystem::Instance()) {
        // The handlers are added before the join is sent, so that no notification following from
        // it is missed.
        salon->JoinNotifyHandler.Add(this, &SalonManager::OnJoinNotify);
        salon->UpdateNotifyHandler.Add(this, &SalonManager::OnUpdateNotify);
        salon->LeaveNotifyHandler.Add(this, &SalonManager::OnLeaveNotify);
        salon->SendJoin(nullptr);
    }
    // This event is what first leads to an avatar: LoadOutfit needs the outfit data to know what
    // is worn.
    if (const auto outfits = OutfitSystem::Existing())
        outfits->AddOnOutfitDataInitializedEvent(Delegate<>(this, &SalonManager::LoadOutfit));
    // The function is stored in the input manager, so it holds a checked reference and answers 0
    // once this manager is gone.
    _inputSource->Manager().GetRecenteringTargetFunc = [self = Ref<SalonManager>(this)] {
        return self ? self->GetSpectatingPlayerDirectionInDegrees() : 0.0f;
    };
    // Set last: Update relies on every helper created above and does nothing until then.
    _initialized = true;
}

void SalonManager::LoadOutfit() {
    // Read once here and compared again at the end of the condition below, so that an avatar is
    // requested only if the lobby still names the same character after the lookups.
    const int32_t characterID = CurrentCharacterID();
    ScriptableCharacterData* character = CharacterDataOf(characterID);
    const auto outfits = OutfitSystem::Existing();
    OutfitDataHelper::OutfitInstance worn;
    ScriptableOutfitData* outfit = nullptr;
    // Without a worn outfit there is nothing to dress the avatar in, so none is built.
    if (character && outfits &&
        outfits->TryGetOutfitInstanceInUse(character->EditorData.ExcelDataID, Net::Outfit::OutfitType::Outfit, worn) &&
        worn && Gameplay::ZQ::AttrToScriptableDataHelper::TryGetScriptableOutfitData(worn->OutfitID, outfit) &&
        CurrentCharacterID() == characterID)
        ChangeSalonCharacter(characterID);
    // Runs whether or not an avatar was requested.
    OutfitExchangeData::SetExchangeData();
}

void SalonManager::ChangeSalonCharacter(int32_t characterID) {
    if (!_player)
        return;
    // The load may finish after the salon has been torn down, so the callback checks its reference
    // before using the manager.
    _player->ChangeSalonCharacter(characterID, [self = Ref<SalonManager>(this)](SalonPlayer& player) {
        if (self)
            self->OnPlayerCreated(player);
    });
}

void SalonManager::OnPlayerCreated(SalonPlayer& player) {
    if (auto* dye = player.Dye())
        dye->AddEvent(player.CharacterID);
    OnCreatePlayer(player);
    // Without data for the character, the camera keeps the orbit it had.
    if (auto* character = CharacterDataOf(player.CharacterID); character && _salonCameraManager)
        _salonCameraManager->SetCharacterCameraSetting(*character);
}

void SalonManager::OnCreatePlayer(SalonPlayer& player) {
    // Both targets are cleared first. If the load failed or an anchor point is missing, neither
    // listener nor camera is left on a target belonging to a replaced avatar.
    if (auto* listener = _audioListener.Get())
        listener->AttenuationTarget = nullptr;
    if (auto* cameras = _salonCameraManager.Get())
        cameras->SetSalonVirtualTarget(nullptr);
    if (!player.PlayerController())
        return;
    if (auto* listener = _audioListener.Get(); listener && player.AudioTransform())
        listener->AttenuationTarget = player.AudioTransform();
    if (auto* cameras = _salonCameraManager.Get())
        cameras->SetSalonVirtualTarget(player.CameraTransform());
}

void SalonManager::Update() {
    if (!_initialized)
        return;
    // The player moves first, so that visibility and the packed movement below use this frame's
    // position and not the last one.
    _player->Update();
    LobbyInputManager& input = _inputSource->Manager();
    // Both steps change the angles and therefore run before CameraRotation is read.
    input.UpdateStickLook(Engine::Time::Delta());
    input.UpdateCameraRecentering(Engine::Time::Delta());
    const Vec2 rotation = input.CameraRotation();
    // Maps the pitch to the orbit axis, reversed: -90 degrees gives 1 (top orbit), 0 gives 0.5 and
    // 90 gives 0 (bottom orbit).
    if (auto* cameras = _salonCameraManager.Get())
        cameras->SetCameraAxis(rotation.x, (rotation.y + 90) / -180 + 1);
    _visibleManager->Update(_player->Position);
    _movementDataManager->PackData(_player->Position, _player->Rotation());
    // Only the identity is filled in here; the positions were handed to the movement manager by
    // PackData just before.
    Net::Salon::Member member;
    member.PlayerID = _playerID;
    member.PlayerName = PlayerName();
    member.CharacterID = _player->CharacterID;
    _movementDataManager->SendData(std::move(member));
}

// A join alone changes nothing here; a member reaches the visibility manager with its first
// update.
void SalonManager::OnJoinNotify(int64_t /*playerID*/) {}

void SalonManager::OnUpdateNotify(const Net::Salon::Member& member) {
    // The local player already has an avatar of its own and must not be passed on as a remote
    // member too.
    if (member.PlayerID == _playerID || !_visibleManager)
        return;
    _visibleManager->UpdateMember(member);
}

void SalonManager::OnLeaveNotify(int64_t playerID) {
    if (playerID == _playerID || !_visibleManager)
        return;
    _visibleManager->OnLeaveNotify(playerID);
}

void SalonManager::SetSalonAsActiveScene() {
    if (auto* look = _salonGlobalShaderCtrl.Get()) {
        // Off and then on, so that the object goes through a fresh activation even if it was
        // already active.
        look->Owner().SetActive(false);
        look->Owner().SetActive(true);
    }
    if (!_salonMapScene)
        return;
    if (auto* volume = _postProcessVolume.Get())
        volume->SetEnabled(true);
    // The listener is added only after this switch, and a listener left from an earlier call
    // ignores it, because the new scene is the salon map itself.
    Engine::Scenes::SetActive(*_salonMapScene);
    // The flag keeps repeated requests from registering the handler more than once.
    if (!_listensToActiveScene) {
        Engine::Scenes::OnActiveSceneChanged.Add(this, &SalonManager::OnActiveSceneChanged);
        _listensToActiveScene = true;
    }
}

void SalonManager::OnActiveSceneChanged(Engine::Scene* /*previous*/, Engine::Scene* next) {
    // A null next scene counts as leaving the salon map, just like any other scene.
    if (next && next == _salonMapScene.Get())
        return;
    if (auto* volume = _postProcessVolume.Get())
        volume->SetEnabled(false);
    // Listening starts again with the next SetSalonAsActiveScene, which also turns the volume back
    // on.
    StopListeningToActiveScene();
}

void SalonManager::StopListeningToActiveScene() {
    if (!_listensToActiveScene)
        return;
    _listensToActiveScene = false;
    Engine::Scenes::OnActiveSceneChanged.Remove(this, &SalonManager::OnActiveSceneChanged);
}

IShowcaseCamera* SalonManager::ShowcaseCamera() const {
    return _salonCameraManager.Get();
}

std::string SalonManager::PlayerName() const {
    const auto lobby = ZQLobbySystem::Instance();
    return lobby ? lobby->PlayerName : std::string();
}

float SalonManager::GetSpectatingPlayerDirectionInDegrees() const {
    return _player ? _player->Rotation() * kRadiansToDegrees : 0.0f;
}

void SalonManager::OnDestroyed() {
    // Stands before the initialized check because it depends on its own flag, and it does nothing
    // when no handler was added.
    StopListeningToActiveScene();
    if (!_initialized)
        return;
    if (_player) {
        // Initialize looks for this same key when it chooses the spawn point.
        ZQPrefs::SetVector3(_positionPrefsKey, _player->Position);
        ZQPrefs::Save();
    }
    _inputSource.reset();
    if (_visibleManager)
        _visibleManager->Dispose();
    _changeSalonCharacterSubscription.Reset();
    _setSalonAsActiveSceneSubscription.Reset();
    if (const auto salon = SalonSystem::Existing()) {
        // The handlers come off before the leave is sent, so nothing that follows from it reaches
        // a manager being destroyed.
        salon->JoinNotifyHandler.Remove(this, &SalonManager::OnJoinNotify);
        salon->UpdateNotifyHandler.Remove(this, &SalonManager::OnUpdateNotify);
        salon->LeaveNotifyHandler.Remove(this, &SalonManager::OnLeaveNotify);
        salon->SendLeave(nullptr);
    }
}

} // namespace Dravik::ZQ
