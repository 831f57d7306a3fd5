/*
 * Runs the scripted side of the tutorial battle once per client update, and does nothing outside
 * the tutorial or before the local game exists. PostUpdateClient writes to the live game state,
 * checks for a winner, then looks for hints to fire. Attached buffs go through OnBuffAttach,
 * health hints are tested in place, and both end in MarkFired and PlayTutorialUI.
 */
#include "client/hud/TutorialManager.h"

#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "client/hud/UIBattle.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/session/BattleManager.h"
#include "client/session/LocalGameSession.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

UIBattle* TutorialManager::Screen() {
    return dynamic_cast<UIBattle*>(GetBattleManager().UIBattle());
}

// A trigger is known by its position in _dailogTriggers, so that list must not be reordered once
// hints have fired.
bool TutorialManager::HasFired(size_t trigger) const {
    return std::ranges::find(_triggeredIndex, static_cast<int32_t>(trigger)) != _triggeredIndex.end();
}

GameCore::GameState* TutorialManager::CurrentGameState() {
    LocalGameSession* session = GetBattleManager().LocalSession();
    return session && session->GameInstance() ? &session->GameInstance()->GameState() : nullptr;
}

void TutorialManager::PostUpdateClient() {
    if (!TrainingUtility::IsTutorial)
        return;
    GameCore::GameState* current = CurrentGameState();
    if (!current)
        return;
    // The tutorial player may fall but never die, whatever the simulation sets.
    GameCore::GameState& state = *current;
    state.NonFatalMode = false;
    if (state.PlayerCharacterStates.Length() > 0) {
        // The character is copied out, changed and stored back whole, so its other fields keep
        // their values.
        CharacterState player = state.PlayerCharacterStates[0];
        player.NoDeathForTraining = true;
        state.PlayerCharacterStates[0] = player;
    }

    // The length check protects the dereference, since min_element on an empty range returns its
    // end. Ranks 3, 1, 2 pass the test; 3, 2, 2 do not.
    if (state.TeamRanks.Length() > 0 && *std::ranges::min_element(state.TeamRanks) <= 1)
        GetBattleManager().TutorialWinnerAnnounce();

    for (const BuffEvent& buff : state.BuffEventBuffer) {
        if (buff.Type == BuffEventType::Attach)
            OnBuffAttach(buff.Target, buff.BuffID);
    }
    for (size_t i = 0; i < _dailogTriggers.size(); ++i) {
        const TutorialDailogTriggerData& trigger = _dailogTriggers[i];
        if (HasFired(i) || trigger.TriggerType != TutorialDailogTriggerType::Health ||
            !state.PlayerCharacterStates.HasIndex(trigger.TargetPlayerIndex))
            continue;
        const CharacterState& target = state.PlayerCharacterStates[trigger.TargetPlayerIndex];
        // A maximum of zero or less is skipped before the division. With a threshold of 0.5, 40 of
        // 100 HP gives 0.4 and fires, while 60 of 100 waits for a later frame.
        if (target.MaxHP <= 0 ||
            static_cast<float>(target.HP) / static_cast<float>(target.MaxHP) > trigger.HealthTreshold)
            continue;
        MarkFired(i);
        PlayTutorialUI(trigger);
    }
}

void TutorialManager::OnBuffAttach(int32_t targetPlayer, int32_t buffID) {
    const GameCore::BuffData* buff = GameCore::StaticDataManagerHelper::TryGetBuffData(buffID);
    if (!buff)
        return;
    // One buff can fire several triggers in the same call, but a second TriggerTutorial
    // instruction on it fires none of them again, because HasFired already holds.
    for (const GameCore::BuffInstructionData& instruction : buff->Instructions) {
        if (instruction.InstructionType != GameCore::BuffInstructionType::TriggerTutorial)
            continue;
        for (size_t i = 0; i < _dailogTriggers.size(); ++i) {
            const TutorialDailogTriggerData& trigger = _dailogTriggers[i];
            if (HasFired(i) || trigger.TriggerType != TutorialDailogTriggerType::GetBuff ||
                trigger.TargetPlayerIndex != targetPlayer || OfflineAIData::IdOf(trigger.TriggerBuffID) != buffID)
                continue;
            // Marked before it plays, so the hint counts as fired whatever PlayTutorialUI finds.
            MarkFired(i);
            PlayTutorialUI(trigger);
        }
    }
}

void TutorialManager::PlayTutorialUI(const TutorialDailogTriggerData& trigger) {
    // Cards go through the battle manager; any other type is played as dialogue, and dropped when
    // there is no battle screen.
    if (trigger.TriggerUIType == TutorialDailogUIType::HelpingCard) {
        GetBattleManager().PlayTutorialHelpingCard(trigger.HelpingCardSpriteName);
        return;
    }
    if (UIBattle* screen = Screen())
        screen->PlayTutorialDailog(trigger.NameLocalizeID, trigger.DailogLocalizeID);
}

void TutorialManager::Describe(Schema& schema) {
    ClientUpdateSystem::Describe(schema);
    // _triggeredIndex is left out: it is filled during play, not authored.
    schema("AIData", _aiData)("DailogTriggers", _dailogTriggers);
}

} // namespace Dravik::ZQ
