/*
 * Takes a player's interact request through range test, optional charge and final effect.
 * UpdateInteractPointAABBTree records who stands within each point, and HandleInteractRequest
 * relies on that to accept a request, either queuing an interact command at once or starting a
 * charge. UpdatePlayerInteractCharging counts the charge and queues the same command when it
 * completes, and HandleInteractCommand then starts the transfer or queues the resurrection.
 * IsOccupied on the point ties these steps together: it is set when a charge starts and cleared
 * when the charge fails or the command is carried out. Components are read as copies, so each
 * change has to be written back to its store.
 */
#include "battle/steps/interact/InteractPointSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/action/ActionSystem.h"
#include "battle/steps/obstacle/ObstacleSystem.h"

namespace Dravik::ZQ::GameCore::InteractPointSystem {

namespace {

// Null when the player's team ID is no valid index into TeamInfos; callers treat that as having no
// teammates. The pointer refers into `state`.
const TeamInfo* TryGetTeam(const GameState& state, int32_t playerIndex) {
    const int32_t team = GameStateUtility::TeamID(state, playerIndex);
    return state.TeamInfos.HasIndex(team) ? &state.TeamInfos[team] : nullptr;
}

const CharacterData* TryGetCharacter(const GameState& state, int32_t player) {
    return StaticDataManagerHelper::TryGetCharacterData(state.PlayerCharacterStates[player].CharacterDataID);
}

// The player must be alive, in a neutral action and not already charging. Missing action or
// character data also refuses the request.
bool MayRequest(const GameState& state, int32_t player) {
    if (state.PlayerCharacterStates[player].LifePhase != LifePhase::Alive)
        return false;
    const ActionData* action = StaticDataManagerHelper::TryGetActionData(state.PlayerActionStates[player].ActionDataID);
    if (!action || !TryGetCharacter(state, player))
        return false;
    return HasAny(action->Flags, ActionFlags::Neutral) && !state.PlayerInteractChargingStates[player].IsCharging;
}

/// The soul owners wait at the resurrect point's spawn spots while the reviver charges.
void PlaceResurrectTargets(int64_t simulateFrame, GameState& state, const InteractPointEntity& point,
                           const SharedArray<int32_t>& targets) {
    // If the target component is gone, the soul owners are neither moved nor given a new action.
    const auto resurrectPoint = state.ResurrectPointStore.TryGetComponentData(point.InteractTargetIndex);
    if (!resurrectPoint)
        return;
    const ResurrectPoint& data = state.Map->ResurrectPoints[resurrectPoint->MapResurrectPointDataIndex];
    for (int32_t spot = 0; spot < targets.Length(); ++spot) {
        const int32_t target = targets[spot];
        const CharacterData* character = TryGetCharacter(state, target);
        ActionSystem::ChangePlayerAction(simulateFrame, state, target,
                                         character ? character->BeRevivedOngoingActionID : 0, 0, 0, false);
        // Targets beyond the number of spots share the first one: with two positions and three
        // targets, the third is placed at position 0. Position and rotation fall back separately,
        // as their arrays may differ in length.
        const FixVec3 position = data.ResurrectPositions[spot < data.ResurrectPositions.Length() ? spot : 0];
        const Fix16 rotation = data.ResurrectRotations[spot < data.ResurrectRotations.Length() ? spot : 0];
        const GroundPoint ground = GameStateUtility::TryGetProjectionOnMesh(state, position);
        // The triangle index and the position come from the same projection and must be set
        // together, or the player would stand on one triangle by index and another by place.
        state.PlayerStandTriangleIndices[target] = ground.MeshIndex;
        state.PlayerTransforms[target] = {ground.Projection, rotation};
    }
}

// An unknown action counts as zero frames long, so a character without data gets no time for
// jumping on or off the rail.
int32_t ActionLength(int32_t actionID) {
    const ActionData* action = StaticDataManagerHelper::TryGetActionData(actionID);
    return action ? static_cast<int32_t>(action->TotalFrame.LogicFrame()) : 0;
}

void StartTransfer(GameState& state, int32_t player, Entity pointEntity, const InteractPointEntity& point,
                   const CharacterData* character) {
    const auto transferPoint = state.TransferPointStore.TryGetComponentData(point.InteractTargetIndex);
    if (!transferPoint)
        return;
    const TransferPoint& data = state.Map->TransferPoints[transferPoint->MapTransferDataIndex];
    const int32_t jumpOn = ActionLength(character ? character->GrindJumpOnActionID : 0);
    const int32_t jumpDown = ActionLength(character ? character->GrindJumpDownActionID : 0);
    const FixVec3 start = state.PlayerTransforms[player].Position;
    GroundPoint target = GameStateUtility::TryGetProjectionOnMesh(state, data.EndPosition);
    // When the end point does not project onto the mesh, the ground under the player's present
    // position becomes the target instead.
    if (!target)
        target = GameStateUtility::TryGetProjectionOnMesh(state, start);
    const auto required = static_cast<int32_t>(data.RequiredFrames.LogicFrame());
    // The ride is laid out in frames counted from its start. With 90 required frames, a jump on of
    // 20 and a jump down of 15, OnRailFrame is 20, OffRailFrame is 75 and the transfer ends at 90;
    // the jump down is thus part of the required time, not added to it.
    state.PlayerTransferringStates[player] = {
        .IsTransferring = true,
        .UsingInteractPoint = pointEntity,
        .UsingPathIndex = data.PathID,
        .CooldownTime = static_cast<int32_t>(data.CooldownFrames.LogicFrame()),
        .ReversePath = data.ReversePath,
        .StartPoint = start,
        .TargetPoint = target.Projection,
        .TargetMeshIndex = target.MeshIndex,
        .ElapsedFrames = 0,
        .OnRailFrame = jumpOn,
        .OffRailFrame = required - jumpDown,
        .EndTransferFrame = required,
        .PathDirection = FixVec3::Zero,
    };
    state.PlayerCharacterStates[player].PhysicalPhase = PhysicalPhase::Incorporeal;
}

} // namespace

// The first failing test decides the reason, so a point that is both occupied and closed reports
// Occupied. The point is passed in as the caller's copy and is not reread from the store.
bool CheckInteractCondition(const GameState& state, int32_t interactPlayerID, const InteractPointEntity& interactPoint,
                            InteractTargetType type, NotInteractableReason& reason) {
    reason = NotInteractableReason::OK;
    if (interactPoint.IsOccupied) {
        reason = NotInteractableReason::Occupied;
        return false;
    }
    if (!interactPoint.IsOpen) {
        reason = NotInteractableReason::Closed;
        return false;
    }
    for (const Entity entity : state.InteractPointCooldownState) {
        const InteractPointCooldown cooldown = state.InteractPointCooldownState.UnsafeGetComponentData(entity);
        // A cooldown entry with PlayerIndex -1 blocks the point for everybody, any other entry
        // only for the player it names.
        if (cooldown.InteractPointEntityIndex == interactPoint.EntityIndex &&
            (cooldown.PlayerIndex == interactPlayerID || cooldown.PlayerIndex == -1)) {
            reason = NotInteractableReason::Cooling;
            return false;
        }
    }
    // A transfer point asks for nothing more, so the soul test below applies to resurrect points
    // alone.
    if (type == InteractTargetType::TransferPoint)
        return true;
    if (type != InteractTargetType::ResurrectPoint)
        return false;
    if (const TeamInfo* team = TryGetTeam(state, interactPlayerID)) {
        for (const int32_t member : team->MemberIDs) {
            // One carried soul is enough here; GetResurrectTarget uses the same test to collect
            // them all.
            if (state.PlayerSoulStates[member].PossessedPlayerID == interactPlayerID)
                return true;
        }
    }
    reason = NotInteractableReason::DoesNotHaveSoul;
    return false;
}

SharedArray<int32_t> GetResurrectTarget(GameState& state, int32_t playerIndex) {
    // Borrows the shared scratch list and overwrites what was in it. The result is copied into an
    // array of its own, so it stays valid when the list is used again; it is empty without a team
    // or without carried souls.
    CheckedArray<int32_t>& targets = state.ReuseIntList;
    targets.clear();
    if (const TeamInfo* team = TryGetTeam(state, playerIndex)) {
        for (const int32_t member : team->MemberIDs) {
            if (state.PlayerSoulStates[member].PossessedPlayerID == playerIndex)
                targets.push_back(member);
        }
    }
    return SharedArray<int32_t>(std::vector<int32_t>(targets.begin(), targets.end()));
}

void UpdateInteractPointAABBTree(int64_t /*simulateFrame*/, GameState& state) {
    auto& store = state.InteractPointStore;
    // Ranges are rebuilt from nothing on each call. Without this clearing, a player who walked
    // away would remain in range.
    for (const Entity entity : store) {
        InteractPointEntity point = store.UnsafeGetComponentData(entity);
        point.ClearPlayersInRange();
        store.UnsafeSetComponentData(entity, point);
    }
    // The pairs are read from the shared ReuseIndexPairList, so nothing that refills that list may
    // be called inside the loop below. The left index belongs to the players' tree, the right one
    // to the points' tree.
    ObstacleSystem::GetPotentialIntersection(state, state.InteractPointAABBTree);
    for (int32_t index = 0; index < state.ReuseIndexPairList.Length(); ++index) {
        const IndexPair pair = state.ReuseIndexPairList[index];
        const int32_t player = state.PlayerMoveAABBTree.GetNode(pair.LeftIndex).NodeData.Index;
        const Entity entity = state.InteractPointAABBTree.GetNode(pair.RightIndex).NodeData.Entity;
        std::optional<InteractPointEntity> point = store.TryGetComponentData(entity);
        if (!point)
            continue;
        // Overlapping bounds only make a candidate; the distance decides. The comparison is
        // strict, so a player exactly at the radius is outside.
        if (FixVec3::Distance(state.PlayerTransforms[player].Position, point->Position) < point->Radius) {
            point->AddPlayerInRange(player);
            store.UnsafeSetComponentData(entity, *point);
        }
    }
}

void HandleInteractRequest(int64_t simulateFrame, GameState& state) {
    auto& store = state.InteractPointStore;
    // Taking the request out of the buffer consumes it even when it is refused, so it is not tried
    // again in a later frame.
    while (const auto request = state.InteractRequestCommandBuffer.TryDequeue()) {
        const int32_t player = request->PlayerIndex;
        if (!MayRequest(state, player))
            continue;
        for (const Entity entity : store) {
            InteractPointEntity point = store.UnsafeGetComponentData(entity);
            if (!point.CheckPlayerInRange(player))
                continue;
            NotInteractableReason reason;
            if (!CheckInteractCondition(state, player, point, point.InteractTargetType, reason)) {
                // A refusal is reported with its reason, but only for points that have the player
                // in range; pressing interact elsewhere produces no event.
                state.NotInteractableEventBuffer.Enqueue({simulateFrame, player, point.InteractTargetType, reason});
                continue;
            }
            // Fetched once, so the players placed at the spots and those named in the event are
            // the same. For a transfer point the list only goes into the event.
            const SharedArray<int32_t> targets = GetResurrectTarget(state, player);
            if (point.InteractTargetType == InteractTargetType::ResurrectPoint)
                PlaceResurrectTargets(simulateFrame, state, point, targets);
            // A point with zero InteractFrames skips the charge: the command is queued, Success is
            // reported at once and the point is never marked occupied. With 60 frames at frame
            // 1000, a Start event with EndFrame 1060 is sent instead.
            const bool instant = point.InteractFrames < 1;
            if (instant) {
                state.InteractCommandBuffer.Enqueue({player, entity});
            } else {
                const CharacterData* character = TryGetCharacter(state, player);
                ActionSystem::ChangePlayerAction(simulateFrame, state, player,
                                                 character ? character->ChargeActionID : 0, 0, 0, false);
                state.PlayerInteractChargingStates[player] = {true, entity, 0, point.InteractFrames};
                // Makes CheckInteractCondition turn others away while this player charges. It must
                // be written back, as `point` is a copy.
                point.IsOccupied = true;
                store.UnsafeSetComponentData(entity, point);
            }
            state.InteractEventBuffer.Enqueue({
                .Frame = simulateFrame,
                .Type = instant ? InteractEventType::Success : InteractEventType::Start,
                .PlayerIndex = player,
                .InteracPointEntityIndex = entity,
                .InteractTargetType = point.InteractTargetType,
                .EndFrame = simulateFrame + point.InteractFrames,
                .ResurrectingTarget = targets,
                .InteractTargetMapData = point.TargetMapDataIndex,
            });
        }
    }
}

void UpdatePlayerInteractCharging(int64_t simulateFrame, GameState& state) {
    for (int32_t player = 0; player < state.PlayerInteractChargingStates.Length(); ++player) {
        InteractChargingState charging = state.PlayerInteractChargingStates[player];
        if (!charging.IsCharging)
            continue;
        const ActionData* action =
            StaticDataManagerHelper::TryGetActionData(state.PlayerActionStates[player].ActionDataID);
        // Without action data the charge neither advances nor fails in this frame.
        if (!action)
            continue;
        const Entity entity = charging.InteractPointIndex;
        InteractPointEntity point = state.InteractPointStore.GetComponentDataOrZero(entity);
        // Looks the soul owners up again at the moment of the report, so the list may differ from
        // the one in the Start event. The end frame is sent as 0.
        const auto report = [&](InteractEventType type) {
            state.InteractEventBuffer.Enqueue({simulateFrame, type, player, entity, point.InteractTargetType, 0,
                                               GetResurrectTarget(state, player), point.TargetMapDataIndex});
        };
        // The charge lives only as long as the player's action carries GenericCharge. Any change
        // to an action without that flag ends it here, and the point has to be freed because no
        // command will follow to do so.
        if (!HasAny(action->Flags, ActionFlags::GenericCharge)) {
            point.IsOccupied = false;
            state.InteractPointStore.TrySetComponentData(entity, point);
            report(InteractEventType::Fail);
            charging = InteractChargingState::Default;
        } else if (charging.ChargedFrames + 1 > charging.RequiredFrames) {
            // The point stays occupied until the command is carried out.
            state.InteractCommandBuffer.Enqueue({player, entity});
            report(InteractEventType::Success);
            charging = InteractChargingState::Default;
        } else {
            // With RequiredFrames 3, three calls raise the count to 3 and the fourth succeeds. If
            // the first call falls in the frame F of the request, success comes at F + 3, which is
            // the EndFrame announced at the start.
            charging.ChargedFrames += 1;
        }
        state.PlayerInteractChargingStates[player] = charging;
    }
}

// Carries out commands from instant and charged interactions alike. A resurrection is only passed
// on to its own buffer, whereas a transfer takes effect here.
void HandleInteractCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.InteractCommandBuffer.TryDequeue()) {
        const int32_t player = command->PlayerIndex;
        const Entity entity = command->InteractEntityIndex;
        const CharacterData* character = TryGetCharacter(state, player);
        InteractPointEntity point = state.InteractPointStore.GetComponentDataOrZero(entity);
        if (point.InteractTargetType == InteractTargetType::ResurrectPoint)
            state.ResurrectCommandBuffer.Enqueue({player, point.InteractTargetIndex});
        else if (point.InteractTargetType == InteractTargetType::TransferPoint)
            StartTransfer(state, player, entity, point, character);
        // Ends the occupation that a charge began; for an instant interaction this changes nothing
        // it had set.
        point.IsOccupied = false;
        state.InteractPointStore.TrySetComponentData(entity, point);
        // Leaves the charge action for idle, for transfers too. A character without data gets
        // action 0.
        ActionSystem::ChangePlayerAction(simulateFrame, state, player, character ? character->IdleActionID : 0, 0, 0,
                                         false);
    }
}

void HandleInteractCooldown(int64_t simulateFrame, GameState& state) {
    auto& store = state.InteractPointCooldownState;
    // Expired entries are gathered in the shared scratch list and removed after the loop, so the
    // store is not changed while it is being walked.
    CheckedArray<Entity>& expired = state.ReuseEntityList;
    expired.clear();
    for (const Entity entity : store) {
        InteractPointCooldown cooldown = store.UnsafeGetComponentData(entity);
        const int32_t before = cooldown.CooldownRemain;
        cooldown.CooldownRemain -= 1;
        store.UnsafeSetComponentData(entity, cooldown);
        // Tests the value before the decrement: an entry of 3 goes to 2, then 1, and expires on
        // the third call. An entry that is already 0 expires on the first.
        if (before < 2) {
            // Tells that the point is usable again as far as this entry goes. PlayerIndex is
            // passed on unchanged, so -1 means that the cooldown held for everybody.
            state.InteractEventBuffer.Enqueue({
                .Frame = simulateFrame,
                .Type = InteractEventType::Reopen,
                .PlayerIndex = cooldown.PlayerIndex,
                .InteracPointEntityIndex = cooldown.InteractPointEntityIndex,
            });
            expired.push_back(entity);
        }
    }
    for (const Entity entity : expired)
        store.RemoveEntity(entity);
}

} // namespace Dravik::ZQ::GameCore::InteractPointSystem
