#pragma once

#include "battle/state/GameState.h"
#include "client/host/ClientNames.h"
#include "client/settings/CustomLODManager.h"
#include "engine/core/Component.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/BattleRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Dravik::Engine {
class Template;
}

namespace Dravik::ZQ {

class PlayerComponentBase;
class SoundInstance;
class ZQEffectAnchor;
template <typename T>
class AssetReferenceBase;

/// How one player of a battle is shown: an object that carries the dressed avatar as a child and the player
/// components beside this one, in the order the template lists them. The controller loads the avatar, initialises the
/// components once it is in, and forwards every frame, spectating change, rollback and resync to them. It reads the
/// battle state and never writes it.
///
/// A controller whose avatar fails to load stays without one: it is never updated and never calls back.
class PlayerController final : public Engine::Component, public CustomLODManager::ITrackableObject {
public:
    using Callback = std::function<void(PlayerController&)>;

    /// The distance from the object within which the player is drawn, for culling.
    static constexpr float kBoundRadius = 2.0f;

    PlayerController();
    ~PlayerController() override;

    /// Lists the components and loads the avatar; `callback` runs once every component has been initialised.
    void Initialize(const Net::PlayerCustomData& playerCustomData, int32_t playerIndex,
                    const GameCore::GameState& gameState, Callback callback = {});
    /// For the authoring tools: the avatar without a game. `callback` gets the avatar, or null when it failed.
    void InitializeEditor(const Net::PlayerCustomData& playerCustomData,
                          std::function<void(Engine::SceneObject*)> callback);

    /// For the manager's clear: the controller is on its way out, and loads that finish later do nothing, even in the
    /// frame before it is gone. The state it was initialised with may be gone already.
    void Abandon() { _isAbandoned = true; }

    void UpdatePlayer(const GameCore::GameState& gameState);
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                      const GameCore::GameState& gameState);
    void Rollback(int64_t rollbackFrame);
    void Sync(const GameCore::GameState& gameState);

    /// Only the exact type is found: a base class of components finds nothing.
    template <typename T>
    bool TryGetPlayerComponent(T*& component) const {
        const auto found = _componentTable.find(typeid(T));
        component = found == _componentTable.end() ? nullptr : static_cast<T*>(found->second);
        return component != nullptr;
    }

    /// At once when the avatar is in, otherwise once when it comes.
    void GetPlayerControllerOnAvatarAvailable(Callback callback);
    /// At once when the components are initialised, otherwise once when they are.
    void GetPlayerControllerOnComponentAvailable(Callback callback);

    /// The anchors of the avatar; null until it is in.
    ZQEffectAnchor* Anchor();
    /// Where a floating text over the player starts: the damage anchor once the avatar is in, the view until then.
    Engine::SceneObject& TextAnchor();
    /// The player's sound, on the controller's object or below it; searched again while there is none.
    SoundInstance* GetSoundInstance();
    /// The avatar object; null until it is in.
    Engine::SceneObject* Avatar() const { return _avatarObj.Get(); }
    /// -1 until the avatar is in.
    int32_t PlayerIndex() const { return _playerIndex; }
    float EffectPlaybackSpeed() const { return _effectPlaybackSpeed; }
    bool IsInvisible() const { return _isInvisible; }
    bool AvatarAvailable() const { return _avatarAvailable; }
    bool ComponentAvailable() const { return _componentAvailable; }

    // What the level-of-detail manager reports; the components read it when they update.
    /// 0 is nearest.
    int32_t LODDistanceBand() const { return _lodDistanceBand; }
    void SetLODDistanceBand(int32_t band) { _lodDistanceBand = band; }
    bool LODVisible() const { return _lodVisible; }
    void SetLODVisible(bool visible) { _lodVisible = visible; }
    Vec3 Position() const override;

    // What the level-of-detail manager tracks; the setters only store.
    int Index() const override { return _lodIndex; }
    void SetIndex(int index) override { _lodIndex = index; }
    void SetDistanceBand(int band) override { _lodDistanceBand = band; }
    void SetVisible(bool visible) override { _lodVisible = visible; }
    float BoundRadius() const override { return kBoundRadius; }
    /// Tracked by the scene's level-of-detail manager until unregistered or destroyed.
    void RegisterLOD();
    void UnregisterLOD();
    void UpdateBoundingSphere();

    /// The key on which the player's invisibility is broadcast.
    static std::string InvisibleChangeEventKey(int32_t playerIndex);

protected:
    void OnDestroyed() override;

private:
    void InitializeComponents();
    void InitializeAvatar(const Net::PlayerCustomData& playerCustomData,
                          std::function<void(Engine::SceneObject*)> callback);
    void OnAvatarLoaded(Engine::Template* avatarTemplate, int32_t outfitID, const std::string& guid,
                        const std::function<void(Engine::SceneObject*)>& callback);
    void OnAvatarReady(Engine::SceneObject* avatar, const Net::PlayerCustomData& playerCustomData, int32_t playerIndex,
                       const GameCore::GameState& gameState, const Callback& callback);
    void OnInvisibleChange(const bool& invisible) { _isInvisible = invisible; }
    void ListenToInvisibility(int32_t playerIndex);
    void StopListeningToInvisibility();

    std::vector<PlayerComponentBase*> _components;
    std::vector<std::string> _componentNames;
    std::unordered_map<std::type_index, PlayerComponentBase*> _componentTable;
    bool _componentsListed = false;
    float _effectPlaybackSpeed = 1.0f;
    int32_t _playerIndex = -1;
    int32_t _lodIndex = -1;
    int32_t _lodDistanceBand = 0;
    bool _lodVisible = false;
    Engine::Ref<Engine::SceneObject> _avatarObj;
    std::vector<Callback> _onAvatarAvailableEvent;
    std::vector<Callback> _onComponentAvailableEvent;
    bool _avatarAvailable = false;
    bool _componentAvailable = false;
    bool _isInvisible = false;
    bool _isAbandoned = false;
    bool _isLODRegistered = false;
    std::string _invisibleKey;
    std::unique_ptr<AssetReferenceBase<Engine::Template>> _avatarReference;
    Engine::Ref<ZQEffectAnchor> _anchor;
    /// The record that the avatar is dressed and dyed from.
    Net::PlayerCustomData _customData;
    /// The attribute ids of the accessories to wear.
    std::array<int32_t, 3> _accessoryIDs{-1, -1, -1};
    Engine::Ref<SoundInstance> _soundInstance;

    Subscription _invisibleChangeSubscription;
};

} // namespace Dravik::ZQ
