#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/BattleRecords.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class AudioListener;
class PostVolume;
class Scene;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class CharacterDye;
class GlobalShaderCtrl;
class IInputSource;
class IShowcaseCamera;
class InputSource;
class MovementDataManager;
class SalonCameraManager;
class SalonPlayerController;
class VisableManager;

/// The local player in the salon: the character walked, where the avatar stands, and the avatar once it exists.
class SalonPlayer : public std::enable_shared_from_this<SalonPlayer> {
public:
    using OnCreated = std::function<void(SalonPlayer&)>;

    SalonPlayer(IInputSource* inputSource, int32_t characterID, const Vec3& position);
    ~SalonPlayer();
    SalonPlayer(const SalonPlayer&) = delete;
    SalonPlayer& operator=(const SalonPlayer&) = delete;

    /// The avatar's last position; the spawn point until it exists.
    Vec3 Position;
    int32_t CharacterID = 0;

    /// Builds an avatar for `characterID` in what it wears; `onCreated` runs once the load has answered.
    void ChangeSalonCharacter(int32_t characterID, OnCreated onCreated);
    void CreatePlayer(int32_t characterID, const Vec3& pos, Net::PlayerCustomData data, OnCreated onCreated);
    /// Walks the avatar by the move stick and follows it.
    void Update();

    SalonPlayerController* PlayerController() const;
    CharacterDye* Dye() const;
    /// The avatar's yaw in radians; 0 without avatar.
    float Rotation() const;
    SceneObject* AudioTransform() const;
    SceneObject* CameraTransform() const;

private:
    void OnAvatarCreated(SalonPlayerController* avatar, const Vec3& pos);

    IInputSource* _inputSource;
    /// Counts the avatars asked for; only the last one's load is placed.
    int32_t _load = 0;
    Ref<SalonPlayerController> _playerController;
    Ref<CharacterDye> _characterDye;
};

/// Runs the salon map: the local player's avatar in its chosen character and outfit, walked by the lobby's move stick
/// and remembered where it stood; the orbit camera on it; the presence service; the player's movement sent; and the
/// nearby players shown. Inert until `Initialize`.
class SalonManager final : public Component {
public:
    static constexpr std::string_view _positionPrefsKey = "SalonPosition";

    SalonManager();
    ~SalonManager() override;

    /// Once, by the lobby's loading step, with the signed-in player and where to come in when no place is remembered.
    void Initialize(int64_t playerID, const Vec3& entrancePoint, Engine::Scene* salonMapScene,
                    GlobalShaderCtrl* salonGlobalShaderCtrl, Engine::PostVolume* postProcessVolume);
    /// Rebuilds the local avatar for a character.
    void ChangeSalonCharacter(int32_t characterID);
    /// Makes the salon map the active scene again and re-applies its look.
    void SetSalonAsActiveScene();

    IShowcaseCamera* ShowcaseCamera() const;
    std::string PlayerName() const;
    float GetSpectatingPlayerDirectionInDegrees() const;
    SalonPlayer* Player() const { return _player.get(); }
    VisableManager* Visibility() const { return _visibleManager.get(); }
    bool IsInitialized() const { return _initialized; }

    void Describe(Schema& schema) override;

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    void LoadOutfit();
    void OnPlayerCreated(SalonPlayer& player);
    void OnCreatePlayer(SalonPlayer& player);
    void OnChangeSalonCharacter(const int32_t& characterID) { ChangeSalonCharacter(characterID); }
    void OnJoinNotify(int64_t playerID);
    void OnUpdateNotify(const Net::Salon::Member& member);
    void OnLeaveNotify(int64_t playerID);
    void OnActiveSceneChanged(Engine::Scene* previous, Engine::Scene* next);
    void StopListeningToActiveScene();

    Ref<Engine::AudioListener> _audioListener;
    Ref<SalonCameraManager> _salonCameraManager;
    std::vector<float> _visibleRanges{8, 16, 28};
    int32_t _visibleMax = 30;
    int64_t _playerID = 0;
    bool _initialized = false;
    bool _listensToActiveScene = false;
    std::unique_ptr<InputSource> _inputSource;
    std::shared_ptr<SalonPlayer> _player;
    std::unique_ptr<VisableManager> _visibleManager;
    std::unique_ptr<MovementDataManager> _movementDataManager;
    Ref<Engine::Scene> _salonMapScene;
    Ref<GlobalShaderCtrl> _salonGlobalShaderCtrl;
    Ref<Engine::PostVolume> _postProcessVolume;

    Subscription _changeSalonCharacterSubscription;
    Subscription _setSalonAsActiveSceneSubscription;
};

} // namespace Dravik::ZQ
