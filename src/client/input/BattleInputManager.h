#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/input/BaseInputManager.h"
#include "client/input/IInputManager.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Subscription.h"

#include <array>
#include <optional>

namespace Dravik::ZQ {

class ILockController;

/// Turns the local player's devices and on-screen controls into one pending `InputEvent`, marking in its `Type` which
/// parts changed, and hands it to the battle session. In battle the camera is fixed: looking with mouse, stick or
/// drag does not turn it here.
class BattleInputManager final : public BaseInputManager,
                                 public ZQInputActions::IGameplayBattleActions,
                                 public IInputManager {
public:
    static constexpr MessageKey<int32_t> MessageKeyUseItem{"[BattelInputManager]UseItem"};
    static constexpr MessageKey<int32_t> MessageKeySpectatorNextPlayer{"[BattelInputManager]SpectatorNextPlayer"};
    static constexpr MessageKey<int32_t> MessageKeySpectatorPrevPlayer{"[BattelInputManager]SpectatorPrevPlayer"};
    static constexpr MessageKey<bool> SetRunKey{"[BattelInputManager]SetRunKey"};
    /// Asks the battle for the treasure at the index, which answers with `GetTreasure`.
    static constexpr auto MessageKeyChangeTreasure = HudKeys::ChangeTreasureKey;
    /// Rendered frames, not logic frames, that an item key must be held to count as held.
    static constexpr int HoldItemFrames = 31;

    Event<int32_t> StartPreview;
    Event<> EndPreview;

    /// `hud` may be null.
    BattleInputManager(ICameraSensitivityProvider* provider, IBattleInputHud* hud);
    ~BattleInputManager() override;

    /// Reach every battle input manager that listens.
    static void SetRun(bool isRun);
    static void UseItem(int32_t itemSlot);

    bool UpdateInput(GameCore::InputEvent& event) override;
    void SetDirtyType(GameCore::InputEventType type) override;

    void GetTreasure(int32_t treasureIndex, Vec3 playerPos);
    void Clear();
    void ForceUpdateCameraRotation() { OnRotationValueChange(); }
    /// The battle's lock-on, which the battle manager hands over. Building input events does not read it: the lock
    /// never reaches the battle, and no key or button toggles it.
    void SetLockController(ILockController* lockController) { _lockController = lockController; }
    ILockController* LockController() const { return _lockController; }
    void Dispose() override;

    bool IsRun() const { return _isRun; }
    const GameCore::InputEvent& Pending() const { return _inputCache; }

    void RotateCameraWithMouseSensitivity(Vec2) override {}
    void UpdateStickLook(float) override {}

    void OnAttack(const ActionContext& context) override { OnButton(context, GameCore::CompositeButtonCode::Attack); }
    void OnSkill(const ActionContext& context) override { OnButton(context, GameCore::CompositeButtonCode::Skill); }
    void OnDodge(const ActionContext& context) override { OnButton(context, GameCore::CompositeButtonCode::Dodge); }
    void OnULTSkill(const ActionContext& context) override;
    void OnGuard(const ActionContext& context) override { OnButton(context, GameCore::CompositeButtonCode::Guard); }
    void OnRun(const ActionContext& context) override;
    void OnShowMap(const ActionContext& context) override;
    void OnInteract(const ActionContext& context) override;
    void OnUseItem1(const ActionContext& context) override { OnItemKey(0, context.Phase); }
    void OnUseItem2(const ActionContext& context) override { OnItemKey(1, context.Phase); }
    void OnUseItem3(const ActionContext& context) override { OnItemKey(2, context.Phase); }
    void OnUseItem4(const ActionContext& context) override { OnItemKey(3, context.Phase); }
    void OnShowOptions(const ActionContext& context) override;
    void OnLock(const ActionContext& context) override;
    void OnSpectatorNextPlayer(const ActionContext& context) override;
    void OnSpectatorPrevPlayer(const ActionContext& context) override;
    void OnSpectatorSwitch(const ActionContext& context) override;
    void OnTreasure(const ActionContext& context) override;
    void OnGetTreasure(const ActionContext& context) override;

protected:
    void OnRotationValueChange() override;
    void OnMove() override { MarkDirty(GameCore::InputEventType::JoystickState); }

private:
    void MarkDirty(GameCore::InputEventType type) { _inputCache.Type |= type; }
    void OnButton(const ActionContext& context, GameCore::CompositeButtonCode bit);
    void OnItemKey(int key, Engine::ActionPhase phase);
    void OnItemUse(const int32_t& slot);
    void OnSetRun(const bool& isRun) { _isRun = isRun; }
    Engine::Routine HoldItem(int key);
    int RecordedPhaseCount() const;
    void ForgetPhases() { _itemButtonPhase.fill(std::nullopt); }
    void StopHoldRoutines();

    GameCore::InputEvent _inputCache{};
    bool _isRun = true;
    GameCore::CompositeButtonCode _currentButtons = GameCore::CompositeButtonCode::None;
    /// Buttons pressed since the last handed-over event, and those of them let go again before it: a release waits
    /// for the next event, so that a tap shorter than a logic frame still reaches the battle as a press.
    GameCore::CompositeButtonCode _pressedSinceUpdate = GameCore::CompositeButtonCode::None;
    GameCore::CompositeButtonCode _heldReleases = GameCore::CompositeButtonCode::None;
    IBattleInputHud* _uiBattle;
    ILockController* _lockController = nullptr;
    bool _ignoreItemInput = false;
    std::array<std::optional<Engine::ActionPhase>, 4> _itemButtonPhase{};
    std::array<Engine::RoutineHandle, 4> _itemButtonRoutine{};
    bool _isDisposed = false;

    Subscription _itemUseSubscription;
    Subscription _setRunSubscription;
};

} // namespace Dravik::ZQ
