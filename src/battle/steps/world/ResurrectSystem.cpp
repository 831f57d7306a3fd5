/*
 * Turns the souls of fallen players into revivals. UpdateSoul gives a free soul to a living
 * teammate near it and records the carrier in PossessedPlayerID; HandleResurrectCommand later
 * finds that carrier among the team's souls and calls StartResurrectProcess for each match.
 * Progress between the two lives in GameState, and events leave through its soul and battle log
 * buffers. UpdateSurviveTime stands apart and counts frames for the score.
 */
#include "battle/steps/world/ResurrectSystem.h"

#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/action/ActionSystem.h"
#include "foundation/time/TimeX.h"

#include <vector>

namespace Dravik::ZQ::GameCore::ResurrectSystem {

void UpdateSoul(int64_t simulateFrame, GameState& state) {
    // Only the souls lying free at the start can be taken, and a crowded battle has few of them.
    std::vector<int32_t>& free = GameState::TreeOperateStack();
    // The buffer is shared scratch space, so whatever its last user left must go first.
    free.clear();
    for (int32_t owner = 0; owner < state.PlayerCount(); ++owner) {
        if (state.PlayerSoulStates[owner].Available)
            free.push_back(owner);
    }
    if (free.empty())
        return;

    for (int32_t carrier = 0; carrier < state.PlayerCount(); ++carrier) {
        if (state.PlayerCharacterStates[carrier].LifePhase != LifePhase::Alive)
            continue;
        for (const int32_t owner : free) {
            PlayerSoulState& soul = state.PlayerSoulStates[owner];
            // Available is tested again because the list is not updated here: a carrier with a
            // lower index may have taken the soul earlier in this loop.
            if (!soul.Available || state.Players[carrier].TeamID != state.Players[owner].TeamID)
                continue;
            // The reach is exclusive: a teammate at exactly SoulRadius takes nothing.
            if (FixVec3::Distance(state.PlayerTransforms[carrier].Position, soul.Position) >= state.Setting->SoulRadius)
                continue;
            soul.Available = false;
            soul.PossessedPlayerID = carrier;
            state.SoulEventBuffer.Enqueue({simulateFrame, SoulEventType::Taken, owner, carrier});
        }
    }
}

void StartResurrectProcess(int64_t simulateFrame, GameState& state, int32_t resurrectPlayerIndex,
                           Entity resurrectEntityIndex, int32_t respawnPositionIndex) {
    const int32_t player = resurrectPlayerIndex;
    // The character and the point are both edited as copies, so changes to them reach the state
    // only where they are written back below.
    CharacterState character = state.PlayerCharacterStates[player];
    const CharacterData* data = StaticDataManagerHelper::TryGetCharacterData(character.CharacterDataID);
    std::optional<ResurrectPointEntity> point = state.ResurrectPointStore.TryGetComponentData(resurrectEntityIndex);
    if (!point)
        return;
    ActionSystem::ChangePlayerAction(simulateFrame, state, player, data ? data->BeRevivedSuccessActionID : 0, 0, 0,
                                     false);

    const ResurrectPoint& spots = state.Map->ResurrectPoints[point->MapResurrectPointDataIndex];
    const int32_t spot = respawnPositionIndex;
    // A spot past the end falls back to the first one: with three positions, spots 0, 1, 2 and 3
    // use 0, 1, 2 and 0. The list needs at least one entry. Rotations are checked against their
    // own length.
    const FixVec3 position = spots.ResurrectPositions[spot < spots.ResurrectPositions.Length() ? spot : 0];
    const Fix16 rotation = spots.ResurrectRotations[spot < spots.ResurrectRotations.Length() ? spot : 0];
    const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(state, position);
    // Triangle index and position come from one projection and must be set together, or the player
    // would stand on one triangle and be recorded on another.
    state.PlayerStandTriangleIndices[player] = ground.MeshIndex;
    state.PlayerTransforms[player] = {ground.Projection, rotation};
    state.PlayerTransformAugments[player].LockFacingToCamera = false;
    PlayerRotationState& rotationState = state.PlayerRotationStates[player];
    rotationState.FacingRotation = FixMatrix2(rotation);
    rotationState.JoystickRotation = FixMatrix2::Identity;

    // A point whose uses were already spent never closes, and only cools down.
    point->UsageRemain -= 1;
    // Each revival spends one use, so bringing back two teammates spends two. With 2 left, the
    // first leaves 1 and starts a cooldown; the second leaves 0 and closes both the point and the
    // interact point that activates it.
    if (point->UsageRemain == 0) {
        point->IsOpen = false;
        if (auto activation = state.InteractPointStore.TryGetComponentData(point->ActivatePointEntityIndex)) {
            activation->IsOpen = false;
            state.InteractPointStore.UnsafeSetComponentData(point->ActivatePointEntityIndex, *activation);
        }
    } else {
        state.InteractPointCooldownState.AddEntity(InteractPointCooldown{
            point->ActivatePointEntityIndex, -1, static_cast<int32_t>(spots.CooldownTime.LogicFrame())});
    }
    state.ResurrectPointStore.UnsafeSetComponentData(resurrectEntityIndex, *point);

    character.HP = character.MaxHP;
    character.AP = character.MaxAP;
    character.LifePhase = LifePhase::Alive;
    character.PhysicalPhase = PhysicalPhase::Physical;
    state.PlayerCharacterStates[player] = character;
}

void HandleResurrectCommand(int64_t simulateFrame, GameState& state) {
    // Every queued command is consumed, including one dropped for an unknown team.
    while (const auto command = state.ResurrectCommandBuffer.TryDequeue()) {
        const int32_t reviver = command->PlayerIndex;
        const int32_t team = GameStateUtility::TeamID(state, reviver);
        if (!state.TeamInfos.HasIndex(team))
            continue;
        const CheckedArray<int32_t>& members = state.TeamInfos[team].MemberIDs;
        // Counts the souls this reviver brings back, not the team's members: carrying the souls of
        // members 4 and 7 puts them at spots 0 and 1.
        int32_t spot = 0;
        for (const int32_t member : members) {
            PlayerSoulState& soul = state.PlayerSoulStates[member];
            if (soul.PossessedPlayerID != reviver)
                continue;
            StartResurrectProcess(simulateFrame, state, member, command->ResurrectEntityIndex, spot);
            soul.Available = false;
            // Without this, a later command from the same reviver would match the soul again.
            soul.PossessedPlayerID = -1;
            state.SoulEventBuffer.Enqueue({simulateFrame, SoulEventType::Resurrected, member, reviver});
            // The wall clock reaches the battle log only, never the state.
            state.BattleLogEventBuffer.Enqueue(
                BattleLogEventFactory::CreateResurrectEvent(reviver, TimeX::Now().Ticks));
            spot += 1;
            if (reviver >= 0)
                state.PlayerBattleScores[reviver].ResurrectCount += 1;
        }
    }
}

void UpdateSurviveTime(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // Every phase except Dead counts. A call adds one frame, so it must run once per simulated
        // frame.
        if (state.PlayerCharacterStates[player].LifePhase != LifePhase::Dead)
            state.PlayerBattleScores[player].SurviveFrame += 1;
    }
}

} // namespace Dravik::ZQ::GameCore::ResurrectSystem
