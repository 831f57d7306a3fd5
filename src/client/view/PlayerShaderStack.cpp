/*
 * Swaps a player's renderers between their own materials and the special looks found on the same
 * object, invisibility and resurrection. A look that flips its enabled flag calls back into
 * PlayerShaderController, which compares priorities, puts on the winner's material and tells the
 * outline whether it may be drawn. Initialize has to run first, since the callbacks are wired only
 * once the avatar is available. After that, each look computes its animation value in its own
 * UpdatePlayer, and the controller's UpdatePlayer has the shown look write that value to the
 * renderers. Rollback and Sync bring the looks back in line when the battle's frame jumps.
 */
#include "client/view/PlayerShaderStack.h"

#include "battle/data/FrameUnit.h"
#include "battle/data/GameplaySetting.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/sound/StepSoundInstance.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ {

namespace {

constexpr const char* kYPosition = "_Yposition";

// The clamp keeps the result between the two ends: from 0.2 to 0.6, t = 0.5 gives 0.4, while t =
// -1 still gives 0.2.
float Lerp01(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void PlayerShaderController::Initialize(int32_t playerIndex, const GameCore::GameState& /*gameState*/) {
    _playerIndex = playerIndex;
    if (PlayerController* controller = Controller())
        controller->GetPlayerControllerOnAvatarAvailable(
            [self = Engine::Ref<PlayerShaderController>(this)](PlayerController& available) {
                // The callback may run later than Initialize, so the reference is tested before
                // use.
                if (self)
                    self->Register(available);
            });
}

// Starts from empty lists, so a second run replaces the earlier renderers and looks instead of
// adding to them.
void PlayerShaderController::Register(PlayerController& controller) {
    _skinnedMeshRenderers.clear();
    _baseMatCache.clear();
    for (Engine::Renderer* renderer :
         controller.Owner().FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include)) {
        _skinnedMeshRenderers.emplace_back(renderer);
        // Pushed in step with the renderer list: SetBaseMaterial pairs the two by index. Whatever
        // material is on at this moment counts as the player's own.
        _baseMatCache.push_back(renderer->SharedMaterial());
    }
    _specialMatDictionary.clear();
    for (IShaderController* look : controller.Owner().GetComponents<IShaderController>()) {
        const Engine::Ref<PlayerShaderController> self(this);
        look->SetOnShaderEnabled([self](const std::string& key) {
            if (self)
                self->OnShaderComponentEnabled(key);
        });
        look->SetOnShaderDisabled([self](const std::string& key) {
            if (self)
                self->OnShaderComponentDisabled(key);
        });
        // Entries keep the order of the components, which later settles ties between looks of
        // equal priority when a shown look ends.
        _specialMatDictionary.emplace_back(look->ShaderName(), look);
    }
}

IShaderController* PlayerShaderController::Find(const std::string& key) const {
    const auto found =
        std::ranges::find(_specialMatDictionary, key, &std::pair<std::string, IShaderController*>::first);
    return found == _specialMatDictionary.end() ? nullptr : found->second;
}

// A lower priority is turned away, but an equal one takes over. With the default priorities,
// Invisible (1) enabled during Resurrect (2) stays hidden behind it, while the reverse replaces
// the shown look at once.
void PlayerShaderController::OnShaderComponentEnabled(const std::string& key) {
    IShaderController* look = Find(key);
    if (!look || look->Priority() < _currentShownShaderPriority)
        return;
    _currentShownShader = key;
    _currentShownShaderPriority = look->Priority();
    SetTargetMaterial(*look);
}

// A look that was enabled but not shown can end without touching the renderers. When the shown one
// ends, the best look still enabled takes its place, or the player's own materials if there is
// none.
void PlayerShaderController::OnShaderComponentDisabled(const std::string& key) {
    if (key != _currentShownShader)
        return;
    _currentShownShader.clear();
    _currentShownShaderPriority = 0;
    IShaderController* best = nullptr;
    int32_t bestPriority = 0;
    for (const auto& [name, look] : _specialMatDictionary) {
        // With >= the last registered look wins among equals, and a look of priority 0 can still
        // be picked. The ending look must already report itself as disabled here, or it would be
        // chosen again.
        if (look->ShaderEnabled() && look->Priority() >= bestPriority) {
            best = look;
            bestPriority = look->Priority();
        }
    }
    if (!best) {
        SetBaseMaterial();
        return;
    }
    _currentShownShader = best->ShaderName();
    _currentShownShaderPriority = bestPriority;
    SetTargetMaterial(*best);
}

void PlayerShaderController::SetTargetMaterial(IShaderController& look) {
    // A look without a material keeps the renderers' own.
    if (const std::shared_ptr<Engine::Material> material = look.TargetMaterial()) {
        for (const auto& renderer : _skinnedMeshRenderers) {
            if (renderer)
                renderer->SetSharedMaterial(material);
        }
    }
    // Comes after the swap because the look writes its values to the material now on the renderer.
    look.ShowShader(_skinnedMeshRenderers);
    SetOutline(look.ShowOutline());
}

void PlayerShaderController::SetBaseMaterial() {
    for (size_t i = 0; i < _skinnedMeshRenderers.size(); ++i) {
        if (_skinnedMeshRenderers[i])
            _skinnedMeshRenderers[i]->SetSharedMaterial(_baseMatCache[i]);
    }
    SetOutline(true);
}

// Sets only the shader's own reason; the outline component combines it with the others, so true
// here does not by itself switch the outline on.
void PlayerShaderController::SetOutline(bool showOutline) {
    PlayerController* controller = Controller();
    PlayerOutlineCtrlComponent* outline = nullptr;
    if (controller && controller->TryGetPlayerComponent(outline))
        outline->SetCtrlEnable(PlayerOutlineCtrlComponent::ShaderKey, showOutline);
}

void PlayerShaderController::UpdatePlayer(int32_t /*playerIndex*/, const GameCore::GameState& /*gameState*/) {
    if (IShaderController* look = _currentShownShader.empty() ? nullptr : Find(_currentShownShader))
        look->UpdateMaterial(_skinnedMeshRenderers);
}

// Refreshes the shown look right away, so a material change already flagged by SetIsEnemy need not
// wait for the next UpdatePlayer.
void PlayerShaderController::UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState& gameState) {
    UpdatePlayer(_playerIndex, gameState);
}

// Each player gets a separate message: index 3 yields the constant followed by "3". Adding,
// removing and broadcasting all build the key here, so they have to agree.
std::string InvisibleShaderController::GetOnInvisibleChangeEventKey(int32_t playerIndex) {
    return fmt::format("{0}{1}", OnInvisibleChangeEventKey, playerIndex);
}

void InvisibleShaderController::AddOnInvisibleChangeEvent(int32_t playerIndex, MessageKey<bool>::Handler callback) {
    if (playerIndex < 0)
        return;
    const std::string key = GetOnInvisibleChangeEventKey(playerIndex);
    MessageManager::AddListener(MessageKey<bool>{key}, std::move(callback));
}

void InvisibleShaderController::RemoveOnInvisibleChangeEvent(int32_t playerIndex,
                                                             const MessageKey<bool>::Handler& callback) {
    if (playerIndex < 0)
        return;
    const std::string key = GetOnInvisibleChangeEventKey(playerIndex);
    MessageManager::TryRemoveListener(MessageKey<bool>{key}, callback);
}

void InvisibleShaderController::Describe(Engine::Schema& schema) {
    schema("EnemyMat", _enemyMat)("AllyMat", _allyMat)("InitValue", _initValue)("StepAFrame", _stepAFrame);
    schema("StepAValue", _stepAValue)("StepBFrame", _stepBFrame)("StepBValue", _stepBValue)("Priority", _priority);
}

void InvisibleShaderController::Initialize(int32_t playerIndex, const GameCore::GameState& /*gameState*/) {
    _playerIndex = playerIndex;
}

void InvisibleShaderController::SetPlayerInvisible(int32_t playerIndex, bool value, int64_t time) {
    if (playerIndex < 0 || playerIndex != _playerIndex)
        return;
    // Set before the flag and even when the flag does not change, so repeating the call with true
    // restarts the position ramp from the new time.
    _startTime = time;
    SetIsInvisible(value);
}

void InvisibleShaderController::SetShaderEnabled(bool value) {
    if (value == _shaderEnabled)
        return;
    // The flag changes before the callback because PlayerShaderController reads ShaderEnabled()
    // while choosing a successor.
    _shaderEnabled = value;
    const Callback& callback = value ? _onShaderEnabled : _onShaderDisabled;
    // The callbacks are empty until PlayerShaderController registers this look, and calling an
    // empty std::function throws.
    if (callback)
        callback(_shaderName);
}

// Looks, sounds and listeners react only to a real change, so repeated calls with the same value
// broadcast nothing.
void InvisibleShaderController::SetIsInvisible(bool value) {
    if (value == _isInvisible)
        return;
    _isInvisible = value;
    SetShaderEnabled(value);
    UpdateSounds();
    if (_playerIndex >= 0)
        MessageManager::Broadcast(MessageKey<bool>{GetOnInvisibleChangeEventKey(_playerIndex)}, value);
}

// Looks up each sound on first need and searches again next time if it was not found. It reads
// _isInvisible, so the flag has to be set beforehand.
void InvisibleShaderController::UpdateSounds() {
    if (!_stepSoundInstance)
        _stepSoundInstance = Owner().FindInChildren<StepSoundInstance>(Engine::Inactive::Include);
    if (!_soundInstance)
        _soundInstance = Owner().FindInChildren<SoundInstance>(Engine::Inactive::Include);
    if (_stepSoundInstance)
        _isInvisible ? _stepSoundInstance->MuteStepSound() : _stepSoundInstance->UnMuteStepSound();
    if (_soundInstance)
        _isInvisible ? _soundInstance->MuteMoveSound() : _soundInstance->UnMuteMoveSound();
}

void InvisibleShaderController::SetIsEnemy(bool value) {
    if (value == _isEnemy)
        return;
    _isEnemy = value;
    // Only flags the swap; UpdateMaterial carries it out while this look is shown.
    _changeMat = true;
}

// Moves the position in two ramps, from the initial value to A's and then to B's, and holds there.
// If the steps last 10 and 30 logic frames, t = 25 lies (25 - 10) / 30 = 0.5 of the way from A to
// B. A first step of zero length goes straight to A's value.
void InvisibleShaderController::UpdatePlayer(int32_t /*playerIndex*/, const GameCore::GameState& gameState) {
    if (!_isInvisible)
        return;
    const auto t = static_cast<float>(gameState.CurrentFrame() - _startTime);
    const auto a = static_cast<float>(GameCore::FrameUnit::GetLogicFrame(_stepAFrame));
    const auto b = static_cast<float>(GameCore::FrameUnit::GetLogicFrame(_stepBFrame));
    if (t > a + b)
        _currYPos = _stepBValue;
    else if (t > a)
        _currYPos = Lerp01(_stepAValue, _stepBValue, b > 0 ? (t - a) / b : 1);
    else
        _currYPos = Lerp01(_initValue, _stepAValue, a > 0 ? t / a : 1);
}

void InvisibleShaderController::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                                             const GameCore::GameState& gameState) {
    // Without teams, or with no valid watched player, everyone but the watched player is an enemy.
    bool isEnemy = playerIndex != spectatingPlayerIndex;
    if (gameState.TeamInfos.Length() > 0 && spectatingPlayerIndex >= 0 &&
        spectatingPlayerIndex < gameState.Players.Length()) {
        const int32_t team = gameState.Players[spectatingPlayerIndex].TeamID;
        // With teams, a player is an enemy unless the watched player's team lists it. If that team
        // has members 1 and 4, player 4 gets the ally material and player 3 the enemy one.
        isEnemy = true;
        for (const GameCore::TeamInfo& info : gameState.TeamInfos) {
            if (info.TeamID == team)
                isEnemy = std::ranges::find(info.MemberIDs, playerIndex) == info.MemberIDs.end();
        }
    }
    SetIsEnemy(isEnemy);
}

void InvisibleShaderController::ShowShader(const Renderers& renderers) {
    for (const auto& renderer : renderers) {
        if (renderer && renderer->SharedMaterial())
            renderer->OwnMaterial()->SetFloat(kYPosition, _currYPos);
    }
}

void InvisibleShaderController::UpdateMaterial(const Renderers& renderers) {
    if (_changeMat && TargetMaterial()) {
        for (const auto& renderer : renderers) {
            if (renderer)
                renderer->SetSharedMaterial(TargetMaterial());
        }
    }
    // Follows the swap so that the newly placed material also receives the current position.
    ShowShader(renderers);
    _changeMat = false;
}

void InvisibleShaderController::Rollback(int64_t rollbackFrame) {
    // Going back to before the invisibility began undoes it; a rollback to the start frame or
    // later keeps it, and UpdatePlayer recomputes the position from the frame.
    if (rollbackFrame < _startTime && _playerIndex >= 0) {
        _startTime = rollbackFrame;
        SetIsInvisible(false);
    }
}

// ---- ResurrectShaderController ----

void ResurrectShaderController::Describe(Engine::Schema& schema) {
    schema("ResurrectMat", _resurrectMat)("Priority", _priority);
}

void ResurrectShaderController::SetShaderEnabled(bool value) {
    if (value == _shaderEnabled)
        return;
    _shaderEnabled = value;
    const Callback& callback = value ? _onShaderEnabled : _onShaderDisabled;
    if (callback)
        callback(_shaderName);
}

void ResurrectShaderController::SetResurrectStart(int64_t startFrame, int64_t endFrame, bool progressUp) {
    _startFrame = startFrame;
    _endFrame = endFrame;
    _progressUp = progressUp;
    _progressing = true;
    SetShaderEnabled(true);
}

// On failure the look stays enabled, so it keeps its place in the priority order and ShowShader
// goes on writing the last values.
void ResurrectShaderController::SetResurrectEnd(int64_t endFrame, bool resurrectSuccess) {
    _endFrame = endFrame;
    _progressing = false;
    if (resurrectSuccess)
        SetShaderEnabled(false);
}

void ResurrectShaderController::Initialize(int32_t playerIndex, const GameCore::GameState& /*gameState*/) {
    _playerIndex = playerIndex;
}

void ResurrectShaderController::UpdatePlayer(int32_t /*playerIndex*/, const GameCore::GameState& gameState) {
    if (!_progressing)
        return;
    float progress = 0;
    // An end before the start counts as finished: 1 when counting up, 0 when counting down. A span
    // of zero gives the same result through x = 1.
    if (_endFrame < _startFrame) {
        progress = _progressUp ? 1.0f : 0.0f;
    } else {
        // Before the battle starts the frame is negative, which the spawn look counts up from.
        const auto elapsed = static_cast<float>(gameState.CurrentFrameFraction.Frame() - _startFrame);
        const auto span = static_cast<float>(_endFrame - _startFrame);
        const float x = span > 0 ? elapsed / span : 1.0f;
        // For frames 100 to 200, frame 125 gives 0.25 counting up and 0.75 counting down; frames
        // outside the span are clamped to 0 or 1.
        progress = std::clamp(_progressUp ? x : 1 - x, 0.0f, 1.0f);
    }
    _localPosY = Owner().Position().y;
    _currentProgress = progress;
}

void ResurrectShaderController::ShowShader(const Renderers& renderers) {
    for (const auto& renderer : renderers) {
        if (!renderer || !renderer->SharedMaterial())
            continue;
        const auto material = renderer->OwnMaterial();
        material->SetFloat("_LocalPos", _localPosY);
        material->SetFloat("_Progress", _currentProgress);
    }
}

void ResurrectShaderController::Rollback(int64_t rollbackFrame) {
    // Within the look's span the progress simply follows the frame again.
    if (rollbackFrame >= _startFrame && rollbackFrame < _endFrame)
        return;
    // The end frame is exclusive: with a span of 100 to 200, rolling back to 150 keeps the look,
    // while 90 or 200 ends it here.
    _endFrame = rollbackFrame;
    _progressing = false;
    SetShaderEnabled(false);
}

// Rebuilds the look from the game state alone, without relying on earlier start or end calls. A
// spawn takes precedence over a teammate's revival, and with neither the look is turned off.
void ResurrectShaderController::Sync(const GameCore::GameState& gameState) {
    const int64_t now = gameState.CurrentFrameFraction.Frame();
    int32_t saviour = -1;
    if (now < 0) {
        _startFrame = -gameState.Setting->GameStartOffsetFrame.LogicFrame();
        _endFrame = 0;
    } else if (IsTeammateRevivingMe(gameState, saviour)) {
        const GameCore::InteractChargingState& charging = gameState.PlayerInteractChargingStates[saviour];
        // Works backwards from the charge: at frame 500 with 40 of 100 frames charged, the span is
        // 460 to 560 and the progress 0.4.
        _startFrame = now - charging.ChargedFrames;
        _endFrame = _startFrame + charging.RequiredFrames;
    } else {
        _endFrame = 0;
        _progressing = false;
        SetShaderEnabled(false);
        return;
    }
    _progressing = true;
    _progressUp = true;
    SetShaderEnabled(true);
}

bool ResurrectShaderController::IsTeammateRevivingMe(const GameCore::GameState& gameState, int32_t& saviourID) const {
    // Reset first, so the caller reads -1 whenever the result is false.
    saviourID = -1;
    const int32_t self = _playerIndex;
    // The index is checked against each array before it is used there, and a player who is not
    // dead is ruled out before any team is searched.
    if (self < 0 || self >= gameState.PlayerCharacterStates.Length() ||
        gameState.PlayerCharacterStates[self].LifePhase != GameCore::LifePhase::Dead ||
        self >= gameState.Players.Length())
        return false;
    const int32_t team = gameState.Players[self].TeamID;
    for (const GameCore::TeamInfo& info : gameState.TeamInfos) {
        if (info.TeamID != team)
            continue;
        for (const int32_t member : info.MemberIDs) {
            if (member == self || member < 0 || member >= gameState.PlayerInteractChargingStates.Length())
                continue;
            const GameCore::InteractChargingState& charging = gameState.PlayerInteractChargingStates[member];
            const auto point = gameState.InteractPointStore.TryGetComponentData(charging.InteractPointIndex);
            // All must hold together: the member is charging, the point exists and is a resurrect
            // point, and this player's soul is with that very member. A teammate reviving someone
            // else therefore does not count.
            if (charging.IsCharging && point &&
                point->InteractTargetType == GameCore::InteractTargetType::ResurrectPoint &&
                gameState.PlayerSoulStates[self].PossessedPlayerID == member) {
                saviourID = member;
                return true;
            }
        }
    }
    return false;
}

} // namespace Dravik::ZQ
