#include "client/hud/BattleUIUpdateSystem.h"

#include "battle/data/GameConstants.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "client/battlescreen/HudKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/LockController.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

float ToFloat(Fix16 value) {
    return static_cast<float>(value);
}

PlayerController* ControllerOf(PlayerControllerManager* controllers, int32_t index) {
    PlayerController* controller = nullptr;
    if (controllers && !controllers->TryGetPlayerController(index, controller))
        controller = nullptr;
    return controller;
}

} // namespace

UIBattle* BattleUIUpdateSystem::Screen() {
    return dynamic_cast<UIBattle*>(GetBattleManager().UIBattle());
}

PlayerControllerManager* BattleUIUpdateSystem::Controllers() {
    // Looked up again while the battle has none.
    if (!_playerControllerManager)
        _playerControllerManager = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    return _playerControllerManager.Get();
}

void BattleUIUpdateSystem::GameStartInitializeInternal() {
    UIBattle* screen = Screen();
    if (!screen)
        return;
    screen->ClearTime();
    screen->InitializeBattleInfo(GetBattleManager().LocalPlayerIndex());
}

void BattleUIUpdateSystem::PostUpdateClient() {
    BattleManager& battle = GetBattleManager();
    IGameSession* session = battle.ActiveGameSession();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t spectated = battle.SpectatingPlayerIndex();
    UIBattle* screen = Screen();
    if (screen && state.PlayerCharacterStates.HasIndex(spectated)) {
        const CharacterState& character = state.PlayerCharacterStates[spectated];
        screen->UpdatePlayerInfo(character.HP, character.MaxHP, ToFloat(character.AP), ToFloat(character.MaxAP),
                                 ToFloat(character.EN), ControllerOf(Controllers(), spectated));
        screen->TickBuffRows(session->CurrentFrame(), GameConstants::FramesPerSecond, false);
        UpdateLastHit(*screen, state, spectated);
        UpdateTopInfo(*screen, state);
        UpdateBattleInfo(*screen, state, spectated);
        screen->UpdateGameTime(static_cast<int32_t>(session->CurrentFrame()));
        UpdateRingCountdown(*screen, state);
        // The traps' hints wait on the frame the battle shows, not on the clock: a replay that stands still before the
        // traps wake says nothing of them.
        MessageManager::Broadcast(HudKeys::ObstacleFrameKey, static_cast<int32_t>(state.CurrentFrameFraction.Frame()));
    }
    UpdateUIPlayerHUD(screen, state, spectated);
}

void BattleUIUpdateSystem::UpdateLastHit(UIBattle& screen, const GameCore::GameState& state, int32_t spectated) {
    for (const HitEvent& hit : state.HitEventBuffer) {
        if (hit.SourcePlayerIndex != spectated)
            continue;
        screen.SetLastHitIndex(hit.TargetPlayerIndex);
        screen.SetLastHitDamage(hit.Damage);
    }
}

void BattleUIUpdateSystem::UpdateTopInfo(UIBattle& screen, const GameCore::GameState& state) {
    // While a lock is held the top info follows the lock target, and the last hit is forgotten.
    int32_t index = screen.LastHitIndex();
    bool resetTime = false;
    if (const LockController* lock = GetBattleManager().TryGetUpdateSystem<LockController>(); lock && lock->IsLocking) {
        index = lock->LockTargetIndex();
        screen.SetLastHitIndex(-1);
        screen.SetLastHitDamage(0);
        resetTime = true;
    }
    if (index < 0 || !state.PlayerCharacterStates.HasIndex(index))
        return;
    BattleManager& battle = GetBattleManager();
    const CharacterState& character = state.PlayerCharacterStates[index];
    const int32_t streak =
        state.PlayerBattleScores.HasIndex(index) ? state.PlayerBattleScores[index].ContinuousKillCount : 0;
    const std::string name = battle.GetPlayerName(index);
    const Engine::Color color = screen.GetContinueKillPlayerNameColor(streak);
    if (index != battle.TopInfoPlayerIndex) {
        battle.TopInfoPlayerIndex = index;
        screen.SetTopInfoBuffStates(battle.GetBuffStates(index));
        // A new target's bars start from where they stood before the hit that chose it.
        screen.UpdateTopInfo(character.HP + screen.LastHitDamage, character.MaxHP, ToFloat(character.AP),
                             ToFloat(character.MaxAP), name, color, resetTime, true);
    }
    screen.UpdateTopInfo(character.HP, character.MaxHP, ToFloat(character.AP), ToFloat(character.MaxAP), name, color,
                         resetTime, false);
    if (IGameSession* session = battle.ActiveGameSession())
        screen.TickBuffRows(session->CurrentFrame(), GameConstants::FramesPerSecond, true);
}

void BattleUIUpdateSystem::UpdateBattleInfo(UIBattle& screen, const GameCore::GameState& state, int32_t spectated) {
    // The waiting room's battle of one is not the match it waits for.
    if (const auto match = GetBattleManager().AwaitedMatchSize()) {
        screen.UpdateBattleInfo({}, match->Teams, match->Players);
        return;
    }
    const PlayerBattleScore score =
        state.PlayerBattleScores.HasIndex(spectated) ? state.PlayerBattleScores[spectated] : PlayerBattleScore{};
    // A character whose player quit the match still stands in the battle, and keeps its team in until it falls, as the
    // battle and the room count it; the panel counts as they do, so that it never disagrees with the end screen.
    const auto alive = std::ranges::count_if(state.PlayerCharacterStates, [](const CharacterState& character) {
        return character.LifePhase != LifePhase::Dead;
    });
    // Surviving teams share the number of surviving teams as their rank; eliminated teams keep a larger one.
    const int32_t teams = state.TeamRanks.Length() == 0 ? 1 : *std::ranges::min_element(state.TeamRanks);
    screen.UpdateBattleInfo(score, teams, static_cast<int32_t>(alive));
}

void BattleUIUpdateSystem::UpdateRingCountdown(UIBattle& screen, const GameCore::GameState& state) {
    const RingState& ring = state.CurrentRingState;
    // A ring that the battle no longer moves (training, a decided battle, the last stage reached) would count down
    // to a shrink that never comes.
    const bool coming = !state.NonFatalMode && !ring.Pause && ring.RingIndex < state.Map->RingDatas.Length();
    if (!coming)
        screen.UpdateDeadAreaCountdown(-1);
    else if (ring.Phase == RingPhase::Wait)
        screen.UpdateDeadAreaCountdown(ring.PhaseFramesRemain);
    // The hint line counts on the same frames, so that it agrees with the minimap also in a replay that is paused,
    // played faster or moved.
    MessageManager::Broadcast(HudKeys::RingCountdownKey, ring.Phase == RingPhase::Shrink,
                              coming ? ring.PhaseFramesRemain : -1);
}

void BattleUIUpdateSystem::UpdateUIPlayerHUD(UIBattle* screen, const GameCore::GameState& state, int32_t spectated) {
    PlayerControllerManager* controllers = Controllers();
    BattleManager& battle = GetBattleManager();
    for (int32_t i = 0; i < state.PlayerCharacterStates.Length(); ++i) {
        if (i == spectated)
            continue;
        PlayerController* controller = ControllerOf(controllers, i);
        if (!controller || !controller->AvatarAvailable())
            continue;
        const CharacterState& character = state.PlayerCharacterStates[i];
        PlayerHUDInfo info;
        info.PlayerIndex = i;
        info.PlayerName = battle.GetPlayerName(i);
        if (screen)
            info.PlayerNameColor = screen->GetContinueKillPlayerNameColor(
                state.PlayerBattleScores.HasIndex(i) ? state.PlayerBattleScores[i].ContinuousKillCount : 0);
        info.HPMax = character.MaxHP;
        info.HP = character.HP;
        info.APMax = ToFloat(character.MaxAP);
        info.AP = ToFloat(character.AP);
        ZQEffectAnchor* anchor = controller->Anchor();
        SceneObject* target = anchor ? anchor->A_HUD() : nullptr;
        MessageManager::Broadcast(HudKeys::HUDInfoKey, info, target ? target : &controller->Owner());
    }
}

} // namespace Dravik::ZQ
