/*
 * Spawns treasures and moves them between the ground and the players who carry them. Every change
 * of hands goes through HandleTreasure, which updates the treasure, its buff and the event buffer
 * together. Picking one up first drops what the player carries, and death drops it too, so both
 * share DropCarried. A treasure is Opened while it lies on the ground and Occupied while it is
 * carried.
 */
#include "battle/steps/item/TreasurePointSystem.h"

#include "battle/data/LootData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/steps/buff/BuffFactory.h"

namespace Dravik::ZQ::GameCore::TreasurePointSystem {

namespace {

using CommandType = TreasureCommand::TreasureCommandType;

void DropCarried(int64_t simulateFrame, GameState& state, int32_t player, FixVec3 position) {
    // HandleTreasure walks the same store inside this loop. It overwrites records but adds and
    // removes none.
    for (const Entity entity : state.TreasureItemStore) {
        const TreasureItem treasure = state.TreasureItemStore.UnsafeGetComponentData(entity);
        if (treasure.Status == TreasureStatus::Occupied && treasure.OccupiedPlayerIndex == player)
            HandleTreasure(simulateFrame, {player, treasure.TreasureIndex, position, CommandType::Dispose}, state);
    }
}

} // namespace

void HandleTreasure(int64_t simulateFrame, const TreasureCommand& command, GameState& state) {
    for (const Entity entity : state.TreasureItemStore) {
        TreasureItem treasure = state.TreasureItemStore.UnsafeGetComponentData(entity);
        // Matched by the index given at spawn, not by TreasureID, which several treasures may
        // share.
        if (treasure.TreasureIndex != command.TreasureIndex)
            continue;
        const TreasureData* data = StaticDataManagerHelper::TryGetTreasureData(treasure.TreasureID);
        if (!data)
            continue;
        const int32_t player = command.PlayerIndex;
        if (command.Status == CommandType::Obtain) {
            // The former carrier, if any, keeps the buff.
            treasure.OccupiedPlayerIndex = player;
            treasure.Status = TreasureStatus::Occupied;
            treasure.Frame = state.CurrentFrame();
            BuffFactory::AttachBuff(data->BuffID, 1, -1, player, -1, Entity::Null, state);
            state.TreasureEventBuffer.Enqueue(
                {simulateFrame, TreasureEventType::Obtain, treasure.TreasureIndex, player, FixVec3::Zero});
        } else if (command.Status == CommandType::Dispose) {
            // The carrier is cleared here, so the buff below is detached from the player named in
            // the command.
            treasure.OccupiedPlayerIndex = -1;
            treasure.Position = command.DisposePos;
            treasure.Status = TreasureStatus::Opened;
            treasure.Frame = state.CurrentFrame();
            BuffFactory::DetachBuff(data->BuffID, player, state);
            state.TreasureEventBuffer.Enqueue(
                {simulateFrame, TreasureEventType::Dispose, treasure.TreasureIndex, 0, command.DisposePos});
        }
        state.TreasureItemStore.UnsafeSetComponentData(entity, treasure);
    }
}

void HandleTreasureObtainCommand(int64_t simulateFrame, GameState& state) {
    while (const auto command = state.TreasureCommandBuffer.TryDequeue()) {
        const int32_t player = command->PlayerIndex;
        // The command has already left the buffer, so without the Treasure trigger it is discarded
        // and not kept for a later frame.
        if (!HasAny(state.PlayerButtonTriggerState[player].TriggerTypes, CompositeButtonCode::Treasure))
            continue;
        // Must come before the pick-up: the other way round, the new treasure would count as
        // carried and be dropped at once.
        DropCarried(simulateFrame, state, player, command->DisposePos);
        HandleTreasure(simulateFrame, {player, command->TreasureIndex, FixVec3::Zero, CommandType::Obtain}, state);
    }
}

void HandleTreasureSpawnCommand(int64_t simulateFrame, GameState& state) {
    while (!state.SpawnTreasureCommandBuffer.empty()) {
        if (state.CurrentFrame() < state.SpawnTreasureCommandBuffer.Peek().SpawnFrame)
            return;
        const SpawnTreasureCommand command = state.SpawnTreasureCommandBuffer.Dequeue();
        // An unknown ID is dropped before an index is given out, so the indices stay without gaps:
        // 0, 1, 2.
        if (!StaticDataManagerHelper::TryGetTreasureData(command.TreasureID))
            continue;
        // Treasures are never removed, so their count before this one is a unique index.
        const int32_t index = state.TreasureItemStore.Count();
        state.TreasureItemStore.AddEntity(
            TreasureItem{simulateFrame, command.TreasureID, index, -1, command.Position, TreasureStatus::Opened});
        // Shown like a dropped treasure.
        state.TreasureEventBuffer.Enqueue({simulateFrame, TreasureEventType::Dispose, index, 0, command.Position});
    }
}

void CheckDeadTreasureDrop(int64_t simulateFrame, int32_t deadPlayerIndex, GameState& state) {
    // The treasure is left where the player died.
    DropCarried(simulateFrame, state, deadPlayerIndex, state.PlayerTransforms[deadPlayerIndex].Position);
}

} // namespace Dravik::ZQ::GameCore::TreasurePointSystem
