#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/host/ClientNames.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/UIFollowBase.h"
#include "client/view/BuffEventHandler.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::UI {
class AtlasImage;
class HidingHelper;
class UIProgressBar;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class EnergyInfo;
class ObjectReusePool;
class UIBuffStateGroup;

/// The bar panel of a player: health, action points, energy, buffs and the carried treasure. Every part is optional.
/// It serves the name plates, the spectated player's panel of the battle screen and the party list.
class PlayerInfo final : public Component, public IHudPlayerInfo {
public:
    void SetHP(int32_t value, int32_t max) override;
    void SetAP(float value, float max) override;
    void SetEN(float value, PlayerController* controller) override;
    void SkipNextBarTween() override;
    void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) override;
    void UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame, int64_t endFrame,
                         bool playAnimation) override;
    void ClearUIBuffState() override;
    void UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) override;
    void SetTreasure(int32_t treasureID) override;
    void PlayUltimatePressEffect() override;
    void Init() { SetTreasure(0); }

    EnergyInfo* EnInfo() const { return _enInfo.Get(); }
    UIBuffStateGroup* BuffStates() const { return _buffStateGroup.Get(); }

    void Describe(Schema& schema) override;

private:
    Ref<UI::UIProgressBar> _hpBar;
    Ref<UI::UIProgressBar> _apBar;
    Ref<EnergyInfo> _enInfo;
    Ref<UIBuffStateGroup> _buffStateGroup;
    Ref<UI::AtlasImage> _treasureImage;
    Ref<Engine::Text> _treasureName;
};

/// A name plate over another character. Hidden unless the spectated player hit its player in the last seconds or
/// locks on to it, and never while its player is invisible.
class PlayerHUD : public UIFollowBase {
public:
    Event<PlayerHUD&> OnDespawnEvent;

    void UpdateInfo(const PlayerHUDInfo& info);
    void UpdateInfo(const PlayerHUDInfo& info, SceneObject* target);
    void SetLevel(int32_t level);
    void UpdateInvisible(bool invisible);
    void DespawnSelf();
    void Clear() { SetTarget(nullptr); }

    bool ShowHUD() const { return _showHUD; }
    void SetShowHUD(bool show);
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked);
    bool IsInvisible() const { return _isInvisible; }
    void SetIsInvisible(bool invisible);
    float HitTimer() const { return _hitTimer; }
    void SetHitTimer(float seconds);
    const PlayerHUDInfo& Info() const { return _info; }
    PlayerInfo* Panel() const { return _playerInfo.Get(); }
    Engine::Text* LevelText() const { return _levelText.Get(); }

    /// Back to the state of a plate that was never shown: no lock, visible, no hit time, hidden.
    void ResetForSpawn();
    /// Shows or hides the plate without asking the visibility rule, until the rule next runs.
    void ForceShowHUD(bool show);
    void OnInvisibleChange(const bool& invisible) { UpdateInvisible(invisible); }
    /// Whether it is on the screen: shown, its anchor in front of the camera.
    bool IsDrawn() const { return Owner().IsActive() && _showHUD && !IsBackOfCamera(); }
    /// Where its own late step put it over its anchor, before any step aside.
    Vec3 PlacedPosition() const { return _placed; }
    /// Stands it that far from where its late step put it, until that step places it again.
    void StepAside(Vec2 by);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnBackOfCameraChange() override;

private:
    void RefreshShowState();
    void ApplyHiding();
    UI::HidingHelper* Hiding();

    Ref<PlayerInfo> _playerInfo;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Text> _levelText;
    Ref<UI::HidingHelper> _hidingHelper;
    bool _showHUD = true;
    bool _isLocked = false;
    bool _isInvisible = false;
    float _hitTimer = 0;
    PlayerHUDInfo _info;
    Vec3 _placed{0, 0, 0};
};

/// Keeps one name plate per player index, fed over the bus: infos with the character's HUD anchor, hits by the
/// spectated player, the lock-on target, forced show states. A plate that would stand under what a panel of
/// `KeepClearOf` draws, or under a plate placed before it, steps to the nearest place beside it, so that nothing hides
/// a name.
class PlayerHUDManager final : public Component {
public:
    static constexpr auto HUDInfoKey = HudKeys::HUDInfoKey;
    static constexpr auto UpdateHUDShowStateKey = HudKeys::UpdateHUDShowStateKey;
    static constexpr auto UpdateHUDHitStateKey = HudKeys::UpdateHUDHitStateKey;
    static constexpr auto UpdateHUDLockStateKey = HudKeys::UpdateHUDLockStateKey;
    static constexpr auto PlayerHUDManagerStartKey = HudKeys::PlayerHUDManagerStartKey;

    static void UpdateHUDInfo(const PlayerHUDInfo& info, SceneObject* target);
    static void UpdateHUDShowState(int32_t playerID, bool state);
    static void UpdateHUDLockState(int32_t playerID, bool state);
    static void UpdateHUDHitState(int32_t playerID);

    /// The main camera when none was set.
    Engine::Camera* ViewPortCamera();
    PlayerHUD* Find(int32_t playerIndex) const;
    size_t Count() const { return _playerIndex2HUD.size(); }
    /// A panel that no plate stands under besides the screen's own, such as one of another canvas over the battle.
    void KeepClearOf(SceneObject& panel) { _keepClearOf.emplace_back(&panel); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroyed() override;
    /// After the plates' own late step, which puts them over their anchors.
    int ExecutionOrder() const override { return 1; }

private:
    struct Entry {
        Ref<PlayerHUD> HUD;
        /// The plate's listener to its player's invisibility changes.
        Subscription Invisible;
    };

    void OnHUDInfo(const PlayerHUDInfo& info, SceneObject* const& target);
    void OnShowState(int32_t playerID, bool state);
    void OnHitState(int32_t playerID);
    void OnLockState(int32_t playerID, bool state);
    void OnDespawnHandler(PlayerHUD& hud);
    void KeepPlatesClear();
    void OnUpdateBuffLevel(PlayerController* const& controller, const GameCore::BuffEvent& buff,
                           Gameplay::ZQ::GameData::ScriptableBuffData* const& data,
                           const BuffEventHandler::BuffStore* const& store);

    Ref<ObjectReusePool> _reusePool;
    int32_t _showFrame = 300;
    std::map<int32_t, Entry> _playerIndex2HUD;
    Ref<Engine::Camera> _viewPortCamera;
    std::vector<Ref<SceneObject>> _keepClearOf;

    Subscription _hUDInfoSubscription;
    Subscription _hitStateSubscription;
    Subscription _lockStateSubscription;
    Subscription _showStateSubscription;
    Subscription _updateBuffLevelBuffAttachKeySubscription;
    Subscription _updateBuffLevelBuffDetachKeySubscription;
};

} // namespace Dravik::ZQ
