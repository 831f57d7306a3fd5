/*
 * Turns the kills in the game state into a log line, an announcement, a kill effect and flights
 * from victim to killer, then has the battle manager check the victim's team.
 * FetchEventFromGameState queues the kills, recasting a player's kill first when its blow has no
 * kill picture, and Process handles one of them at a time. Process also notes the victim in
 * _playerIndexs, which Sync compares with the dead in the state to find those whose kill was not
 * processed here.
 */
#include "client/view/KillEventHandler.h"

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/view/FellOutBase.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/assets/Schema.h"
#include "foundation/messaging/MessageManager.h"

#include <cmath>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableBuffData;
using Gameplay::ZQ::GameData::ScriptableCharacterData;
using Gameplay::ZQ::GameData::ScriptableHitData;

// Gives null both without a manager and without a view for the index, so callers need to test one
// pointer only.
PlayerController* ViewOf(const PlayerControllerManager* players, int32_t playerIndex) {
    PlayerController* controller = nullptr;
    return players && players->TryGetPlayerController(playerIndex, controller) ? controller : nullptr;
}

/// The damage anchor once the avatar is in, the view itself before.
Engine::SceneObject* DamageAnchorOf(PlayerController& view) {
    ZQEffectAnchor* anchor = view.Anchor();
    Engine::SceneObject* damage = anchor ? anchor->A_Damage() : nullptr;
    return damage ? damage : &view.Owner();
}

} // namespace

void KillEventHandler::Describe(Engine::Schema& schema) {
    schema("KillEffect", _killEffect);
}

int32_t KillEventHandler::FellOutCount(int32_t robbedStacks) {
    // Rounds up, so a begun ten counts: 0 stacks give 0, 10 give 1, and 25 give 2.5 and so 3.
    return static_cast<int32_t>(std::ceil(static_cast<float>(robbedStacks) * 0.1f));
}

void KillEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::KillEvent& kill : gameState.KillEventBuffer) {
        // KillSpriteOf is also empty when the design record is not found, so a player's kill with
        // an unknown damage id takes the longer way below too.
        if (kill.KillerType != GameCore::KillSourceType::Player ||
            !KillSpriteOf(kill.DamageType, kill.DamageDataID).empty()) {
            EnqueueEvent(kill);
            continue;
        }
        // The ring or a trap of the map dealt the last blow, and the kill goes to the player who hurt the victim last:
        // the kill shows that player's own latest blow on the victim, which the damage history still holds. A kill
        // that went to a player who never hurt the victim, as the one that a death in the same frame passes on, is
        // shown as the ring's or the trap's.
        GameCore::KillEvent shown = kill;
        // The type doubles as the search result: it starts as System, and a matching blow in the
        // history turns it back to Player.
        shown.KillerType = GameCore::KillSourceType::System;
        // The loop does not stop at a match, so the last matching entry in the history's order
        // wins. The frame test leaves out blows dealt after the kill.
        for (const GameCore::PlayerDamagedCommand& entry : gameState.PlayerDamageHistory) {
            if (entry.VictimIndex == kill.VictimPlayerIndex && entry.AttackerIndex == kill.KillerPlayerIndex &&
                entry.Frame <= kill.Frame) {
                shown.KillerType = GameCore::KillSourceType::Player;
                // Type and id are copied together, because KillSpriteOf looks the id up among
                // buffs or among hits depending on the type.
                shown.DamageType = entry.DamageType;
                shown.DamageDataID = entry.DamageDataID;
            }
        }
        // No blow was found, so the killer's index is dropped too. The damage type stays that of
        // the kill, and HandleKillLogUI picks the name from it.
        if (shown.KillerType == GameCore::KillSourceType::System)
            shown.KillerPlayerIndex = -1;
        EnqueueEvent(shown);
    }
}

std::string KillEventHandler::KillSpriteOf(GameCore::DamageType damageType, int32_t damageDataID) {
    if (damageType == GameCore::DamageType::Buff) {
        ScriptableBuffData* buff = nullptr;
        return DataTable::TryGetData(damageDataID, buff) ? buff->EditorData.KillIconSpriteName : std::string();
    }
    ScriptableHitData* hit = nullptr;
    return DataTable::TryGetData(damageDataID, hit) ? hit->EditorData.KillIconSpriteName : std::string();
}

void KillEventHandler::Process(const GameCore::KillEvent& kill) {
    // Noted before the branch for those who left, so that Sync does not check their team a second
    // time.
    _playerIndexs.insert(kill.VictimPlayerIndex);
    // Nobody killed one who left: the others were told that he went, and his fall only changes who still fights.
    if (kill.KillerType == GameCore::KillSourceType::Left) {
        CheckTeamSurvival(kill.VictimPlayerIndex, -1);
        return;
    }
    HandleKillLogUI(kill);
    HandleKillAnnounceUI(kill);
    PlayKillEffect(kill);
    PlayKillFellOut(kill);
    CheckTeamSurvival(kill.VictimPlayerIndex, kill.KillerPlayerIndex);
}

std::string KillEventHandler::GetPlayerName(int32_t index) {
    return GetBattleManager().GetPlayerName(index);
}

const ScriptableCharacterData* KillEventHandler::GetPlayerCharacterData(int32_t index) {
    IGameSession* session = Session();
    // An index outside the session's list gives null, as does a character id without a record.
    // HandleKillAnnounceUI then leaves the icon name unset.
    if (!session || index < 0 || index >= static_cast<int32_t>(session->PlayerCustomDatas().size()))
        return nullptr;
    ScriptableCharacterData* character = nullptr;
    return DataTable::TryGetData(session->PlayerCustomDatas()[index].CharacterID, character) ? character : nullptr;
}

void KillEventHandler::HandleKillLogUI(const GameCore::KillEvent& kill) {
    KillLogInfo info;
    info.KillSpriteName = KillSpriteOf(kill.DamageType, kill.DamageDataID);
    // Without a player as killer the name comes from the damage type: Ring gives "Chaos", any
    // other type gives "Trap".
    if (kill.KillerType == GameCore::KillSourceType::Player)
        info.KillerName = GetPlayerName(kill.KillerPlayerIndex);
    else
        info.KillerName = kill.DamageType == GameCore::DamageType::Ring ? "Chaos" : "Trap";
    info.VictimName = GetPlayerName(kill.VictimPlayerIndex);
    MessageManager::Broadcast(BattleScreenKeys::KillLogInfoKey, info);
}

void KillEventHandler::HandleKillAnnounceUI(const GameCore::KillEvent& kill) {
    KillAnnounceInfo info;
    info.VictimIndex = kill.VictimPlayerIndex;
    // For a kill by the ring, a trap or another source, only the victim's index is filled in, and
    // the announcement is still sent with the other fields at their defaults.
    if (kill.KillerType == GameCore::KillSourceType::Player) {
        info.KillerIndex = kill.KillerPlayerIndex;
        if (const ScriptableCharacterData* killer = GetPlayerCharacterData(kill.KillerPlayerIndex))
            info.KillerIconName = killer->EditorData.CharacterIconName;
        info.KillerName = GetPlayerName(kill.KillerPlayerIndex);
        if (const ScriptableCharacterData* victim = GetPlayerCharacterData(kill.VictimPlayerIndex))
            info.VictimIconName = victim->EditorData.CharacterIconName;
        info.ContinuousKill = kill.ContinuousKill;
    }
    MessageManager::Broadcast(BattleScreenKeys::KillAnnounceInfoKey, info);
}

void KillEventHandler::PlayKillEffect(const GameCore::KillEvent& kill) {
    if (kill.KillerType != GameCore::KillSourceType::Player || !_killEffect)
        return;
    if (PlayerController* killer = ViewOf(Owner().GetComponent<PlayerControllerManager>(), kill.KillerPlayerIndex))
        EffectHelper::PlayEffect(killer->Owner(), _killEffect, {.Speed = killer->EffectPlaybackSpeed()});
}

void KillEventHandler::PlayKillFellOut(const GameCore::KillEvent& kill) {
    if (kill.KillerType != GameCore::KillSourceType::Player)
        return;
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    PlayerController* killer = ViewOf(players, kill.KillerPlayerIndex);
    PlayerController* victim = ViewOf(players, kill.VictimPlayerIndex);
    // The flights need both ends, so nothing is played when either player has no view. They start
    // at the victim's damage anchor and end at the killer's.
    if (killer && victim)
        KillFellOutController::Play(DamageAnchorOf(*victim), DamageAnchorOf(*killer),
                                    FellOutCount(kill.VictimPlayerBuffRobbedStacks));
}

void KillEventHandler::CheckTeamSurvival(int32_t deadPlayerIndex, int32_t killerPlayerIndex) {
    GetBattleManager().CheckAndHandleTeamSurvival(deadPlayerIndex, killerPlayerIndex);
}

void KillEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    IGameSession* session = Session();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    // The state shows who is dead but not who killed them, so -1 is passed as the killer. Players
    // already in _playerIndexs had their check in Process and are skipped.
    for (int32_t player = 0; player < state.PlayerCharacterStates.Length(); ++player) {
        if (state.PlayerCharacterStates[player].LifePhase == GameCore::LifePhase::Dead &&
            !_playerIndexs.contains(player))
            CheckTeamSurvival(player, -1);
    }
}

} // namespace Dravik::ZQ
