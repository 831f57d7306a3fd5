#pragma once

#include "battle/state/events/CombatEvents.h"
#include "client/assets/pools/ReusePools.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/PlayerComponentBase.h"
#include "client/view/TrackableObjectBase.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class PlayerController;

/// The soul of a fallen player: it lies where its owner fell, floats on its carrier's back, and flies to the resurrect
/// spot. Its model plays from the first drop on and is only hidden and shown.
class SoulObj final : public TrackableObjectBase {
public:
    int32_t PlayerIndex = -1;
    Vec3 TargetPosition{0};
    Vec3 GroundOffset{0, 0.2f, 0};
    Vec3 ResurrectOffset{0, 1, 0};
    float MinMoveDistance = 0.1f;
    float DistanceDeltaRatio = 0.5f;
    std::function<Vec3(int32_t)> GetFollowingPos;
    std::function<void(int32_t)> DetachFromTarget;

    void PlayEffect(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack);
    void StartFollowing(std::function<Vec3(int32_t)> getPosFunc, std::function<void(int32_t)> detachAction);
    void StopFollowing();
    void StartResurrect(const Vec3& position);
    void StopResurrect() { _resurrecting = false; }
    void SetHide(bool value);
    bool IsHide() const { return _isHide; }
    bool IsFollowing() const { return static_cast<bool>(GetFollowingPos); }
    void StopEffect();
    void Clear() override;

    void Describe(Engine::Schema& schema) override;

protected:
    void UpdateModelVisible() override;
    void Update() override;

private:
    void SetHideEffect(bool hide);

    bool _resurrecting = false;
    Vec3 _resurrectPostion{std::numeric_limits<float>::infinity()};
    bool _isHide = false;
};

/// The player component that tells a carried soul where to float: at the avatar's soul roots, in taking order.
class FollowingSoulController final : public PlayerComponentBase {
public:
    std::vector<int32_t> FollowingPlayerIDs;

    void Initialize(int32_t, const GameCore::GameState&) override {}
    void UpdatePlayer(int32_t, const GameCore::GameState&) override {}
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}
    void InitializeAvatar(Engine::SceneObject& avatarObject) override;

    Vec3 GetSoulPosition(int32_t playerID) const;
    void DropFollower(int32_t playerID);
    void Describe(Engine::Schema& schema) override;

private:
    std::string _soulRootName1 = "A_Soul_0";
    std::string _soulRootName2 = "A_Soul_1";
    std::vector<Engine::Ref<SceneObject>> _soulRoots;
};

/// One soul view per owner; a view stays recorded, inactive, once its soul is gone.
class SoulManager final : public Engine::Component {
public:
    void DropSoul(int32_t soulOwnerIndex, const FixVec3& position, int32_t teamIndex);
    void TakeSoul(int32_t soulOwnerIndex, PlayerController& carrier);
    void DespawnSoul(int32_t soulOwnerIndex);
    void StartResurrectSoul(int32_t soulOwnerIndex, const Vec3& position);
    void StopResurrectSoul(int32_t soulOwnerIndex);
    void HideSoul(int32_t soulOwnerIndex, bool value);
    bool TryGetSoulObj(int32_t index, SoulObj*& soul) const;
    void Clear();

    void Describe(Engine::Schema& schema) override;

private:
    ObjectReusePool* Pool();

    std::vector<Gameplay::ZQ::GameData::AssetReferenceEffectPack> _friendlySoul;
    Gameplay::ZQ::GameData::AssetReferenceEffectPack _enemySoul;
    ObjectReusePool* _reusePool = nullptr;
    std::map<int32_t, SoulObj*> _objByIndex;
};

/// Turns soul events into soul views, avatar fades and the resurrect call, and hides souls carried by invisible
/// enemies. Soul views are neither rolled back nor rebuilt by a resync.
class SoulEventHandler final : public GameEventHandlerBase<GameCore::SoulEvent> {
public:
    /// Follows one player's invisibility.
    class PlayerVisibleChangeListener {
    public:
        PlayerVisibleChangeListener(int32_t playerIndex, std::function<void(int32_t)> callback);
        ~PlayerVisibleChangeListener();
        PlayerVisibleChangeListener(const PlayerVisibleChangeListener&) = delete;
        PlayerVisibleChangeListener& operator=(const PlayerVisibleChangeListener&) = delete;

        bool IsVisible = true;

    private:
        void OnInvisibleChange(const bool& invisible);

        int32_t _playerIndex;
        std::function<void(int32_t)> _callback;
        std::string _key;

        Subscription _invisibleChangeSubscription;
    };

    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;
    /// A new watched player changes whose carried souls are hidden.
    void UpdateSpectatingPlayerChange(int32_t, const GameCore::GameState&) override { RefreshSoulVisible(); }

    void RefreshSoulVisible();
    /// True without a carrier; false for the spectated player's team; otherwise whether the carrier is invisible.
    bool IsCarryingSoulHide(int32_t carryingPlayerIndex);
    void OnPlayerVisableChange(int32_t playerIndex);
    SoulManager* Manager() const { return _soulManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::SoulEvent& gameEvent) override;

private:
    PlayerController* TryGetPlayerController(int32_t playerIndex);
    void HideAvatar(int32_t playerIndex, bool useDelay);
    void ShowAvatar(int32_t playerIndex);
    /// The soul's mark on the local team's maps, for an owner of the local player's team.
    void UpdateMark(const GameCore::SoulEvent& gameEvent);

    Engine::Ref<SoulManager> _soulManager;
    std::map<int32_t, int64_t> _destroyedDic;
    std::vector<std::unique_ptr<PlayerVisibleChangeListener>> _playerVisibleChangeListeners;
};

} // namespace Dravik::ZQ
