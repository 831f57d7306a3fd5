/*
 * Drains the queued damage into hit points and turns those who run out of them into deaths, with
 * credit, scores, souls and events. The order within a step matters: each blow is also written to
 * `PlayerDamageHistory`, the death pass reads that history to name killer and assistants, and only
 * afterwards are old entries dropped. `ReuseIntList` carries the assistants from
 * `FindKillerAndAssists` to `HandleKill`, so it must stay untouched until the kill event has
 * copied it. `TakeOut` shares the fall and the soul handling but credits nobody.
 */
#include "battle/steps/damage/DamageAndKillSystem.h"

#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/item/TreasurePointSystem.h"
#include "foundation/time/TimeX.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore::DamageAndKillSystem {

namespace {

// Wraps through unsigned arithmetic, because overflow of a signed sum is undefined.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

void ApplyDamage(const PlayerDamagedCommand& command, GameState& state) {
    CharacterState& victim = state.PlayerCharacterStates[command.VictimIndex];
    // In non-fatal mode the hit points stay as they are, yet the scores and the history below
    // still record the blow.
    if (!state.NonFatalMode)
        victim.HP = WrappingSub(victim.HP, command.Damage);
    // Raised back to 1 before the death pass looks for hit points of 0 or less, so that this
    // player is passed over there.
    if (victim.NoDeathForTraining && victim.HP <= 0)
        victim.HP = 1;
    if (command.AttackerIndex >= 0) {
        int32_t& dealt = state.PlayerBattleScores[command.AttackerIndex].DamageDealt;
        dealt = WrappingAdd(dealt, command.Damage);
    }
    if (command.VictimIndex >= 0) {
        int32_t& taken = state.PlayerBattleScores[command.VictimIndex].DamageTaken;
        taken = WrappingAdd(taken, command.Damage);
    }
    state.PlayerDamageHistory.Enqueue(command);
}

/// The dead player's soul, or one it carried, falls where it died; the body stands on it.
void CreateSoul(int64_t frame, GameState& state, int32_t owner, int32_t deadPlayer, FixVec3 position) {
    state.PlayerSoulStates[owner] = {true, position, -1};
    state.PlayerTransforms[owner] = {position, Fix16::Zero};
    state.SoulEventBuffer.Enqueue({frame, SoulEventType::Dropped, owner, deadPlayer});
}

/// A carried soul falls half a step behind and to the left of the carrier, on the ground if there is any.
FixVec3 CalcPosition(const GameState& state, int32_t deadPlayer) {
    const FixVec3 position = state.PlayerTransforms[deadPlayer].Position;
    // With an unturned facing the offset is (-0.5, -0.5) on the ground plane; the rotation makes
    // it follow the way the carrier looks.
    const FixVec2 offset = (state.PlayerRotationStates[deadPlayer].FacingRotation * FixVec2::One) * -Fix16(0.5f);
    const GroundPoint ground =
        GameStateUtility::TryGetClosestPointOnMesh(state, position + FixVec3{offset.X, Fix16::Zero, offset.Y});
    return ground ? ground.Projection : position;
}

/// The souls that the fall of `deadPlayer` drops: his own unless `leavesOwn` is false, and those he carried. A team
/// that has nobody standing is out, and every soul of it goes.
void DropSoul(int64_t frame, GameState& state, int32_t deadPlayer, bool leavesOwn = true) {
    const int32_t team = state.Players[deadPlayer].TeamID;
    const auto teamInfo =
        std::ranges::find_if(state.TeamInfos, [&](const TeamInfo& info) { return info.TeamID == team; });
    // Stands in for a team that `TeamInfos` does not list. `all_of` holds for an empty list, so
    // the ranks are still marked for recalculation, but no soul is touched.
    const CheckedArray<int32_t> noMembers;
    const CheckedArray<int32_t>& members = teamInfo != state.TeamInfos.end() ? teamInfo->MemberIDs : noMembers;

    const bool wipedOut = std::ranges::all_of(
        members, [&](int32_t member) { return state.PlayerCharacterStates[member].LifePhase == LifePhase::Dead; });
    if (wipedOut)
        state.ShouldRecalculateTeamRank = true;

    // Say B carries the soul of A, and C still stands. When B falls, his own soul drops where he
    // died and that of A half a step behind him. If C were dead too, all three souls would be
    // destroyed instead and none dropped.
    for (const int32_t member : members) {
        if (wipedOut) {
            PlayerSoulState& soul = state.PlayerSoulStates[member];
            soul.Available = false;
            soul.PossessedPlayerID = -1;
            state.SoulEventBuffer.Enqueue({frame, SoulEventType::Destroyed, member, -1});
        } else if (state.PlayerCharacterStates[member].LifePhase == LifePhase::Dead) {
            if (member == deadPlayer) {
                if (leavesOwn)
                    CreateSoul(frame, state, member, deadPlayer, state.PlayerTransforms[deadPlayer].Position);
            } else if (state.PlayerSoulStates[member].PossessedPlayerID == deadPlayer) {
                CreateSoul(frame, state, member, deadPlayer, CalcPosition(state, deadPlayer));
            }
        }
    }
}

/// The victim drops to the ground and lets go of every control.
void Fall(int64_t frame, GameState& state, int32_t victimIndex) {
    CharacterState& victim = state.PlayerCharacterStates[victimIndex];
    // Without a design record there is no death action to change to, but the rest of the fall
    // still happens.
    if (const CharacterData* character = StaticDataManagerHelper::TryGetCharacterData(victim.CharacterDataID))
        ActionSystem::ChangePlayerAction(frame, state, victimIndex, character->DeadActionID, 0, 0, false);
    victim.LifePhase = LifePhase::Dead;
    victim.EN = Fix16::Zero;

    // Input held at the moment of death and the sustained damage are wiped, so that neither
    // outlasts the fall.
    state.PlayerJoystickStates[victimIndex] = {};
    state.PlayerButtonState[victimIndex] = {};
    state.PlayerButtonState[victimIndex].Clear();
    state.PlayerDamageSustainStates[victimIndex] = {0, 0};
}

void HandleKill(int64_t frame, GameState& state, int32_t killerIndex, int32_t victimIndex, DamageType damageType,
                int32_t hitDataID) {
    int32_t robbedStack = 0;
    // The killer may be -1 here, for a death with no player behind it. The stack count goes into
    // the kill event further down.
    BuffFactory::TransferAndEraseBuff(killerIndex, victimIndex, state, robbedStack);
    BuffFactory::AttachKillAdditionalBuffs(killerIndex, state);

    // `Fall` has to come first: `DropSoul` goes by `LifePhase`, and with the victim still marked
    // alive it would neither drop his soul nor see that his team is wiped out.
    Fall(frame, state, victimIndex);
    DropSoul(frame, state, victimIndex);
    TreasurePointSystem::CheckDeadTreasureDrop(frame, victimIndex, state);

    // Stays 1 for a death without a player as killer. Otherwise it is the streak including this
    // kill, so a streak of 2 reports 3.
    int32_t continuousKill = 1;
    if (killerIndex >= 0) {
        // The killer's buffs hear of it in the next frame.
        state.BuffSpecialCommandBuffer.Enqueue(
            {killerIndex, killerIndex, BuffSpecialCommand::SpecialCommandType::OnKill});
        PlayerBattleScore& killer = state.PlayerBattleScores[killerIndex];
        ++killer.KillCount;
        continuousKill = ++killer.ContinuousKillCount;
    }
    for (const int32_t assistant : state.ReuseIntList) {
        if (assistant >= 0)
            ++state.PlayerBattleScores[assistant].AssistCount;
    }
    if (victimIndex >= 0) {
        PlayerBattleScore& score = state.PlayerBattleScores[victimIndex];
        ++score.DeathCount;
        score.ContinuousKillCount = 0;
    }

    // The event's list of assistants is refilled in the storage of the event that last had its slot.
    KillEvent& kill = state.KillEventBuffer.EnqueueSlot();
    // Moved out first, because the assignment below replaces the whole slot, and then moved back
    // in as part of the new event.
    SharedArray<int32_t> assists = std::move(kill.AssistPlayerIndex);
    assists.Assign(state.ReuseIntList);
    kill = {
        .Frame = frame,
        .KillerType = killerIndex >= 0 ? KillSourceType::Player : KillSourceType::System,
        .KillerPlayerIndex = killerIndex,
        .AssistPlayerIndex = std::move(assists),
        .VictimPlayerIndex = victimIndex,
        .VictimPlayerBuffRobbedStacks = robbedStack,
        .DamageType = damageType,
        .DamageDataID = hitDataID,
        .ContinuousKill = continuousKill,
    };
    // The wall clock reaches the battle log only, never the state.
    state.BattleLogEventBuffer.Enqueue(BattleLogEventFactory::CreateDeathEvent(victimIndex, TimeX::Now().Ticks));
}

/// The killer is the author of the latest player entry against the victim, the smaller damage winning within a frame.
/// A newer entry without a player changes only the kind of damage. Everyone else who hurt the victim and is on the
/// killer's team assists.
void FindKillerAndAssists(GameState& state, int32_t victim, PlayerDamagedCommand& kill) {
    CheckedArray<int32_t>& assists = state.ReuseIntList;
    assists.clear();
    // Entries from frame 10 with 30 damage, frame 12 with 40 and frame 12 with 25 leave the last
    // one as the kill: 12 is later than 10, and 25 is less than 40. A ring hit after that keeps
    // the killer and changes only the damage type and data ID.
    for (const PlayerDamagedCommand& entry : state.PlayerDamageHistory) {
        if (entry.VictimIndex != victim)
            continue;
        if (entry.AttackerIndex == -1) {
            kill.DamageType = entry.DamageType;
            kill.DamageDataID = entry.DamageDataID;
        } else if (entry.Frame > kill.Frame || (entry.Frame == kill.Frame && entry.Damage < kill.Damage)) {
            kill = entry;
        }
        if (std::ranges::find(assists, entry.AttackerIndex) == assists.end())
            assists.push_back(entry.AttackerIndex);
    }

    // With no player to credit, the list is emptied, as it may hold the -1 of damage without an
    // attacker; `HandleKill` then names the system as killer.
    if (kill.AttackerIndex == -1) {
        assists.clear();
        return;
    }
    std::erase(assists, kill.AttackerIndex);
    const int32_t killerTeam = state.Players[kill.AttackerIndex].TeamID;
    // An entry of -1 is no player index and passes this filter, which is why the score loop in
    // `HandleKill` tests for negative values.
    std::erase_if(assists, [&](int32_t player) {
        return state.Players.HasIndex(player) && state.Players[player].TeamID != killerTeam;
    });
}

void CheckAndHandleKilledPlayers(int64_t simulateFrame, GameState& state) {
    // One record serves every death of the run: a second victim starts from the first one's killer.
    PlayerDamagedCommand kill = PlayerDamagedCommand::Default;
    for (int32_t victim = 0; victim < state.PlayerCharacterStates.Length(); ++victim) {
        CharacterState& character = state.PlayerCharacterStates[victim];
        // The dead are not killed twice, and someone at 0 hit points who is still in
        // `OpeningImmortal` is left until that phase has ended.
        if (character.HP > 0 || character.LifePhase != LifePhase::Alive)
            continue;
        // Overkill is brought back to zero: 10 hit points less 35 damage would otherwise stay at
        // -25.
        character.HP = 0;
        FindKillerAndAssists(state, victim, kill);
        HandleKill(simulateFrame, state, kill.AttackerIndex, victim, kill.DamageType, kill.DamageDataID);
    }
}

void RemoveExpiredHistory(int64_t simulateFrame, GameState& state) {
    // With a window of 300, frame 1000 drops entries older than frame 700 and keeps 700 itself.
    // The loop stops at the first entry young enough, so it relies on the history being in frame
    // order.
    const int64_t oldest = simulateFrame - state.Setting->AssistFrameWindow;
    while (!state.PlayerDamageHistory.empty() && state.PlayerDamageHistory.Peek().Frame < oldest)
        state.PlayerDamageHistory.Dequeue();
}

} // namespace

void HandlePlayerDamagedCommand(int64_t simulateFrame, GameState& state) {
    // The queue is emptied before anyone is checked for death, so every blow queued so far counts
    // and two players can kill each other in the same step.
    while (const auto command = state.PlayerDamagedCommandBuffer.TryDequeue())
        ApplyDamage(*command, state);
    CheckAndHandleKilledPlayers(simulateFrame, state);
    RemoveExpiredHistory(simulateFrame, state);
}

void TakeOut(int64_t simulateFrame, GameState& state, int32_t player) {
    if (!state.PlayerCharacterStates.HasIndex(player))
        return;
    CharacterState& character = state.PlayerCharacterStates[player];
    if (character.LifePhase == LifePhase::Dead) {
        // Fallen before: the soul that he left, lying or carried, brings nobody back.
        PlayerSoulState& soul = state.PlayerSoulStates[player];
        // The soul is neither lying nor carried, so there is nothing to take away and a repeated
        // call raises no further event.
        if (!soul.Available && soul.PossessedPlayerID < 0)
            return;
        soul.Available = false;
        soul.PossessedPlayerID = -1;
        state.SoulEventBuffer.Enqueue({simulateFrame, SoulEventType::Destroyed, player, -1});
        return;
    }
    // Set directly instead of through the damage queue, so that leaving adds nothing to the damage
    // scores or the history.
    character.HP = 0;
    Fall(simulateFrame, state, player);
    // Only his own soul is withheld. Those he was carrying still drop, as long as a teammate is
    // standing to fetch them.
    DropSoul(simulateFrame, state, player, false);
    TreasurePointSystem::CheckDeadTreasureDrop(simulateFrame, player, state);

    KillEvent& kill = state.KillEventBuffer.EnqueueSlot();
    SharedArray<int32_t> assists = std::move(kill.AssistPlayerIndex);
    // The slot may still hold the assistants of an earlier event, and a departure has none.
    assists.Reset(0);
    kill = {
        .Frame = simulateFrame,
        .KillerType = KillSourceType::Left,
        .KillerPlayerIndex = -1,
        .AssistPlayerIndex = std::move(assists),
        .VictimPlayerIndex = player,
        .VictimPlayerBuffRobbedStacks = 0,
        .DamageType = DamageType::Normal,
        .DamageDataID = 0,
        .ContinuousKill = 0,
    };
}

void UpdateDamageSustainState(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCharacterStates.Length(); ++player) {
        const CharacterState& character = state.PlayerCharacterStates[player];
        if (character.LifePhase != LifePhase::Alive)
            continue;
        const CharacterData* characterData = StaticDataManagerHelper::TryGetCharacterData(character.CharacterDataID);
        if (!characterData)
            continue;

        DamageSustainState& sustain = state.PlayerDamageSustainStates[player];
        // A maximum of 1000 and a cap factor of 0.3 give 300. A count of 300 then starts over from
        // zero, while 299 is left to wear off.
        const auto cap =
            static_cast<int32_t>(Fix16::Round(Fix16(character.MaxHP) * characterData->DamageSustainCapPercentage));
        if (sustain.DamageSustained >= cap) {
            sustain = {0, 0};
            continue;
        }
        // The comparison is strict: with the last hit in frame 100 and a cool-down of 20 frames,
        // the decay starts in frame 121.
        if (sustain.LastBeingHitFrame + characterData->DamageSustainCoolDownFrames.LogicFrame() < simulateFrame) {
            // The rate per second is scaled to one frame and rounded to whole points: 60 per
            // second at a frame time of 1/30 takes off 2.
            const auto decay =
                static_cast<int32_t>(Fix16::Round(Fix16(characterData->DamageSustainDecayPerSecond) * state.FrameTime));
            sustain.DamageSustained = std::max(0, sustain.DamageSustained - decay);
        }
    }
}

} // namespace Dravik::ZQ::GameCore::DamageAndKillSystem
