/*
 * Gathers what the player does between two battle updates into one cached event and gives it out
 * on request. Action callbacks and bus messages write into `_inputCache` and mark the changed part
 * in its `Type`; `UpdateInput` then copies the cache out and clears the marks. Buttons need extra
 * state, so that a press and its release never merge into nothing. Item keys run through a small
 * phase table and a per-key coroutine that tells a tap from a hold. Map, options, treasure panel
 * and spectator actions bypass the event and go straight to the HUD or the bus.
 */
#include "client/input/BattleInputManager.h"

#include "client/battlescreen/ILockController.h"
#include "client/host/Singleton.h"
#include "client/host/VectorHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Window.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Dravik::ZQ {
namespace {

using GameCore::CompositeButtonCode;
using GameCore::InputEventType;

constexpr float kRadiansPerDegree = 0.017453292f;

/// Walking halves the stick; the level ranges keep walking and running apart however slight the push.
uint8_t MoveLevel(Vec2 move, bool isRun) {
    const float length = Engine::Length(move);
    const auto level = static_cast<int32_t>(length * 100.0f * (isRun ? 1.0f : 0.5f));
    // Rest has to be caught before the clamp, which would otherwise lift a running level of 0 to
    // 95. A half push while running gives 50 and is raised to 95; a full push gives 100 running
    // and 50 walking.
    if (level == 0)
        return 0;
    return static_cast<uint8_t>(isRun ? std::clamp(level, 95, 255) : std::clamp(level, 0, 94));
}

/// A left click on a button of the screen is that button's: the screen's own switch arrows step once, not once for
/// the arrow and once more for the click. Elsewhere, or with the cursor locked to the view, the click is the action's.
bool IsClickOnTheScreen(const ActionContext& context) {
    if (!context.Control || context.Control->Path() != "<Mouse>/leftButton")
        return false;
    const Engine::PointerRouter& router = Engine::PointerRouter::Get();
    const Engine::Window* window = Engine::Window::Current();
    if (!router.IsEnabled() || (window && window->IsCursorLocked()))
        return false;
    // The ray may hit a child of a button, such as its label, so the search climbs through the
    // parents until an active press listener turns up.
    for (const Engine::SceneObject* hit = Engine::PointerRouter::Raycast(Engine::Devices::Get().Mouse().Position); hit;
         hit = hit->Parent()) {
        for (const auto& component : hit->Components()) {
            if (dynamic_cast<const Engine::IPressListener*>(component.get()) && component->IsActiveAndEnabled())
                return true;
        }
    }
    return false;
}

} // namespace

BattleInputManager::BattleInputManager(ICameraSensitivityProvider* provider, IBattleInputHud* hud)
    : BaseInputManager(provider), _uiBattle(hud) {
    _isNeedCheckCursor = true;
    _itemUseSubscription.Listen(MessageKeyUseItem, this, &BattleInputManager::OnItemUse);
    _setRunSubscription.Listen(SetRunKey, this, &BattleInputManager::OnSetRun);
}

// `Dispose` may already have been called by the owner; its flag turns this second call into a
// no-op.
BattleInputManager::~BattleInputManager() {
    Dispose();
}

void BattleInputManager::SetRun(bool isRun) {
    MessageManager::Broadcast(SetRunKey, isRun);
}

void BattleInputManager::UseItem(int32_t itemSlot) {
    MessageManager::Broadcast(MessageKeyUseItem, itemSlot);
}

bool BattleInputManager::UpdateInput(GameCore::InputEvent& event) {
    // Direction and level are worked out only at hand-over, from the latest stick value and run
    // mode, so several moves between two updates collapse into one.
    if (_inputCache.Has(InputEventType::JoystickState)) {
        _inputCache.JoystickState.DirectionIndex =
            GameCore::JoystickState::GetDirectionIndexFromCartesianCoordinate(_stickMoveValue.x, _stickMoveValue.y);
        _inputCache.JoystickState.Level = MoveLevel(_stickMoveValue, _isRun);
    }
    event = {};
    if (_inputCache.Type == InputEventType::None)
        return false;
    event = _inputCache;
    // Only the marks are cleared. The values stay, so a later event still carries the last
    // direction, buttons and item slot even when their parts are not marked.
    _inputCache.Type = InputEventType::None;
    _pressedSinceUpdate = CompositeButtonCode::None;
    // The event just copied showed these buttons as down. Taking them out now and marking the part
    // again makes the next call deliver the release, even if no further input arrives.
    if (_heldReleases != CompositeButtonCode::None) {
        _inputCache.Buttons = _inputCache.Buttons & ~_heldReleases;
        _heldReleases = CompositeButtonCode::None;
        MarkDirty(InputEventType::ButtonInput);
    }
    return true;
}

void BattleInputManager::SetDirtyType(InputEventType type) {
    MarkDirty(type);
}

// Marks nothing by itself: index and position travel with whichever event is handed over next,
// such as the one that the treasure button marked.
void BattleInputManager::GetTreasure(int32_t treasureIndex, Vec3 playerPos) {
    _inputCache.TreasureIndex = treasureIndex;
    _inputCache.PlayerPos = VectorHelper::ToFixVector3(playerPos);
}

// The cache is wiped after the rotation is stored, so anything that step leaves in it goes too. A
// button still held now counts as up: its later release changes no bit and sends no event. Stick
// value and run mode are kept.
void BattleInputManager::Clear() {
    StoreRotation({0, 0});
    _inputCache = {};
    _currentButtons = CompositeButtonCode::None;
    _pressedSinceUpdate = CompositeButtonCode::None;
    _heldReleases = CompositeButtonCode::None;
}

// Hold routines stop before the cache is cleared, so that none of them can mark it again
// afterwards.
void BattleInputManager::Dispose() {
    if (_isDisposed)
        return;
    _isDisposed = true;
    StopHoldRoutines();
    Clear();
    _itemUseSubscription.Reset();
    _setRunSubscription.Reset();
    BaseInputManager::Dispose();
}

// The rotation is kept in degrees and sent as fixed-point radians, with y as the tilt and x as the
// turn: 90 becomes about 1.5708.
void BattleInputManager::OnRotationValueChange() {
    MarkDirty(InputEventType::OrientationState);
    _inputCache.Tilt = Fix16(_rotationValue.y * kRadiansPerDegree);
    _inputCache.Rotation = Fix16(_rotationValue.x * kRadiansPerDegree);
}

// Tracks one button bit across updates. For a tap within one update, the press sets the bit in
// `_currentButtons` and `_pressedSinceUpdate`; the release moves it to `_heldReleases`, so the
// cached buttons still show it. The first `UpdateInput` sends the press, the second the release.
void BattleInputManager::OnButton(const ActionContext& context, CompositeButtonCode bit) {
    if (!context.IsStarted() && !context.IsCanceled())
        return;
    const CompositeButtonCode buttons = context.Value.IsPressed() ? (_currentButtons | bit) : (_currentButtons & ~bit);
    // A repeated notification that leaves the bit as it was must not mark a new event.
    if (buttons == _currentButtons)
        return;
    _currentButtons = buttons;
    if (HasAny(buttons, bit)) {
        _pressedSinceUpdate = _pressedSinceUpdate | bit;
        // Pressed again before the hand-over: the waiting release is void, since the button is
        // down once more.
        _heldReleases = _heldReleases & ~bit;
    } else if (HasAny(_pressedSinceUpdate, bit)) {
        // Let go before the press was handed over: the pending event keeps the press, the next one the release.
        _heldReleases = _heldReleases | bit;
    }
    _inputCache.Buttons = _currentButtons | _heldReleases;
    MarkDirty(InputEventType::ButtonInput);
}

void BattleInputManager::OnULTSkill(const ActionContext& context) {
    OnButton(context, CompositeButtonCode::ULTSkill);
    if (context.IsStarted() && _uiBattle)
        _uiBattle->PlayUltimatePressEffect();
}

void BattleInputManager::OnGetTreasure(const ActionContext& context) {
    // The press is marked before the treasure is asked for, so the answer lands in an event that
    // is already due.
    OnButton(context, CompositeButtonCode::Treasure);
    if (context.IsStarted())
        MessageManager::Broadcast(MessageKeyChangeTreasure, _uiBattle ? _uiBattle->CurrentTreasureTargetIndex() : 0);
}

void BattleInputManager::OnRun(const ActionContext& context) {
    // Holding the run control walks; letting go runs again.
    if (context.IsStarted() || context.IsCanceled())
        _isRun = !context.Value.IsPressed();
    // The level depends on the run mode, so it is sent again even if the stick has not moved: a
    // full push drops from 100 to 50 on starting to walk.
    MarkDirty(InputEventType::JoystickState);
}

void BattleInputManager::OnShowMap(const ActionContext& context) {
    if (context.IsStarted() && _uiBattle)
        _uiBattle->ShowHideMap();
}

void BattleInputManager::OnInteract(const ActionContext& context) {
    // The mark is the whole message: no value is stored and letting go sends nothing.
    if (context.IsStarted())
        MarkDirty(InputEventType::Interact);
}

void BattleInputManager::OnShowOptions(const ActionContext& context) {
    if (context.IsStarted() && _uiBattle)
        _uiBattle->ShowHideOptions();
}

void BattleInputManager::OnLock(const ActionContext& context) {
    // Locks the foe that the camera would pick, or lets the locked one go.
    if (context.IsStarted() && _lockController)
        _lockController->ToggleLock();
}

void BattleInputManager::OnSpectatorNextPlayer(const ActionContext& context) {
    if (context.IsStarted() && !IsClickOnTheScreen(context))
        MessageManager::Broadcast(MessageKeySpectatorNextPlayer, 1);
}

void BattleInputManager::OnSpectatorPrevPlayer(const ActionContext& context) {
    if (context.IsStarted() && !IsClickOnTheScreen(context))
        MessageManager::Broadcast(MessageKeySpectatorPrevPlayer, -1);
}

void BattleInputManager::OnSpectatorSwitch(const ActionContext& context) {
    if (context.IsStarted() && _uiBattle)
        _uiBattle->SwitchResultAndSpectator();
}

void BattleInputManager::OnTreasure(const ActionContext& context) {
    // One press can arrive here in several phases; that is fine because opening an open panel
    // changes nothing.
    if (_uiBattle && (context.IsStarted() || context.IsPerformed() || context.IsCanceled()))
        _uiBattle->OpenTreasurePanel();
}

int BattleInputManager::RecordedPhaseCount() const {
    return static_cast<int>(
        std::ranges::count_if(_itemButtonPhase, [](const auto& phase) { return phase.has_value(); }));
}

// Decides between use, hold and ignore for one item slot; `key` must be 0 to 3. An entry in
// `_itemButtonPhase` means that the key is down. With keys 0 and 1 down together, the second press
// sets `_ignoreItemInput`, releasing key 0 leaves one entry and keeps it set, and releasing key 1
// clears it without using either item.
void BattleInputManager::OnItemKey(int key, Engine::ActionPhase phase) {
    const auto index = static_cast<size_t>(key);
    _itemButtonPhase[index] = phase;
    if (phase == Engine::ActionPhase::Started) {
        if (_ignoreItemInput)
            return;
        if (!_itemButtonRoutine[index].IsRunning()) {
            if (const auto host = Singleton<>::Helper())
                _itemButtonRoutine[index] = host->StartRoutine(HoldItem(key));
        }
    }
    // Counted before the released key's entry is dropped, so letting go of one of two keys still
    // counts as two.
    if (RecordedPhaseCount() > 1)
        _ignoreItemInput = true;
    if (phase != Engine::ActionPhase::Canceled) {
        EndPreview();
        return;
    }
    _itemButtonPhase[index].reset();
    if (!_ignoreItemInput) {
        // The item is used on release, not on press, and this also holds after a long hold that
        // showed the preview.
        _inputCache.ItemSlotIndex = key;
        MarkDirty(InputEventType::UseItem);
        ForgetPhases();
        EndPreview();
    }
    _ignoreItemInput = RecordedPhaseCount() > 0;
}

// Waits out the hold time in rendered frames, then starts the preview if the key is still down.
Engine::Routine BattleInputManager::HoldItem(int key) {
    const auto index = static_cast<size_t>(key);
    if (RecordedPhaseCount() > 1) {
        MarkDirty(InputEventType::HoldItem);
        _itemButtonRoutine[index] = {};
        EndPreview();
        co_return;
    }
    for (int frame = 0; frame < HoldItemFrames; ++frame)
        co_yield Engine::Wait::NextFrame();
    // The routine gives up its own handle so that the next press can start a new one.
    _itemButtonRoutine[index] = {};
    // An empty entry means that the key was let go during the wait, so this was a tap and
    // `OnItemKey` has dealt with it.
    if (!_itemButtonPhase[index]) {
        EndPreview();
        co_return;
    }
    if (*_itemButtonPhase[index] == Engine::ActionPhase::Performed) {
        _inputCache.ItemSlotIndex = key;
        MarkDirty(InputEventType::HoldItem);
    }
    StartPreview(key);
}

// Same result as releasing an item key, but without touching the key phases; the slot is passed on
// as given.
void BattleInputManager::OnItemUse(const int32_t& slot) {
    _inputCache.ItemSlotIndex = slot;
    MarkDirty(InputEventType::UseItem);
}

void BattleInputManager::StopHoldRoutines() {
    for (Engine::RoutineHandle& handle : _itemButtonRoutine) {
        handle.Stop();
        handle = {};
    }
}

} // namespace Dravik::ZQ
