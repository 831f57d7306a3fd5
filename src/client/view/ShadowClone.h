#pragma once

#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Dravik::Engine {
class Material;
}

namespace Dravik::ZQ {

class ObjectReusePool;
class PlayerController;

/// A player's double for one buff.
struct ShadowCloneKey {
    int32_t PlayerID = 0;
    int32_t BuffID = 0;

    auto operator<=>(const ShadowCloneKey&) const = default;
};

/// A pooled clone figure, attached to the player it doubles.
class ShadowCloneObject final : public Engine::Component {
public:
    Engine::Ref<PlayerController> ParentPlayerController;
};

/// Draws a clone as a dark, see-through copy of its player's present pose, where the clone stands.
class ShadowCloneFigure final : public Engine::Component {
public:
    void Describe(Engine::Schema& schema) override;

protected:
    void LateUpdate() override;

private:
    Color _color{0.3f, 0.12f, 0.55f, 1};
    float _alpha = 0.6f;
    float _fresnelStrength = 2;
    float _fresnelColorStrength = 1;
    std::shared_ptr<Engine::Material> _material;
};

/// The clones of one player, by buff id, so that the player's action effects can play on them too.
class ShadowCloneController final : public PlayerComponentBase {
public:
    void Initialize(int32_t playerIndex, const GameCore::GameState&) override { _playerIndex = playerIndex; }
    void UpdatePlayer(int32_t, const GameCore::GameState&) override {}
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    /// Ignored when the buff already has a clone.
    void AddClone(int32_t buffID, ShadowCloneObject& cloneObj);
    /// Ignored when the buff has none.
    void RemoveClone(int32_t buffID);
    const std::map<int32_t, Engine::Ref<ShadowCloneObject>>& CloneDict() const { return _cloneDict; }

private:
    int32_t _playerIndex = -1;
    std::map<int32_t, Engine::Ref<ShadowCloneObject>> _cloneDict;
};

/// Spawns and despawns the battle's shadow clones on bus requests from the buff handler, and after a resync keeps
/// exactly the clones of the new state, without respawning those that stay.
class ShadowCloneManager final : public Engine::Component {
public:
    static constexpr MessageKey<int32_t, int32_t, bool, Vec3, PlayerController*> SetPlayerShadowCloneKey{
        "[ShadowCloneManager]SetPlayerShadowCloneKey"};
    static constexpr MessageKey<> StartSyncShadowCloneKey{"[ShadowCloneManager]StartSyncShadowCloneKey"};
    static constexpr MessageKey<int32_t, int32_t, Vec3, PlayerController*> SyncShadowCloneKey{
        "[ShadowCloneManager]SyncShadowCloneKey"};
    static constexpr MessageKey<> SyncDeleteShadowCloneKey{"[ShadowCloneManager]SyncDeleteShadowCloneKey"};

    static void SetPlayerShadowClone(int32_t playerIndex, int32_t buffID, bool value, Vec3 localPosition,
                                     PlayerController* controller);
    static void StartSyncShadowClone();
    static void OnSyncShadowClone(int32_t playerIndex, int32_t buffID, Vec3 localPosition,
                                  PlayerController* controller);
    static void EndSyncShadowClone();

    ObjectReusePool* ReusePool();
    /// The clone shown for a player's buff, or null.
    ShadowCloneObject* Find(const ShadowCloneKey& key) const;
    size_t CloneCount() const { return _cloneDict.size(); }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void SetShadowClone(const int32_t& playerIndex, const int32_t& buffID, const bool& value, const Vec3& localPosition,
                        PlayerController* const& controller);
    void SetAllShadowCloneToDelete();
    void SyncShadowClone(const int32_t& playerIndex, const int32_t& buffID, const Vec3& localPosition,
                         PlayerController* const& controller);
    void SyncDeleteShadowClone();
    void Spawn(const ShadowCloneKey& key, const Vec3& localPosition, PlayerController* controller);
    void Despawn(const ShadowCloneKey& key);

    std::map<ShadowCloneKey, Engine::Ref<ShadowCloneObject>> _cloneDict;
    std::vector<ShadowCloneKey> _cloneSyncDeleteList;
    Engine::Ref<ObjectReusePool> _reusePool;
    bool _isListening = false;

    Subscription _setAllShadowCloneToDeleteSubscription;
    Subscription _setShadowCloneSubscription;
    Subscription _syncDeleteShadowCloneSubscription;
    Subscription _syncShadowCloneSubscription;
};

} // namespace Dravik::ZQ
