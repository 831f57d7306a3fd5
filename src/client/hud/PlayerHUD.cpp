/*
 * Shows plates over players with their name, level and bars, and moves them apart where they would
 * cover each other or certain panels. The static calls of PlayerHUDManager broadcast messages, and
 * its handlers find the plate by player index; the first info that brings a target takes a plate
 * from the reuse pool. A plate decides from its lock, hit time and invisibility whether it shows,
 * follows its target in LateUpdate and gives itself up once the target is gone, upon which the
 * manager returns it to the pool. PlayerInfo is the bar panel, and its parts may be absent.
 */
#include "client/hud/PlayerHUD.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/DrawnAreas.h"
#include "client/hud/EnergyInfo.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/view/LootItemViews.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableTreasureData;

namespace {

// The name depends on the player index, so this key is built at run time rather than kept as a
// constant.
MessageKey<bool> InvisibleKey(const std::string& name) {
    return {name};
}

} // namespace

// The bar panel.

void PlayerInfo::SetHP(int32_t value, int32_t max) {
    if (auto* bar = _hpBar.Get())
        bar->SetValue(static_cast<float>(value), static_cast<float>(max));
}

void PlayerInfo::SetAP(float value, float max) {
    if (auto* bar = _apBar.Get())
        bar->SetValue(value, max);
}

void PlayerInfo::SetEN(float value, PlayerController* controller) {
    if (auto* energy = _enInfo.Get())
        energy->SetValue(value, controller);
}

void PlayerInfo::SkipNextBarTween() {
    if (auto* bar = _hpBar.Get())
        bar->SkipNextTween();
    if (auto* bar = _apBar.Get())
        bar->SkipNextTween();
}

void PlayerInfo::UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateAll(buffs);
}

void PlayerInfo::UpdateBuffStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                 int64_t endFrame, bool playAnimation) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateStack(buffID, sourceID, totalStack, startFrame, endFrame, playAnimation);
}

void PlayerInfo::ClearUIBuffState() {
    if (auto* group = _buffStateGroup.Get())
        group->Clear();
}

void PlayerInfo::UpdateBuffFrame(int64_t currentFrame, int32_t framesPerSecond) {
    if (auto* group = _buffStateGroup.Get())
        group->UpdateFrame(currentFrame, framesPerSecond);
}

// An unknown treasure returns before anything is set, so the former image and name stay. The two
// are independent: a panel without an image still gets its name.
void PlayerInfo::SetTreasure(int32_t treasureID) {
    ScriptableTreasureData* data = nullptr;
    if (!DataTable::TryGetData(treasureID, data) || !data)
        return;
    const auto& record = data->EditorData;
    if (auto* image = _treasureImage.Get())
        image->SetOverrideSpriteName(record.ItemImageName);
    auto* name = _treasureName.Get();
    if (!name)
        return;
    std::string text;
    if (UI::LocalizeUtility::TryGetLocalize(record.ItemNameID, text))
        name->SetValue(text);
    // ItemLevel counts from 0 in this table. A string that does not parse gives a colour with all
    // four parts at zero.
    const auto& colours = TreasureItemManager::TreasureTextColorString;
    // Levels without a colour string keep the name's colour.
    if (record.ItemLevel >= 0 && static_cast<size_t>(record.ItemLevel) < colours.size())
        name->SetTint(
            Engine::Color::Parse(colours[static_cast<size_t>(record.ItemLevel)]).value_or(Engine::Color{0, 0, 0, 0}));
}

void PlayerInfo::PlayUltimatePressEffect() {
    if (auto* energy = _enInfo.Get())
        energy->PlayPressParticle();
}

void PlayerInfo::Describe(Schema& schema) {
    schema("HpBar", _hpBar)("ApBar", _apBar)("EnInfo", _enInfo)("BuffStateGroup", _buffStateGroup)(
        "TreasureImage", _treasureImage)("TreasureName", _treasureName);
}

// The name plate.

void PlayerHUD::UpdateInfo(const PlayerHUDInfo& info) {
    // The whole record is kept, because LateUpdate reads the bar values from it and the manager
    // finds the plate's entry by its PlayerIndex.
    _info = info;
    if (auto* name = _nameText.Get()) {
        name->SetValue(info.PlayerName);
        name->SetTint(info.PlayerNameColor);
    }
}

void PlayerHUD::UpdateInfo(const PlayerHUDInfo& info, SceneObject* target) {
    UpdateInfo(info);
    SetTarget(target);
}

// A negative level clears the text; level 7 puts the 7 on a line below "Lv.".
void PlayerHUD::SetLevel(int32_t level) {
    auto* text = _levelText.Get();
    if (!text)
        return;
    text->SetValue(level < 0 ? std::string() : fmt::format("Lv.\n{}", level));
}

// SetIsInvisible refreshes only on a change. The second call works the shown state out again even
// if the flag already had this value, for example after ForceShowHUD.
void PlayerHUD::UpdateInvisible(bool invisible) {
    SetIsInvisible(invisible);
    RefreshShowState();
}

// The target is dropped before the event, as the manager's handler hands the plate back to the
// pool. The info must stay until then, since the handler looks the entry up by its index.
void PlayerHUD::DespawnSelf() {
    SetTarget(nullptr);
    OnDespawnEvent(*this);
}

void PlayerHUD::SetShowHUD(bool show) {
    if (_showHUD == show)
        return;
    _showHUD = show;
    ApplyHiding();
}

void PlayerHUD::SetIsLocked(bool locked) {
    if (_isLocked == locked)
        return;
    _isLocked = locked;
    RefreshShowState();
}

void PlayerHUD::SetIsInvisible(bool invisible) {
    if (_isInvisible == invisible)
        return;
    _isInvisible = invisible;
    RefreshShowState();
}

// Refreshes only when the time starts or runs out: going from 2 to 1.9 seconds changes nothing,
// going from 0.01 to -0.01 does.
void PlayerHUD::SetHitTimer(float seconds) {
    const bool wasRunning = _hitTimer > 0;
    _hitTimer = seconds;
    if (wasRunning != (seconds > 0))
        RefreshShowState();
}

// Writes the fields directly, because the setters skip equal values and would refresh one by one;
// hiding is then applied once, whatever the plate showed before.
void PlayerHUD::ResetForSpawn() {
    _isLocked = false;
    _isInvisible = false;
    _hitTimer = 0;
    _showHUD = false;
    ApplyHiding();
}

// Sets aside the lock, hit and invisibility rules until the next RefreshShowState, which decides
// from them again. Hiding is applied even when the value is unchanged.
void PlayerHUD::ForceShowHUD(bool show) {
    _showHUD = show;
    ApplyHiding();
}

// Invisibility outweighs both reasons to show. A locked plate stays after its hit time has ended;
// an unlocked one goes with it.
void PlayerHUD::RefreshShowState() {
    SetShowHUD(!_isInvisible && (_hitTimer > 0 || _isLocked));
}

// Looked up on first use unless the data already set it. While none is found, each call looks
// again.
UI::HidingHelper* PlayerHUD::Hiding() {
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<UI::HidingHelper>();
    return _hidingHelper.Get();
}

// The camera test is kept out of _showHUD, so a plate that comes back in front of the camera
// returns to the state it had.
void PlayerHUD::ApplyHiding() {
    if (auto* hiding = Hiding())
        hiding->SetHiding(IsBackOfCamera() || !_showHUD);
}

void PlayerHUD::OnBackOfCameraChange() {
    ApplyHiding();
}

void PlayerHUD::Start() {
    // A plate starts hidden even if its data says otherwise; a hit, a lock or a forced state shows
    // it later.
    if (_showHUD)
        _showHUD = false;
    ApplyHiding();
}

// The last step may take the time below zero, which counts as not running, so the countdown stops
// there.
void PlayerHUD::Update() {
    if (_hitTimer > 0)
        SetHitTimer(_hitTimer - Engine::Time::Delta());
}

void PlayerHUD::LateUpdate() {
    if (!HasFollowTarget()) {
        // The plate may be back in the pool after this call, so nothing more is done with it in
        // this frame.
        DespawnSelf();
        return;
    }
    UIFollowBase::LateUpdate();
    // Taken right after the base class has followed the target, before any step aside, so that
    // StepAside has a fixed point to shift from.
    _placed = Owner().LocalPosition();
    // The bars are filled only while the plate can be seen. _info holds the latest values
    // meanwhile, so a plate that appears shows current ones.
    if (_showHUD && !IsBackOfCamera())
        if (auto* panel = _playerInfo.Get()) {
            panel->SetHP(_info.HP, _info.HPMax);
            panel->SetAP(_info.AP, _info.APMax);
        }
}

// Measured from _placed and not from where the plate stands, so repeated calls do not add up: with
// _placed at x 100, a shift of 20 gives 120 each time.
void PlayerHUD::StepAside(Vec2 by) {
    Owner().SetLocalPosition(_placed + Vec3{by.x, by.y, 0});
}

void PlayerHUD::Describe(Schema& schema) {
    UIFollowBase::Describe(schema);
    schema("PlayerInfo", _playerInfo)("NameText", _nameText)("LevelText", _levelText)("HidingHelper", _hidingHelper)(
        "ShowHUD", _showHUD);
}

// The manager.

void PlayerHUDManager::UpdateHUDInfo(const PlayerHUDInfo& info, SceneObject* target) {
    MessageManager::Broadcast(HUDInfoKey, info, target);
}

void PlayerHUDManager::UpdateHUDShowState(int32_t playerID, bool state) {
    MessageManager::Broadcast(UpdateHUDShowStateKey, playerID, state);
}

void PlayerHUDManager::UpdateHUDLockState(int32_t playerID, bool state) {
    MessageManager::Broadcast(UpdateHUDLockStateKey, playerID, state);
}

void PlayerHUDManager::UpdateHUDHitState(int32_t playerID) {
    MessageManager::Broadcast(UpdateHUDHitStateKey, playerID);
}

Engine::Camera* PlayerHUDManager::ViewPortCamera() {
    if (!_viewPortCamera)
        _viewPortCamera = Engine::Camera::Main();
    return _viewPortCamera.Get();
}

PlayerHUD* PlayerHUDManager::Find(int32_t playerIndex) const {
    const auto found = _playerIndex2HUD.find(playerIndex);
    return found == _playerIndex2HUD.end() ? nullptr : found->second.HUD.Get();
}

void PlayerHUDManager::Start() {
    _hUDInfoSubscription.Listen(HUDInfoKey, this, &PlayerHUDManager::OnHUDInfo);
    _showStateSubscription.Listen(UpdateHUDShowStateKey, this, &PlayerHUDManager::OnShowState);
    _hitStateSubscription.Listen(UpdateHUDHitStateKey, this, &PlayerHUDManager::OnHitState);
    _lockStateSubscription.Listen(UpdateHUDLockStateKey, this, &PlayerHUDManager::OnLockState);
    // Attaching and detaching share one handler, because the level is calculated afresh from the
    // buff store, not counted up or down.
    _updateBuffLevelBuffAttachKeySubscription.Listen(BuffEventHandler::BuffAttachKey, this,
                                                     &PlayerHUDManager::OnUpdateBuffLevel);
    _updateBuffLevelBuffDetachKeySubscription.Listen(BuffEventHandler::BuffDetachKey, this,
                                                     &PlayerHUDManager::OnUpdateBuffLevel);
    // Sent last, so that whoever answers it with plate info finds the handlers already listening.
    MessageManager::Broadcast(PlayerHUDManagerStartKey);
}

void PlayerHUDManager::LateUpdate() {
    KeepPlatesClear();
}

// Places the plates one after another in the map's order, so an earlier plate takes its place
// first and a later one gives way. Plates without a parent or not drawn neither move nor take up
// room.
void PlayerHUDManager::KeepPlatesClear() {
    std::vector<Engine::Rect> taken;
    const SceneObject* space = nullptr;
    for (auto& [index, entry] : _playerIndex2HUD) {
        PlayerHUD* hud = entry.HUD.Get();
        SceneObject* parent = hud ? hud->Owner().Parent() : nullptr;
        if (!parent || !hud->IsDrawn())
            continue;
        // Rectangles can be compared only within one parent's space, so a change of parent empties
        // the list and measures the panels again in the new space.
        if (space != parent) {
            space = parent;
            taken.clear();
            for (const Ref<SceneObject>& panel : _keepClearOf) {
                if (panel)
                    AddDrawnAreas(*panel, Engine::UIRect::Of(*parent), taken);
            }
        }
        std::vector<Engine::Rect> own;
        AddDrawnAreas(hud->Owner(), Engine::UIRect::Of(*parent), own);
        if (own.empty())
            continue;
        // The parts are joined into one enclosing box: parts from (0, 0) to (40, 10) and from (10,
        // 10) to (30, 20) give (0, 0) to (40, 20).
        Engine::Rect drawn = own.front();
        for (const Engine::Rect& part : own)
            drawn = Engine::Rect::FromMinMax(glm::min(drawn.Min(), part.Min()), glm::max(drawn.Max(), part.Max()));
        const Vec2 placed{hud->PlacedPosition()};
        // The plate may still stand aside from an earlier call. With placed at x 100, now at 120
        // and the box starting at 90, the box is taken to start at 70.
        const Vec2 now{hud->Owner().LocalPosition()};
        // What it draws where it stands now, moved back to its placed position.
        drawn = Engine::Rect::FromMinSize(drawn.Min() + placed - now, drawn.Size());
        // With no clear place left, it stays over its anchor.
        const Vec2 at = NearestClearPlace(placed, drawn, hud->CurrentBoard(), taken).value_or(placed);
        hud->StepAside(at - placed);
        // The plates after it keep clear of it too, so that two foes side by side show two names.
        taken.push_back(Engine::Rect::FromMinSize(drawn.Min() + at - placed, drawn.Size()));
    }
}

void PlayerHUDManager::OnDestroyed() {
    _hUDInfoSubscription.Reset();
    _showStateSubscription.Reset();
    _hitStateSubscription.Reset();
    _lockStateSubscription.Reset();
    _updateBuffLevelBuffAttachKeySubscription.Reset();
    _updateBuffLevelBuffDetachKeySubscription.Reset();
    _playerIndex2HUD.clear();
}

// An existing plate accepts a null target too; its next LateUpdate then finds nothing to follow
// and gives the plate up. A player without a plate gets one only if there is a target.
void PlayerHUDManager::OnHUDInfo(const PlayerHUDInfo& info, SceneObject* const& target) {
    if (auto* hud = Find(info.PlayerIndex)) {
        hud->UpdateInfo(info);
        hud->SetTarget(target);
        return;
    }
    if (!target)
        return;
    auto* hud = _reusePool ? _reusePool->Spawn<PlayerHUD>() : nullptr;
    if (!hud)
        return; // the pool is at its maximum: no plate for this player
    // A plate from the pool must not keep its former player's lock, invisibility, hit time or shown state.
    hud->ResetForSpawn();
    hud->SetTargetCamera(ViewPortCamera());
    hud->UpdateInfo(info);
    hud->SetTarget(target);
    hud->OnDespawnEvent.Add(this, &PlayerHUDManager::OnDespawnHandler);
    const std::string key = PlayerController::InvisibleChangeEventKey(info.PlayerIndex);
    // The entry holds the subscription beside the plate, so that erasing it on despawn also ends
    // the plate's listening for this player's invisibility.
    _playerIndex2HUD[info.PlayerIndex] =
        Entry{hud, Subscription(InvisibleKey(key), hud, &PlayerHUD::OnInvisibleChange)};
    const int32_t index = info.PlayerIndex;
    // A new plate needs its level now, as OnUpdateBuffLevel runs only when a buff comes or goes.
    // The callback checks its Ref before use, so a plate that is gone by then is passed over.
    BuffEventHandler::GetBuffStoreCallback(
        [plate = Ref<PlayerHUD>(hud), index](const BuffEventHandler::BuffStore& store) {
            if (auto* live = plate.Get())
                live->SetLevel(BuffEventHandler::CalculateBuffLevel(index, store));
        });
}

void PlayerHUDManager::OnUpdateBuffLevel(PlayerController* const&, const GameCore::BuffEvent& buff,
                                         Gameplay::ZQ::GameData::ScriptableBuffData* const&,
                                         const BuffEventHandler::BuffStore* const& store) {
    // Buffs also reach targets that have no plate, and the store may be null; in both cases no
    // level is set.
    auto* hud = Find(buff.Target);
    if (hud && store)
        hud->SetLevel(BuffEventHandler::CalculateBuffLevel(buff.Target, *store));
}

void PlayerHUDManager::OnShowState(int32_t playerID, bool state) {
    auto* hud = Find(playerID);
    if (!hud)
        return;
    hud->ForceShowHUD(state);
}

void PlayerHUDManager::OnHitState(int32_t playerID) {
    // _showFrame is counted at 60 frames a second, so 180 gives 3 seconds. A new hit starts the
    // time afresh and does not add to it.
    if (auto* hud = Find(playerID))
        hud->SetHitTimer(static_cast<float>(_showFrame) / 60.0f);
}

void PlayerHUDManager::OnLockState(int32_t playerID, bool state) {
    if (auto* hud = Find(playerID))
        hud->SetIsLocked(state);
}

// The entry is erased only if it still holds this very plate, so that a plate given up late cannot
// remove its player's newer one. The handler is taken off before the plate goes to the pool,
// because the next spawn adds it again.
void PlayerHUDManager::OnDespawnHandler(PlayerHUD& hud) {
    const auto found = _playerIndex2HUD.find(hud.Info().PlayerIndex);
    if (found != _playerIndex2HUD.end() && found->second.HUD.Get() == &hud) {
        _playerIndex2HUD.erase(found);
    }
    hud.OnDespawnEvent.Remove(this, &PlayerHUDManager::OnDespawnHandler);
    if (_reusePool)
        _reusePool->Despawn(hud);
}

void PlayerHUDManager::Describe(Schema& schema) {
    schema("ReusePool", _reusePool)("ShowFrame", _showFrame)("ViewPortCamera", _viewPortCamera)("KeepClearOf",
                                                                                                _keepClearOf);
}

} // namespace Dravik::ZQ
